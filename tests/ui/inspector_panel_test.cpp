/*
 * Tests drive an InspectorPanel bound to a Session opened on a fixture database, with a
 * RecordingPort collecting messages and a URL opener that records links instead of opening them.
 * Each test first shows an akte by ID. It then reads model cells by role, sends mouse and key
 * events straight to the grid's viewport, or grabs the panel as an image and scans its pixels. The
 * fixture's SetUp has to run before any ShowAkte, because the grid needs real geometry for
 * visualRect and the mouse helpers. The last test checks the docked panel inside the main window,
 * opened from the menu and from the search results.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "base/recording_port.h"
#include "inspector/inspector_icons.h"
#include "inspector/inspector_model.h"
#include "inspector/inspector_panel.h"
#include "search/search_page.h"
#include "search/search_results.h"
#include "session/session.h"
#include "support/inspector_fixture.h"
#include "ui/window_on_database.h"

using namespace vudad;

namespace {

// The members are declared so that file and session exist before panel, which takes references to
// session and port when it is constructed.
class InspectorPanelTest : public ::testing::Test {
 protected:
  // Opening the database, showing the panel and processing events gives the columns real widths,
  // so visualRect returns on-screen rectangles that the click helpers can aim at.
  void SetUp() override {
    ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
    // Clicked links land in opened, so a test can check which URL a click chose without starting a
    // browser.
    panel.SetUrlOpener([this](const QUrl& url) { opened.append(url); });
    panel.resize(640, 900);
    panel.show();
    QApplication::processEvents();
  }
  QTableView* grid() { return panel.grid(); }
  InspectorModel* model() { return panel.model(); }
  // The post-decrement compares nth before lowering it, so nth=1 skips the first matching row and
  // returns the second. When no row matches, the test records a failure and gets -1.
  int RowOf(const QString& caption, int nth = 0) {
    for (int r = 0; r < model()->rowCount(); ++r)
      if (model()->view().rows[r].caption == caption && nth-- == 0) return r;
    ADD_FAILURE() << "no row " << caption.toStdString();
    return -1;
  }
  QModelIndex Value(int row) { return model()->index(row, InspectorModel::colValue); }
  // A point on the first characters of a row's value text.
  QPoint OnText(int row) { return grid()->visualRect(Value(row)).topLeft() + QPoint(6, 5); }
  // A point in the value cell, far right of a short text.
  QPoint BesideText(int row) { return grid()->visualRect(Value(row)).topRight() + QPoint(-4, 5); }
  // Moves carry no pressed buttons; presses and releases carry the left button. The global
  // position is mapped from the viewport, so cursor and hit tests see consistent coordinates.
  void Mouse(QEvent::Type type, const QPoint& pos) {
    QWidget* vp = grid()->viewport();
    QMouseEvent e(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), Qt::LeftButton,
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  }
  // Processing events after the release lets slots queued by the click run before the test checks
  // their effect.
  void Click(const QPoint& pos) {
    Mouse(QEvent::MouseButtonPress, pos);
    Mouse(QEvent::MouseButtonRelease, pos);
    QApplication::processEvents();
  }

  // The path of this fixture database is what SetUp opens in session.
  test::InspectorDb file;
  RecordingPort port;
  Session session;
  InspectorPanel panel{session, port};
  QList<QUrl> opened;
};

TEST_F(InspectorPanelTest, ShowsTheGridWithItsHiddenColumnsPicturesAndColours) {
  ASSERT_TRUE(InspectorIconsComplete());
  ASSERT_TRUE(panel.ShowAkte(test::kGeboorte));
  ASSERT_EQ(model()->rowCount(), panel.view().rows.size());
  // Only caption, image, value and right columns are visible. The hidden ones still carry field,
  // key and link data that the click handling reads.
  for (int c = 0; c < InspectorModel::kColumnCount; ++c) {
    const bool shown = c == InspectorModel::colCaption || c == InspectorModel::colImage ||
                       c == InspectorModel::colValue || c == InspectorModel::colRight;
    EXPECT_EQ(grid()->isColumnHidden(c), !shown) << c;
  }
  // The caption width scales with logical DPI: 150 at 96 DPI, 225 at 144 DPI.
  EXPECT_EQ(grid()->columnWidth(InspectorModel::colCaption), 150 * panel.logicalDpiY() / 96);
  EXPECT_GE(grid()->columnWidth(InspectorModel::colImage), 20);

  const int kind = RowOf("Kind");
  EXPECT_EQ(model()->index(kind, InspectorModel::colField).data().toInt(), int(gebNaam));
  EXPECT_EQ(model()->index(kind, InspectorModel::colKey).data().toLongLong(), test::kGeboorte);
  EXPECT_FALSE(model()->index(kind, InspectorModel::colImage).data(Qt::DecorationRole).value<QPixmap>().isNull());
  EXPECT_EQ(model()->index(kind, InspectorModel::colValue).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  // The row captioned with a single space has no picture, so its decoration is null rather than an
  // empty pixmap.
  EXPECT_TRUE(model()->index(RowOf(" "), InspectorModel::colImage).data(Qt::DecorationRole).isNull());
  // Row 1 has a background colour while the name row has none. The dark-theme test below draws row
  // 1 in the palette's Button grey.
  EXPECT_TRUE(model()->index(1, InspectorModel::colValue).data(Qt::BackgroundRole).value<QColor>().isValid());
  EXPECT_FALSE(model()->index(kind, InspectorModel::colValue).data(Qt::BackgroundRole).isValid());
  const int source = RowOf("Geïndexeerd door");
  EXPECT_TRUE(model()->index(source, InspectorModel::colValue).data(Qt::FontRole).value<QFont>().underline());
  EXPECT_EQ(model()->index(source, InspectorModel::colLink1).data().toString(), "https://www.merovald.be/bron");
  EXPECT_EQ(model()->index(RowOf("Geboortedatum"), InspectorModel::colImage).data(Qt::ToolTipRole).toString(),
            "Gecorrigeerd door Merovald");
  const int link = RowOf("Overlijden");
  // A link row stores its target in two hidden columns: an AktePx value in colLink1 and a test::Nr
  // number in colLink2.
  EXPECT_EQ(model()->index(link, InspectorModel::colLink1).data().toInt(), AktePx(test::kCivielAntwerpen, etOverlijden));
  EXPECT_EQ(model()->index(link, InspectorModel::colLink2).data().toLongLong(), test::Nr(1920, 7));

  // Long remarks wrap: their row is higher than a one-line row.
  const int remark = RowOf("Opmerking", 2);
  // A wrapped remark must be more than two one-line rows high, which a single extra line would not
  // reach.
  EXPECT_GT(grid()->rowHeight(remark), 2 * grid()->rowHeight(kind));

  // Dark colours: surnames yellow, links sky blue.
  panel.SetDarkTheme(true);
  EXPECT_EQ(model()->index(kind, InspectorModel::colValue).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow));
  EXPECT_EQ(model()->index(source, InspectorModel::colValue).data(Qt::ForegroundRole).value<QColor>(),
            QColor(0xA6, 0xCA, 0xF0));
  panel.SetDarkTheme(false);
  EXPECT_TRUE(port.errors.isEmpty());
}

// True when some pixel of `rect` in `image` has this colour.
bool HasColor(const QImage& image, const QRect& rect, const QColor& color) {
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixelColor(x, y) == color) return true;
  return false;
}

TEST_F(InspectorPanelTest, DrawsSurnamesAndLinksInTheThemesColours) {
  ASSERT_TRUE(panel.ShowAkte(test::kGeboorte));
  // The rect is mapped from viewport to panel coordinates because grab() images the whole panel,
  // header and frame included.
  const auto cell = [this](int row) {
    const QRect r = grid()->visualRect(Value(row));
    return QRect(grid()->viewport()->mapTo(&panel, r.topLeft()), r.size());
  };
  const auto shot = [this](const char* name) {
    const QImage image = panel.grab().toImage();
    // Set VUDAD_SHOTS to a folder to look at the panel.
    if (qEnvironmentVariableIsSet("VUDAD_SHOTS"))
      image.save(QDir(qEnvironmentVariable("VUDAD_SHOTS")).filePath(QString::fromUtf8(name)));
    return image;
  };
  const int kind = RowOf("Kind"), source = RowOf("Geïndexeerd door"), first = RowOf(" ");
  QImage light = shot("inspecteur_licht.png");
  EXPECT_TRUE(HasColor(light, cell(kind), QColor(0, 0, 255)));
  EXPECT_TRUE(HasColor(light, cell(source), QColor(0, 0, 255)));
  EXPECT_FALSE(HasColor(light, cell(first), QColor(0, 0, 255)));

  // A dark palette: the panel follows it by itself.
  QPalette dark = panel.palette();
  // Only the palette changes here, with no SetDarkTheme call. The panel has to notice the dark
  // palette by itself, which darkTheme() then confirms.
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(55, 55, 58));
  panel.setPalette(dark);
  QApplication::processEvents();
  EXPECT_TRUE(panel.darkTheme());
  QImage darkShot = shot("inspecteur_donker.png");
  EXPECT_TRUE(HasColor(darkShot, cell(kind), QColor(Qt::yellow)));
  EXPECT_TRUE(HasColor(darkShot, cell(source), QColor(0xA6, 0xCA, 0xF0)));
  EXPECT_TRUE(HasColor(darkShot, cell(1), QColor(55, 55, 58)));  // the grey archive row
}

// Column widths are set when the panel is shown, not when it is filled. Image and right columns
// equal max(20, imageSize + 2), and the value column takes the rest: a 680-wide viewport with
// caption 150 and image 20 gives 680 - 150 - 20 - 40 - 5 = 465.
TEST_F(InspectorPanelTest, TheValueColumnTakesTheWidthThePanelGetsWhenShown) {
  // A panel that fills while hidden, as the docked one does, and is shown wider.
  InspectorPanel hidden(session, port);
  hidden.resize(200, 400);
  ASSERT_TRUE(hidden.ShowAkte(test::kHuwelijk));
  hidden.resize(700, 600);
  hidden.show();
  QTableView* g = hidden.grid();
  QApplication::processEvents();
  const int image = g->columnWidth(InspectorModel::colImage);
  EXPECT_EQ(image, g->columnWidth(InspectorModel::colRight));
  EXPECT_EQ(image, std::max(20, hidden.model()->imageSize() + 2));
  EXPECT_EQ(g->columnWidth(InspectorModel::colValue),
            g->viewport()->width() - g->columnWidth(InspectorModel::colCaption) - image - 2 * image - 5);
  EXPECT_GT(g->columnWidth(InspectorModel::colValue), 300);
}

// The hand cursor and link opening follow the text itself, not the cell. A click beside a short
// text opens nothing.
TEST_F(InspectorPanelTest, LinksOpenOnTheirTextWithTheHandCursor) {
  ASSERT_TRUE(panel.ShowAkte(test::kGeboorte));
  const int source = RowOf("Geïndexeerd door");
  Mouse(QEvent::MouseMove, OnText(source));
  EXPECT_EQ(grid()->viewport()->cursor().shape(), Qt::PointingHandCursor);
  Mouse(QEvent::MouseMove, BesideText(source));
  EXPECT_EQ(grid()->viewport()->cursor().shape(), Qt::ArrowCursor);
  Click(BesideText(source));
  EXPECT_TRUE(opened.isEmpty());
  Click(OnText(source));
  EXPECT_EQ(opened, QList<QUrl>{QUrl("https://www.merovald.be/bron")});

  // The page row asks for its image.
  int asked = 0;
  // The page row opens nothing itself; it emits imageRequested exactly once per click.
  QObject::connect(&panel, &InspectorPanel::imageRequested, [&] { ++asked; });
  Click(OnText(RowOf("Bladnummer")));
  EXPECT_EQ(asked, 1);

  // A link row shows the other akte.
  Click(OnText(RowOf("Overlijden")));
  // Following the link replaces the shown akte. The "Geïndexeerd door" row found next belongs to
  // that new akte and holds a local path.
  EXPECT_EQ(panel.view().state.akteID, test::kOverlijden);
  // A local path in a source is shown, never opened.
  const int path = RowOf("Geïndexeerd door");
  Mouse(QEvent::MouseMove, OnText(path));
  EXPECT_EQ(grid()->viewport()->cursor().shape(), Qt::ArrowCursor);
  Click(OnText(path));
  // The count stays at the one URL from before, so the path click added nothing.
  EXPECT_EQ(opened.size(), 1);
}

// Clicks on row 0 and then row 1 each toggle the selection, and both report the same akte ID with
// the new state.
TEST_F(InspectorPanelTest, HeaderClickTogglesTheSelection) {
  panel.SetCanSelect(true);
  ASSERT_TRUE(panel.ShowAkte(test::kDoop));
  QList<QPair<int, bool>> toggles;
  QObject::connect(&panel, &InspectorPanel::selectionToggled, [&](int id, bool on) { toggles.append({id, on}); });
  Click(OnText(0));
  EXPECT_TRUE(panel.view().IsSelected());
  EXPECT_FALSE(model()->index(0, InspectorModel::colImage).data(Qt::DecorationRole).value<QPixmap>().isNull());
  Click(OnText(1));
  EXPECT_FALSE(panel.view().IsSelected());
  EXPECT_EQ(toggles, (QList<QPair<int, bool>>{{test::kDoop, true}, {test::kDoop, false}}));
}

TEST_F(InspectorPanelTest, NotesAreEditedInPlaceAddedAndRemoved) {
  ASSERT_TRUE(panel.ShowAkte(test::kOverlijden));
  const int note = RowOf("Notitie");
  // A click on a note value puts a QLineEdit over the cell, and the row's right picture turns into
  // the pencil while editing.
  Click(OnText(note));
  ASSERT_NE(grid()->indexWidget(Value(note)), nullptr);
  EXPECT_EQ(model()->view().rows[note].rightImage, InspectorImage::Pencil);
  auto* editor = qobject_cast<QLineEdit*>(grid()->indexWidget(Value(note)));
  ASSERT_NE(editor, nullptr);
  editor->setText("zie ook parochieregister");
  // Return commits the edit. The editor is expected gone only after two rounds of event
  // processing, and the row is looked up again because the model is rebuilt.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(grid()->indexWidget(Value(RowOf("Notitie"))), nullptr);
  EXPECT_EQ(file.Value("SELECT notNotitie FROM DBnotities WHERE notID=1").toString(), "zie ook parochieregister");
  EXPECT_TRUE(port.logged("DB Update - 1: notNotitie='zie ook parochieregister'"));
  EXPECT_EQ(model()->view().rows[RowOf("Notitie")].value, "zie ook parochieregister");
  EXPECT_EQ(model()->view().rows[RowOf("Notitie")].rightImage, InspectorImage::NoteEdit);

  // AddNote creates note 4 and opens an editor with placeholder text on the third note row. Escape
  // closes that editor, yet note 4 stays in the list, as the check after the delete shows.
  panel.AddNote();
  EXPECT_EQ(model()->view().NoteIDs(), (QVector<int>{1, 2, 4}));
  auto* added = qobject_cast<QLineEdit*>(grid()->indexWidget(Value(RowOf("Notitie", 2))));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->text(), "<notitie>");
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(added, &escape);
  QApplication::processEvents();
  EXPECT_EQ(grid()->indexWidget(Value(RowOf("Notitie", 2))), nullptr);

  // DeleteSelectedNote works on the grid's current index, which here is the second note row, ID 2.
  grid()->setCurrentIndex(Value(RowOf("Notitie", 1)));
  panel.DeleteSelectedNote();
  EXPECT_EQ(model()->view().NoteIDs(), (QVector<int>{1, 4}));
  EXPECT_TRUE(port.logged("DB Update - gegevens 2 verwijderd"));

  panel.CopyAll();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Merovald databank\nOverlijdensakte\n"));
}

TEST_F(InspectorPanelTest, AResultRowOpensItsAkte) {
  // A results grid: one row per akte, its ID in the first column.
  QStandardItemModel results;
  for (const int id : {test::kGeboorte, test::kHuwelijk, test::kRouwbrief})
    results.appendRow({new QStandardItem(QString::number(id)), new QStandardItem("Peeters")});
  QTableView resultsGrid;
  resultsGrid.setModel(&results);
  resultsGrid.setSelectionBehavior(QAbstractItemView::SelectRows);
  QObject::connect(resultsGrid.selectionModel(), &QItemSelectionModel::currentRowChanged,
                   [&](const QModelIndex& current) {
                     panel.ShowAkte(results.index(current.row(), 0).data().toLongLong());
                   });
  resultsGrid.show();
  // currentRowChanged fires synchronously inside setCurrentIndex, so the panel already shows the
  // akte when the next line checks it.
  resultsGrid.setCurrentIndex(results.index(2, 0));
  EXPECT_EQ(panel.view().state.akteID, test::kRouwbrief);
  EXPECT_EQ(model()->index(0, InspectorModel::colCaption).data().toString(), "Rouwbrief");
  resultsGrid.setCurrentIndex(results.index(1, 0));
  EXPECT_EQ(panel.view().state.akteID, test::kHuwelijk);

  // An ID of no akte: the message, an empty grid and the request to close.
  int closed = 0;
  QObject::connect(&panel, &InspectorPanel::closeRequested, [&] { ++closed; });
  // For an unknown ID, ShowAkte returns false, reports one error, empties the model and emits
  // closeRequested once.
  EXPECT_FALSE(panel.ShowAkte(8 * 500 + 1));
  EXPECT_EQ(port.errors, QStringList{"De gegevens konden niet worden gelocaliseerd."});
  EXPECT_EQ(model()->rowCount(), 0);
  EXPECT_EQ(closed, 1);
}

TEST(InspectorInMainWindow, AkteTonenShowsTheDockedPanel) {
  test::InspectorDb file;
  test::WindowOnDatabase started(file.path());
  TMainForm& window = *started.window;
  RecordingPort& port = started.port;
  ASSERT_TRUE(window.session().DatabaseOpen());
  ASSERT_NE(window.inspectorPanel(), nullptr);
  QAction* show = nullptr;
  // Menu actions are matched by text including the & mnemonic, and the last match wins.
  for (QAction* a : window.menuBar()->findChildren<QAction*>())
    if (a->text() == "&Akte tonen...") show = a;
  ASSERT_NE(show, nullptr);
  auto* dock = window.findChild<QDockWidget*>("AkteDetails");
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->windowTitle(), "Akte: details");
  // The dock stays hidden until ShowAkte fills the panel and shows it.
  EXPECT_TRUE(dock->isHidden());
  ASSERT_TRUE(window.inspectorPanel()->ShowAkte(test::kBegrafenis));
  EXPECT_FALSE(dock->isHidden());
  EXPECT_EQ(window.inspectorPanel()->view().rows.first().caption, "Begrafenisakte");

  // A row chosen among the results of "Zoeken" is shown in the panel.
  dock->hide();
  vudad::SearchPage* search = window.searchPage();
  search->dbSrchEdit1->setText("Maes");
  search->Search(false);
  QAbstractItemModel* results = search->ResultsView()->model();
  ASSERT_GT(results->rowCount(), 0) << port.texts().join('\n').toStdString();
  const int row = results->rowCount() - 1;
  // The current cell is in the rcGemeente column, yet the panel shows the akte whose ID sits in
  // the rcID column of that same row.
  search->ResultsView()->setCurrentIndex(results->index(row, vudad::rcGemeente));
  const qint64 chosen = results->index(row, vudad::rcID).data().toLongLong();
  EXPECT_NE(chosen, 0);
  EXPECT_EQ(window.inspectorPanel()->view().state.akteID, chosen);
  EXPECT_FALSE(dock->isHidden());
}

}  // namespace
