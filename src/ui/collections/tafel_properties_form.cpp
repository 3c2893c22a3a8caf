/*
 * Edits a tafel's display properties: the text shown for the "gehucht"/"lokaliteit" field and
 * whether the two people in a marriage are called bride and groom or partners. ShowYourSelf loads
 * the properties for a grid row, runs the dialog modally and reports whether they were saved.
 * Bijwerken copies the controls into the dialog's own props_ and writes them with SaveTafelProps.
 */
#include "collections/tafel_properties_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "catalog/catalogs.h"
#include "sql/database.h"
#include "workbench/grid_selection.h"

TTafelProperties::TTafelProperties(vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs, const vudad::TafelProps& props,
                                   QWidget* parent)
    : QDialog(parent), port_(port), db_(db), catalogs_(catalogs), props_(props) {
  setObjectName(QStringLiteral("TTafelProperties"));
  setWindowTitle(QStringLiteral("Eigenschappen van een tafel"));

  auto* heading = new QLabel(QStringLiteral(
      "Onderstaande opties beïnvloeden de omschrijving van sommige velden in het detailpaneel van een akte"));
  heading->setWordWrap(true);
  auto* woonLabel = new QLabel(QStringLiteral(
      "De tekst die moet getoond worden voor het databankveld \"gehucht\" of \"lokaliteit\", indien anders"));
  woonLabel->setWordWrap(true);
  WoonEdit = new QLineEdit(props_.lokaliteit);
  WoonEdit->setObjectName(QStringLiteral("WoonEdit"));
  MarriageLabel = new QLabel(QStringLiteral("Omschrijving van de twee betrokkenen in een huweliijk"));
  BrbrBox = new QRadioButton(QStringLiteral("Bruid en bruidegom"));
  BrbrBox->setObjectName(QStringLiteral("BrbrBox"));
  PartnerBox = new QRadioButton(QStringLiteral("Partner 1 en partner 2"));
  PartnerBox->setObjectName(QStringLiteral("PartnerBox"));
  (props_.partners ? PartnerBox : BrbrBox)->setChecked(true);
  // When marriageEnabled is false the marriage choice is disabled, and Bijwerken then saves the
  // partners value that was loaded.
  for (QWidget* w : {static_cast<QWidget*>(MarriageLabel), static_cast<QWidget*>(BrbrBox),
                     static_cast<QWidget*>(PartnerBox)})
    w->setEnabled(props_.marriageEnabled);

  auto* update = new QPushButton(QStringLiteral("Bijwerken"));
  update->setObjectName(QStringLiteral("BijwerkenBtn"));
  auto* close = new QPushButton(QStringLiteral("Sluiten"));
  close->setObjectName(QStringLiteral("SluitenBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(update);
  buttons->addWidget(close);

  auto* main = new QVBoxLayout(this);
  main->addWidget(heading);
  main->addWidget(woonLabel);
  main->addWidget(WoonEdit);
  main->addWidget(MarriageLabel);
  main->addWidget(BrbrBox);
  main->addWidget(PartnerBox);
  main->addLayout(buttons);
  connect(update, &QPushButton::clicked, this, &TTafelProperties::Bijwerken);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// updated_ is set only after a successful save, and accept then closes the dialog.
void TTafelProperties::Bijwerken() {
  props_.lokaliteit = WoonEdit->text();
  props_.partners = PartnerBox->isChecked();
  // A failed write was shown; the dialog stays open with the edits.
  if (!vudad::SaveTafelProps(port_, db_, catalogs_, props_).ok()) return;
  updated_ = true;
  accept();
}

// Returns false without opening the dialog when no properties load for the row; otherwise returns
// whether Bijwerken saved.
bool TTafelProperties::ShowYourSelf(QWidget* parent, vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs,
                                    const vudad::TGridSelection& row) {
  const std::optional<vudad::TafelProps> props = vudad::LoadTafelProps(catalogs, row);
  if (!props) return false;
  TTafelProperties form(port, db, catalogs, *props, parent);
  form.exec();
  return form.Updated();
}
