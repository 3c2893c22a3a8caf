// "Resultaten zoekopdracht opslaan" in the main window: the results of a search on "Zoeken"
// are written by the export of tables, one sheet per record type, the chosen date notation.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "search/search_page.h"
#include "session/session.h"
#include "support/inspector_fixture.h"
#include "workbook/open_workbook.h"
#include "workbook/workbook.h"
#include "ui/window_on_database.h"

namespace {

using namespace vudad;

TEST(ResultsExportInMainWindow, TheResultsOfASearchBecomeAWorkbook) {
  test::InspectorDb file;
  test::WindowOnDatabase started(file.path());
  TMainForm& window = *started.window;
  RecordingPort& port = started.port;
  const QTemporaryDir& dir = started.dir;
  ASSERT_TRUE(window.session().DatabaseOpen());

  SearchPage* search = window.searchPage();
  EXPECT_FALSE(search->ExportBtn->isHidden());
  search->dbSrchEdit1->setText("Peeters");
  search->Search(false);
  ASSERT_GT(search->ResultsView()->model()->rowCount(), 0) << port.texts().join('\n').toStdString();
  search->askDateNotation = [](TDateFormats& notation, bool& dontAsk) {
    notation = TDateFormats::dtISO8601;
    dontAsk = false;
    return true;
  };
  const QString out = dir.filePath("resultaten.xlsx");
  search->ExportResults(out);
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();

  Workbook wb;
  ASSERT_TRUE(ReadWorkbookFile(out, wb).ok()) << port.texts().join('\n').toStdString();
  ASSERT_GE(wb.SheetCount(), 1);
  // The birth of Jan Karel Peeters, with its date in the ISO notation.
  QStringList texts;
  for (int s = 1; s <= wb.SheetCount(); ++s) {
    const Sheet* sheet = wb.SheetAt(s);
    for (int r = 1; r <= sheet->RowCount(); ++r)
      for (int c = 1; c <= sheet->ColCount(); ++c) texts << sheet->CellText(r, c);
  }
  EXPECT_TRUE(texts.contains("Peeters, Jan Karel") || texts.contains("Jan Karel")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("1850-03-05")) << texts.join('|').toStdString();
  EXPECT_TRUE(port.logged("De gegevens werden opgeslaan")) << port.texts().join('\n').toStdString();
}

}  // namespace
