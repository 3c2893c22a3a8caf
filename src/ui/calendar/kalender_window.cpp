/*
 * Builds the calendar window: two tabs over a RevCalendarModel and a church calendar. The
 * republican tab converts between French revolutionary and Gregorian dates. Six editable combo
 * boxes, four navigation buttons and a grid of checkable day cells all feed the model. After each
 * accepted change, ShowAll copies the whole model state back into the widgets; after a rejected
 * entry, only the bottom bar is refreshed. The direction radio buttons decide which three boxes
 * are enabled. The church tab lists the movable and fixed feasts of one year, recomputed from the
 * typed year, with a caption in a red that follows the palette.
 */
#include "calendar/kalender_window.h"

#include <QColor>
#include <QEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "calendar/kalender.h"

namespace vudad {

namespace {

// Returns the decimal numbers first..last as list items; the list is empty when last is below
// first.
QStringList Numbers(int first, int last) {
  QStringList items;
  for (int i = first; i <= last; ++i) items.append(QString::number(i));
  return items;
}

// Builds a bold, centred, sunken label for the top and bottom bars; it has no parent until a
// layout takes it.
QLabel* Bar(const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumHeight(26);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  return label;
}

// Red text that stays readable on the dark palette too.
QColor RedText(const QWidget* w) {
  // A window colour with lightness below 128 counts as a dark palette; e.g. (45, 45, 48) gets the
  // light red.
  return w->palette().color(QPalette::Window).lightness() < 128 ? QColor(0xFF, 0x80, 0x80)
                                                                 : QColor(0xC0, 0x00, 0x00);
}

}  // namespace

RevCalendarWindow::RevCalendarWindow(QWidget* parent, UserPort& port)
    : QWidget(parent, Qt::Window), port_(port) {
  setObjectName(QStringLiteral("RevCalendar"));
  setWindowTitle(QStringLiteral("Kalenders"));

  // The feast names come from any valid year; the dates from the current one.
  ComputeKerkKalender(2000, kerk_);
  ComputeKerkKalender(QDate::currentDate().year(), kerk_);

  auto* tabs = new QTabWidget;
  tabs->addTab(BuildRepublicanPage(), QStringLiteral("Franse revolutionaire kalender"));
  tabs->addTab(BuildChurchPage(), QStringLiteral("Kerkelijke kalender"));

  auto* closeBtn = new QPushButton(QStringLiteral("Sluiten"));
  closeBtn->setObjectName(QStringLiteral("CloseBtn"));
  closeBtn->setAutoDefault(false);
  // Closing only hides: the next opening shows the same state.
  connect(closeBtn, &QPushButton::clicked, this, &QWidget::hide);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(closeBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addLayout(bottom);

  // The model direction and the enabled boxes follow the checked radio button from the start;
  // ShowKerk fills the dates computed above.
  NaarGregClick();
  ShowAll();
  ShowKerk();
}

QComboBox* RevCalendarWindow::MakeBox(Box box, const QString& name, const QStringList& items) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setEditable(true);
  // Editable without insertion: typed text stays in the edit field and never becomes a new list
  // item.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // What the person types is checked as typed, not completed into a list item.
  combo->setCompleter(nullptr);
  combo->addItems(items);
  combo->setMaxVisibleItems(16);
  // textEdited fires only for the person's keystrokes, not for setEditText from ShowAll, so typed_
  // marks real typing only.
  connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, box] { typed_[box] = true; });
  connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
          [this, box] { BoxEditingFinished(box); });
  // activated comes for a list choice and also for Enter in the edit field; BoxActivated uses
  // typed_ to tell the two apart.
  connect(combo, &QComboBox::activated, this, [this, box](int index) { BoxActivated(box, index); });
  boxes_[box] = combo;
  return combo;
}

QWidget* RevCalendarWindow::BuildRepublicanPage() {
  auto* page = new QWidget;

  frNaarGreg_ = new QRadioButton(QStringLiteral("Frans naar Gregoriaans"));
  frNaarGreg_->setObjectName(QStringLiteral("NaarGreg"));
  grNaarFr_ = new QRadioButton(QStringLiteral("Gregoriaans naar Frans"));
  grNaarFr_->setObjectName(QStringLiteral("NaarFrans"));
  frNaarGreg_->setChecked(true);
  // Only frNaarGreg_ is connected: being exclusive, it toggles on every switch of direction, both
  // on and off.
  connect(frNaarGreg_, &QRadioButton::toggled, this, [this] { NaarGregClick(); });
  auto* direction = new QHBoxLayout;
  direction->addWidget(frNaarGreg_);
  direction->addWidget(grNaarFr_);
  direction->addStretch();

  QStringList frMonths;
  // Months 1..13 in list order, so the list index + 1 is the month number, as ApplyChoice assumes.
  for (int m = 1; m <= 13; ++m) frMonths.append(FrenchMonthName(m));
  auto* frBoxes = new QHBoxLayout;
  frBoxes->addWidget(new QLabel(QStringLiteral("Dag")));
  frBoxes->addWidget(MakeBox(kDag, QStringLiteral("DagBox"), Numbers(1, 30)));
  frBoxes->addWidget(new QLabel(QStringLiteral("Maand")));
  frBoxes->addWidget(MakeBox(kMaand, QStringLiteral("MaandBox"), frMonths), 1);
  frBoxes->addWidget(new QLabel(QStringLiteral("Jaar")));
  frBoxes->addWidget(MakeBox(kJaar, QStringLiteral("JaarBox"), Numbers(1, kFrenchYears)));

  topBar_ = Bar(QStringLiteral("TopBar"));

  // Each navigation button calls one model step through a member-function pointer; a false return
  // means the step was refused, and nothing is redrawn.
  const auto navButton = [this](const QString& text, const QString& name, bool (RevCalendarModel::*step)()) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, step] {
      if ((model_.*step)()) ShowAll();
    });
    return b;
  };
  yearBack_ = navButton(QStringLiteral("Een jaar achteruit"), QStringLiteral("YearBackBtn"),
                        &RevCalendarModel::YearBack);
  monthBack_ = navButton(QStringLiteral("Een maand achteruit"), QStringLiteral("MonthBackBtn"),
                         &RevCalendarModel::MonthBack);
  monthForward_ = navButton(QStringLiteral("Een maand vooruit"),
                            QStringLiteral("MonthForwardBtn"), &RevCalendarModel::MonthForward);
  yearForward_ = navButton(QStringLiteral("Een jaar vooruit"), QStringLiteral("YearForwardBtn"),
                           &RevCalendarModel::YearForward);
  auto* nav = new QHBoxLayout;
  nav->addWidget(yearBack_);
  nav->addWidget(monthBack_);
  nav->addStretch();
  nav->addWidget(monthForward_);
  nav->addWidget(yearForward_);

  // Days 1..30 in three columns of ten beside the names of the days of a décade; the six
  // complementary days in a column of their own.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  for (int cell = 1; cell <= RevCalendarModel::kCells; ++cell) {
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("Day%1").arg(cell));
    // Cells above 30 are numbered 1..6 again; e.g. cell 33 shows "3".
    b->setText(QString::number(cell > 30 ? cell - 30 : cell));
    // Checkable so the selected day shows as pressed; ShowAll sets the checked state from the
    // model.
    b->setCheckable(true);
    b->setAutoRaise(true);  // enabled cells light up under the pointer
    b->setMinimumSize(34, 22);
    connect(b, &QToolButton::clicked, this, [this, cell] { CellClicked(cell); });
    cells_[cell] = b;
  }
  for (int row = 0; row < 10; ++row) {
    grid->addWidget(new QLabel(DecadeDayLabel(row + 1)), row, 0);
    // Cell = 1 + row + 10 × col, so column 0 holds days 1..10 and column 2 days 21..30; e.g. row
    // 4, col 1 is cell 15.
    for (int col = 0; col < 3; ++col) grid->addWidget(cells_[1 + row + 10 * col], row, 1 + col);
  }
  auto* separator = new QFrame;
  separator->setFrameShape(QFrame::VLine);
  separator->setFrameShadow(QFrame::Sunken);
  // The separator spans all ten rows in grid column 4.
  grid->addWidget(separator, 0, 4, 10, 1);
  for (int k = 1; k <= 6; ++k) {
    grid->addWidget(new QLabel(ComplementaryDayLabel(k)), k - 1, 5);
    // Cells 31..36 go in column 6, rows 0..5, beside their labels.
    grid->addWidget(cells_[30 + k], k - 1, 6);
  }
  // Column 7 takes the spare width, so the grid stays packed on the left.
  grid->setColumnStretch(7, 1);

  decadeLabel_ = new QLabel;
  decadeLabel_->setObjectName(QStringLiteral("DecadeLabel"));
  jourLabel_ = new QLabel;
  jourLabel_->setObjectName(QStringLiteral("JourLabel"));
  auto* counts = new QHBoxLayout;
  counts->addWidget(decadeLabel_);
  counts->addStretch();
  counts->addWidget(jourLabel_);

  bottomBar_ = Bar(QStringLiteral("BottomBar"));

  QStringList grMonths;
  for (int m = 1; m <= 12; ++m) grMonths.append(GregorianMonthCaption(m));
  auto* grBoxes = new QHBoxLayout;
  grBoxes->addWidget(new QLabel(QStringLiteral("Dag")));
  grBoxes->addWidget(MakeBox(kGrDag, QStringLiteral("grDagBox"), Numbers(1, 31)));
  grBoxes->addWidget(new QLabel(QStringLiteral("Maand")));
  grBoxes->addWidget(MakeBox(kGrMaand, QStringLiteral("grMaandBox"), grMonths), 1);
  grBoxes->addWidget(new QLabel(QStringLiteral("Jaar")));
  // The Gregorian years offered are 1792..1805; ApplyChoice maps index 0 to 1792.
  grBoxes->addWidget(MakeBox(kGrJaar, QStringLiteral("grJaarBox"), Numbers(1792, 1805)));

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(direction);
  layout->addLayout(frBoxes);
  layout->addWidget(topBar_);
  layout->addLayout(nav);
  layout->addLayout(grid);
  layout->addLayout(counts);
  layout->addWidget(bottomBar_);
  layout->addLayout(grBoxes);
  layout->addStretch();
  return page;
}

QWidget* RevCalendarWindow::BuildChurchPage() {
  auto* page = new QWidget;

  // Starts with the current year, which matches the dates computed in the constructor.
  kerkJaar_ = new QLineEdit(QString::number(QDate::currentDate().year()));
  kerkJaar_->setObjectName(QStringLiteral("KerkJaarEdit"));
  kerkJaar_->setMaximumWidth(80);
  auto* calcBtn = new QPushButton(QStringLiteral("Tonen"));
  calcBtn->setObjectName(QStringLiteral("CalcBtn"));
  calcBtn->setAutoDefault(false);
  connect(calcBtn, &QPushButton::clicked, this, &RevCalendarWindow::CalcBtnClick);
  // Enter in the year field does the same as "Tonen".
  connect(kerkJaar_, &QLineEdit::returnPressed, this, &RevCalendarWindow::CalcBtnClick);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Jaar")));
  top->addWidget(kerkJaar_);
  top->addWidget(calcBtn);
  top->addStretch();

  kerkCaption_ = new QLabel;
  kerkCaption_->setObjectName(QStringLiteral("KerkCaption"));
  QFont bold = kerkCaption_->font();
  bold.setBold(true);
  kerkCaption_->setFont(bold);

  // The feast names do not change from year to year; the dates do.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  int row = 0;
  // Each feast gets a name label and a date label in the next grid row; the date labels are kept
  // in feast order, so ShowKerk can fill them by index.
  const auto addFeasts = [&](const QList<KerkFeast>& feasts, QList<QLabel*>& dates) {
    for (const KerkFeast& f : feasts) {
      auto* date = new QLabel;
      date->setObjectName(QStringLiteral("Kerk_") + f.name);
      date->setTextInteractionFlags(Qt::TextSelectableByMouse);
      grid->addWidget(new QLabel(f.name), row, 0);
      grid->addWidget(date, row, 1);
      dates.append(date);
      ++row;
    }
  };
  addFeasts(kerk_.movable, movableDates_);
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // The line takes a row of its own across both columns, between the movable and the fixed feasts.
  grid->addWidget(line, row++, 0, 1, 2);
  addFeasts(kerk_.fixed, fixedDates_);
  grid->setColumnStretch(2, 1);

  footnote_ = new QLabel;
  footnote_->setObjectName(QStringLiteral("KerkFootnote"));

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(kerkCaption_);
  layout->addLayout(grid);
  layout->addWidget(footnote_);
  layout->addStretch();
  return page;
}

// --- entries -------------------------------------------------------------------------------------

void RevCalendarWindow::BoxActivated(Box box, int index) {
  // Enter on a text that equals a list item also arrives here: it is still a typed entry.
  const bool typed = typed_[box];
  // Resetting the flag first keeps the editingFinished that may follow from applying the same text
  // a second time.
  typed_[box] = false;
  // E.g. typing "5" in DagBox and pressing Enter goes through EnterDag("5"); picking the fifth
  // list item goes through ChooseDag(5).
  const bool ok = typed ? ApplyTyped(box, boxes_[box]->currentText()) : ApplyChoice(box, index);
  // A rejected entry leaves the other widgets as they were and only shows the model's bottom bar,
  // in red when the model reports it invalid.
  if (ok)
    ShowAll();
  else
    ShowBottomBar();
}

void RevCalendarWindow::BoxEditingFinished(Box box) {
  // A box that loses focus without having been typed in changes nothing.
  if (!typed_[box]) return;
  typed_[box] = false;
  if (ApplyTyped(box, boxes_[box]->currentText()))
    ShowAll();
  else
    ShowBottomBar();  // the box keeps what was typed, the rest the last valid conversion
}

bool RevCalendarWindow::ApplyTyped(Box box, const QString& text) {
  switch (box) {
    case kDag: return model_.EnterDag(text);
    case kMaand: return model_.EnterMaand(text);
    case kJaar: return model_.EnterJaar(text);
    case kGrDag: return model_.EnterGrDag(text, port_);
    case kGrMaand: return model_.EnterGrMaand(text, port_);
    case kGrJaar: return model_.EnterGrJaar(text, port_);
    // kBoxCount is not a real box; it falls through to false.
    case kBoxCount: break;
  }
  return false;
}

bool RevCalendarWindow::ApplyChoice(Box box, int index) {
  switch (box) {
    // List indexes start at 0, while the day, month and year values start at 1.
    case kDag: return model_.ChooseDag(index + 1);
    case kMaand: return model_.ChooseMaand(index + 1);
    case kJaar: return model_.ChooseJaar(index + 1);
    case kGrDag: return model_.ChooseGrDag(index + 1, port_);
    case kGrMaand: return model_.ChooseGrMaand(index + 1, port_);
    // The Gregorian year list starts at 1792; e.g. index 3 gives 1795.
    case kGrJaar: return model_.ChooseGrJaar(1792 + index, port_);
    case kBoxCount: break;
  }
  return false;
}

void RevCalendarWindow::CellClicked(int cell) {
  model_.ClickCell(cell);
  ShowAll();  // also undoes the toggle of a click the model refused
}

void RevCalendarWindow::NaarGregClick() {
  const bool french = frNaarGreg_->isChecked();
  model_.SetDirection(french ? RevCalendarModel::Direction::FrenchToGregorian
                             : RevCalendarModel::Direction::GregorianToFrench);
  // Only the boxes of the source calendar can be edited; the other three show the conversion.
  for (Box b : {kDag, kMaand, kJaar}) boxes_[b]->setEnabled(french);
  for (Box b : {kGrDag, kGrMaand, kGrJaar}) boxes_[b]->setEnabled(!french);
  ShowAll();
}

void RevCalendarWindow::CalcBtnClick() {
  // Only a zero result redraws the church page; with any other result the labels keep the text
  // they had.
  if (CalcKerkKalender(kerkJaar_->text(), port_, kerk_) == 0) ShowKerk();
}

// --- showing the model -------------------------------------------------------------------------------

void RevCalendarWindow::ShowAll() {
  const RevCalendarModel& m = model_;

  QComboBox* dagBox = boxes_[kDag];
  // The day list is rebuilt only when the model's day count changes; otherwise the list is left as
  // it is.
  if (dagBox->count() != m.DayBoxCount()) {
    dagBox->clear();
    dagBox->addItems(Numbers(1, m.DayBoxCount()));
  }
  // The French boxes are set by index, so the model's 1-based values are list positions. The
  // Gregorian boxes get text instead, which also shows values the list does not hold.
  dagBox->setCurrentIndex(m.Dag() - 1);
  boxes_[kMaand]->setCurrentIndex(m.Maand() - 1);
  boxes_[kJaar]->setCurrentIndex(m.Jaar() - 1);
  boxes_[kGrDag]->setEditText(m.GrDagText());
  boxes_[kGrMaand]->setEditText(m.GrMaandText());
  boxes_[kGrJaar]->setEditText(m.GrJaarText());

  topBar_->setText(m.TopBar());
  decadeLabel_->setText(m.DecadeText());
  jourLabel_->setText(m.JourText());
  for (int cell = 1; cell <= RevCalendarModel::kCells; ++cell) {
    cells_[cell]->setEnabled(m.DayEnabled(cell));
    // At most one cell is checked, the model's selected one; every other cell is unchecked,
    // including one whose click the model refused.
    cells_[cell]->setChecked(cell == m.SelectedCell());
  }

  // Navigation buttons are hidden, not disabled, where the model cannot step.
  yearBack_->setVisible(m.CanYearBack());
  monthBack_->setVisible(m.CanMonthBack());
  monthForward_->setVisible(m.CanMonthForward());
  yearForward_->setVisible(m.CanYearForward());
  ShowBottomBar();
}

void RevCalendarWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The red texts follow the theme: a lighter red on the dark palette.
  if (event->type() == QEvent::PaletteChange && !recolouring_) {
    recolouring_ = true;
    ShowBottomBar();
    ShowKerk();
    recolouring_ = false;
  }
}

void RevCalendarWindow::ShowBottomBar() {
  bottomBar_->setText(model_.BottomBar());
  // The palette is rebuilt from the window's own each time, so a bar that is valid again loses its
  // earlier red.
  QPalette pal = palette();
  if (model_.BottomBarInvalid()) pal.setColor(QPalette::WindowText, RedText(this));
  bottomBar_->setPalette(pal);
}

void RevCalendarWindow::ShowKerk() {
  kerkCaption_->setText(kerk_.caption);
  QPalette pal = palette();
  // The caption is always red, in the shade that suits the current palette.
  pal.setColor(QPalette::WindowText, RedText(this));
  kerkCaption_->setPalette(pal);
  // Both lists are walked only to the shorter length, so labels without a matching feast keep
  // their previous text.
  for (qsizetype i = 0; i < movableDates_.size() && i < kerk_.movable.size(); ++i)
    movableDates_[i]->setText(kerk_.movable[i].date);
  for (qsizetype i = 0; i < fixedDates_.size() && i < kerk_.fixed.size(); ++i)
    fixedDates_[i]->setText(kerk_.fixed[i].date);
  footnote_->setText(kerk_.footnote);
}

}  // namespace vudad
