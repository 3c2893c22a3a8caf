#pragma once
// The window "Kalenders" (TRevCalendar): the French republican calendar converter with its
// day grid, and the church calendar of a year. It shows what the core computes; it keeps its
// state while hidden and needs no database.

#include <QWidget>
#include <array>

#include "calendar/kerk_kalender.h"
#include "calendar/rev_calendar_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vudad {

class RevCalendarWindow : public QWidget {
  Q_OBJECT

 public:
  // Starts on 1 Vendémiaire of year 1 and the church calendar of the current year. Invalid
  // Gregorian entries are logged and church-calendar errors shown through `port`.
  RevCalendarWindow(QWidget* parent, UserPort& port);

  const RevCalendarModel& Model() const { return model_; }
  const KerkKalender& Kerk() const { return kerk_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Which editable box an entry came from.
  enum Box { kDag, kMaand, kJaar, kGrDag, kGrMaand, kGrJaar, kBoxCount };

  QWidget* BuildRepublicanPage();
  QWidget* BuildChurchPage();
  QComboBox* MakeBox(Box box, const QString& name, const QStringList& items);

  // A choice from a box's list, or a typed text checked when the box is left or Enter pressed.
  void BoxActivated(Box box, int index);
  void BoxEditingFinished(Box box);
  // Applies an entry; false when it was refused (only the bottom bar then changes).
  bool ApplyTyped(Box box, const QString& text);
  bool ApplyChoice(Box box, int index);

  void CellClicked(int cell);
  void NaarGregClick();
  void CalcBtnClick();

  // Shows the model: republican boxes and grid, bars, Gregorian boxes, navigation.
  void ShowAll();
  void ShowBottomBar();
  void ShowKerk();

  UserPort& port_;
  RevCalendarModel model_;
  KerkKalender kerk_;
  std::array<bool, kBoxCount> typed_{};  // a key was pressed in the box since its last check

  std::array<QComboBox*, kBoxCount> boxes_{};
  QRadioButton* frNaarGreg_ = nullptr;
  QRadioButton* grNaarFr_ = nullptr;
  QLabel* topBar_ = nullptr;
  QLabel* decadeLabel_ = nullptr;
  QLabel* jourLabel_ = nullptr;
  QLabel* bottomBar_ = nullptr;
  QPushButton* yearBack_ = nullptr;
  QPushButton* monthBack_ = nullptr;
  QPushButton* monthForward_ = nullptr;
  QPushButton* yearForward_ = nullptr;
  std::array<QToolButton*, RevCalendarModel::kCells + 1> cells_{};  // 1..36

  QLineEdit* kerkJaar_ = nullptr;
  QLabel* kerkCaption_ = nullptr;
  QList<QLabel*> movableDates_;
  QList<QLabel*> fixedDates_;
  QLabel* footnote_ = nullptr;
  bool recolouring_ = false;  // setting the labels' palettes is no theme change
};

}  // namespace vudad
