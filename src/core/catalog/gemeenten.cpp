/*
 * Implements the in-memory municipality catalog. Lijst holds the records, gemIDNumPairs maps a
 * gemID to its position, HashedGemCodes holds the code at that same position, and
 * GemIDSortedByName lists the gemIDs in name order. LoadGemeenten and Append are the ways entries
 * arrive, and both keep these structures aligned. Look-ups by ID go through Position.
 */
#include "catalog/gemeenten.h"

#include <QLocale>
#include <algorithm>

#include "catalog/catalog_support.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/jet_text.h"

namespace vudad {

void TGemeenten::Clear() {
  gemIDNumPairs.clear();
  HashedGemCodes.Clear();
  Lijst.clear();
  GemIDSortedByName.clear();
}

TGemeente TGemeenten::Copy(int gemID) const {
  const int p = Position(gemID);
  return p < 0 ? TGemeente{} : Lijst[p];
}

QString TGemeenten::Naam(int gemID) const {
  const int p = Position(gemID);
  return p < 0 ? QStringLiteral("Onbekend") : Lijst[p].gemNaam;
}

QString TGemeenten::Code(int gemID) const {
  const int p = Position(gemID);
  return p < 0 ? QStringLiteral("???") : Lijst[p].gemCode;
}

int TGemeenten::IDOfNameExact(const QString& name) const {
  // Both sides are trimmed, but case must match: " Aalst " finds "Aalst" and "aalst" does not.
  const QString wanted = name.trimmed();
  for (const TGemeente& g : Lijst)
    if (g.gemNaam.trimmed() == wanted) return g.gemID;
  return -1;
}

int TGemeenten::IDOfName(const QString& name) const {
  const QLocale locale;
  // Lower-cased with the default locale but not trimmed; the first match in catalog order wins.
  const QString wanted = locale.toLower(name);
  for (const TGemeente& g : Lijst)
    if (locale.toLower(g.gemNaam) == wanted) return g.gemID;
  return -1;
}

int TGemeenten::IDOfCode(const QString& code) const {
  const int p = HashedGemCodes.IndexOf(QLocale().toUpper(code));
  // HashedGemCodes positions are catalog positions; a miss or an out-of-range position gives 0,
  // not the −1 of the name look-ups.
  return p < 0 || p >= Lijst.size() ? 0 : Lijst[p].gemID;
}

int TGemeenten::Append(int gemID, const QString& naam, const QString& code) {
  // The position the code list returns becomes Seq and the ID-index entry, so it must equal the
  // index that Lijst.append gives the record.
  const int position = HashedGemCodes.Add(code);
  TGemeente g;
  g.gemID = gemID;
  g.gemNaam = naam;
  g.gemCode = code;
  g.Seq = position;
  Lijst.append(g);
  InsertNumPair(gemIDNumPairs, gemID, position);
  // The name order is rebuilt in full on every append.
  BuildNameOrder();
  return position;
}

void TGemeenten::BuildNameOrder() {
  QVector<int> order(Lijst.size());
  for (int i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [this](int a, int b) {
    const int c = JetCompare(Lijst[a].gemNaam, Lijst[b].gemNaam);
    // Names equal under JetCompare are ordered by gemID, so every build gives the same order.
    return c != 0 ? c < 0 : Lijst[a].gemID < Lijst[b].gemID;
  });
  GemIDSortedByName.resize(order.size());
  for (int i = 0; i < order.size(); ++i) GemIDSortedByName[i] = Lijst[order[i]].gemID;
}

// "1AB" is provisional and "AAL" is not; an empty code is not provisional.
bool IsProvisionalGemCode(const QString& code) { return !code.isEmpty() && code.at(0).isDigit(); }

QList<ChooserItem> GemeenteChooserItems(const TGemeenten& gemeenten, bool detailedSearch) {
  QList<ChooserItem> items;
  items.append({QStringLiteral("Alle gemeenten"), -1});
  if (detailedSearch) items.append({QStringLiteral("Geselecteerde gemeenten"), -2});
  for (int id : gemeenten.GemIDSortedByName) items.append({gemeenten.Naam(id), id});
  return items;
}

Status LoadGemeenten(UserPort& port, Database& db, TGemeenten& gemeenten, bool debug) {
  gemeenten.Clear();
  Query q;
  if (Status s = CatalogQuery(port, db, QStringLiteral("SELECT * FROM DBgemeenten ORDER BY gemID"), q); !s.ok())
    return s;
  const int cID = q.FieldIndex("gemID"), cNaam = q.FieldIndex("gemNaam"),
            cCode = q.FieldIndex("gemCode");
  gemeenten.Lijst.reserve(q.RecordCount());
  // Pairs are pushed unsorted and sorted once after the loop, where Append inserts them one at a
  // time.
  gemeenten.gemIDNumPairs.reserve(size_t(q.RecordCount()));
  int maxID = 0;
  for (int r = 0; r < q.RecordCount(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    TGemeente g;
    g.gemID = row.value(cID).toInt();
    g.gemNaam = row.value(cNaam).toString();
    g.gemCode = row.value(cCode).toString();
    g.Seq = gemeenten.HashedGemCodes.Add(g.gemCode);
    TNumPair p;
    p.AddValues(g.gemID, g.Seq);
    gemeenten.gemIDNumPairs.push_back(p);
    if (debug) {
      if (r == 0) port.Info(QStringLiteral("=== Gemeenten ==="));
      port.Info(QString::asprintf("Hash code n = %d gemID = %d gemNaam = %s gemCode = %s Seq = %d",
                                  g.Seq, g.gemID, qUtf8Printable(g.gemNaam),
                                  qUtf8Printable(g.gemCode), g.Seq));
    }
    // The highest gemID read is passed on so that a counter behind it can be raised.
    maxID = std::max(maxID, g.gemID);
    gemeenten.Lijst.append(std::move(g));
  }
  SortNumPairs(gemeenten.gemIDNumPairs);
  Status s = RaiseLaggingCounter(port, db, cntGemeenten, maxID,
                                 QStringLiteral("Fout met tellers. Gemeenten aangepast van %1 naar %2"), false);
  // The name order is built even when the counter could not be written; that failure is still
  // returned.
  gemeenten.BuildNameOrder();
  return s;
}

}  // namespace vudad
