/*
 * Loads and queries the in-memory catalogs. LoadCatalogs empties everything; LoadInstanties then
 * loads municipalities and collections before the instanties, because each instantie is linked
 * into their Inst lists by position. Tafels and prefixes follow only while each step succeeds.
 * Look-ups go from a database ID through Position to a record position, and Inst lists hold
 * instantie positions, so they only mean something until the next reload. The sizes remembered at
 * the end of loading let later code detect growth through CatalogSizesChanged.
 */
#include "catalog/catalogs.h"

#include <QDateTime>
#include <algorithm>

#include "model/akte_number.h"
#include "catalog/catalog_support.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "catalog/prefixes.h"
#include "model/record_type.h"

namespace vudad {

// securelySeeded takes its seed from the system's random source, so each Catalogs gives a
// different sequence of generated codes.
Catalogs::Catalogs() : random(QRandomGenerator::securelySeeded()) {}

void Catalogs::Clear() {
  gemeenten.Clear();
  instanties.Clear();
  verzamelingen.Clear();
  tafels.Clear();
  prefixes.clear();
  erkenningen.Clear();
}

QString Catalogs::InstantieGemeenteNaam(int insID) const {
  const int p = instanties.Position(insID);
  if (p < 0) return {};
  // insGem is a municipality ID; Position maps it, and empty text results when that municipality
  // is not loaded.
  const int g = gemeenten.Position(instanties.At(p).insGem);
  return g < 0 ? QString() : gemeenten.Lijst[g].gemNaam;
}

QString Catalogs::InstantieVerzamelingNaam(int insID) const {
  const int p = instanties.Position(insID);
  if (p < 0) return {};
  return verzamelingen.Naam(instanties.At(p).insVerzameling);
}

QString Catalogs::InstantieReeksNaam(int insID) const {
  const int p = instanties.Position(insID);
  // The series name is returned only when the instantie's collection ID resolves to a loaded
  // collection.
  if (p < 0 || verzamelingen.Position(instanties.At(p).insVerzameling) < 0) return {};
  return instanties.At(p).insParNaam;
}

int Catalogs::GemeenteAkten(int gemID, int recordType) const {
  const int g = gemeenten.Position(gemID);
  if (g < 0) return 0;
  // kind selects one insAkten entry through kind - 1; 0 means all three entries are summed. E.g.
  // etTrouw maps to the marriage kind, so only that entry of each instantie is added.
  int kind = 0;
  switch (recordType) {
    case etGeboorte: case etDoop: kind = kKindGeboorte; break;
    case etHuwelijk: case etTrouw: kind = kKindHuwelijk; break;
    case etOverlijden: case etBegrafenis: kind = kKindOverlijden; break;
    default: break;
  }
  int n = 0;
  // Inst holds instantie positions, not IDs, so At is used directly without an ID look-up.
  for (int p : gemeenten.Lijst[g].Inst) {
    const TInstantie& ins = instanties.At(p);
    if (kind > 0)
      n += ins.insAkten[size_t(kind - 1)].Aantal;
    else
      for (const TAkteDetails& d : ins.insAkten) n += d.Aantal;
  }
  return n;
}

YearRange Catalogs::BSYearRange(int kind) const {
  // Sentinels: any real value replaces them through min and max; with no civil-registry instantie
  // or a kind outside 1..3 they reach YearOfCode unchanged.
  int first = 9999, last = -9999, aantal = 0;
  if (kind >= 1 && kind <= 3)
    for (const TInstantie& ins : instanties.FInstanties) {
      if (ins.insType != kInsBurgerlijkeStand) continue;
      // Minimum and maximum are taken on the stored values, which are passed through YearOfCode
      // only at the end.
      const TAkteDetails& d = ins.insAkten[size_t(kind - 1)];
      first = std::min(first, d.begJaar);
      last = std::max(last, d.endJaar);
      aantal += d.Aantal;
    }
  return {YearOfCode(first), YearOfCode(last), aantal};
}

QString Catalogs::AkteNrText(int insID, PackedAkteNr packed, int width) const {
  // IDs of zero or below count as no instantie without a look-up; an empty code is then handed to
  // the free AkteNrText.
  const int p = insID > 0 ? instanties.Position(insID) : -1;
  return vudad::AkteNrText(p < 0 ? QString() : instanties.At(p).insCode, packed, prefixes, width);
}

void Catalogs::RememberCatalogSizes() {
  rememberedGemeenten_ = GemeenteCount();
  // Counts only instanties linked to a municipality, so adding an unlinked instantie leaves
  // CatalogSizesChanged false.
  rememberedInstanties_ = LinkedInstantieCount();
}

bool Catalogs::CatalogSizesChanged() const {
  return rememberedGemeenten_ != GemeenteCount() || rememberedInstanties_ != LinkedInstantieCount();
}

namespace {

// Debug output of one loaded instantie; n is its position in the code list, and each akte kind is
// printed as begin year, end year and count.
void LogInstantie(UserPort& port, const Catalogs& c, const TInstantie& ins, int n) {
  port.Info(QStringLiteral("Instantie hash n = %1 ID = %2 Code = %3").arg(n).arg(ins.insID).arg(ins.insCode));
  port.Info(QStringLiteral("gemIdx = %1 iType= %2").arg(c.gemeenten.Position(ins.insGem)).arg(ins.insType));
  port.Info(QStringLiteral("In Instanties[n] insID = %1 insCode = %2 insType = %3 insNaam = %4  insGem = %5 ")
                .arg(ins.insID)
                .arg(ins.insCode)
                .arg(ins.insType)
                .arg(ins.insNaam)
                .arg(ins.insGem));
  const auto& a = ins.insAkten;
  port.Info(QString::asprintf("Data Geb %d = %d %d %d Huw %d = %d %d %d Ovl %d = %d %d %d", 1,
                              a[0].begJaar, a[0].endJaar, a[0].Aantal, 2, a[1].begJaar, a[1].endJaar,
                              a[1].Aantal, 3, a[2].begJaar, a[2].endJaar, a[2].Aantal));
}

}  // namespace

Status LoadInstanties(UserPort& port, Database& db, Catalogs& c) {
  c.instanties.Clear();
  c.verzamelingen.Clear();
  // Municipalities and collections first: the row loop below links each instantie into their Inst
  // lists by their positions.
  if (Status s = LoadGemeenten(port, db, c.gemeenten, c.debug.gemeenten); !s.ok()) return s;
  if (Status s = LoadVerzamelingen(port, db, c.verzamelingen); !s.ok()) return s;

  Query q;
  // An empty table returns the query's own Ok status, leaving instanties empty and skipping the
  // counter repair and the sort.
  if (Status s = CatalogQuery(port, db, QStringLiteral("SELECT * FROM DBinstanties ORDER BY insID"), q);
      !s.ok() || q.RecordCount() == 0)
    return s;
  if (c.debug.instanties) port.Info(QStringLiteral("=== Instanties ==="));

  // Field indexes are resolved once by name rather than per row; row k of this table fills
  // insAkten[k] with first year, last year and count.
  const char* const kStats[3][3] = {{"insGebMin", "insGebMax", "insGebAantal"},
                                    {"insHuwMin", "insHuwMax", "insHuwAantal"},
                                    {"insOvlMin", "insOvlMax", "insOvlAantal"}};
  int cStats[3][3];
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) cStats[k][j] = q.FieldIndex(QLatin1String(kStats[k][j]));
  const int cID = q.FieldIndex("insID"), cType = q.FieldIndex("insType"),
            cNaam = q.FieldIndex("insNaam"), cCode = q.FieldIndex("insCode"),
            cGem = q.FieldIndex("insGem"), cDatum = q.FieldIndex("insDatum"),
            cVzm = q.FieldIndex("insVerzameling"), cInd = q.FieldIndex("insIndicators");

  const int n = q.RecordCount();
  // Both arrays are sized to the row count up front; row r fills FInstanties[r] and pair r.
  c.instanties.FInstanties.resize(n);
  c.instanties.instIDNumPairs.resize(size_t(n));
  int maxID = 0;
  for (int r = 0; r < n; ++r) {
    const QVector<QVariant>& row = q.Row(r);
    TInstantie& ins = c.instanties.FInstanties[r];
    ins.insID = row.value(cID).toInt();
    ins.insType = row.value(cType).toInt();
    ins.insNaam = row.value(cNaam).toString();
    ins.insParNaam = ParNaamOf(ins.insNaam);
    ins.insCode = row.value(cCode).toString();
    ins.insGem = row.value(cGem).toInt();
    for (int k = 0; k < 3; ++k)
      ins.insAkten[size_t(k)] = {row.value(cStats[k][0]).toInt(), row.value(cStats[k][1]).toInt(),
                                 row.value(cStats[k][2]).toInt()};
    ins.insDatum = DateTimeValue(row.value(cDatum));
    ins.insVerzameling = row.value(cVzm).toInt();
    // Zero, negative or null collection IDs (null reads as 0 through toInt) are stored as -1.
    if (ins.insVerzameling <= 0) ins.insVerzameling = -1;
    ins.insIndicators = row.value(cInd).toInt();

    // The position returned by Add is stored both as Idx2 of the ID pair and in the municipality's
    // and collection's Inst lists, so all three refer to the same instantie.
    const int position = c.instanties.HashedInstCodes.Add(ins.insCode);
    c.instanties.instIDNumPairs[size_t(r)].AddValues(ins.insID, position);
    if (const int g = c.gemeenten.Position(ins.insGem); g >= 0) c.gemeenten.Lijst[g].Inst.append(position);
    if (const int v = c.verzamelingen.Position(ins.insVerzameling); v >= 0)
      c.verzamelingen.Lijst[v].Inst.append(position);
    maxID = std::max(maxID, ins.insID);
    if (c.debug.instanties) LogInstantie(port, c, ins, position);
  }
  // A failure of the counter write is returned, but the pairs are still sorted first so that ID
  // look-ups work.
  Status s = RaiseLaggingCounter(port, db, cntInstanties, maxID,
                                 QStringLiteral("Fout met tellers. Instanties aangepast van %1 naar %2"), false);
  // Rows arrive in insID order from the query, yet sorting here guarantees the binary search's
  // precondition whatever the database returned.
  SortNumPairs(c.instanties.instIDNumPairs);
  return s;
}

Status LoadCatalogs(UserPort& port, Database& db, Catalogs& catalogs) {
  catalogs.Clear();
  Status s = LoadInstanties(port, db, catalogs);
  if (s.ok()) s = LoadTafels(port, db, catalogs.tafels);
  if (s.ok()) s = LoadPrefixes(port, db, catalogs.prefixes);
  // Runs even after a failed step, so the remembered sizes match whatever was actually loaded.
  catalogs.RememberCatalogSizes();
  return s;
}

}  // namespace vudad
