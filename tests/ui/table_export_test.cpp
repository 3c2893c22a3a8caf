// "Gegevens exporteren" of the work bench's pop-up menu: the ticked rows are written to the
// file the save dialog names, the ticks go, and the dialog offers the two formats.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include "base/settings.h"
#include "session/session.h"
#include "support/overview_fixture.h"
#include "workbench/overview_page.h"
#include "workbench/table_export.h"
#include "workbook/open_workbook.h"

using namespace vudad;

namespace {

// The save dialog never opens: a lambda wired to exportDataRequested calls FileExportActionExecute
// with a chooser that records what it is offered and returns a fixed target file.
TEST(TableExport, ThePopupItemWritesTheTickedRowsAndClearsTheTicks) {
  test::CatalogDb file;
  test::FillOverviewFixture(file);
  // Fills in row 9 of the fixture so that the exported sheet has a known name to check further
  // down.
  file.Exec("UPDATE BSgeboorten SET gebNaam = 'Peeters', gebAkteNr = 21206401032 WHERE gebID = 9");
  RecordingPort port;
  Session session;
  ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
  OverviewPage page(session.catalogs(), port);
  page.ShowOverview();
  test::TempDir dir;
  Settings settings;
  // The stored export folder names a directory that is never created, yet the test expects the
  // chooser to get this path exactly as stored.
  settings.writeExcelPath = dir.path("bestaat-niet");
  QString offeredFilter, offeredFolder;
  QObject::connect(&page, &OverviewPage::exportDataRequested, [&] {
    // The chooser stands in for the save dialog. Returning a path means "save here"; a later
    // handler returns an empty string to mean "cancelled".
    FileExportActionExecute(port, session, page, settings, "/programma/", [&](const QString& filter, const QString& folder) {
      offeredFilter = filter;
      offeredFolder = folder;
      return dir.path("aalst.xlsx");
    });
  });
  QAbstractItemModel* m = page.GridView()->model();
  // Ticks the first grid row by setting the check state in column colSel through the model, as a
  // click would.
  ASSERT_TRUE(m->setData(m->index(0, colSel), int(Qt::Checked), Qt::CheckStateRole));  // Aalst
  // PrepareMenu has to run before the lookup, because the test asserts that the item is visible.
  page.PrepareMenu();
  QAction* item = page.PopupMenu()->findChild<QAction*>("ExpAktenItem");
  ASSERT_TRUE(item && item->isVisible());
  item->trigger();

  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
  // The filter is a '|'-separated list of description and pattern pairs. ChooseExportFile turns
  // that list into the dialog's name filters in the second test.
  EXPECT_EQ(offeredFilter, "MS 2007 Excel formaat met meerdere bladen (*.xlsx)|*.xlsx|MS 97-2003 Excel formaat met "
                           "meerdere bladen (*.xls)|*.xls");
  EXPECT_EQ(offeredFolder, dir.path("bestaat-niet"));
  // After the export the setting holds the folder that was passed in, not the folder of the chosen
  // file.
  EXPECT_EQ(settings.writeExcelPath, "/programma/");
  Workbook wb;
  ASSERT_TRUE(ReadWorkbookFile(dir.path("aalst.xlsx"), wb).ok());
  // Sheets are counted from 1, so the one sheet is SheetAt(1).
  ASSERT_EQ(wb.SheetCount(), 1);
  EXPECT_EQ(wb.SheetAt(1)->Name(), "Blad BS Geboorten");
  // Aktes without number come first, as the rows are ordered by instantie and number.
  EXPECT_EQ(wb.SheetAt(1)->RowCount(), 4);
  EXPECT_EQ(wb.SheetAt(1)->ValueText(4, 2), "AAL-1850-1");
  EXPECT_EQ(wb.SheetAt(1)->ValueText(4, 6), "Peeters");
  // A successful export removes every tick.
  EXPECT_EQ(page.Grid().TickedCount(), 0);

  // Cancelling the dialog writes nothing and keeps the ticks.
  m->setData(m->index(0, colSel), int(Qt::Checked), Qt::CheckStateRole);
  // Removes every slot so that the first handler cannot run again and rewrite the file.
  QObject::disconnect(&page, &OverviewPage::exportDataRequested, nullptr, nullptr);
  QObject::connect(&page, &OverviewPage::exportDataRequested, [&] {
    FileExportActionExecute(port, session, page, settings, "/programma/",
                            [&](const QString&, const QString&) { return QString(); });
  });
  // The same action is triggered again without another PrepareMenu.
  item->trigger();
  EXPECT_EQ(page.Grid().TickedCount(), 1);
}

TEST(TableExport, TheSaveDialogOffersBothFormatsAndTheirExtensions) {
  test::TempDir dir;
  QString seenTitle, seenSuffix;
  QStringList seenFilters;
  // ChooseExportFile blocks in the dialog's own event loop. The timer fires inside that loop,
  // inspects the modal dialog and rejects it.
  QTimer::singleShot(50, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    seenTitle = d->windowTitle();
    seenFilters = d->nameFilters();
    // Choosing the second filter and emitting filterSelected makes the dialog switch its default
    // suffix, which is expected to become "xls".
    d->selectNameFilter(seenFilters.value(1));
    Q_EMIT d->filterSelected(seenFilters.value(1));
    seenSuffix = d->defaultSuffix();
    d->reject();
  });
  // The "(*.xls) " entry has a trailing space, and the expected filter list shows it trimmed.
  const QString chosen = ChooseExportFile(nullptr, "MS 2007 Excel format (*.xlsx)|*.xlsx|MS 97-2003 Excelformat (*.xls) |*.xls",
                                          dir.path(""));
  // A rejected dialog yields an empty path.
  EXPECT_TRUE(chosen.isEmpty());
  EXPECT_EQ(seenTitle, "MS Excel bestand opslaan");
  EXPECT_EQ(seenFilters, (QStringList{"MS 2007 Excel format (*.xlsx)", "MS 97-2003 Excelformat (*.xls)"}));
  EXPECT_EQ(seenSuffix, "xls");
}

}  // namespace
