/*
 * Builds a modal dialog with three mutually exclusive notation buttons and a "don't show again"
 * box. AskDateNotation runs it and writes the chosen notation and the box state back only when the
 * dialog is accepted.
 */
#include "search/date_notation_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vudad {

// Any incoming notation other than dtNBNkort or dtISO8601, dtUndefined included, preselects the
// long notation, so exactly one button is checked from the start.
DateNotationDialog::DateNotationDialog(TDateFormats notation, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DateNotationDialog"));
  setWindowTitle(QStringLiteral("Notatie van de datum"));
  LongBtn = new QRadioButton(QStringLiteral("&Lange notatie, bv. 1 augustus 1985"), this);
  ShortBtn = new QRadioButton(QStringLiteral("&Korte notatie, bv. 01.08.1985"), this);
  IsoBtn = new QRadioButton(QStringLiteral("&Internationale notatie, bv. 1985-08-01"), this);
  DontShowBox = new QCheckBox(QStringLiteral("Dit paneel niet meer &tonen"), this);
  (notation == TDateFormats::dtNBNkort ? ShortBtn : notation == TDateFormats::dtISO8601 ? IsoBtn : LongBtn)
      ->setChecked(true);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("&Annuleren"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LongBtn);
  layout->addWidget(ShortBtn);
  layout->addWidget(IsoBtn);
  layout->addSpacing(8);
  layout->addWidget(DontShowBox);
  layout->addWidget(buttons);
}

// Reads the buttons in the same order the constructor chose them; any other state falls back to
// the long notation.
TDateFormats DateNotationDialog::Notation() const {
  if (ShortBtn->isChecked()) return TDateFormats::dtNBNkort;
  if (IsoBtn->isChecked()) return TDateFormats::dtISO8601;
  return TDateFormats::dtNBNlang;
}

bool DateNotationDialog::DontAskAgain() const { return DontShowBox->isChecked(); }

bool AskDateNotation(QWidget* parent, TDateFormats& notation, bool& dontAskAgain) {
  DateNotationDialog d(notation, parent);
  // After Annuleren or closing the window, notation and dontAskAgain keep the caller's values.
  if (d.exec() != QDialog::Accepted) return false;
  notation = d.Notation();
  dontAskAgain = d.DontAskAgain();
  return true;
}

}  // namespace vudad
