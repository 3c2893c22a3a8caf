/*
 * Builds the information tree from the catalogs and the database, one root per section chosen by
 * the bits of `sections`, plus a bar chart per municipality. FillOverviewTree clears the tree,
 * computes a per-municipality tally of akte counts from the catalogs and shares one Counts cache
 * between the database and document sections, so each table is counted at most once per tree.
 * Database failures are written into a Status that is returned at the end; building goes on after
 * one, and the sections hit show what was read before it. The progress bar advances once per
 * possible section.
 */
#include "workbench/overview_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "sql/counters.h"
#include "sql/database.h"
#include "model/record_type.h"
#include "workbench/overview_rows.h"

namespace vudad {

namespace {

using Tally = std::vector<std::array<qint64, 11>>;

TreeNode Node(const QString& text, const QString& icon) { return TreeNode{text, icon, {}, {}}; }

// Two leading blanks separate the count from the text before it.
QString Akten(qint64 n) { return QStringLiteral("  (%1 akten)").arg(n); }

// "BS Geboorten 1800-1850  (12 akten)", or without years when there are none.
TreeNode TypeNode(int code, const TAkteDetails& d, const QString& icon) {
  QString text = AkteTypeName(code);
  // Years are added only when there are aktes; the count is always shown, e.g. "BS Geboorten  (0
  // akten)".
  if (d.Aantal > 0)
    text += QStringLiteral(" %1-%2").arg(OverviewYear(d.begJaar)).arg(OverviewYear(d.endJaar));
  return Node(text + Akten(d.Aantal), icon);
}

void AddTypeNodes(TreeNode& parent, const TInstantie& ins) {
  static const char* const kIcons[3] = {"baby-carriage", "human-male-female", "coffin"};
  // In Memoriam instanties show two nodes, from insAkten entries 1 and 2; entry 0 gets no node.
  if (ins.insType == kInsInMemoriam) {
    parent.children.push_back(TypeNode(etRouwBrieven, ins.insAkten[1], QStringLiteral("rouwbrief")));
    parent.children.push_back(TypeNode(etBidprenten, ins.insAkten[2], QStringLiteral("bidprentje")));
    return;
  }
  // Other instanties always get three type nodes, including kinds with zero aktes.
  for (int k = 1; k <= 3; ++k)
    parent.children.push_back(TypeNode(RecordTypeOfKind(ins.insType, k), ins.insAkten[size_t(k - 1)],
                                       QLatin1String(kIcons[k - 1])));
}

// Per municipality ID, eleven slots: 1..3 the civil-registry kinds, 4..6 the other kinds, and slot
// 6 also the sum of all three In Memoriam entries; slots 7..10 are not filled here. Row 0 holds
// the sums over all municipalities and slot 0 of each row its own total.
Tally MakeTally(const Catalogs& c) {
  int maxID = 0;
  for (const TGemeente& g : c.gemeenten.Lijst) maxID = std::max(maxID, g.gemID);
  // The vector has maxID + 1 rows so a gemID can index it directly; row 0 is reserved for the
  // grand totals.
  Tally t(size_t(std::max(maxID, 0)) + 1);
  for (const TGemeente& g : c.gemeenten.Lijst)
    for (int p : g.Inst) {
      const TInstantie& ins = c.instanties.At(p);
      // Instanties whose insGem is outside 1..maxID are left out of the tally.
      if (ins.insGem < 1 || size_t(ins.insGem) >= t.size()) continue;
      auto& row = t[size_t(ins.insGem)];
      const auto& a = ins.insAkten;
      if (ins.insType == kInsBurgerlijkeStand) {
        for (int k = 0; k < 3; ++k) row[size_t(1 + k)] += a[size_t(k)].Aantal;
      } else if (ins.insType == kInsInMemoriam) {
        row[6] += a[0].Aantal + a[1].Aantal + a[2].Aantal;
      } else {
        for (int k = 0; k < 3; ++k) row[size_t(4 + k)] += a[size_t(k)].Aantal;
      }
    }
  // Row 0 is summed first so that the following loop also gives it its slot-0 grand total.
  for (size_t r = 1; r < t.size(); ++r)
    for (size_t s = 1; s <= 10; ++s) t[0][s] += t[r][s];
  for (auto& row : t)
    for (size_t s = 1; s <= 10; ++s) row[0] += row[s];
  return t;
}

TreeNode GemeentenSection(const Catalogs& c, const Tally& tally, QVector<ChartGroup>& chart) {
  TreeNode root = Node(QStringLiteral("Gemeenten  (%1)").arg(c.gemeenten.Count()), QStringLiteral("Tower-door"));
  // Municipalities are listed in GemIDSortedByName order.
  for (int gemID : c.gemeenten.GemIDSortedByName) {
    const TGemeente& g = c.gemeenten.Lijst[c.gemeenten.Position(gemID)];
    static const std::array<qint64, 11> kNone{};
    // An ID outside the tally reads as all zeros.
    const auto& slots = gemID >= 1 && size_t(gemID) < tally.size() ? tally[size_t(gemID)] : kNone;
    TreeNode gn = Node(QStringLiteral("%1-%2 (#%3) ").arg(g.gemCode, g.gemNaam).arg(g.gemID) + Akten(slots[0]),
                       QStringLiteral("Tower"));
    for (int p : g.Inst) {
      const TInstantie& ins = c.instanties.At(p);
      TreeNode in;
      if (ins.insType == kInsBurgerlijkeStand)
        in = Node(QStringLiteral("Burgerlijke stand"), QStringLiteral("Bank"));
      else if (ins.insType == kInsInMemoriam)
        in = Node(QStringLiteral("In Memoriam"), QStringLiteral("grave-stone"));
      else
        in = Node(QStringLiteral("Parochie: ") + ins.insParNaam, QStringLiteral("church"));
      // A collection node is added for any insVerzameling of 0 or more.
      if (ins.insVerzameling >= 0)
        in.children.push_back(Node(c.verzamelingen.Naam(ins.insVerzameling), QStringLiteral("cube-outline")));
      AddTypeNodes(in, ins);
      gn.children.push_back(std::move(in));
    }
    root.children.push_back(std::move(gn));
    // The three bars add the civil-registry and other slots of the same kind (1+4, 2+5, 3+6); slot
    // 6 also includes the In Memoriam aktes. Values are narrowed to int.
    chart.append(ChartGroup{g.gemNaam, {int(slots[1] + slots[4]), int(slots[2] + slots[5]), int(slots[3] + slots[6])}});
  }
  return root;
}

// The instantie name of a series without municipality, as the collection view shows it.
QString SeriesName(const Catalogs& c, const TInstantie& ins) {
  // Same naming as the instantie rows of the collection view in the grid.
  const int g = c.gemeenten.Position(ins.insGem);
  QString name = g >= 0 ? c.gemeenten.Lijst[g].gemNaam : ins.insParNaam;
  name.replace(QStringLiteral("$Blanco$"), QStringLiteral("(blanco)"), Qt::CaseInsensitive);
  return name;
}

TreeNode TafelsSection(UserPort& port, Database& db, const Catalogs& c, Status& status) {
  TreeNode root = Node(QStringLiteral("Tafels  (%1)").arg(c.tafels.Count()), QStringLiteral("Tables"));
  // The description lines of all tafels in one pass, grouped by tafel.
  QHash<int, QStringList> lines;
  Query q;
  // One query for all tafels; a failure is recorded in status and the tafels are still listed.
  if (Status st = db.OpenQuery(port, q,
                               QStringLiteral("SELECT aexTafel, aexType, aexDescription FROM DBAddedEx ORDER BY aexTafel, aexID"));
      !st.ok())
    status = st;
  for (int r = 0; r < q.RecordCount(); ++r) {
    const QVector<QVariant>& row = q.Row(r);
    // Each line is "[type] description", grouped by tafel in aexID order.
    lines[row.value(0).toInt()].append(QStringLiteral("[%1] %2").arg(row.value(1).toInt()).arg(row.value(2).toString()));
  }
  for (const TTafel& t : c.tafels.Tafel) {
    // A tafel counts as in a collection only when it has a positive instantie whose Verzameling is
    // greater than 0.
    const int vzm = t.tflInstantie > 0 ? c.instanties.Verzameling(t.tflInstantie) : -1;
    const bool inCollection = vzm > 0;
    TreeNode tn;
    if (inCollection)
      tn = Node(QStringLiteral("Niet geïndexeerd"), QStringLiteral("Tafel-Verzameling"));
    else
      tn = Node(QStringLiteral("Geïndexeerd"),
                t.tflInstantie <= 0 ? QStringLiteral("Tables") : QStringLiteral("Tafel-Index"));
    tn.text += Akten(t.tflRecords);
    tn.children.push_back(Node(AkteTypeName(t.tflType), QStringLiteral("book-open-page-variant-outline")));
    const bool withGemeente = c.gemeenten.Position(c.instanties.Gem(t.tflInstantie)) >= 0;
    tn.children.push_back(Node(t.tflInstantie <= 0 ? QStringLiteral("Meerdere instanties") : c.instanties.Naam(t.tflInstantie),
                               withGemeente ? QStringLiteral("tower") : QStringLiteral("folder-outline")));
    if (inCollection) tn.children.push_back(Node(c.verzamelingen.Naam(vzm), QStringLiteral("cube-outline")));
    // The date is shown with its double blank reduced to one.
    tn.children.push_back(Node(OverviewDate(t.tflDate).replace(QStringLiteral("  "), QStringLiteral(" ")),
                               QStringLiteral("application-plus-outline")));
    tn.children.push_back(Node(t.tflFilePath, QStringLiteral("folder-open-outline")));
    TreeNode file = Node(t.tflFileName, QStringLiteral("microsoft-excel"));
    // A tafel without description lines gets a file node with no children.
    for (const QString& line : lines.value(t.tflID)) file.children.push_back(Node(line, QStringLiteral("attachement")));
    tn.children.push_back(std::move(file));
    root.children.push_back(std::move(tn));
  }
  return root;
}

TreeNode VerzamelingenSection(const Catalogs& c) {
  TreeNode root = Node(QStringLiteral("Verzamelingen  (%1)").arg(c.verzamelingen.Count()), QStringLiteral("cube"));
  for (const TVerzameling& v : c.verzamelingen.Lijst) {
    TreeNode vn = Node(v.vzmNaam, QStringLiteral("cube-outline"));
    for (int p : v.Inst) {
      const TInstantie& ins = c.instanties.At(p);
      const bool withGemeente = c.gemeenten.Position(ins.insGem) >= 0;
      TreeNode in = Node(SeriesName(c, ins), withGemeente ? QStringLiteral("Tower") : QStringLiteral("folder-outline"));
      TreeNode kind;
      if (ins.insType == kInsBurgerlijkeStand)
        kind = Node(QStringLiteral("Burgerlijke Stand: ") + ins.insParNaam, QStringLiteral("bank"));
      else if (ins.insType == kInsInMemoriam)
        kind = Node(QStringLiteral("In Memoriam"), QStringLiteral("grave-stone"));
      else
        kind = Node(QStringLiteral("Parochie: ") + ins.insParNaam, QStringLiteral("church"));
      AddTypeNodes(kind, ins);
      in.children.push_back(std::move(kind));
      vn.children.push_back(std::move(in));
    }
    root.children.push_back(std::move(vn));
  }
  return root;
}

// Row counts, one query per table per tree.
class Counts {
 public:
  // Port and database are held by reference and must outlive the cache.
  Counts(UserPort& port, Database& db) : port_(port), db_(db) {}
  // −1 after a reported failure.
  qint64 Of(const QString& table, Status& status) {
    // A cached count is returned without a query.
    if (auto it = cache_.constFind(table); it != cache_.cend()) return *it;
    Query q;
    // Failures are not cached, so a later call for the same table queries again and overwrites
    // status again.
    if (Status st = db_.OpenQuery(port_, q, QStringLiteral("SELECT COUNT(*) AS CNT FROM ") + table); !st.ok()) {
      status = st;
      return -1;
    }
    const qint64 n = q.Field(0).toLongLong();
    cache_.insert(table, n);
    return n;
  }

 private:
  UserPort& port_;
  Database& db_;
  QHash<QString, qint64> cache_;
};

TreeNode DatabankSection(UserPort& port, Database& db, const Tally& tally, Counts& counts, Status& status) {
  const qint64 bytes = QFileInfo(db.connection().path()).size();
  // Example: 800 KB reads "800 KB"; 1536 KB reads "1,5 MB" after the point becomes a comma.
  const qint64 kb = bytes / 1024;
  // One size, in the unit that reads best, with a decimal comma.
  QString size = kb < 1024 ? QStringLiteral("%1 KB").arg(kb)
                           : QString::asprintf("%.1f MB", double(kb) / 1024.0).replace(QLatin1Char('.'), QLatin1Char(','));
  TreeNode root = Node(QStringLiteral("Databank (%1)").arg(size), QStringLiteral("database-outline"));
  root.hint = QDir::toNativeSeparators(db.connection().path());
  Counters counters;
  (void)counters.Read(port, db);
  struct Table {
    const char* name;
    int counter;  // −1: none
  };
  static const Table kTables[] = {
      {"DBadded", 1},        {"DBaddedEx", 2},       {"DBgemeenten", 3},     {"DBinstanties", 4},
      {"DBdefs", 5},         {"DBopmerkingen", 14},  {"DBnotities", 15},     {"DBpartners", 13},
      {"DBpersonen", 18},    {"DBverbanden", 6},     {"BSgeboorten", 7},     {"BShuwelijken", 8},
      {"BSoverlijden", 9},   {"PRdopen", 10},        {"PRtrouwen", 11},      {"PRbegraven", 12},
      {"IMrouwbrieven", 25}, {"IMbidprenten", 26},   {"DBaanpassingen", 22}, {"DBbronnen", 27},
      {"DBErkenningen", 28}, {"DBverzamelingen", 23}, {"DBmicrofilms", -1},  {"DBgrenzen", 21}};
  for (const Table& t : kTables) {
    const QString name = QLatin1String(t.name);
    // Tables absent from this database get no node.
    if (!db.TableExists(name)) continue;
    const qint64 n = counts.Of(name, status);
    // A failed count stops the section; tables already added stay.
    if (n < 0) break;
    TreeNode tn = Node(QStringLiteral("%1  (%2 inschrijvingen)").arg(TableDisplayName(name)).arg(n),
                       QStringLiteral("database-tabel"));
    tn.hint = QStringLiteral("Tabel %1").arg(name);
    // Only the six record tables get the counted and added lines. Example: counter 7 reads
    // tally[0][1], the civil-registry kind-1 total over all municipalities.
    if (t.counter >= 7 && t.counter <= 12) {
      tn.children.push_back(Node(QStringLiteral("Geteld: %1").arg(n), QStringLiteral("counter")));
      tn.children.push_back(Node(QStringLiteral("Toegevoegd: %1").arg(tally[0][size_t(t.counter - 6)]),
                                 QStringLiteral("application-plus-outline")));
    }
    if (name == QLatin1String("DBpersonen")) {
      // All roles in one pass instead of one count per role.
      Query q;
      if (Status st = db.OpenQuery(port, q, QStringLiteral("SELECT prsType, COUNT(*) AS CNT FROM DBPersonen GROUP BY prsType"));
          !st.ok()) {
        status = st;
        // A failure here stops the section before this table's node is appended.
        break;
      }
      QHash<int, qint64> perRole;
      for (int r = 0; r < q.RecordCount(); ++r) perRole.insert(q.Row(r).value(0).toInt(), q.Row(r).value(1).toLongLong());
      static const std::pair<int, const char*> kRoles[] = {
          {5, "Erkenner"},  {16, "Partner/Ex-partner"},        {17, "Peter"},
          {18, "Meter"},    {21, "Plaatsvervanger van peter"}, {22, "Plaatsvervanger van meter"},
          {20, "Getuige"}};
      // Roles are shown in this fixed order, and only those with at least one person.
      for (const auto& [type, role] : kRoles)
        if (const qint64 m = perRole.value(type); m > 0)
          tn.children.push_back(Node(QStringLiteral("%1  (%2 inschrijvingen)").arg(QLatin1String(role)).arg(m),
                                     QStringLiteral("database-field-variant")));
    }
    if (t.counter >= 0)
      tn.children.push_back(Node(QStringLiteral("IndexKey: %1").arg(counters.Get(t.counter)), QStringLiteral("pin")));
    TreeNode fields = Node(QStringLiteral("Veld, DataType(val), (index)"), QStringLiteral("database-field"));
    // TableFields returns at most 25 fields.
    const QVector<TFieldInfo> info = TableFields(db, name);
    for (int i = 0; i < info.size(); ++i) {
      const TFieldInfo& f = info[i];
      // The field index is padded to two places, followed by name, type name and type code.
      QString text = QString::asprintf("%2d - %s, %s(%d)", i, qUtf8Printable(f.FieldName),
                                       qUtf8Printable(FieldTypeName(f.FieldType)), f.FieldType);
      if (!f.IndexName.isEmpty()) text += QStringLiteral(", (%1)").arg(f.IndexName);
      fields.children.push_back(Node(text, f.IsPrimary ? QStringLiteral("key-variant")
                                           : f.IndexName.isEmpty() ? QStringLiteral("datafield")
                                                                   : QStringLiteral("datafield-index")));
    }
    tn.children.push_back(std::move(fields));
    root.children.push_back(std::move(tn));
  }
  return root;
}

TreeNode DocumentenSection(Counts& counts, Status& status) {
  static const char* const kTables[8] = {"BSgeboorten", "BShuwelijken", "BSoverlijden", "PRdopen",
                                         "PRtrouwen",   "PRbegraven",   "IMrouwbrieven", "IMbidprenten"};
  std::array<qint64, 8> n{};
  for (int i = 0; i < 8; ++i) {
    n[size_t(i)] = counts.Of(QLatin1String(kTables[i]), status);
    // If any count fails the root comes back without a number or children; when the database
    // section ran first these counts come from its cache.
    if (n[size_t(i)] < 0) return Node(QStringLiteral("Documenten: "), QStringLiteral("file-multiple-outline"));
  }
  qint64 total = 0;
  for (qint64 v : n) total += v;
  TreeNode root = Node(QStringLiteral("Documenten: %1").arg(total), QStringLiteral("file-multiple-outline"));
  TreeNode bs = Node(QStringLiteral("Burgerlijke Stand: %1").arg(n[0] + n[1] + n[2]), QStringLiteral("Bank"));
  bs.children = {Node(QStringLiteral("Geboorten: %1").arg(n[0]), QStringLiteral("baby-carriage")),
                 Node(QStringLiteral("Huwelijken: %1").arg(n[1]), QStringLiteral("human-male-female")),
                 Node(QStringLiteral("Overlijden: %1").arg(n[2]), QStringLiteral("coffin"))};
  TreeNode pr = Node(QStringLiteral("Parochieregisters: %1").arg(n[3] + n[4] + n[5]), QStringLiteral("church"));
  pr.children = {Node(QStringLiteral("Dopen: %1").arg(n[3]), QStringLiteral("baby-carriage")),
                 Node(QStringLiteral("Trouwen: %1").arg(n[4]), QStringLiteral("human-male-female")),
                 Node(QStringLiteral("Begraven: %1").arg(n[5]), QStringLiteral("coffin"))};
  TreeNode im = Node(QStringLiteral("In Memoriam: %1").arg(n[6] + n[7]), QStringLiteral("grave-stone"));
  im.children = {Node(QStringLiteral("Rouwbrieven: %1").arg(n[6]), QStringLiteral("rouwbrief")),
                 Node(QStringLiteral("Bidprenten: %1").arg(n[7]), QStringLiteral("bidprentje"))};
  root.children = {std::move(bs), std::move(pr), std::move(im)};
  return root;
}

}  // namespace

QString TableDisplayName(const QString& table) {
  static const QHash<QString, QString> kNames = {
      {QStringLiteral("DBadded"), QStringLiteral("Tafels")},
      {QStringLiteral("DBaddedEx"), QStringLiteral("Beschrijvingen van tafels")},
      {QStringLiteral("DBgemeenten"), QStringLiteral("Gemeenten")},
      {QStringLiteral("DBinstanties"), QStringLiteral("Instanties")},
      {QStringLiteral("DBdefs"), QStringLiteral("Definities")},
      {QStringLiteral("DBopmerkingen"), QStringLiteral("Opmerkingen")},
      {QStringLiteral("DBnotities"), QStringLiteral("Notities")},
      {QStringLiteral("DBpartners"), QStringLiteral("Partners")},
      {QStringLiteral("DBpersonen"), QStringLiteral("Personen")},
      {QStringLiteral("DBverbanden"), QStringLiteral("Verbanden tussen akten")},
      {QStringLiteral("DBaanpassingen"), QStringLiteral("Aanpassingen")},
      {QStringLiteral("DBbronnen"), QStringLiteral("Bronnen")},
      {QStringLiteral("DBErkenningen"), QStringLiteral("Indexeerders")},
      {QStringLiteral("DBverzamelingen"), QStringLiteral("Verzamelingen")},
      {QStringLiteral("DBmicrofilms"), QStringLiteral("Microfilms")},
      {QStringLiteral("DBgrenzen"), QStringLiteral("Gemeentegrenzen")},
  };
  // The fixed names are matched exactly; record tables are then matched case-insensitively, and an
  // unknown table keeps its own name.
  if (const auto it = kNames.constFind(table); it != kNames.cend()) return *it;
  // The record tables carry the Dutch name of their kind of akte.
  for (int code = etGeboorte; code <= etBidprenten; ++code)
    if (code != etGrootOuders && code != etOvlBerichten &&
        QString::compare(TableName(AkteTableOfType(code)), table, Qt::CaseInsensitive) == 0)
      return AkteTypeName(code);
  return table;
}

// Names for the numeric type codes; TableFields only assigns 3, 5, 7, 202 and 205, and any
// unlisted code reads "Unknown".
QString FieldTypeName(int code) {
  switch (code) {
    case 2: return QStringLiteral("adSmallInt");
    case 3: return QStringLiteral("adInteger");
    case 4: return QStringLiteral("adSingle");
    case 5: return QStringLiteral("adDouble");
    case 6: return QStringLiteral("adCurrency");
    case 7: return QStringLiteral("adDate");
    case 9: return QStringLiteral("adIDispatch");
    case 11: return QStringLiteral("adBoolean");
    case 12: return QStringLiteral("adVariant");
    case 14: return QStringLiteral("adDecimal");
    case 17: return QStringLiteral("adUnsignedTinyInt");
    case 72: return QStringLiteral("adGUID");
    case 128: return QStringLiteral("adBinary");
    case 129: return QStringLiteral("adChar");
    case 130: return QStringLiteral("adWChar");
    case 131: return QStringLiteral("adNumeric");
    case 135: return QStringLiteral("adDBTimeStamp");
    case 200: return QStringLiteral("adVarChar");
    case 201: return QStringLiteral("adLongVarChar");
    case 202: return QStringLiteral("adVarWChar");
    case 203: return QStringLiteral("adLongVarWChar");
    case 204: return QStringLiteral("adVarBinary");
    case 205: return QStringLiteral("adLongVarBinary");
    default: return QStringLiteral("Unknown");
  }
}

QVector<TFieldInfo> TableFields(Database& db, const QString& table) {
  QVector<TFieldInfo> out;
  Statement st = db.connection().Prepare(
      QStringLiteral("SELECT name, upper(type), pk, \"notnull\" FROM pragma_table_info(?1) ORDER BY cid"));
  // A statement that fails to prepare yields an empty list.
  if (!st.ok()) return out;
  st.Bind(1, table);
  while (out.size() < 25 && st.Next() == Statement::Step::Row) {
    TFieldInfo f;
    f.FieldName = st.Text(0);
    const QString type = st.Text(1);
    // Our engine keeps the declared type; the codes are those the original provider reported.
    if (type.startsWith(QLatin1String("INT")))
      f.FieldType = 3;
    else if (type.startsWith(QLatin1String("DATE")))
      f.FieldType = 7;
    else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")))
      f.FieldType = 202;
    else if (type.contains(QLatin1String("BLOB")))
      f.FieldType = 205;
    else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("DOUB")) ||
             type.contains(QLatin1String("FLOA")))
      f.FieldType = 5;
    // pk is non-zero for every column of the primary key.
    f.IsPrimary = st.Int(2) > 0;
    f.FieldFlags = st.Int(3) ? 0 : 0x20;  // may hold NULL
    QString index;
    if (db.IndexNameOf(f.FieldName, table, index)) {
      const QString own = table + QLatin1Char('_');
      // A leading "table_" is stripped case-insensitively. Example: index "DBpersonen_prsType" of
      // table DBpersonen shows as "prsType".
      f.IndexName = index.startsWith(own, Qt::CaseInsensitive) ? index.mid(own.size()) : index;
    }
    out.append(f);
  }
  return out;
}

Status FillOverviewTree(UserPort& port, Database& db, const Catalogs& catalogs, int sections, OverviewTree& tree) {
  // The tree is cleared first, so a zero mask returns an empty tree and an ok status without
  // touching the progress bar.
  tree = OverviewTree();
  Status status;
  if (sections == 0) return status;
  const Tally tally = MakeTally(catalogs);
  Counts counts(port, db);
  // The counting of a large file takes a while: one step of the status-bar bar per section.
  int step = 0;
  // Five steps, one per possible section; each step is taken whether that section is included or
  // not, so the bar always ends at 5.
  port.SetProgressBar(0, 5);
  const auto done = [&] { port.SetProgressPos(++step); };
  // Sections are built in this fixed order regardless of which bits are set.
  if (sections & kTreeGemeenten) tree.roots.push_back(GemeentenSection(catalogs, tally, tree.chart));
  done();
  if (sections & kTreeTafels) tree.roots.push_back(TafelsSection(port, db, catalogs, status));
  done();
  if (sections & kTreeVerzamelingen) tree.roots.push_back(VerzamelingenSection(catalogs));
  done();
  if (sections & kTreeDatabank) tree.roots.push_back(DatabankSection(port, db, tally, counts, status));
  done();
  if (sections & kTreeDocumenten) tree.roots.push_back(DocumentenSection(counts, status));
  done();
  // After several failures status holds the last one reported.
  return status;
}

}  // namespace vudad
