/*
 * Builds the result grid's rows and the per-municipality counts from a search's query results.
 * FillSearchGrid reads each row by column position, resolves the office to a municipality name (or
 * its collection name when that is empty) and the ID to its record type. While counting is on, it
 * also adds the row to its municipality's category counter. ResetCounters must size the counters
 * first, because rows whose municipality lies past the vector are not counted.
 * PutExactSpellingsFirst then reorders rows from a given position, and the caption functions
 * report the row count.
 */
#include "search/search_results.h"

#include <algorithm>

#include "catalog/catalogs.h"
#include "model/record_type.h"
#include "sql/query.h"

namespace vudad {

QString ResultColumnHeader(int column) {
  static const char* const kHeaders[kResultColumnCount] = {
      "ID", "Tafel", "", "Gemeente", "Soort akte", "Naam", "Voornaam", "Naam", "Voornaam", "Datum", "Gevonden als"};
  return column >= 0 && column < kResultColumnCount ? QString::fromLatin1(kHeaders[column]) : QString();
}

QString SearchResultRow::Text(int column) const {
  switch (column) {
    case rcID: return QString::number(id);
    case rcTafel: return blad;
    case rcSel: return sel ? QStringLiteral("1") : QStringLiteral("0");
    case rcGemeente: return gemeente;
    case rcSoort: return soort;
    case rcNaam1: return naam1;
    case rcVoornaam1: return voornaam1;
    case rcNaam2: return naam2;
    case rcVoornaam2: return voornaam2;
    case rcDatum: return QString::number(datum);
    case rcGevondenAls: return gevondenAls;
    default: return QString();
  }
}

int ResultCategory(int type) {
  switch (type) {
    case 1:
    case 4: return 0;
    case 2:
    case 5: return 1;
    case 3:
    case 6:
    case 9:
    case 10: return 2;
    default: return -1;
  }
}

// Makes maxGemID + 1 entries so that maxGemID itself is a valid index; a negative maxGemID leaves
// the vector empty and so no row is counted.
void SearchResults::ResetCounters(int maxGemID) {
  counts.fill(TResultCount{}, std::max(0, maxGemID + 1));
}

int SearchResults::FillSearchGrid(const Query& q, bool marriage, const Catalogs& catalogs) {
  const int n = q.RecordCount();
  // Rows are appended, not replaced, so several statements of one search fill the same grid; the
  // return value counts only this query's rows.
  rows.reserve(rows.size() + n);
  for (int r = 0; r < n; ++r) {
    const QVector<QVariant>& v = q.Row(r);
    SearchResultRow row;
    row.id = v.value(0).toInt();
    const int insID = v.value(1).toInt();
    row.blad = v.value(2).toString();
    row.datum = v.value(3).toInt();
    row.gemeente = catalogs.InstantieGemeenteNaam(insID);
    if (row.gemeente.isEmpty()) row.gemeente = catalogs.InstantieVerzamelingNaam(insID);
    const int type = AkteTypeOfID(row.id);
    row.soort = AkteTypeName(type);
    row.naam1 = v.value(4).toString();
    row.voornaam1 = v.value(5).toString();
    // Only marriage statements carry columns 6 and 7, the second name pair; for other statements
    // naam2 and voornaam2 stay empty.
    if (marriage) {
      row.naam2 = v.value(6).toString();
      row.voornaam2 = v.value(7).toString();
    }
    rows.append(row);
    if (!counting) continue;
    const int gem = catalogs.instanties.Gem(insID);
    const int category = ResultCategory(type);
    // Skips gemID 0, ids past the sized vector and types without a category, such as 7 and 8.
    if (gem > 0 && gem < counts.size() && category >= 0) ++counts[gem][size_t(category)];
  }
  return n;
}

bool SearchResults::HasMatchedSpellings() const {
  for (const SearchResultRow& row : rows)
    if (!row.gevondenAls.isEmpty()) return true;
  return false;
}

void SearchResults::PutExactSpellingsFirst(int from, const QStringList& surnames, const QStringList& firstNames) {
  // Does nothing for a start outside the rows or when both name lists are empty.
  if (from < 0 || from >= rows.size() || (surnames.isEmpty() && firstNames.isEmpty())) return;
  auto same = [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; };
  auto exact = [&](const SearchResultRow& r) {
    int n = 0;
    // The score counts the given names found exactly, case aside, in either name pair. Surname
    // "Peeters" and first name "Jan" both present score 2, while a row with only variant spellings
    // scores 0.
    for (const QString& s : surnames) n += same(r.naam1, s) || same(r.naam2, s);
    for (const QString& f : firstNames) n += same(r.voornaam1, f) || same(r.voornaam2, f);
    return n;
  };
  QList<QPair<int, SearchResultRow>> ranked;
  ranked.reserve(rows.size() - from);
  // Rows are moved out and ranked with a stable sort by descending score, so ties keep their
  // order. They are then moved back into the same positions, and rows before `from` are left
  // untouched.
  for (qsizetype i = from; i < rows.size(); ++i) ranked.append({exact(rows[i]), std::move(rows[i])});
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (qsizetype i = 0; i < ranked.size(); ++i) rows[from + i] = std::move(ranked[i].second);
}

QString NewResultsCaption(int count) {
  return count > 0 ? QStringLiteral("Nieuwe resultaten (%1)").arg(count) : QStringLiteral("Nieuwe resultaten");
}

QString SearchResults::TabCaption() const { return NewResultsCaption(int(rows.size())); }

}  // namespace vudad
