// The strongest test of the export and of the import together: aktes of every indexed type
// with dates, ages, names with prefixes and accents, long remarks, sources and persons of
// every role are exported to .xlsx and to .xls, and the workbooks are imported into a database
// that knows the same registry offices but holds no aktes. Every akte comes back field by
// field. The locality of civil-registry aktes is the one field that does not: the import
// does not recognise the column title "Lokaliteit".
#include <gtest/gtest.h>

#include <QProcess>

#include "export/export_tables.h"
#include "export_fixture.h"
#include "export_test_util.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// Pairs an akte type with its table and with the column prefix p. Dump builds every column name
// from p, and the test uses type to pick both the instantie and the type member of the grid
// selection.
struct RecordTable {
  int type;
  const char* table;
  const char* p;
};
// The six tables in type order; the checks after the import loop pick kTables[0] and kTables[3] by
// position, so the order matters.
const RecordTable kTables[] = {{1, "BSgeboorten", "geb"}, {2, "BShuwelijken", "huw"}, {3, "BSoverlijden", "ovl"},
                               {4, "PRdopen", "dpn"},     {5, "PRtrouwen", "trw"},     {6, "PRbegraven", "beg"}};

// One line per akte of a table, in akte-number order: every column but the keys, the tafel,
// the indicators and the locality, then its remarks, sources, partners and persons.
QStringList Dump(const QString& path, const RecordTable& t) {
  // Dump returns a list, and gtest's ASSERT macros only work in functions that return void, so the
  // checks here are EXPECTs and a failure still lets the dump finish.
  Database db;
  EXPECT_TRUE(IsOk(db.connection().Open(path, true)));
  Connection& c = db.connection();
  const QString p = QLatin1String(t.p);
  Statement cols = c.Prepare(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(QLatin1String(t.table)));
  QStringList names;
  while (cols.Next() == Statement::Step::Row) {
    const QString n = cols.Text(0);
    // QString::compare returns zero on a match, so a name is kept only when it differs from all
    // four excluded columns. The match ignores case, so "GEBID" is dropped as well.
    if (n.compare(p + "ID", Qt::CaseInsensitive) && n.compare(p + "Tafel", Qt::CaseInsensitive) &&
        n.compare(p + "Indicators", Qt::CaseInsensitive) && n.compare(p + "Lokaliteit", Qt::CaseInsensitive))
      names << n;
  }
  // Each child list is sorted inside its subquery with ORDER BY 1, so the joined text depends
  // neither on IDs nor on insertion order. A source reads brnBron, or the recognition's erkDetails
  // when brnBron is null or empty. Persons sort as text: "21: Loos, Jacobus" < "22: …" < "5:
  // Wouters, Jan".
  const QString side = QStringLiteral(
      ", (SELECT group_concat(opmOpmerking, ' | ') FROM (SELECT opmOpmerking FROM DBopmerkingen WHERE opmRef = t.%1ID ORDER BY 1))"
      ", (SELECT group_concat(s, ' | ') FROM (SELECT coalesce(nullif(brnBron, ''), erkDetails) AS s FROM DBbronnen "
      "   LEFT JOIN DBErkenningen ON erkID = brnErkenning WHERE brnRef = t.%1ID ORDER BY 1))"
      ", (SELECT group_concat(s, ' | ') FROM (SELECT parNaam || ', ' || parVoornaam AS s FROM DBpartners WHERE parRef = t.%1ID ORDER BY 1))"
      ", (SELECT group_concat(s, ' | ') FROM (SELECT prsType || ': ' || prsNaam || ', ' || prsVoornaam AS s FROM DBpersonen "
      "   WHERE prsRef = t.%1ID ORDER BY 1))").arg(p);
  // The rows are ordered by instantie and akte number, not by ID. Lines of the source and target
  // dumps then pair up by position even when the import assigns other IDs.
  Statement st = c.Prepare(QStringLiteral("SELECT %1%2 FROM %3 t ORDER BY %4Instantie, %4AkteNr")
                               .arg(names.join(", "), side, QLatin1String(t.table), p));
  EXPECT_TRUE(st.ok()) << st.error().toStdString();
  // These labels are appended after the statement is prepared, so they line up with the four side
  // columns at the end of the SELECT.
  names << "opmerkingen" << "bronnen" << "partners" << "personen";
  QStringList out;
  while (st.Next() == Statement::Step::Row) {
    QStringList fields;
    // A NULL column prints as an empty value, so NULL and an empty string give the same "name="
    // field and compare equal.
    for (int i = 0; i < names.size(); ++i) fields << names[i] + "=" + (st.IsNull(i) ? QString() : st.Text(i));
    // Fields are joined with the 0x1F control character, which none of the filled texts contain.
    // Splitting on it below therefore returns exactly the original fields.
    out << fields.join(QChar(0x1F));
  }
  return out;
}

// The parameter is the file extension, "xlsx" or "xls", and it decides which format the export
// writes.
class ExportRoundTrip : public test::ExportFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void Fill() {
    // The remark is over 300 characters long and ends with a non-ASCII dash, to show that long
    // texts and non-Latin-1 characters survive both formats.
    const QString longRemark = QStringLiteral("Randnota: erkend door de vader bij het huwelijk van 12 mei 1852; ") +
                               QString(300, QChar(u'x')) + QStringLiteral(" — einde, geen afkorting.");
    // Fills every parent and recognition name and uses a ligature, a diaeresis and a slashed o, so
    // the name columns are tested with accented text.
    Row("BSgeboorten", {{"gebID", 9}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10}, {"gebAkteNr", Nr(1850, 1)},
                        {"gebBladNr", "12v"}, {"gebDatum", 18500305}, {"gebNaam", "Van den Broeck"}, {"gebVoornaam", "Jan-Baptist"},
                        {"gebGeslacht", 1}, {"gebNaamVader", "Van den Broeck"}, {"gebVoornaamVader", "Pieter"},
                        {"gebNaamMoeder", "Ĳzerman"}, {"gebVoornaamMoeder", "Zoë Ørsted"}, {"gebNaamErkend", "De Smet"},
                        {"gebVoornaamErkend", "Karel"}});
    // A day of 00 is a date with an unknown day. The ISO export in the other test shows such a
    // date as "1851-03-00".
    Row("BSgeboorten", {{"gebID", 17}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10}, {"gebAkteNr", Nr(1850, 12)},
                        {"gebDatum", 18500300}, {"gebNaam", "Maes"}, {"gebVoornaam", "Anna"}, {"gebGeslacht", 2},
                        {"gebNaamMoeder", "Maes"}, {"gebVoornaamMoeder", "Rosalie"}});
    // Month and day are both zero here. Sex 3 exports as "?" according to ExportSexText.
    Row("BSgeboorten", {{"gebID", 25}, {"gebTafel", 1}, {"gebGemeente", 1}, {"gebInstantie", 10}, {"gebAkteNr", Nr(1851, 3)},
                        {"gebDatum", 18510000}, {"gebNaam", "D'Hondt"}, {"gebVoornaam", "Marie"}, {"gebGeslacht", 3}});
    Row("DBopmerkingen", {{"opmID", 1}, {"opmRef", 9}, {"opmOpmerking", longRemark}});
    // brnErkenning 0 with a non-empty brnBron: Dump takes the brnBron text itself.
    Row("DBbronnen", {{"brnID", 1}, {"brnRef", 9}, {"brnBron", "Werkgroep Aalst"}, {"brnErkenning", 0}});

    // The groom's birth value is negative, while the bride's is a yyyymmdd date. In the tables
    // test the same -30000000 appears on the sheet as "30 jaren".
    Row("BShuwelijken", {{"huwID", 10}, {"huwTafel", 1}, {"huwGemeente", 1}, {"huwInstantie", 10}, {"huwAkteNr", Nr(1860, 7)},
                         {"huwBladNr", "3"}, {"huwDatum", 18600412}, {"huwNaamMan", "De Smet"}, {"huwVoornaamMan", "Pieter"},
                         {"huwGebDatumMan", -30000000}, {"huwGebPlaatsMan", "Erpe"}, {"huwNaamVaderMan", "De Smet"},
                         {"huwVoornaamVaderMan", "Jan"}, {"huwNaamMoederMan", "Claes"}, {"huwVoornaamMoederMan", "Maria"},
                         {"huwNaamVrouw", "Van Acker"}, {"huwVoornaamVrouw", "Rosalie"}, {"huwGebDatumVrouw", 18380102},
                         {"huwGebPlaatsVrouw", "Lede"}, {"huwNaamVaderVrouw", "Van Acker"}, {"huwVoornaamVaderVrouw", "Frans"},
                         {"huwNaamMoederVrouw", "Goossens"}, {"huwVoornaamMoederVrouw", "Emma"}});
    // Two partners on one akte: both must come back, and Dump joins them in sorted order.
    Row("DBpartners", {{"parID", 1}, {"parNaam", "Wouters"}, {"parVoornaam", "Joanna"}, {"parRef", 10}});
    Row("DBpartners", {{"parID", 2}, {"parNaam", "Aerts"}, {"parVoornaam", "Lucia"}, {"parRef", 10}});
    Row("DBopmerkingen", {{"opmID", 2}, {"opmRef", 10}, {"opmOpmerking", "Weduwnaar van Wouters en Aerts"}});
    Row("DBbronnen", {{"brnID", 2}, {"brnRef", 10}, {"brnBron", "Bron: huwelijksakten 1860"}, {"brnErkenning", 0}});

    // Negative birth values of sizes other than the marriage's; the round trip must bring them
    // back unchanged.
    Row("BSoverlijden", {{"ovlID", 11}, {"ovlTafel", 2}, {"ovlGemeente", 1}, {"ovlInstantie", 10}, {"ovlAkteNr", Nr(1870, 3)},
                         {"ovlDatum", 18701224}, {"ovlNaam", "Claes"}, {"ovlVoornaam", "Maria"}, {"ovlGeslacht", 2},
                         {"ovlGebDatum", -10100}, {"ovlGebPlaats", "Aalst"}, {"ovlNaamVader", "Claes"}, {"ovlVoornaamVader", "Jan"},
                         {"ovlNaamMoeder", "Peeters"}, {"ovlVoornaamMoeder", "Anna"}});
    Row("BSoverlijden", {{"ovlID", 19}, {"ovlTafel", 2}, {"ovlGemeente", 1}, {"ovlInstantie", 10}, {"ovlAkteNr", Nr(1870, 4)},
                         {"ovlDatum", 18701225}, {"ovlNaam", "Mertens"}, {"ovlVoornaam", "Louis"}, {"ovlGeslacht", 1},
                         {"ovlGebDatum", -1500}});
    Row("DBpartners", {{"parID", 3}, {"parNaam", "Hermans"}, {"parVoornaam", "Karel"}, {"parRef", 11}});

    // A baptism with every parent and godparent column filled, plus three extra persons of
    // different types.
    Row("PRdopen", {{"dpnID", 12}, {"dpnTafel", 3}, {"dpnGemeente", 1}, {"dpnInstantie", 11}, {"dpnAkteNr", Nr(1780, 1)},
                    {"dpnBladNr", "45"}, {"dpnGehucht", "Kerkstraat"}, {"dpnGebDatum", 17800101}, {"dpnDatum", 17800102},
                    {"dpnNaam", "Wouters"}, {"dpnVoornaam", "Petrus"}, {"dpnGeslacht", 1}, {"dpnNaamVader", "Wouters"},
                    {"dpnVoornaamVader", "Jan"}, {"dpnGebPlaatsVader", "Erpe"}, {"dpnNaamMoeder", "De Vos"},
                    {"dpnVoornaamMoeder", "Maria"}, {"dpnGebPlaatsMoeder", "Mere"}, {"dpnNaamPeter", "Wouters"},
                    {"dpnVoornaamPeter", "Petrus"}, {"dpnNaamMeter", "De Vos"}, {"dpnVoornaamMeter", "Anna"}});
    Row("DBpersonen", {{"prsID", 1}, {"prsType", 21}, {"prsNaam", "Loos"}, {"prsVoornaam", "Jacobus"}, {"prsRef", 12}});
    Row("DBpersonen", {{"prsID", 2}, {"prsType", 22}, {"prsNaam", "Loos"}, {"prsVoornaam", "Elisabeth"}, {"prsRef", 12}});
    Row("DBpersonen", {{"prsID", 3}, {"prsType", 5}, {"prsNaam", "Wouters"}, {"prsVoornaam", "Jan"}, {"prsRef", 12}});

    Row("PRtrouwen", {{"trwID", 13}, {"trwTafel", 3}, {"trwGemeente", 1}, {"trwInstantie", 11}, {"trwAkteNr", Nr(1781, 2)},
                      {"trwGehucht", "Dorp"}, {"trwDatum", 17810506}, {"trwNaamMan", "Janssens"}, {"trwVoornaamMan", "Carolus"},
                      {"trwGebPlaatsMan", "Haaltert"}, {"trwNaamVrouw", "Willems"}, {"trwVoornaamVrouw", "Joanna"},
                      {"trwGebPlaatsVrouw", "Aalst"}});
    // Two persons share type 20, so the import must keep both rather than one per type.
    Row("DBpersonen", {{"prsID", 4}, {"prsType", 20}, {"prsNaam", "Janssens"}, {"prsVoornaam", "Petrus"}, {"prsRef", 13}});
    Row("DBpersonen", {{"prsID", 5}, {"prsType", 20}, {"prsNaam", "Lambert"}, {"prsVoornaam", "Jozef"}, {"prsRef", 13}});
    Row("DBpersonen", {{"prsID", 6}, {"prsType", 16}, {"prsNaam", "Dupont"}, {"prsVoornaam", "Maria"}, {"prsRef", 13}});

    Row("PRbegraven", {{"begID", 14}, {"begTafel", 3}, {"begGemeente", 1}, {"begInstantie", 11}, {"begAkteNr", Nr(1782, 9)},
                       {"begGehucht", "Hof"}, {"begOvlDatum", 17820300}, {"begDatum", 17820305}, {"begNaam", "Smets"},
                       {"begVoornaam", "Catharina"}, {"begGeslacht", 2}, {"begGebDatum", -62000000}, {"begGebplaats", "Welle"},
                       {"begNaamVader", "Smets"}, {"begVoornaamVader", "Jan"}, {"begNaamMoeder", "Pieters"},
                       {"begVoornaamMoeder", "Anna"}});
    Row("DBpersonen", {{"prsID", 7}, {"prsType", 16}, {"prsNaam", "Martens"}, {"prsVoornaam", "Frans"}, {"prsRef", 14}});
    Row("DBopmerkingen", {{"opmID", 3}, {"opmRef", 14}, {"opmOpmerking", "Arm; begraven op kosten van de parochie"}});
    // Each counter is set to the number of aktes filled for its type: 3, 1, 2, 1, 1, 1.
    file.Counter("cntGeboorten", 3);
    file.Counter("cntHuwelijken", 1);
    file.Counter("cntOverlijden", 2);
    file.Counter("cntDopen", 1);
    file.Counter("cntTrouwen", 1);
    file.Counter("cntBegraven", 1);
  }
};

TEST_P(ExportRoundTrip, EveryAkteComesBackFieldByField) {
  Fill();
  // The session is opened only after Fill, so it sees all the rows written above.
  Open();
  // One workbook per type, as a volunteer would hand it out and read it in again.
  test::CatalogDb target("terug.mdb");
  target.Gemeente(1, "Aalst", "AAL");
  target.Instantie(10, 1, "Aalst", "AAL", 1);
  target.Instantie(11, 2, "Aalst: Sint-Martinus", "AAL1", 1);
  target.Counter("cntGemeenten", 1);
  // Set to the highest instantie ID used here, 11.
  target.Counter("cntInstanties", 11);
  for (const RecordTable& t : kTables) {
    // Fill put types 1–3 in instantie 10 and types 4–6 in instantie 11.
    const int ins = t.type <= 3 ? 10 : 11;
    // One file per table, for example "BSgeboorten.xlsx", all in the fixture's directory.
    const QString path = dir.path(QStringLiteral("%1.%2").arg(QLatin1String(t.table), QLatin1String(GetParam())));
    ASSERT_TRUE(ExportGridSelection(port, session, path, {{1, 3, ins, t.type}}, {}).ok())
        << port.errors.join('\n').toStdString();
    // Our reader and the independent one see the same sheet, cell for cell.
    Workbook ours;
    ASSERT_TRUE(test::ReadOurs(path, ours));
    const test::PeerBook peer = test::ReadWithPeer(path);
    ASSERT_EQ(ours.SheetCount(), 1);
    ASSERT_EQ(peer.sheets.size(), 1u);
    // Our sheet is 1-based in rows, columns and sheets, while the peer's sheets and cells are
    // 0-based; hence r - 1 and c - 1 below.
    const Sheet& sheet = *ours.SheetAt(1);
    EXPECT_EQ(sheet.Name(), peer.sheets[0].name);
    EXPECT_GE(sheet.RowCount(), 2);
    for (int r = 1; r <= sheet.RowCount(); ++r)
      for (int c = 1; c <= sheet.ColCount(); ++c) {
        EXPECT_EQ(sheet.ValueText(r, c), peer.sheets[0].Text(r - 1, c - 1)) << t.table << " " << r << "," << c;
        // Every non-empty cell, dates and akte numbers included, must be stored as a string cell
        // ("s") in the peer's view.
        if (!sheet.ValueText(r, c).isEmpty()) {
          EXPECT_EQ(peer.sheets[0].cells.at({r - 1, c - 1}).type, "s");
        }
      }
    QProcess p;
    // Each workbook is imported into the same target in turn, so the target gains aktes type by
    // type.
    p.start(QStringLiteral(VUDAD_CLI), {"import", target.path(), path});
    // waitForFinished returns false after the 120-second timeout, and the assertion stops the
    // test.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << t.table << "\n" << p.readAllStandardError().toStdString();
  }
  // The comparison below reads real rows.
  EXPECT_TRUE(Dump(target.path(), kTables[0]).join('\n').contains("gebVoornaam=Jan-Baptist"));
  // The three persons of akte 12 in text-sorted order, as built by Dump's persons subquery.
  EXPECT_TRUE(Dump(target.path(), kTables[3]).join('\n').contains("21: Loos, Jacobus | 22: Loos, Elisabeth | 5: Wouters, Jan"));
  for (const RecordTable& t : kTables) {
    SCOPED_TRACE(t.table);
    // before reads the source file and after reads the target the CLI imported into.
    const QStringList before = Dump(file.path(), t), after = Dump(target.path(), t);
    // Equal row counts are needed to pair aktes by position; a non-empty source rules out a
    // comparison that passes on nothing.
    ASSERT_EQ(before.size(), after.size());
    ASSERT_FALSE(before.isEmpty());
    for (int i = 0; i < before.size(); ++i) {
      // Each field carries its column name, so a mismatch report shows which column differs.
      const QStringList a = before[i].split(QChar(0x1F)), b = after[i].split(QChar(0x1F));
      ASSERT_EQ(a.size(), b.size());
      for (int f = 0; f < a.size(); ++f) EXPECT_EQ(b[f], a[f]) << "akte " << i;
    }
  }
}

// Runs the whole round trip once per workbook format.
INSTANTIATE_TEST_SUITE_P(Formats, ExportRoundTrip, ::testing::Values("xlsx", "xls"));

}  // namespace
