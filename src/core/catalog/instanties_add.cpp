/*
 * Creates instanties on demand from two paths: an imported workbook's code, or a series of a
 * collection. Each path works out the municipality and the code from catalog lookups and draws new
 * IDs from db.counters. It then inserts the DBgemeenten and DBinstanties rows inside one WriteUnit
 * and commits. Only after a successful commit does it touch the in-memory Catalogs, so every early
 * return leaves them as they were. Random codes come from catalogs.random and are kept only when
 * the matching hashed code list does not already hold them.
 */
#include "catalog/instanties_add.h"

#include <QDateTime>
#include <QLocale>

#include "catalog/catalog_random.h"
#include "catalog/catalog_support.h"
#include "catalog/catalogs.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "sql/write_unit.h"
#include "model/db_date_time.h"
#include "catalog/gemeenten_code.h"
#include "sql/jet_text.h"

namespace vudad {

namespace {

// Shared by both drawing loops below: the provisional municipality codes and the instantie codes.
const QString kTooManyTries = QStringLiteral(
    "Fout met de databank. Teveel pogingen nodig om een unieke referentie code te genereren.");

// Random codes are drawn again while taken; a generous bound keeps a full code space from
// looping for ever.
constexpr int kMaxCodeDraws = 2000;
// Provisional municipality codes get only nine draws before the collection path gives up with
// kTooManyTries.
constexpr int kMaxProvisionalDraws = 9;

// Values follow the DBgemeenten column order (ID, name, code); ExecCommand reports a failure with
// msg::GemeenteNotAdded.
Status InsertGemeente(UserPort& port, Database& db, int gemID, const QString& naam, const QString& code) {
  return db.ExecCommand(port,
                        QStringLiteral("INSERT INTO DBgemeenten VALUES(") +
                            ValuesList({qint64(gemID), naam, code}) + ")",
                        msg::GemeenteNotAdded());
}

// Every kind starts as (9999, −9999, 0), so the first counted akte sets both year bounds through
// min and max.
TInstantie NewInstantie(int insID, int insType, const QString& naam, const QString& code, int gemID,
                        int vzmID, int indicators) {
  TInstantie ins;
  ins.insID = insID;
  ins.insType = insType;
  ins.insNaam = naam;
  ins.insParNaam = ParNaamOf(naam);
  ins.insCode = code;
  ins.insGem = gemID;
  ins.insAkten = {kEmptyAkteDetails, kEmptyAkteDetails, kEmptyAkteDetails};
  const QDateTime now = QDateTime::currentDateTime();
  // Keeps only whole seconds: 14:03:27.512 becomes 14:03:27.
  ins.insDatum = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
  // A vzmID of zero or below is stored as −1, the value for a series of no collection.
  ins.insVerzameling = vzmID > 0 ? vzmID : -1;
  ins.insIndicators = indicators;
  return ins;
}

// Values follow the DBinstanties column order: ID, type, name, code, municipality, then min, max
// and count for each of the three kinds, date, collection and indicators; vzmColumn is passed
// apart from i.insVerzameling.
Status InsertInstantie(UserPort& port, Database& db, const TInstantie& i, int vzmColumn) {
  const auto& a = i.insAkten;
  return db.ExecCommand(port, QStringLiteral("INSERT INTO DBinstanties VALUES(") +
                     ValuesList({qint64(i.insID), qint64(i.insType), i.insNaam, i.insCode,
                                 qint64(i.insGem), qint64(a[0].begJaar), qint64(a[0].endJaar),
                                 qint64(a[0].Aantal), qint64(a[1].begJaar), qint64(a[1].endJaar),
                                 qint64(a[1].Aantal), qint64(a[2].begJaar), qint64(a[2].endJaar),
                                 qint64(a[2].Aantal), DbDateTime(i.insDatum), qint64(vzmColumn),
                                 qint64(i.insIndicators)}) +
                     ")",
                 msg::TafelNotAdded());
}

// Adds a committed instantie to the catalogs and to its municipality's and collection's lists.
void AppendInstantie(Catalogs& c, const TInstantie& ins) {
  // The position returned here is what the municipality's and the collection's Inst lists hold; an
  // insGem or insVerzameling that is not in its catalog (such as −1) adds no entry.
  const int position = c.instanties.Append(ins);
  if (const int g = c.gemeenten.Position(ins.insGem); g >= 0) c.gemeenten.Lijst[g].Inst.append(position);
  if (const int v = c.verzamelingen.Position(ins.insVerzameling); v >= 0)
    c.verzamelingen.Lijst[v].Inst.append(position);
}

}  // namespace

Result<int> AddImportInstantie(UserPort& port, Database& db, Catalogs& catalogs, const QString& name,
                               const QString& code, int insType) {
  // The code is upper-cased with the current locale and its first three characters name the
  // municipality: "abc12" gives "ABC12" and gemCode "ABC".
  const QString codeU = QLocale().toUpper(code);
  const QString gemCode = codeU.left(3);
  QString prefix, fullName;
  // "Abc :  Sint-Jan " gives prefix "Abc" and fullName "Abc: Sint-Jan"; a name without ":" is only
  // trimmed and serves as both.
  if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0) {
    prefix = name.left(colon).trimmed();
    fullName = prefix + QStringLiteral(": ") + name.mid(colon + 1).trimmed();
  } else {
    prefix = name.trimmed();
    fullName = prefix;
  }

  // The unit is opened before any counter is drawn, so every insert below runs inside it.
  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  // IDOfCode gives 0 for an unknown code, hence the test on <= 0.
  int gemID = catalogs.gemeenten.IDOfCode(gemCode);
  bool newGemeente = false;
  GemeenteCodeChange change;
  bool codeChanged = false;
  if (gemID <= 0) {
    // Next tries a municipality named like the prefix. A match is accepted only while its code is
    // still provisional; any other code means name and code disagree, which is shown and refused.
    gemID = catalogs.gemeenten.IDOfName(prefix);
    if (gemID >= 0) {
      const QString current = catalogs.gemeenten.Code(gemID);
      if (!IsProvisionalGemCode(current)) {
        const QString message = QStringLiteral(
            "Fout met de databank. Er bestaan meerdere gemeenten met dezelfde naam, of dezelfde "
            "code is meermaals in gebruik.");
        port.ShowErrorMessage(message);
        port.Info(QStringLiteral("Gemeente = ") + prefix + QStringLiteral(" code = ") + gemCode);
        return Status::Reported(1, message);
      }
      // The change is planned and written to the database now, but applied to the catalog only
      // after the commit (see 211).
      if (Status s = PlanGemeenteCodeChange(catalogs, gemID, current, gemCode, change, port); !s.ok()) return s;
      if (Status s = WriteGemeenteCodeChange(port, db, catalogs, change); !s.ok()) return s;
      codeChanged = true;
    } else {
      // A new municipality takes the next cntGemeenten value and the prefix as its name.
      gemID = db.counters.Next(cntGemeenten);
      if (Status s = InsertGemeente(port, db, gemID, prefix, gemCode); !s.ok()) return s;
      newGemeente = true;
    }
  }

  const TInstantie ins = NewInstantie(db.counters.Next(cntInstanties), insType, fullName, codeU,
                                      gemID, -1, 0);
  if (Status s = InsertInstantie(port, db, ins, -1); !s.ok()) return s;
  // Up to here a failure returns before the catalog is touched.
  if (Status s = unit.Commit().Report(port); !s.ok()) return s;

  if (codeChanged) ApplyGemeenteCodeChange(catalogs, change, port);
  // The municipality must be in the catalog before AppendInstantie, because that call looks up
  // insGem to add the new position to the municipality's Inst list.
  if (newGemeente) catalogs.gemeenten.Append(gemID, prefix, gemCode);
  AppendInstantie(catalogs, ins);
  return ins.insID;
}

// With gemCode "XYZ", type 2 and collection code "V1", a candidate looks like "XYZ_P" + three
// random capitals + "%V1". Drawing stops at the first unused one; after 2000 taken draws the
// result is empty.
QString MakeInstantieCode(Catalogs& catalogs, int insType, const QString& vzmCode, const QString& gemCode) {
  QString suffix;
  switch (insType) {
    case 1: suffix = QStringLiteral("_B"); break;
    case 2: suffix = QStringLiteral("_P"); break;
    case 5: suffix = QStringLiteral("_I"); break;
    default: suffix = QStringLiteral("_X"); break;
  }
  for (int draw = 0; draw < kMaxCodeDraws; ++draw) {
    const QString code = gemCode + suffix + RandomCapitals(catalogs.random, 3) + QStringLiteral("%") + vzmCode;
    if (!catalogs.instanties.HashedInstCodes.Contains(code)) return code;
  }
  return {};
}

Status AddCollectionInstantie(UserPort& port, Database& db, Catalogs& catalogs, int vzmID,
                              const QString& seriesName, const QString& gemeenteName, bool linked,
                              int indicators, int insType, bool autoAddGemeente, int& insIDOut) {
  // Zeroed first, so every refusal and failure below leaves insIDOut at 0.
  insIDOut = 0;
  const auto refuse = [&](const QString& message) { return Status::Error(1, message).Report(port); };
  if (insType == -1)
    return refuse(QStringLiteral("Fout met de databank. De verzameling kan dit type gegevens niet hanteren."));
  const QString S = seriesName;
  QString G = gemeenteName;
  const QString unknown = QStringLiteral("<onbekend>");
  // Either name equal to "<onbekend>" after trimming is refused.
  if (G.trimmed() == unknown || S.trimmed() == unknown)
    return refuse(QStringLiteral("De instantie kan niet worden toegevoegd.  De naam is <onbekend>"));
  const int v = catalogs.verzamelingen.Position(vzmID);
  // An unknown vzmID falls back to a default TVerzameling, whose code and Inst list are then used
  // as they are.
  const TVerzameling verzameling = v >= 0 ? catalogs.verzamelingen.Lijst[v] : TVerzameling{};
  const QString blanco = QStringLiteral("$Blanco$");
  // A blank municipality name is refused when indicator value 1 of the collection is set;
  // otherwise it becomes the "$Blanco$" placeholder. A linked series is then refused as well,
  // because it needs a real name.
  if (G.trimmed().isEmpty()) {
    if (verzameling.Indicators & 1) return refuse(msg::InstantieNameBlank());
    G = blanco;
  }
  if (linked && G == blanco) return refuse(msg::InstantieNameBlank());

  int gemID = -1;
  int insID = -1;
  bool newGemeente = false;
  QString gemCode, fullName, code;
  // A linked series is named "Municipality:Series", an unlinked one "Series:Municipality".
  if (linked) {
    gemID = catalogs.gemeenten.IDOfName(G);
    if (gemID < 0) {
      newGemeente = true;
      fullName = G + QStringLiteral(":") + S;
      // The loop stops at the first provisional code that is not yet taken.
      for (int draw = 0; draw < kMaxProvisionalDraws && gemCode.isEmpty(); ++draw) {
        const QString candidate = RandomProvisionalCode(catalogs.random);
        if (!catalogs.gemeenten.HashedGemCodes.Contains(candidate)) gemCode = candidate;
      }
      if (gemCode.isEmpty()) return refuse(kTooManyTries);
    } else {
      // For a known municipality its catalog name, not G as typed, forms fullName, and Find looks
      // for an existing series of the same type, municipality and collection.
      gemCode = catalogs.gemeenten.Code(gemID);
      fullName = catalogs.gemeenten.Naam(gemID) + QStringLiteral(":") + S;
      insID = catalogs.instanties.Find(insType, gemID, vzmID, S);
    }
    code = insID < 0 ? MakeInstantieCode(catalogs, insType, verzameling.vzmCode, gemCode)
                     : catalogs.instanties.Code(insID);
  } else {
    fullName = S + QStringLiteral(":") + G;
    // An unlinked series is looked for only among this collection's own instanties, by Jet
    // comparison of the full name.
    for (int p : verzameling.Inst)
      if (JetCompare(catalogs.instanties.At(p).insNaam, fullName) == 0) {
        insID = catalogs.instanties.At(p).insID;
        code = catalogs.instanties.At(p).insCode;
        break;
      }
    if (insID < 0)
      for (int draw = 0; draw < kMaxCodeDraws && code.isEmpty(); ++draw) {
        // An unlinked code is the collection code plus a random "%" code, with up to 2000 draws.
        const QString candidate = verzameling.vzmCode + RandomPercentCode(catalogs.random);
        if (!catalogs.instanties.HashedInstCodes.Contains(candidate)) code = candidate;
      }
  }
  const bool newInstantie = insID < 0;
  if (newInstantie && code.isEmpty()) return refuse(kTooManyTries);
  // When both municipality and series already exist, the existing insID is returned without
  // opening a transaction.
  if (!newGemeente && !newInstantie) {
    insIDOut = insID;
    return Status::Ok();
  }

  // Unless autoAddGemeente is set, every write needs a Yes; No or Cancel gives the reported status
  // 1 with nothing written.
  if (!autoAddGemeente) {
    const Button b = port.Ask(QStringLiteral("De gemeente %1 met code %2 bestaat nog niet. Toevoegen?")
                                  .arg(G, QLocale().toUpper(gemCode)),
                              Button::Yes | Button::No | Button::Cancel, Button::Yes);
    if (b != Button::Yes) return Status::Reported(1);
  }

  WriteUnit unit(port, db);
  if (!unit.ok()) return unit.status().Report(port);
  if (newGemeente) {
    // The new municipality's ID is drawn only inside the unit; gemID was −1 until here.
    gemID = db.counters.Next(cntGemeenten);
    if (Status s = InsertGemeente(port, db, gemID, G, gemCode); !s.ok()) return s;
  }
  const TInstantie ins =
      NewInstantie(db.counters.Next(cntInstanties), insType, fullName, code, gemID, vzmID, indicators);
  if (Status s = InsertInstantie(port, db, ins, vzmID); !s.ok()) return s;
  if (Status s = unit.Commit().Report(port); !s.ok()) return s;
  // As in the import path, the municipality goes into the catalog before AppendInstantie so the
  // instantie's position reaches its Inst list.
  if (newGemeente) catalogs.gemeenten.Append(gemID, G, gemCode);
  AppendInstantie(catalogs, ins);
  insIDOut = ins.insID;
  return Status::Ok();
}

}  // namespace vudad
