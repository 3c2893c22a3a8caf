/*
 * Drives the revolutionary-calendar window through its named child widgets and checks its labels,
 * the enabled and hidden states of its controls, and what its RecordingPort collects. The fixture
 * builds the window around the port and shows it at construction. Each test looks its widgets up
 * by object name. Key and focus events go straight to a combo box's line edit, so an entry is
 * committed the way a person would commit it: with Enter for days and years, and by leaving the
 * box for months.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "base/recording_port.h"
#include "calendar/kalender_window.h"

using namespace vudad;

namespace {

// Replaces the text of an editable box key by key, as a person would.
void Type(QComboBox* box, const QString& text) {
  // Selecting all first makes the first typed character replace the box's current text; without it
  // the typed digits would be appended to the old entry.
  QLineEdit* edit = box->lineEdit();
  edit->selectAll();
  for (const QChar ch : text) {
    // The key code is 0 and only the text is carried, so the line edit inserts the character from
    // the event text alone.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &release);
  }
}

// Only a press of Return is sent, with no release; the tests use this to commit day and year
// entries.
void PressEnter(QComboBox* box) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(box->lineEdit(), &press);
}

// The FocusOut is sent to the line edit without moving real focus; the tests use it to commit a
// month typed as a name.
void Leave(QComboBox* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box->lineEdit(), &out);
}

class KalenderWindowTest : public ::testing::Test {
 protected:
  // port is declared before window, so it is built first and can be handed to the window here.
  // Showing the window at once is what the isHidden checks rely on.
  KalenderWindowTest() : window(nullptr, port) { window.show(); }

  template <class T>
  T* Find(const char* name) {
    // A missing child records a failure that names the object instead of aborting, and the pointer
    // is still returned.
    T* w = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString Text(const char* label) { return Find<QLabel>(label)->text(); }

  RecordingPort port;
  RevCalendarWindow window;
};

}  // namespace

// The window opens on 1 Vendémiaire of year 1, which is Saturday 22 September 1792, with the
// Gregorian boxes disabled. Checking NaarFrans swaps which set of boxes is editable and hides the
// month-forward button.
TEST_F(KalenderWindowTest, TypedGregorianEntriesFillTheBars) {
  EXPECT_EQ(Text("TopBar"), QString::fromUtf8("1 Vendémiaire - jaar 1"));
  EXPECT_EQ(Text("BottomBar"), "Zaterdag, 22 september 1792");
  EXPECT_FALSE(Find<QComboBox>("grDagBox")->isEnabled());

  Find<QRadioButton>("NaarFrans")->setChecked(true);
  QComboBox* dag = Find<QComboBox>("grDagBox");
  QComboBox* maand = Find<QComboBox>("grMaandBox");
  QComboBox* jaar = Find<QComboBox>("grJaarBox");
  ASSERT_TRUE(dag->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("DagBox")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("MonthForwardBtn")->isHidden());

  // "31" is in the list, but typed it is checked as a day of September: refused and logged.
  Type(dag, "31");
  PressEnter(dag);
  EXPECT_EQ(Text("BottomBar"), "Deze datum is ongeldig");
  EXPECT_EQ(Text("TopBar"), QString::fromUtf8("1 Vendémiaire - jaar 1"));
  // The log holds a header that names DagBoxExit, then one line per box with its text and its
  // parsed number. The refused day shows num = -1.
  EXPECT_EQ(port.texts(), QStringList({"Fout in kalender (DagBoxExit): ",
                                       "-- Dag: txt = 31 num = -1",
                                       "-- Maand: txt = September num = 9",
                                       "-- Jaar: txt = 1792 num = 1792"}));

  // The log is cleared so that the check at 91 can only match a line written by the steps below.
  port.lines.clear();
  Type(dag, "29");
  PressEnter(dag);
  Type(maand, "februari");
  Leave(maand);  // 29 February 1792 lies before the republic
  EXPECT_EQ(Text("BottomBar"), "Deze datum is ongeldig");
  EXPECT_TRUE(port.logged("Fout in kalender: (FormatFrDate)"));
  // 1796 is a leap year, so 29 February is accepted. That date is 10 Ventôse of year 4. Ventôse is
  // the sixth month, so its day of the year is 5 × 30 + 10 = 160, which falls in décade 16.
  Type(jaar, "1796");
  PressEnter(jaar);
  EXPECT_EQ(Text("BottomBar"), "Maandag, 29 februari 1796");
  EXPECT_EQ(Text("TopBar"), QString::fromUtf8("10 Ventôse - jaar 4"));
  EXPECT_EQ(Text("DecadeLabel"), QString::fromUtf8("Décade 16"));
  EXPECT_EQ(Text("JourLabel"), "Jour 160");
  // The month was typed in lower case and is shown back capitalised.
  EXPECT_EQ(maand->currentText(), "Februari");
  EXPECT_TRUE(Find<QToolButton>("Day10")->isChecked());
  EXPECT_EQ(Find<QComboBox>("MaandBox")->currentText(), QString::fromUtf8("Ventôse"));
}

// On the first month of year 1 both back buttons are hidden. One step forward reaches 1 Brumaire,
// and the month-back button then shows.
TEST_F(KalenderWindowTest, RepublicanPageNavigationCellsAndTypedEntries) {
  EXPECT_TRUE(Find<QPushButton>("YearBackBtn")->isHidden());
  EXPECT_TRUE(Find<QPushButton>("MonthBackBtn")->isHidden());
  Find<QPushButton>("MonthForwardBtn")->click();
  EXPECT_EQ(Text("TopBar"), "1 Brumaire - jaar 1");
  EXPECT_FALSE(Find<QPushButton>("MonthBackBtn")->isHidden());

  // A day cell picks that day of the month on the page, and the bottom bar shows the Gregorian
  // equivalent.
  Find<QToolButton>("Day15")->click();
  EXPECT_EQ(Text("TopBar"), "15 Brumaire - jaar 1");
  EXPECT_EQ(Text("BottomBar"), "Maandag, 5 november 1792");

  // Month 13 of year 4 has five days: the sixth cell is disabled and "6" is refused.
  QComboBox* jaar = Find<QComboBox>("JaarBox");
  QComboBox* maand = Find<QComboBox>("MaandBox");
  QComboBox* dag = Find<QComboBox>("DagBox");
  Type(jaar, "4");
  PressEnter(jaar);
  Type(maand, QString::fromUtf8("jours complémentaires"));
  Leave(maand);
  EXPECT_EQ(Text("TopBar"), QString::fromUtf8("1 Jours complémentaires - jaar 4"));
  // Five entries in the day box. Cells Day1 and Day36 are disabled; Day35 selects the fifth
  // complementary day.
  EXPECT_EQ(dag->count(), 5);
  EXPECT_FALSE(Find<QToolButton>("Day36")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>("Day1")->isEnabled());
  Type(dag, "6");
  PressEnter(dag);
  EXPECT_EQ(Text("BottomBar"), "Deze datum is ongeldig");
  EXPECT_EQ(Text("TopBar"), QString::fromUtf8("1 Jours complémentaires - jaar 4"));
  EXPECT_TRUE(port.lines.isEmpty());  // republican entries are not logged

  Find<QToolButton>("Day35")->click();
  EXPECT_EQ(Text("BottomBar"), "Woensdag, 21 september 1796");

  // Closing hides the window; it comes back as it was.
  Find<QPushButton>("CloseBtn")->click();
  // Closing only hides the window. Showing it again keeps the date picked at 132.
  EXPECT_TRUE(window.isHidden());
  window.show();
  EXPECT_EQ(Text("TopBar"), QString::fromUtf8("5 Jours complémentaires - jaar 4"));
}

// The year 1500 is computed in the Julian calendar. Ash Wednesday carries the previous year and a
// star, and the footnote explains the star.
TEST_F(KalenderWindowTest, ChurchCalendarPage) {
  QLineEdit* jaar = Find<QLineEdit>("KerkJaarEdit");
  jaar->setText("1500");
  Find<QPushButton>("CalcBtn")->click();
  EXPECT_EQ(Text("KerkCaption"), "Juliaanse kalender");
  EXPECT_EQ(Text("Kerk_Pasen"), "Zondag, 19 april");
  EXPECT_EQ(Text("Kerk_Aswoensdag"), "Woensdag, 4 maart, 1499 *");
  EXPECT_EQ(Text("KerkFootnote"), "* Jaargang volgens de Paasstijl");

  // A year with a letter in it produces one error through the port and leaves the earlier results
  // on the labels.
  jaar->setText("12a");
  Find<QPushButton>("CalcBtn")->click();
  EXPECT_EQ(port.errors,
            QStringList{QString::fromUtf8("Eén of meerdere numerische velden bevatten vreemde karakters.")});
  EXPECT_EQ(Text("Kerk_Pasen"), "Zondag, 19 april");

  // 2024 switches to the Gregorian calendar, and the footnote is emptied because no date needs a
  // star.
  jaar->setText("2024");
  Find<QPushButton>("CalcBtn")->click();
  EXPECT_EQ(Text("KerkCaption"), "Gregoriaanse kalender");
  EXPECT_EQ(Text("Kerk_Eerste adventzondag"), "Zondag, 1 december");
  EXPECT_EQ(Text("KerkFootnote"), "");
}
