/*
 * Keeps the DBverzamelingen table in memory as three parallel structures. Lijst holds the records.
 * HashedVerzCodes holds their codes, and the position its Add returns becomes each record's Seq.
 * vzmIDNumPairs maps vzmID to that position, so Position can resolve an ID. IDOfCode treats a
 * code's position as an index into Lijst, so codes and records must always be added together and
 * in the same order, as Append and LoadVerzamelingen do. AddVerzameling writes a record to the
 * table first and only then passes it to Append.
 */
#include "catalog/verzamelingen.h"

#include <QLocale>
#include <algorithm>

#include "catalog/catalog_support.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"

namespace vudad {

// All three structures are emptied together, so code positions and Lijst indices stay aligned for
// the next load.
void TVerzamelingen::Clear() {
  vzmIDNumPairs.clear();
  HashedVerzCodes.Clear();
  Lijst.clear();
}

// Linear scan in Lijst order, so with duplicate names the earliest-loaded record wins. Both sides
// are trimmed before a case-sensitive compare, e.g. " Archief " matches "Archief".
int TVerzamelingen::IDOfName(const QString& name) const {
  const QString wanted = name.trimmed();
  for (const TVerzameling& v : Lijst)
    if (v.vzmNaam.trimmed() == wanted) return v.vzmID;
  return -1;
}

int TVerzamelingen::IDOfCode(const QString& code) const {
  // The code is upper-cased with the current locale before lookup. The range check turns a code
  // position with no Lijst entry into -1.
  const int p = HashedVerzCodes.IndexOf(QLocale().toUpper(code));
  return p < 0 || p >= Lijst.size() ? -1 : Lijst[p].vzmID;
}

QString TVerzamelingen::Code(int vzmID) const {
  const int p = Position(vzmID);
  return p < 0 ? QString() : Lijst[p].vzmCode;
}

QString TVerzamelingen::Naam(int vzmID) const {
  const int p = Position(vzmID);
  return p < 0 ? QString() : Lijst[p].vzmNaam;
}

QString TVerzamelingen::Eigenaar(int vzmID) const {
  const int p = Position(vzmID);
  return p < 0 ? QString() : Lijst[p].vzmEigenaar;
}

QString TVerzamelingen::Adres(int vzmID) const {
  const int p = Position(vzmID);
  return p < 0 ? QString() : Lijst[p].vzmAdres;
}

QString TVerzamelingen::Description(int vzmID) const {
  const int p = Position(vzmID);
  return p < 0 ? QString() : Lijst[p].vzmDescription;
}

// Add runs first so its position can be stored as Seq. Loading appends pairs and sorts them once,
// but here the single pair goes through InsertNumPair instead.
int TVerzamelingen::Append(const TVerzameling& v) {
  const int position = HashedVerzCodes.Add(v.vzmCode);
  Lijst.append(v);
  Lijst.last().Seq = position;
  InsertNumPair(vzmIDNumPairs, v.vzmID, position);
  return position;
}

Status LoadVerzamelingen(UserPort& port, Database& db, TVerzamelingen& verzamelingen) {
  verzamelingen.Clear();
  Query q;
  // An empty table returns the query's ok status with an empty catalog, and the counter is not
  // touched.
  if (Status s = CatalogQuery(port, db, QStringLiteral("SELECT * FROM DBverzamelingen ORDER BY vzmID"), q);
      !s.ok() || q.RecordCount() == 0)
    return s;
  // Columns are looked up by name, so the SELECT * column order does not matter. If an index falls
  // outside the row, QVector::value yields a default QVariant, i.e. 0 or an empty string.
  const int cID = q.FieldIndex("vzmID"), cNaam = q.FieldIndex("vzmNaam"),
            cCode = q.FieldIndex("vzmCode"), cEig = q.FieldIndex("vzmEigenaar"),
            cAdres = q.FieldIndex("vzmAdres"), cDescr = q.FieldIndex("vzmDescr"),
            cAard = q.FieldIndex("vzmAard"), cType = q.FieldIndex("vzmType"),
            cInd = q.FieldIndex("vzmIndicators");
  // Highest vzmID seen, which the counter is checked against; rows with IDs 3, 7 and 5 leave maxID
  // at 7.
  int maxID = 0;
  for (int r = 0; r < q.RecordCount(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    TVerzameling v;
    v.vzmID = row.value(cID).toInt();
    v.vzmNaam = row.value(cNaam).toString();
    v.vzmCode = row.value(cCode).toString();
    v.vzmEigenaar = row.value(cEig).toString();
    v.vzmAdres = row.value(cAdres).toString();
    v.vzmDescription = row.value(cDescr).toString();
    v.Aard = row.value(cAard).toInt();
    v.Soort = row.value(cType).toInt();
    v.Indicators = row.value(cInd).toInt();
    // Seq takes the position returned by the code list, the same value paired with vzmID just
    // below.
    v.Seq = verzamelingen.HashedVerzCodes.Add(v.vzmCode);
    TNumPair p;
    p.AddValues(v.vzmID, v.Seq);
    verzamelingen.vzmIDNumPairs.push_back(p);
    maxID = std::max(maxID, v.vzmID);
    verzamelingen.Lijst.append(std::move(v));
  }
  // One sort after the loop takes the place of the per-record InsertNumPair that Append uses.
  SortNumPairs(verzamelingen.vzmIDNumPairs);
  // Runs after the catalog is complete, so a counter failure is the function's result even though
  // every record is already loaded.
  return RaiseLaggingCounter(port, db, cntVerzamelingen, maxID,
                             QStringLiteral("Fout met tellers. Verzamelingen aangepast van %1 naar %2"), false);
}

Result<int> AddVerzameling(UserPort& port, Database& db, TVerzamelingen& verzamelingen, const QString& naam,
                           const QString& code, const QString& eigenaar, const QString& adres,
                           const QString& descr, int aard, int type, int indicators) {
  // The unit groups the counter draw and the insert. A unit that cannot start is reported before
  // any ID is drawn.
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  // If the insert or the commit fails, the function returns before the in-memory catalog is
  // touched.
  const int vzmID = db.counters.Next(cntVerzamelingen);
  if (Status s = db.ExecCommand(port,
                                QStringLiteral("INSERT INTO DBverzamelingen VALUES(") +
                                    ValuesList({qint64(vzmID), naam, code, eigenaar, adres, descr, qint64(aard),
                                                qint64(type), qint64(indicators)}) +
                                    ")",
                                QStringLiteral("De verzameling kan niet worden toegevoegd. "));
      !s.ok())
    return s;
  // Only after a successful commit are Lijst and both indexes extended, so a failed write leaves
  // the catalog as it was.
  if (Status s = unit.Commit().Report(port); !s.ok()) return s;
  TVerzameling v;
  v.vzmID = vzmID;
  v.vzmNaam = naam;
  v.vzmCode = code;
  v.vzmEigenaar = eigenaar;
  v.vzmAdres = adres;
  v.vzmDescription = descr;
  v.Aard = aard;
  v.Soort = type;
  v.Indicators = indicators;
  verzamelingen.Append(v);
  return vzmID;
}

}  // namespace vudad
