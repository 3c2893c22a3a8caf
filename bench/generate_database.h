/*
 * Writes everything inside one transaction on a freshly created database, in dependency order:
 * collections, then municipalities with their instanties kept in memory, then per tafel its aktes
 * and its DBadded and DBaddedEx rows, then the instanties with the year statistics gathered while
 * the aktes were written, and last the counters and name variants before the commit. One
 * QRandomGenerator seeded from the sizes drives names and dates. When asked for, a PersonWriter
 * takes over writing each akte. Any failing step returns 1 before the commit is reached.
 */
#pragma once
// A generator of large, consistent test databases for the benchmarks: municipalities with a
// civil registry, parishes and In Memoriam series (some in collections), tafels spread over
// the instanties, and aktes spread over the tafels, with the statistics of DBinstanties and
// the counts of DBadded matching the aktes and every counter set. Deterministic for a seed.
// With side rows, aktes also get remarks, sources, persons, earlier partners and corrections.

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "model/akte_number.h"
#include "sql/counters.h"
#include "sql/database.h"
#include "model/db_date_time.h"
#include "sql/name_variants.h"
#include "sql/new_database.h"
#include "model/record_type.h"
#include "model/tables.h"
#include "generate_persons.h"

namespace vudad::bench {

// The sizes and switches of one generated database; the defaults give 600 municipalities with 3000
// instanties, 5000 tafels and two million aktes.
struct GeneratorSizes {
  int gemeenten = 600;
  int instantiesPerGemeente = 5;  // civil registry, two parishes, a parish and an IM series in collections
  int verzamelingen = 20;
  int tafels = 5000;
  qint64 aktes = 2000000;
  quint32 seed = 42;
  // Fill every name column and write the side rows (generate_persons.h), with dates from
  // 1796 on; otherwise only the main name and first name.
  bool persons = false;
  // Rows that hang on the aktes: a remark on every fourth, a source on every second, two
  // witnesses on every marriage, an earlier partner on every fifth death, a correction on every
  // fiftieth. With `persons` the persons and partners are those of generate_persons.h.
  bool sideRows = false;
};

namespace detail {

// Writes n in base 26 with the digits A..Z, right-aligned to width letters; digits above width are
// dropped. Example: Letters(27, 3): 27 % 26 = 1 gives a last 'B', 27 / 26 = 1 gives a middle 'B',
// and 0 gives 'A', so the result is "ABB".
inline QString Letters(int n, int width) {
  QString s(width, QLatin1Char('A'));
  for (int i = width - 1; i >= 0; --i, n /= 26) s[i] = QChar(u'A' + n % 26);
  return s;
}

// One record table: its record type, table name, column prefix, date, surname and first-name
// columns, and whether it has an akte number column (the In Memoriam tables do not).
struct AkteTable {
  int type;
  const char* table;
  const char* prefix;
  const char* date;
  const char* name;
  const char* first;
  bool number;
};

// Linear search over the eight record tables; any other type, such as 7 or 8, gives nullptr.
inline const AkteTable* AkteTableOf(int type) {
  static const AkteTable kTables[] = {
      {1, "BSgeboorten", "geb", "gebDatum", "gebNaam", "gebVoornaam", true},
      {2, "BShuwelijken", "huw", "huwDatum", "huwNaamMan", "huwVoornaamMan", true},
      {3, "BSoverlijden", "ovl", "ovlDatum", "ovlNaam", "ovlVoornaam", true},
      {4, "PRdopen", "dpn", "dpnDatum", "dpnNaam", "dpnVoornaam", true},
      {5, "PRtrouwen", "trw", "trwDatum", "trwNaamMan", "trwVoornaamMan", true},
      {6, "PRbegraven", "beg", "begDatum", "begNaam", "begVoornaam", true},
      {9, "IMrouwbrieven", "rbr", "rbrOvlDatum", "rbrNaam", "rbrVoornaam", false},
      {10, "IMbidprenten", "bpr", "bprOvlDatum", "bprNaam", "bprVoornaam", false},
  };
  for (const AkteTable& t : kTables)
    if (t.type == type) return &t;
  return nullptr;
}

// An instantie is held in memory until all tafels are written, because its row carries statistics
// that are only known afterwards.
struct GenInstantie {
  int id = 0;
  int type = 0;
  int gem = 0;
  // -1 when the instantie belongs to no collection; slots 3 and 4 below set a value in
  // 1..verzamelingen.
  int vzm = -1;
  QString naam, code;
  // Per akte kind (index AkteKind - 1): the lowest year code, the highest year code and the count.
  // The start values 9999 and -9999 make the first akte set both bounds.
  std::array<std::array<int, 3>, 3> stats{{{9999, -9999, 0}, {9999, -9999, 0}, {9999, -9999, 0}}};
};

}  // namespace detail

// Creates `path` (which must not exist) and fills it. Returns 0, or the status after a
// reported failure.
inline int GenerateDatabase(const QString& path, const GeneratorSizes& s, UserPort& port) {
  using namespace detail;
  if (!CreateNewDatabase(port, path, 0).ok()) return 1;
  Database db;
  if (Status opened = db.connection().Open(path, false); !opened.ok()) {
    port.ShowErrorMessage(opened.message());
    return 1;
  }
  Connection& c = db.connection();
  // Seeded from the sizes, so the same seed gives the same database.
  QRandomGenerator rng(s.seed);
  static const char* const kNamen[] = {"Peeters", "Janssens", "Maes",    "Jacobs",  "Mertens", "Willems",
                                       "Claes",   "Goossens", "Wouters", "De Smet", "Dubois",  "Lambert",
                                       "Dupont",  "Martens",  "Pieters", "Hermans", "Aerts",   "Smets"};
  static const char* const kVoornamen[] = {"Jan", "Maria", "Petrus", "Anna", "Joannes", "Catharina",
                                           "Carolus", "Elisabeth", "Franciscus", "Joanna"};
  static const char* const kLettergrepen[] = {"aal", "ber", "lede", "zel", "gem", "wet", "dender", "eke",
                                              "hout", "kerk", "berg", "velde", "mol", "geel", "ree", "bos"};
  // Every row below goes into this one transaction; a return before the commit at the end leaves
  // it uncommitted.
  Transaction tx(c);
  if (!tx.ok()) return 1;
  // Runs a prepared statement and resets it so it can be bound again for the next row; a failure
  // is reported through port.Info and returns false so the caller can stop.
  auto run = [&](Statement& st) {
    const bool ok = st.Run();
    st.Reset();
    if (!ok) port.Info(st.error());
    return ok;
  };

  // Collections.
  Statement vzm = c.Prepare("INSERT INTO DBverzamelingen VALUES(?1,?2,?3,'','','',1,1,0)");
  // Collection ids run 1..verzamelingen, with codes "V$" plus three letters, e.g. 1 gives "V$AAB".
  for (int v = 1; v <= s.verzamelingen; ++v) {
    vzm.Bind(1, v);
    vzm.Bind(2, QStringLiteral("Verzameling %1").arg(v));
    vzm.Bind(3, QStringLiteral("V$") + Letters(v, 3));
    if (!run(vzm)) return 1;
  }

  // Municipalities and their instanties.
  Statement gem = c.Prepare("INSERT INTO DBgemeenten VALUES(?1,?2,?3)");
  std::vector<GenInstantie> inst;
  QStringList gemNamen;
  for (int g = 1; g <= s.gemeenten; ++g) {
    // Two random syllables; the appended number g keeps each municipality name distinct even when
    // the syllables repeat.
    QString naam = QString::fromLatin1(kLettergrepen[rng.bounded(16)]) + QString::fromLatin1(kLettergrepen[rng.bounded(16)]);
    naam[0] = naam[0].toUpper();
    naam += QStringLiteral(" %1").arg(g);
    const QString code = Letters(g, 3);
    gemNamen.append(naam);
    gem.Bind(1, g);
    gem.Bind(2, naam);
    gem.Bind(3, code);
    if (!run(gem)) return 1;
    for (int k = 0; k < s.instantiesPerGemeente; ++k) {
      GenInstantie i;
      // Ids follow insertion order, so an instantie's id is its index in inst plus one; gemNamen
      // likewise holds municipality g at g - 1.
      i.id = int(inst.size()) + 1;
      i.gem = g;
      // The five slots repeat: a civil registry (type 1), two parishes (type 2), a parish in a
      // collection (type 2) and an In Memoriam series in a collection (type 5). Example with 20
      // collections and g = 20: slot 3 takes collection 1 + 20 % 20 = 1, slot 4 takes 1 + 27 % 20
      // = 8.
      switch (k % 5) {
        case 0: i.type = 1; i.naam = naam; i.code = code; break;
        case 1: i.type = 2; i.naam = naam + ": Sint-Martinus"; i.code = code + "_P1"; break;
        case 2: i.type = 2; i.naam = naam + ": Onze-Lieve-Vrouw"; i.code = code + "_P2"; break;
        case 3:
          i.type = 2;
          i.vzm = 1 + g % s.verzamelingen;
          i.naam = naam + ":Kerkboek";
          i.code = code + "_PKRK%V$" + Letters(i.vzm, 3);
          break;
        default:
          i.type = 5;
          i.vzm = 1 + (g + 7) % s.verzamelingen;
          i.naam = QStringLiteral("Verzameling %1:").arg(i.vzm) + naam;
          i.code = code + "_IBRF%V$" + Letters(i.vzm, 3);
          break;
      }
      // From the sixth slot on, the pattern repeats, so the slot number is appended to keep codes
      // distinct, e.g. slot 6 of municipality 1 gives "AAB_P16".
      if (k >= 5) i.code += QString::number(k);
      inst.push_back(i);
    }
  }

  // Tafels spread over the instanties, aktes spread over the tafels.
  std::array<Statement, 11> insert;
  for (int type : {1, 2, 3, 4, 5, 6, 9, 10}) {
    const AkteTable* t = AkteTableOf(type);
    if (!t) return 1;
    const QString p = QLatin1String(t->prefix);
    // For type 9 this gives "INSERT INTO IMrouwbrieven
    // (rbrID,rbrTafel,rbrGemeente,rbrInstantie,rbrOvlDatum,rbrNaam,rbrVoornaam)
    // VALUES(?1,?2,?3,?4,?5,?6,?7)"; types with akte numbers add the AkteNr column and ?8.
    insert[size_t(type)] = c.Prepare(
        QStringLiteral("INSERT INTO %1 (%2ID,%2Tafel,%2Gemeente,%2Instantie,%3,%4,%5%6) VALUES(?1,?2,?3,?4,?5,?6,?7%7)")
            .arg(QLatin1String(t->table), p, QLatin1String(t->date), QLatin1String(t->name), QLatin1String(t->first),
                 t->number ? QStringLiteral(",") + p + QStringLiteral("AkteNr") : QString(),
                 t->number ? QStringLiteral(",?8") : QString()));
  }
  // One row per tafel; ?7 fills two columns with the akte count, and ?8 is the last akte id issued
  // before the tafel.
  Statement added = c.Prepare("INSERT INTO DBadded VALUES(?1,?2,?3,?4,?5,'/data/tafels',?6,?7,?7,?8,0,'Standaard','Plaats')");
  Statement addedEx = c.Prepare("INSERT INTO DBaddedEx VALUES(?1,?2,1,?3)");
  // counters[type] is the serial of the last akte of that type, indexed like insert.
  std::array<int, 11> counters{};
  // With persons set, the writer replaces the insert statements and the side-row lambda for every
  // akte.
  std::unique_ptr<PersonWriter> persons;
  if (s.persons) persons = std::make_unique<PersonWriter>(c, s.seed, gemNamen);
  // A fixed base time keeps every timestamp independent of the clock.
  const QDateTime base(QDate(2015, 1, 1), QTime(8, 0, 0));
  Statement opm = c.Prepare("INSERT INTO DBopmerkingen (opmID, opmRef, opmOpmerking) VALUES(?1,?2,?3)");
  Statement brn = c.Prepare("INSERT INTO DBbronnen (brnID, brnRef, brnBron, brnErkenning) VALUES(?1,?2,?3,0)");
  Statement prs = c.Prepare("INSERT INTO DBpersonen (prsID, prsType, prsNaam, prsVoornaam, prsRef) VALUES(?1,?2,?3,?4,?5)");
  Statement par = c.Prepare("INSERT INTO DBpartners (parID, parNaam, parVoornaam, parRef) VALUES(?1,?2,?3,?4)");
  Statement aan = c.Prepare("INSERT INTO DBaanpassingen (aanID, aanTable, aanField, aanRefAkte, aanRef, aanProp) VALUES(?1,?2,?3,?4,?4,1)");
  int nOpm = 0, nBrn = 0, nPrs = 0, nPar = 0, nAan = 0;
  // Reached only from the path without persons. Each row type is chosen from the akte's serial, so
  // the shares are exact: serial 100 gets a remark, a source and a correction, since 100 divides
  // by 4, 2 and 50. Side-row ids come from their own running counts.
  auto sideRows = [&](int type, int id, qint64 serial) {
    if (serial % 4 == 0) {
      opm.Bind(1, ++nOpm);
      opm.Bind(2, id);
      opm.Bind(3, QStringLiteral("Randnota bij akte %1: erkend bij huwelijk").arg(serial));
      if (!run(opm)) return false;
    }
    if (serial % 2 == 0) {
      brn.Bind(1, ++nBrn);
      brn.Bind(2, id);
      brn.Bind(3, QStringLiteral("Werkgroep %1").arg(serial % 37));
      if (!run(brn)) return false;
    }
    // Two persons of type 20 per akte of kind 2, with names drawn uniformly from the short lists.
    if (AkteKind(type) == 2 && !persons)
      for (int w = 0; w < 2; ++w) {
        prs.Bind(1, ++nPrs);
        prs.Bind(2, 20);
        prs.Bind(3, QString::fromLatin1(kNamen[rng.bounded(int(std::size(kNamen)))]));
        prs.Bind(4, QString::fromLatin1(kVoornamen[rng.bounded(int(std::size(kVoornamen)))]));
        prs.Bind(5, id);
        if (!run(prs)) return false;
      }
    // One earlier partner for every fifth akte of kind 3.
    if (AkteKind(type) == 3 && serial % 5 == 0 && !persons) {
      par.Bind(1, ++nPar);
      par.Bind(2, QString::fromLatin1(kNamen[rng.bounded(int(std::size(kNamen)))]));
      par.Bind(3, QString::fromLatin1(kVoornamen[rng.bounded(int(std::size(kVoornamen)))]));
      par.Bind(4, id);
      if (!run(par)) return false;
    }
    // ?4 fills both aanRefAkte and aanRef with the akte id.
    if (serial % 50 == 0) {
      aan.Bind(1, ++nAan);
      aan.Bind(2, type);
      aan.Bind(3, 5);
      aan.Bind(4, id);
      if (!run(aan)) return false;
    }
    return true;
  };
  // Splits the aktes evenly: each tafel takes the remaining count divided by the tafels still
  // open, so every akte is placed. Example with 10 aktes and 4 tafels: 10 / 4 = 2, 8 / 3 = 2, 6 /
  // 2 = 3, 3 / 1 = 3, together 10.
  qint64 remaining = s.aktes;
  for (int t = 1; t <= s.tafels; ++t) {
    // Tafels go round-robin over the instanties.
    GenInstantie& i = inst[size_t((t - 1) % int(inst.size()))];
    // Adding t / inst.size() shifts the kind each round, so an instantie does not always get the
    // same kind. Example with 3000 instanties: tafel 1 gets 1 + 1 % 3 = 2, and tafel 3001, on the
    // same instantie, gets 1 + (1 + 3001) % 3 = 3.
    const int kind = 1 + (t / int(inst.size()) + t) % 3;
    // Civil registries take types 1..3, parishes 4..6, and In Memoriam series 9, or 10 for kind 3.
    int type = i.type == 1 ? kind : i.type == 2 ? kind + 3 : (kind == 3 ? 10 : 9);
    const int n = int(remaining / (s.tafels - t + 1));
    remaining -= n;
    const QDateTime when = base.addSecs(qint64(t) * 47000);
    // The id of the last akte of this type written before this tafel, computed like id below from
    // the counter before it is raised. Example: type 3 after five aktes gives 5 * 8 + 3 = 43.
    const int lastID = type <= 7 ? counters[size_t(type)] * 8 + type : -(counters[size_t(type)] * 8) - (type - 7);
    for (int a = 0; a < n; ++a) {
      // Uniform over 1800..1920, since bounded(121) yields 0..120; replaced by DrawYear when
      // persons are written.
      int year = 1800 + int(rng.bounded(121));
      const int serial = ++counters[size_t(type)];
      // Ids are distinct across the record tables: positive ids carry the type in the low three
      // bits, and In Memoriam ids are negative with a remainder per type. Example: serial 1 gives
      // 10 for type 2 and -8 - 3 = -11 for type 10.
      const int id = type <= 7 ? serial * 8 + type : -(serial * 8) - (type - 7);
      // The writer binds the whole row itself; continue skips the short insert and the side rows,
      // but the statistics are still gathered here.
      if (persons) {
        year = persons->DrawYear();
        if (!persons->Write(type, id, t, i.gem, i.id, year, EncodeAkteNr(CodeOfYear(year), 0, a % 4000 + 1, 0),
                            gemNamen[i.gem - 1])) {
          port.Info(persons->error());
          return 1;
        }
        auto& k = i.stats[size_t(AkteKind(type) - 1)];
        k[0] = std::min(k[0], CodeOfYear(year));
        k[1] = std::max(k[1], CodeOfYear(year));
        ++k[2];
        continue;
      }
      Statement& st = insert[size_t(type)];
      st.Bind(1, id);
      st.Bind(2, t);
      st.Bind(3, i.gem);
      st.Bind(4, i.id);
      // A YYYYMMDD number; days stop at 28, so every month gives a real date.
      st.Bind(5, year * 10000 + int(rng.bounded(1, 13)) * 100 + int(rng.bounded(1, 29)));
      st.Bind(6, QString::fromLatin1(kNamen[rng.bounded(int(std::size(kNamen)))]));
      st.Bind(7, QString::fromLatin1(kVoornamen[rng.bounded(int(std::size(kVoornamen)))]));
      const AkteTable* table = AkteTableOf(type);
      // The number within the tafel runs 1..4000 and then starts again.
      if (table && table->number) st.Bind(8, EncodeAkteNr(CodeOfYear(year), 0, a % 4000 + 1, 0));
      if (!run(st)) return 1;
      if (s.sideRows && !sideRows(type, id, serial)) return 1;
      auto& k = i.stats[size_t(AkteKind(type) - 1)];
      k[0] = std::min(k[0], CodeOfYear(year));
      k[1] = std::max(k[1], CodeOfYear(year));
      ++k[2];
    }
    added.Bind(1, t);
    added.Bind(2, DbDateTime(when));
    added.Bind(3, DbDateTime(when.addDays(30)));
    added.Bind(4, i.id);
    added.Bind(5, type);
    added.Bind(6, QStringLiteral("tafel_%1.xlsx").arg(t));
    added.Bind(7, n);
    added.Bind(8, lastID);
    if (!run(added)) return 1;
    addedEx.Bind(1, t);
    addedEx.Bind(2, t);
    // A made-up file size that grows by 120 per akte.
    addedEx.Bind(3, QStringLiteral("Bestand van %1 bytes").arg(40000 + n * 120));
    if (!run(addedEx)) return 1;
  }

  // Written last, once every akte has added to the statistics.
  Statement ins = c.Prepare("INSERT INTO DBinstanties VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,0)");
  for (const GenInstantie& i : inst) {
    ins.Bind(1, i.id);
    ins.Bind(2, i.type);
    ins.Bind(3, i.naam);
    ins.Bind(4, i.code);
    ins.Bind(5, i.gem);
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) ins.Bind(6 + k * 3 + j, i.stats[size_t(k)][size_t(j)]);
    ins.Bind(15, DbDateTime(base.addDays(i.id % 3000)));
    ins.Bind(16, i.vzm);
    if (!run(ins)) return 1;
  }

  // Counters: every key issued so far.
  db.counters.SetInMemory(cntAdded, s.tafels);
  db.counters.SetInMemory(cntAddedEx, s.tafels);
  db.counters.SetInMemory(cntGemeenten, s.gemeenten);
  db.counters.SetInMemory(cntInstanties, int(inst.size()));
  db.counters.SetInMemory(cntVerzamelingen, s.verzamelingen);
  for (int type : {1, 2, 3, 4, 5, 6, 9, 10}) db.counters.SetInMemory(CounterIndexOfType(type), counters[size_t(type)]);
  db.counters.SetInMemory(cntOpmerkingen, nOpm);
  db.counters.SetInMemory(cntBronnen, nBrn);
  // With the writer, persons and partners come from its running ids, because the lambda's counts
  // stay zero.
  db.counters.SetInMemory(cntPersonen, persons ? persons->personen() : nPrs);
  db.counters.SetInMemory(cntPartners, persons ? persons->partners() : nPar);
  db.counters.SetInMemory(cntAanpassingen, nAan);
  if (!db.counters.Write(port, db).ok()) return 1;
  // The names written are spelled in the name variants, as every write outside the import does.
  if (Status e = AddMissingNameVariants(c); !e.ok()) {
    port.Info(e.message());
    return 1;
  }
  // Nothing is stored until this commit succeeds.
  if (!tx.Commit().ok()) return 1;
  return 0;
}

}  // namespace vudad::bench
