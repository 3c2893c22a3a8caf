#pragma once
// "Notatie van de datum": how the dates of exported results are written (long, short or
// international notation), and whether to ask again.

#include <QDialog>

#include "base/settings.h"

class QCheckBox;
class QRadioButton;

namespace vudad {

class DateNotationDialog : public QDialog {
  Q_OBJECT

 public:
  DateNotationDialog(TDateFormats notation, QWidget* parent = nullptr);
  TDateFormats Notation() const;
  bool DontAskAgain() const;

  QRadioButton *LongBtn, *ShortBtn, *IsoBtn;
  QCheckBox* DontShowBox;
};

// Shows the dialog with `notation` chosen; false after "Annuleren", else the choice.
bool AskDateNotation(QWidget* parent, TDateFormats& notation, bool& dontAskAgain);

}  // namespace vudad
