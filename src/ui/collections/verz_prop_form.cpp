/*
 * Builds a modal dialog with three stacked sheets (a collection, a series linked to a
 * municipality, a series linked to none), all filled from one VerzProps copy, and shows only the
 * sheet that props.page picks. ShowYourSelf loads the props for a grid row, opens nothing for a
 * row whose page is None, runs the dialog and reports whether a save happened. Bijwerken copies
 * the controls of all three sheets back into props_, passes them to SaveVerzProps and closes with
 * accept only when the save succeeds; otherwise the dialog stays open.
 */
#include "collections/verz_prop_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "catalog/catalogs.h"
#include "sql/database.h"
#include "workbench/grid_selection.h"

using vudad::VerzPropPage;

namespace {

// Sets the Qt object name and returns the same pointer, so a widget can be created, named and
// assigned in one expression; the names let findChild locate the controls.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Returns its argument so that it can be nested inside Named, as on the municipality sheet.
QLineEdit* ReadOnly(QLineEdit* e) {
  e->setReadOnly(true);
  return e;
}

}  // namespace

TVerzPropForm::TVerzPropForm(vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs, const vudad::VerzProps& props,
                             QWidget* parent)
    : QDialog(parent), port_(port), db_(db), catalogs_(catalogs), props_(props) {
  setObjectName(QStringLiteral("TVerzPropForm"));
  setWindowTitle(QStringLiteral("Eigenschappen van een reeks of een verzameling"));

  auto* verzSheet = Named(new QWidget, "VerzSheet");
  auto* vf = new QFormLayout(verzSheet);
  NaamEdit = Named(new QLineEdit(props_.naam), "NaamEdit");
  EigenaarEdit = Named(new QLineEdit(props_.eigenaar), "EigenaarEdit");
  AdresEdit = Named(new QLineEdit(props_.adres), "AdresEdit");
  DescrEdit = Named(new QPlainTextEdit(props_.descr), "DescrEdit");
  vf->addRow(QStringLiteral("Naam van de verzameling"), NaamEdit);
  vf->addRow(QStringLiteral("Eigenaar"), EigenaarEdit);
  vf->addRow(QStringLiteral("Contactadres"), AdresEdit);
  vf->addRow(QStringLiteral("Beschrijving"), DescrEdit);

  auto* gemSheet = Named(new QWidget, "GemSheet");
  auto* gl = new QVBoxLayout(gemSheet);
  // The municipality and collection names are shown read-only; Bijwerken never reads them back, so
  // only the identification and its prefix can change on this sheet.
  GemNaamEdit = Named(ReadOnly(new QLineEdit(props_.gemeenteNaam)), "GemNaamEdit");
  VerzNaamEdit = Named(ReadOnly(new QLineEdit(props_.verzamelingNaam)), "VerzNaamEdit");
  IdentEdit = Named(new QLineEdit(props_.identificatie), "IdentEdit");
  PrefixBox = Named(new QCheckBox(QStringLiteral("Deze indentificatie voorafgaan door het woord \"verzameling\"")),
                    "PrefixBox");
  PrefixBox->setChecked(props_.prefix);
  // Disabling only stops the person from changing the box; Bijwerken still copies its tick, the
  // loaded value when disabled, back into props_.
  PrefixBox->setEnabled(props_.prefixEnabled);
  gl->addWidget(new QLabel(QStringLiteral("Deze reeks is gekoppeld aan de gemeente:")));
  gl->addWidget(GemNaamEdit);
  gl->addWidget(new QLabel(QStringLiteral("De reeks is ook gekoppeld aan de verzameling:")));
  gl->addWidget(VerzNaamEdit);
  gl->addWidget(new QLabel(QStringLiteral("Visuele identificatie van de reeks in de gemeentelijst")));
  gl->addWidget(IdentEdit);
  gl->addWidget(PrefixBox);
  gl->addStretch();

  auto* reeksSheet = Named(new QWidget, "ReeksSheet");
  auto* rl = new QVBoxLayout(reeksSheet);
  ReeksNaamEdit = Named(new QLineEdit(props_.reeksNaam), "ReeksNaamEdit");
  // When the name is not editable the loaded text is still copied back by Bijwerken, so it
  // round-trips unchanged.
  ReeksNaamEdit->setReadOnly(!props_.reeksNaamEditable);
  auto* text = new QLabel(QStringLiteral(
      "Deze reeks is niet gekoppeld aan een gemeente. Indien het zoeken beperkt wordt tot een gemeente, dan "
      "deze gemeente zoeken:"));
  text->setWordWrap(true);
  GebPlaatsBox = Named(new QCheckBox(QStringLiteral("In de geboorteplaats")), "GebPlaatsBox");
  OvlPlaatsBox = Named(new QCheckBox(QStringLiteral("In de plaats van overlijden")), "OvlPlaatsBox");
  GebPlaatsBox->setChecked(props_.zoekInGeb);
  OvlPlaatsBox->setChecked(props_.zoekInOvl);
  rl->addWidget(new QLabel(QStringLiteral("Naam van de reeks")));
  rl->addWidget(ReeksNaamEdit);
  rl->addWidget(text);
  rl->addWidget(GebPlaatsBox);
  rl->addWidget(OvlPlaatsBox);
  rl->addStretch();

  Pages = Named(new QStackedWidget, "Pages");
  Pages->addWidget(verzSheet);
  Pages->addWidget(gemSheet);
  Pages->addWidget(reeksSheet);
  // Gem shows index 1 and Reeks index 2; every other value, the collection page included, falls to
  // index 0, the collection sheet.
  switch (props_.page) {
    case VerzPropPage::Gem: Pages->setCurrentIndex(1); break;
    case VerzPropPage::Reeks: Pages->setCurrentIndex(2); break;
    default: Pages->setCurrentIndex(0); break;
  }

  auto* update = Named(new QPushButton(QStringLiteral("Bijwerken")), "BijwerkenBtn");
  auto* close = Named(new QPushButton(QStringLiteral("Sluiten")), "SluitenBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(update);
  buttons->addWidget(close);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Pages);
  main->addLayout(buttons);
  connect(update, &QPushButton::clicked, this, &TVerzPropForm::Bijwerken);
  // Closing rejects: props_ is not written and updated_ stays false, so ShowYourSelf returns
  // false.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Every control is read, also those on the two hidden sheets; these still hold the values loaded
// from props_, so they are saved as they came.
void TVerzPropForm::Bijwerken() {
  props_.naam = NaamEdit->text();
  props_.eigenaar = EigenaarEdit->text();
  props_.adres = AdresEdit->text();
  props_.descr = DescrEdit->toPlainText();
  props_.identificatie = IdentEdit->text();
  props_.prefix = PrefixBox->isChecked();
  props_.reeksNaam = ReeksNaamEdit->text();
  props_.zoekInGeb = GebPlaatsBox->isChecked();
  props_.zoekInOvl = OvlPlaatsBox->isChecked();
  // On a failed save the identification edit gets props_.identificatie again, updated_ stays false
  // and the dialog stays open for another try or "Sluiten".
  if (!vudad::SaveVerzProps(port_, db_, catalogs_, props_)) {
    IdentEdit->setText(props_.identificatie);
    return;
  }
  // Only a successful save sets the flag that ShowYourSelf returns.
  updated_ = true;
  accept();
}

bool TVerzPropForm::ShowYourSelf(QWidget* parent, vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs,
                                 const vudad::TGridSelection& row) {
  const vudad::VerzProps props = vudad::LoadVerzProps(catalogs, row);
  // A row that is neither collection nor series gives page None: no dialog is made and the caller
  // gets false.
  if (props.page == VerzPropPage::None) return false;
  TVerzPropForm form(port, db, catalogs, props, parent);
  // exec blocks until Bijwerken accepts or Sluiten rejects; the stack-held form is destroyed when
  // the function returns.
  form.exec();
  return form.Updated();
}
