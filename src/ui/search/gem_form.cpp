/*
 * Runs the municipality chooser. Choose fills the check list from the catalog, runs the dialog
 * modally and returns the selection that OkClick builds from the ticked ids through
 * ConfirmGemeenteSelection. The list widget outlives each use, so Fill carries ticks over by name,
 * while selection is reset on every call. An event filter makes Enter toggle the highlighted rows,
 * and the select-all button alternates between ticking and unticking.
 */
#include "search/gem_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "catalog/gemeenten.h"

namespace vudad {

TGemForm::TGemForm(UserPort& port, QWidget* parent) : QDialog(parent), port_(port) {
  setWindowTitle(QStringLiteral("Zoeken in specifieke gemeenten"));
  setObjectName(QStringLiteral("GemForm"));
  List = new QListWidget(this);
  List->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List->installEventFilter(this);
  ExcludeBox = new QCheckBox(QStringLiteral("De geselecteerde gemeenten uitsluiten"), this);
  SelectAllBtn = new QPushButton(QStringLiteral("Alles selecteren"), this);
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  CancelBtn = new QPushButton(QStringLiteral("Annuleren"), this);
  OkBtn->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SelectAllBtn);
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List);
  layout->addWidget(ExcludeBox);
  layout->addLayout(buttons);
  connect(OkBtn, &QPushButton::clicked, this, &TGemForm::OkClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(SelectAllBtn, &QPushButton::clicked, this, &TGemForm::SelectAllClick);
  resize(360, 480);
}

// Ticks are remembered by displayed name, not by id, so an entry whose name changes in a new
// catalog loses its tick. Only a pointer to the catalog is kept, for OkClick, so the catalog must
// still exist when OK is pressed.
void TGemForm::Fill(const TGemeenten& gemeenten) {
  gemeenten_ = &gemeenten;
  QSet<QString> checked;
  for (int i = 0; i < List->count(); ++i)
    if (List->item(i)->checkState() == Qt::Checked) checked.insert(List->item(i)->text());
  List->clear();
  for (int id : gemeenten.GemIDSortedByName) {
    auto* item = new QListWidgetItem(gemeenten.Naam(id), List);
    item->setData(Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
  }
}

GemeenteSelection TGemForm::Choose(const TGemeenten& gemeenten) {
  Fill(gemeenten);
  // Reset before exec, so Annuleren or closing the window returns an invalid selection.
  selection = GemeenteSelection();
  exec();
  return selection;
}

void TGemForm::OkClick() {
  QList<int> checked;
  for (int i = 0; i < List->count(); ++i)
    if (List->item(i)->checkState() == Qt::Checked) checked.append(List->item(i)->data(Qt::UserRole).toInt());
  // Without an earlier Fill, gemeenten_ is null and the selection stays as reset, so the dialog is
  // rejected.
  if (gemeenten_) selection = ConfirmGemeenteSelection(*gemeenten_, checked, ExcludeBox->isChecked(), port_);
  if (selection.IsValid())
    accept();
  else
    reject();
}

void TGemForm::SelectAllClick() {
  // selectAll_ starts true, so the first click ticks every entry and renames the button to "Alles
  // deselecteren"; the next click unticks them all.
  for (int i = 0; i < List->count(); ++i) List->item(i)->setCheckState(selectAll_ ? Qt::Checked : Qt::Unchecked);
  selectAll_ = !selectAll_;
  SelectAllBtn->setText(selectAll_ ? QStringLiteral("Alles selecteren") : QStringLiteral("Alles deselecteren"));
}

bool TGemForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter toggles the highlighted entries.
      for (QListWidgetItem* item : List->selectedItems())
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      // Returning true stops the key here, so neither the list nor the dialog gets it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vudad
