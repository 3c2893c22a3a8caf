/*
 * Finds, for rows of a "Klinkt als" search, the spellings in each akte that sound like the typed
 * names. SoundsLike computes the keys of the typed surnames and given names once.
 * FillMatchedSpellings reads the name columns of the record table, and of the side table when it
 * has one, for a batch of row IDs. It tests each value with Matches and gathers the distinct
 * matches per akte ID, then writes them into gevondenAls, where a row with no match gets an empty
 * text.
 */
#include "search/matched_spellings.h"

#include <QHash>

#include "model/name_key.h"
#include "search/search_results.h"
#include "search/search_tables.h"
#include "sql/name_variants.h"
#include "sql/query.h"

namespace vudad {

namespace {

// IDs per read: short enough for the statement, long enough that a full grid takes few reads.
constexpr int kBatch = 500;

const NameKeyTable* KeyTableOf(const QString& table) {
  // Linear search; a table without a key table gives nullptr and then adds no source to read.
  for (const NameKeyTable& t : NameKeyTables())
    if (t.table == table) return &t;
  return nullptr;
}

// The IDs are numbers the search read, never text typed, so they stand in the statement.
QString IdList(const QList<SearchResultRow>& rows, int from, int to) {
  QStringList ids;
  for (int i = from; i < to; ++i) ids.append(QString::number(rows[i].id));
  return ids.join(QLatin1Char(','));
}

}  // namespace

SoundsLike::SoundsLike(const QStringList& surnames, const QStringList& firstNames, bool core) : core_(core) {
  for (const QString& s : surnames) {
    // Empty keys are dropped, so a name that yields no key never matches another keyless name.
    const QString key = core ? SurnameCoreKey(s) : SurnameKey(s);
    if (!key.isEmpty()) surnameKeys_.insert(key);
  }
  for (const QString& f : firstNames)
    for (const QString& given : GivenNamesOf(f)) {
      const QString key = FirstNameKey(given);
      if (!key.isEmpty()) givenKeys_.insert(key);
    }
}

bool SoundsLike::SurnameMatches(const QString& name) const {
  // A blank value never matches, even when its key would be empty.
  if (surnameKeys_.isEmpty() || name.trimmed().isEmpty()) return false;
  return surnameKeys_.contains(core_ ? SurnameCoreKey(name) : SurnameKey(name));
}

bool SoundsLike::Matches(const QString& column, const QString& value) const {
  if (IsFirstNameColumn(column)) {
    if (givenKeys_.isEmpty()) return false;
    for (const QString& given : GivenNamesOf(value))
      if (givenKeys_.contains(FirstNameKey(given))) return true;
    return false;
  }
  if (IsFamiliesColumn(column)) {
    // A families value such as "|Peeters|Maes|" is split at "|" with empty parts skipped; it
    // matches when any one name does.
    for (const QString& name : value.split(QLatin1Char('|'), Qt::SkipEmptyParts))
      if (SurnameMatches(name)) return true;
    return false;
  }
  return SurnameMatches(value);
}

Status FillMatchedSpellings(const RunSelect& run, const SearchTable& table, const SoundsLike& names,
                            QList<SearchResultRow>& rows, int from) {
  // Nothing is read when no name gave a key or no row lies at or after `from`.
  if (names.IsEmpty() || from >= rows.size()) return Status::Ok();
  struct Source {
    const NameKeyTable* keys;
    QString link;  // the column holding the akte ID
  };
  QList<Source> sources;
  // The record table links by its key column and the side table by sidePrefix + "Ref"; both give
  // the akte ID in column 0, so their matches merge per akte.
  if (const NameKeyTable* t = KeyTableOf(table.table)) sources.append({t, t->key});
  if (table.HasSide())
    if (const NameKeyTable* t = KeyTableOf(table.side)) sources.append({t, table.sidePrefix + QStringLiteral("Ref")});

  // Batches of kBatch IDs: 1200 rows from 0 are read as [0,500), [500,1000) and [1000,1200).
  for (int start = from; start < rows.size(); start += kBatch) {
    const int end = std::min<int>(int(rows.size()), start + kBatch);
    QHash<int, QStringList> found;
    for (const Source& src : sources) {
      const QString sql = QStringLiteral("SELECT ") + src.link + QLatin1Char(',') + src.keys->columns.join(QLatin1Char(',')) +
                          QStringLiteral(" FROM ") + src.keys->table + QStringLiteral(" WHERE ") + src.link +
                          QStringLiteral(" IN (") + IdList(rows, start, end) + QLatin1Char(')');
      Query q;
      // A failed read returns at once. Earlier batches are already filled, while this batch and
      // later ones keep their old gevondenAls.
      if (Status status = run(sql, q); !status.ok()) return status;
      for (int r = 0; r < q.RecordCount(); ++r) {
        const QVector<QVariant>& v = q.Row(r);
        // The list for an akte is created on first use and shared by both sources, so a spelling
        // found in record and side row appears once.
        QStringList& list = found[v.value(0).toInt()];
        for (int c = 0; c < src.keys->columns.size(); ++c) {
          const QString value = v.value(c + 1).toString().trimmed();
          if (value.isEmpty() || !names.Matches(src.keys->columns[c], value)) continue;
          // A column of families shows only its names that sound alike.
          if (IsFamiliesColumn(src.keys->columns[c])) {
            for (const QString& name : value.split(QLatin1Char('|'), Qt::SkipEmptyParts))
              if (names.Matches(QString(), name) && !list.contains(name.trimmed())) list.append(name.trimmed());
          } else if (!list.contains(value)) {
            list.append(value);
          }
        }
      }
    }
    // value() gives an empty list for an akte with no match, so its row shows an empty text.
    for (int i = start; i < end; ++i) rows[i].gevondenAls = found.value(rows[i].id).join(QStringLiteral(", "));
  }
  return Status::Ok();
}

}  // namespace vudad
