/*
 * Exercises the Excel import path on a new empty database behind a real main window. Small
 * memorial card workbooks are written to a temporary directory and returned by the chooseFiles
 * hook. The add-file box's buttons then open and add them. The collection wizard that adding shows
 * is answered by a polling timer, and port questions by queued answers. The overview grid is then
 * checked for one row and count per workbook, and a separate test checks that automatic adding
 * disables the manual controls.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/main_window.h"
#include "base/recording_port.h"
#include "collections/collections_form.h"
#include "sql/new_database.h"
#include "import/add_file_box.h"
#include "import/excel_import.h"
#include "import/import_document.h"
#include "workbench/overview_page.h"
#include "support/make_sheet.h"

using namespace vudad;

namespace {

// Memorial cards: surname and first names, day, month and year of death; one row per name.
QString WriteBidprenten(const QString& path, const QStringList& names) {
  // Row 1 holds top headers, merged over A1:B1 and C1:E1, and row 2 holds the column names, so the
  // data starts on row 3.
  std::vector<QStringList> rows = {{"Overledene", "", "Overlijden", "", ""},
                                   {"Naam", "Voornamen", "Dag", "Maand", "Jaar"}};
  for (const QString& n : names) rows.push_back({n, "Maria", "3", "4", "1925"});
  // A write failure is recorded, but the path is returned anyway.
  EXPECT_TRUE(test::WriteFile(path, test::MakeSheet(rows, {"A1:B1", "C1:E1"})));
  return path;
}

// Answers the collection wizard, once it shows, with a new simple collection.
void AnswerWizardWithNewCollection(TCollectionsForm* form) {
  // A timer that polls every 10 ms is needed because the wizard shows only later, from inside the
  // button click; it lives on the heap so it survives this function.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, form] {
    if (!form->isVisible()) return;
    // Stopping first makes the answer run once; deleteLater frees the timer after the handler
    // returns.
    timer->stop();
    timer->deleteLater();
    form->NewRadio->click();
    form->SimpleCheck->click();
    form->NextBtn->click();
    form->NextBtn->click();
    form->OkBtn->click();
  });
  timer->start();
}

TEST(ExcelImportRoad, OpenTwoWorkbooksAddThemAndTheOverviewCountsThem) {
  QTemporaryDir dir;
  RecordingPort port;
  ASSERT_TRUE(CreateNewDatabase(port, dir.filePath("Merovald.mdb"), 0).ok());
  StartupOptions o;
  o.programDir = dir.path();
  o.settingsPath = dir.filePath("QVZ.ini");
  o.port = &port;
  TMainForm w(o);
  w.FirstShow();
  ASSERT_TRUE(w.session().DatabaseOpen());
  Settings settings = w.settings();

  ExcelImport import(w.session(), port, w.importDocument(), settings, &w);
  // Without this connection the overview would not refresh after adding, and the row checks below
  // would see nothing.
  QObject::connect(&import, &ExcelImport::databaseChanged, w.overviewPage(), &OverviewPage::ShowOverview);
  int pageShown = 0;
  QObject::connect(&import, &ExcelImport::showExcelPage, [&] { ++pageShown; });
  const QString a = WriteBidprenten(dir.filePath("a.xlsx"), {"Peeters", "Maes"});
  const QString b = WriteBidprenten(dir.filePath("b.xlsx"), {"Claes", "Wouters", "Jacobs"});
  import.chooseFiles = [&] { return ExcelOpenChoice{{a, b}, 0}; };

  // "Openen" without automatic adding: the first workbook is open on the page, to be checked.
  import.Box()->OpenExcelBtn->click();
  EXPECT_EQ(pageShown, 1);
  // The box caption shows which chosen file is open: 1 of 2.
  EXPECT_EQ(import.Box()->title(), "Bestand (1 uit 2)");
  EXPECT_EQ(import.Box()->ExcelTypeText2->text(), "Bidprenten");
  EXPECT_EQ(w.importDocument().Excel().FileName(), a);
  w.overviewPage()->SetView(gvTafel);
  // Opening alone adds nothing, so the table view is still empty.
  EXPECT_TRUE(w.overviewPage()->Grid().rows().isEmpty());

  // "Toevoegen": the warning, the wizard and the new series are answered.
  AnswerWizardWithNewCollection(import.CollectionsForm());
  // Two Yes answers for the two questions that adding asks, as checked below.
  port.answers = {Button::Yes, Button::Yes};
  import.Box()->AddFileBtn->click();
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join("|").toStdString();
  EXPECT_EQ(port.questions.size(), 2);
  // After the first workbook is added, the second one is opened.
  EXPECT_EQ(import.Box()->title(), "Bestand (2 uit 2)");
  EXPECT_EQ(w.importDocument().Excel().FileName(), b);
  EXPECT_TRUE(import.Box()->ReplFileBox->isChecked());

  // The overview shows both tafels and their counts.
  const QVector<OverviewRow>& rows = w.overviewPage()->Grid().rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].name, "a.xlsx");
  EXPECT_EQ(rows[0].end, "2");
  EXPECT_EQ(rows[1].name, "b.xlsx");
  EXPECT_EQ(rows[1].end, "3");
  // The footer sums the per-file counts: 2 + 3 = 5.
  EXPECT_EQ(w.overviewPage()->Grid().data().footers[colEnd], "5");
}

TEST(ExcelImportRoad, AutomaticAddingDisablesTheManualControls) {
  // By default the replace box is ticked and automatic adding is off.
  AddFileBox box;
  EXPECT_TRUE(box.ReplFileBox->isChecked());
  EXPECT_FALSE(box.AutoAddBox->isChecked());
  EXPECT_EQ(box.AutoAddText->text(), AutoAddText(false));
  box.AutoAddBox->click();
  EXPECT_EQ(box.AutoAddText->text(),
            "Na het openen wordt het Excelbestand automatisch toegevoegd aan de databank.");
  EXPECT_FALSE(box.AddFileBtn->isEnabled());
  EXPECT_FALSE(box.addGemCheck->isEnabled());
  EXPECT_FALSE(box.ReplFileBox->isEnabled());
  // The replace box is disabled but keeps its tick.
  EXPECT_TRUE(box.ReplFileBox->isChecked());
}

}  // namespace
