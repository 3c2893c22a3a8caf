#include "import/import_driver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "session/session.h"
#include "base/settings.h"
#include "collections/collections_wizard.h"
#include "model/record_type.h"
#include "import/excel_definition.h"
#include "import/format_file.h"
#include "import/import_document.h"
#include "support/catalog_db.h"
#include "support/make_sheet.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

// Runs a scripted person through the wizard.
class ScriptedWizard : public CollectionWizardRunner {
 public:
  std::function<void(TCollectionWizard&)> script;
  int runs = 0;
  void Run(TCollectionWizard& wizard) override {
    ++runs;
    if (script) script(wizard);
  }
};

// The person's steps in the wizard: a new simple collection named `name` for In Memoriam data.
std::function<void(TCollectionWizard&)> NewSimpleCollection(const QString& name, UserPort& port,
                                                            ReplaceChoice choice = ReplaceChoice::ReplExist) {
  return [name, &port, choice](TCollectionWizard& w) {
    w.ClickNewRadio();
    w.ClickSimpleCheck();
    w.Next();
    w.SetNaam(name);
    w.Next();
    w.ClickReplace(choice);
    w.Ok(port);
  };
}

// The existing collection at `index` of the box, whose blank series takes the data, with a
// replace choice.
std::function<void(TCollectionWizard&)> ExistingCollection(int index, ReplaceChoice choice, UserPort& port) {
  return [index, choice, &port](TCollectionWizard& w) {
    w.SelectCollection(index);
    w.Next();
    w.ClickReplace(choice);
    w.Ok(port);
  };
}

class ImportDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.excelDebug = false;
    doc.ApplySettings(settings);
    ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
    driver.refreshViews = [this] { ++refreshes; };
  }

  // A memorial-card workbook: surname, first names, day, month and year of death, families;
  // one data row per name.
  QString Bidprenten(const QString& name, const QStringList& names) {
    std::vector<QStringList> rows = {
        {"Overledene", "", "Overlijden", "", "", "Extra"},
        {"Naam", "Voornamen", "Dag", "Maand", "Jaar", "Families"},
    };
    int day = 1;
    for (const QString& n : names) rows.push_back({n, "Jan", QString::number(day++), "5", "1931", "Fam. " + n});
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::WriteFile(path, test::MakeSheet(rows, {"A1:B1", "C1:E1"})));
    return path;
  }
  int Count(const QString& sql) { return file.Value(sql).toInt(); }
  int Aktes() { return Count("SELECT COUNT(*) FROM IMbidprenten"); }
  QStringList Tafels() {
    QStringList out;
    Query q;
    EXPECT_TRUE(IsOk(session.db().connection().Select(
        "SELECT addFileName, addCurRecords FROM DBadded ORDER BY addID", q)));
    for (int r = 0; r < q.RecordCount(); ++r)
      out << q.Row(r).value(0).toString() + ":" + q.Row(r).value(1).toString();
    return out;
  }
  // Adds the files into a new simple collection "Kaartjes", answering every question with Yes.
  void FirstAdd(const QStringList& paths) {
    ASSERT_TRUE(doc.OpenChosenFiles(paths, 0, port).ok());
    wizard.script = NewSimpleCollection("Kaartjes", port);
    port.answers = {Button::Yes, Button::Yes};  // the collection warning; the new series
    ASSERT_TRUE(driver.FileAddActionExecute().ok()) << port.errors.join("|").toStdString();
    port.answers.clear();
  }

  QTemporaryDir dir;
  test::CatalogDb file;
  RecordingPort port;
  Session session;
  Settings settings = DefaultSettings({"/opt/", "/tmp/", 1000, 800});
  ImportDocument doc{dir.filePath("QVZ.ini")};
  TCollectionWizard collections{session.db(), session.catalogs()};
  ScriptedWizard wizard;
  TImportDriver driver{port, session, doc, collections, wizard, settings};
  int refreshes = 0;
};

TEST_F(ImportDriverTest, ThreeInMemoriamWorkbooksGoIntoOneSeriesChosenOnce) {
  const QStringList paths = {Bidprenten("a.xlsx", {"Peeters", "Janssens"}), Bidprenten("b.xlsx", {"Maes"}),
                             Bidprenten("c.xlsx", {"Wouters", "Claes", "Goossens"})};
  ASSERT_TRUE(doc.OpenChosenFiles(paths, 0, port).ok());
  EXPECT_TRUE(port.logged("Er werden 3 Excel bestanden geselecteerd"));
  EXPECT_EQ(doc.AddFileBoxCaption(), "Bestand (1 uit 3)");
  EXPECT_EQ(doc.Excel().ExcelType(), etBidprenten);

  wizard.script = NewSimpleCollection("Kaartjes", port);
  port.answers = {Button::Yes, Button::Yes};
  ASSERT_TRUE(driver.FileAddActionExecute().ok()) << port.errors.join("|").toStdString();
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join("|").toStdString();
  EXPECT_EQ(wizard.runs, 1);
  ASSERT_EQ(port.questions.size(), 2);
  EXPECT_EQ(port.questions[0],
            "Dit type bestand bevat geen indexeerbare aktenummers en moet in een verzameling geplaatst worden. "
            "Doorgaan?");
  EXPECT_TRUE(port.questions[1].startsWith("De gemeente $Blanco$ met code "));
  EXPECT_EQ(doc.AddFileBoxCaption(), "Bestand (3 uit 3)");

  // One collection, one series, three tafels in it with all their aktes.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DBverzamelingen"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DBinstanties"), 1);
  EXPECT_EQ(file.Value("SELECT insNaam FROM DBinstanties").toString(), "Kaartjes:$Blanco$");
  EXPECT_EQ(Tafels(), (QStringList{"a.xlsx:2", "b.xlsx:1", "c.xlsx:3"}));
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT addInstantie) FROM DBadded"), 1);
  EXPECT_EQ(Aktes(), 6);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM IMbidprenten WHERE bprInstantie <> (SELECT insID FROM DBinstanties)"), 0);
  EXPECT_EQ(refreshes, 1);
  // The replace flags follow the check box again after the add.
  for (bool f : session.replaceFlags) EXPECT_TRUE(f);
}

struct ReplaceCase {
  const char* name;
  ReplaceChoice choice;
  QStringList tafels;  // file:current aktes after re-adding a (now 1 row) and d (1 row)
  int aktes;
};

class ReplaceButtons : public ImportDriverTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceButtons, ReAddingIntoTheSameSeries) {
  const ReplaceCase& c = GetParam();
  FirstAdd({Bidprenten("a.xlsx", {"Peeters", "Janssens"}), Bidprenten("b.xlsx", {"Maes"}),
            Bidprenten("c.xlsx", {"Wouters"})});
  ASSERT_EQ(Aktes(), 4);
  port = RecordingPort();

  // a again (now one row) with the new file d: not every file was added before, so the
  // wizard chooses the series.
  const QStringList again = {Bidprenten("a.xlsx", {"Vermeulen"}), Bidprenten("d.xlsx", {"Peeters"})};
  ASSERT_TRUE(doc.OpenChosenFiles(again, 0, port).ok());
  wizard.script = ExistingCollection(0, c.choice, port);
  // Adding everything would put a's aktes in the series twice: that is asked first.
  port.answers = {Button::Yes, Button::Yes};
  ASSERT_TRUE(driver.FileAddActionExecute().ok()) << port.errors.join("|").toStdString();
  EXPECT_EQ(port.questions.filter("Het bestand \"a.xlsx\" werd al toegevoegd op ").size(),
            c.choice == ReplaceChoice::AddAll ? 1 : 0);
  EXPECT_FALSE(driver.ReImport());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DBinstanties"), 1);
  EXPECT_EQ(Tafels(), c.tafels);
  EXPECT_EQ(Aktes(), c.aktes);
  EXPECT_EQ(port.logged("IM Bidprenten: 2 akten verwijderd"), c.choice == ReplaceChoice::ReplExist);
  // "Alle gegevens aan de reeks toevoegen" unticks "Bestaande akten vervangen".
  EXPECT_EQ(doc.Switches().replace, c.choice != ReplaceChoice::AddAll);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ReplaceButtons,
    ::testing::Values(
        ReplaceCase{"ReplExist", ReplaceChoice::ReplExist, {"b.xlsx:1", "c.xlsx:1", "a.xlsx:1", "d.xlsx:1"}, 4},
        ReplaceCase{"ReplAll", ReplaceChoice::ReplAll, {"a.xlsx:0", "b.xlsx:0", "c.xlsx:0", "a.xlsx:1", "d.xlsx:1"}, 2},
        ReplaceCase{"AddAll", ReplaceChoice::AddAll, {"a.xlsx:2", "b.xlsx:1", "c.xlsx:1", "a.xlsx:1", "d.xlsx:1"}, 6}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ImportDriverTest, FilesAddedBeforeAreReplacedInTheirSeriesOnYes) {
  FirstAdd({Bidprenten("a.xlsx", {"Peeters", "Janssens"}), Bidprenten("b.xlsx", {"Maes"})});
  port = RecordingPort();
  const int runs = wizard.runs;

  ASSERT_TRUE(doc.OpenChosenFiles({Bidprenten("a.xlsx", {"Vermeulen"}), Bidprenten("b.xlsx", {"Smet", "Mertens"})}, 0, port).ok());
  port.answers = {Button::Yes};
  ASSERT_TRUE(driver.FileAddActionExecute().ok()) << port.errors.join("|").toStdString();
  EXPECT_TRUE(driver.ReImport());
  // The question names the tafels that go, with their folders.
  ASSERT_EQ(port.questions.size(), 1);
  const QString folder = QDir::cleanPath(dir.path());
  EXPECT_EQ(port.questions[0],
            "Alle geselecteerde bestanden werden in het verleden reeds als een reeks aan een verzameling "
            "toegevoegd.\r\nDe bestaande reeksen in dezelfde verzameling vervangen?\r\n\r\nDeze tafels worden "
            "verwijderd:\r\n" + folder + "/a.xlsx\r\n" + folder + "/b.xlsx");
  // No wizard: the series the files were in before.
  EXPECT_EQ(wizard.runs, runs);
  EXPECT_EQ(Tafels(), (QStringList{"a.xlsx:1", "b.xlsx:2"}));
  EXPECT_EQ(Aktes(), 3);
  const QStringList removed = port.texts().filter(" akten verwijderd");
  EXPECT_EQ(removed, (QStringList{"IM Bidprenten: 2 akten verwijderd", "IM Bidprenten: 1 akten verwijderd"}));

  // No: the files are new files to the driver, and the warning and the wizard follow.
  port = RecordingPort();
  ASSERT_TRUE(doc.OpenChosenFiles({Bidprenten("a.xlsx", {"Aerts"})}, 0, port).ok());
  wizard.script = [](TCollectionWizard& w) { w.Cancel(); };
  port.answers = {Button::No, Button::Yes};
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_FALSE(driver.ReImport());
  EXPECT_EQ(port.questions.size(), 2);
  EXPECT_EQ(wizard.runs, runs + 1);
  EXPECT_EQ(Aktes(), 3);
}

TEST_F(ImportDriverTest, AFailingAddKeepsTheTafelItWouldReplace) {
  FirstAdd({Bidprenten("a.xlsx", {"Peeters", "Janssens"})});
  const QStringList before = Tafels();
  const int counter = Count("SELECT cntAdded FROM DBCounters");
  port = RecordingPort();
  file.Exec("CREATE TRIGGER weiger BEFORE INSERT ON IMbidprenten BEGIN SELECT RAISE(FAIL, 'nee'); END");

  ASSERT_TRUE(doc.OpenChosenFiles({Bidprenten("a.xlsx", {"Vermeulen"})}, 0, port).ok());
  port.answers = {Button::Yes};
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_EQ(Tafels(), before);
  EXPECT_EQ(Aktes(), 2);
  EXPECT_EQ(Count("SELECT cntAdded FROM DBCounters"), counter);
  // The catalogs show the database as it is.
  ASSERT_EQ(session.catalogs().tafels.Count(), 1);
  EXPECT_EQ(session.catalogs().tafels.Tafel[0].tflCurRecords, 2);
  EXPECT_EQ(refreshes, 1);  // only the first add changed anything
}

TEST_F(ImportDriverTest, ADisappearedSecondFileEndsTheAddAfterTheFirst) {
  const QStringList paths = {Bidprenten("a.xlsx", {"Peeters"}), Bidprenten("b.xlsx", {"Maes"}),
                             Bidprenten("c.xlsx", {"Claes"})};
  ASSERT_TRUE(doc.OpenChosenFiles(paths, 0, port).ok());
  ASSERT_TRUE(QFile::remove(paths[1]));
  wizard.script = NewSimpleCollection("Kaartjes", port, ReplaceChoice::AddAll);
  port.answers = {Button::Yes, Button::Yes};
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_EQ(port.errors, QStringList({"Het bestand kon niet worden gevonden"}));
  EXPECT_EQ(Tafels(), QStringList({"a.xlsx:1"}));
  // The closing step ran: flags back to the check box, the views refreshed for the one file.
  for (bool f : session.replaceFlags) EXPECT_FALSE(f);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(doc.FileList().isEmpty());
}

TEST_F(ImportDriverTest, StoppingPartWayKeepsWhatWasAdded) {
  const QStringList paths = {Bidprenten("a.xlsx", {"Peeters"}), Bidprenten("b.xlsx", {"Maes"})};
  ASSERT_TRUE(doc.OpenChosenFiles(paths, 0, port).ok());
  wizard.script = NewSimpleCollection("Kaartjes", port);
  // The add of a.xlsx looks once at its first row; the second look is the driver's, between
  // the files.
  port.abortAtCall = 2;
  port.answers = {Button::Yes, Button::Yes, Button::Yes};  // warning, new series, stop
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_EQ(port.questions.value(2), "De operatie afbreken?");
  EXPECT_EQ(Tafels(), QStringList({"a.xlsx:1"}));
  EXPECT_EQ(refreshes, 1);

  // A second add goes on with the open workbook instead of starting again or overrunning.
  port = RecordingPort();
  EXPECT_EQ(doc.CurrentFileNr(), 1);
  ASSERT_TRUE(doc.OpenNextFile(port).ok());
  wizard.script = ExistingCollection(0, ReplaceChoice::AddAll, port);
  port.answers = {Button::Yes};
  EXPECT_TRUE(driver.FileAddActionExecute().ok()) << port.errors.join("|").toStdString();
  EXPECT_EQ(Tafels(), QStringList({"a.xlsx:1", "b.xlsx:1"}));
}

TEST_F(ImportDriverTest, CancellingTheWizardOrASeriesWriteNothing) {
  const QString path = Bidprenten("a.xlsx", {"Peeters"});
  const QVariant counters = file.Value("SELECT group_concat(cntVerzamelingen || ',' || cntInstanties) FROM DBCounters");
  ASSERT_TRUE(doc.OpenChosenFiles({path}, 0, port).ok());
  wizard.script = [](TCollectionWizard& w) {
    w.ClickNewRadio();
    w.Next();
    w.Cancel();
  };
  port.answers = {Button::Yes};
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_TRUE(port.errors.isEmpty());

  // OK in the wizard makes the collection, but the person declines the new series: the
  // collection goes too.
  wizard.script = NewSimpleCollection("Kaartjes", port);
  port.answers = {Button::Yes, Button::No};
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  for (const char* table : {"DBverzamelingen", "DBinstanties", "DBgemeenten", "DBadded", "IMbidprenten"})
    EXPECT_EQ(Count(QString("SELECT COUNT(*) FROM ") + table), 0) << table;
  EXPECT_EQ(file.Value("SELECT group_concat(cntVerzamelingen || ',' || cntInstanties) FROM DBCounters"), counters);
  EXPECT_EQ(session.catalogs().verzamelingen.Count(), 0);
  EXPECT_EQ(refreshes, 0);
}

TEST_F(ImportDriverTest, StandardWorkbooksFindTheirRegistryAndAnotherKindStopsTheBatch) {
  file.Gemeente(1, "Aalst", "AAL");
  file.Instantie(10, 1, "Aalst", "AAL", 1);
  file.Counter("cntGemeenten", 1);
  file.Counter("cntInstanties", 10);
  Status status = session.OpenDatabase(port, file.path());
  ASSERT_EQ(status.code(), 0);
  auto births = [&](const QString& name, int first) {
    std::vector<QStringList> rows = {{"Akte", "Gemeente", "Datum", "Naam geboreling", "Geslacht"}};
    for (int i = first; i < first + 2; ++i)
      rows.push_back({QString("AAL-1850-%1").arg(i), "Aalst", "12 mei 1850", "Peeters, Jan", "M"});
    const QString path = dir.filePath(name);
    EXPECT_TRUE(test::WriteFile(path, test::MakeSheet(rows)));
    return path;
  };
  const QStringList paths = {births("g1.xlsx", 1), births("g2.xlsx", 3), Bidprenten("im.xlsx", {"Maes"}),
                             births("g3.xlsx", 5)};
  ASSERT_TRUE(doc.OpenChosenFiles(paths, 0, port).ok());
  ASSERT_EQ(doc.Excel().ExcelType(), etGeboorte);
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  // No collection question, no wizard: the record numbers name the registry office.
  EXPECT_TRUE(port.questions.isEmpty());
  EXPECT_EQ(wizard.runs, 0);
  EXPECT_EQ(port.errors, QStringList({"De verzameling kan dit type gegevens niet hanteren."}));
  EXPECT_EQ(Tafels(), (QStringList{"g1.xlsx:2", "g2.xlsx:2"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM BSgeboorten WHERE gebInstantie=10"), 4);
  EXPECT_EQ(Aktes(), 0);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ImportDriverTest, ASavedFormatChosenInTheOpenDialogGoesWithEveryFileAndItsReImport) {
  const QStringList paths = {Bidprenten("a.xlsx", {"Peeters"}), Bidprenten("b.xlsx", {"Maes"}),
                             Bidprenten("c.xlsx", {"Claes"})};
  // A format saved from the first workbook's recognised columns.
  ASSERT_TRUE(doc.OpenChosenFiles({paths[0]}, 0, port).ok());
  TExcelFormats saved;
  ASSERT_TRUE(SaveFormatToFile(dir.filePath("QVZ.ini"), saved, FormatOfExcel(doc.Excel(), "Kaartjes"), port).ok());
  ASSERT_TRUE(doc.ReloadFormats(port).ok());
  port = RecordingPort();

  AddFileBoxState automatic;
  automatic.autoAdd = true;
  doc.SetSwitches(automatic);
  ASSERT_TRUE(doc.OpenChosenFiles(paths, 2, port).ok());
  EXPECT_EQ(doc.Excel().FileFormat(), "Kaartjes");
  wizard.script = NewSimpleCollection("Doos", port);
  port.answers = {Button::Yes, Button::Yes};
  ASSERT_TRUE(driver.FileAddActionExecute().ok()) << port.errors.join("|").toStdString();
  EXPECT_EQ(wizard.runs, 1);
  EXPECT_EQ(doc.AddFileBoxCaption(), "Bestand (3 uit 3)");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DBadded WHERE addFormat='Kaartjes'"), 3);
  EXPECT_EQ(Aktes(), 3);

  // Opened again without a format: the links find the format of each earlier import.
  port = RecordingPort();
  ASSERT_TRUE(doc.OpenChosenFiles(paths, 0, port).ok());
  port.answers = {Button::Yes};
  ASSERT_TRUE(driver.FileAddActionExecute().ok()) << port.errors.join("|").toStdString();
  ASSERT_TRUE(driver.ReImport());
  for (const TFormatLink& link : driver.Links()) EXPECT_EQ(link.Nr, 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DBadded WHERE addFormat='Kaartjes'"), 3);
  EXPECT_EQ(Aktes(), 3);
}

TEST_F(ImportDriverTest, RefusalsBeforeAnythingIsWritten) {
  // No file open.
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_EQ(port.errors.value(0), "Er is geen bestand open.");

  // A grandparents workbook defined by the person has no series to go into: refused before
  // the warning and the wizard.
  ASSERT_TRUE(doc.OpenChosenFiles({Bidprenten("a.xlsx", {"Peeters"})}, 0, port).ok());
  doc.Excel().SetExcelType(etGrootOuders);
  doc.Excel().SetIndexed(false);
  port = RecordingPort();
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_EQ(port.errors, QStringList({"De verzameling kan dit type gegevens niet hanteren."}));
  EXPECT_TRUE(port.questions.isEmpty());
  EXPECT_EQ(wizard.runs, 0);

  // A sheet whose column names name no kind of record.
  const QString unknown = dir.filePath("x.xlsx");
  ASSERT_TRUE(test::WriteFile(unknown, test::MakeSheet({{"Naam", "Datum"}, {"a", "b"}, {"c", "d"}})));
  ASSERT_TRUE(doc.OpenChosenFiles({unknown}, 0, port).ok());
  ASSERT_EQ(doc.Excel().ExcelType(), etOnbekend);
  port = RecordingPort();
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_EQ(port.errors, QStringList({"De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De "
                                      "gegevens kunnen niet worden toegevoegd."}));

  // No database.
  session.CloseConnection();
  port = RecordingPort();
  EXPECT_EQ(driver.FileAddActionExecute().code(), 1);
  EXPECT_EQ(port.errors, QStringList({"De databank is niet open. "}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM DBadded"), 0);
}

}  // namespace
