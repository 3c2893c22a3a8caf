/*
 * Builds the three-page collection wizard dialog and ties it to a TCollectionWizard that does all
 * the deciding. Each control signal goes through Do, which calls one wizard method and then runs
 * Sync to write every control from the wizard's state. Run attaches the wizard only while exec
 * runs, so a signal that arrives with no wizard attached does nothing. The syncing_ flag blocks
 * the signals that Sync itself triggers, such as index and text changes, from reaching the wizard
 * again. The radio buttons are not auto-exclusive, so which one is checked comes only from the
 * wizard's state.
 */
#include "collections/collections_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/user_port.h"

using vudad::ReplaceChoice;

namespace {

// Sets the Qt object name, taken as Latin-1, and returns the same pointer, so creating, naming and
// assigning a widget fit in one expression.
template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QRadioButton* Radio(const QString& text, const char* name) {
  auto* r = Named(new QRadioButton(text), name);
  // The wizard decides which choice is on; the buttons only report clicks.
  r->setAutoExclusive(false);
  return r;
}

// A bold heading at 1.2 times the label's default point size; a 10 pt default font becomes 12 pt.
QLabel* Title(const QString& text) {
  auto* l = new QLabel(text);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  l->setFont(f);
  return l;
}

// A named, word-wrapped label with no text; Sync fills it from the wizard's description fields.
QLabel* WrappedLabel(const char* name) {
  auto* l = Named(new QLabel, name);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// Only builds and wires the controls; they show nothing meaningful until Run attaches a wizard and
// Sync fills them.
TCollectionsForm::TCollectionsForm(vudad::UserPort& port, QWidget* parent) : QDialog(parent), port_(port) {
  setObjectName(QStringLiteral("TCollectionsForm"));
  setWindowTitle(QStringLiteral("Verzamelingen"));
  setModal(true);

  // Page 1: an existing or a new collection.
  auto* page1 = new QWidget;
  auto* l1 = new QVBoxLayout(page1);
  l1->addWidget(Title(QStringLiteral("Gegevens toevoegen aan een verzameling")));
  ExistRadio = Radio(QStringLiteral("Een bestaande verzameling gebruiken"), "ExistRadio");
  CollectionBox = Named(new QComboBox, "CollectionBox");
  PropsGroup = Named(new QGroupBox(QStringLiteral("Eigenschappen")), "PropsGroup");
  auto* pl = new QVBoxLayout(PropsGroup);
  Descr1 = WrappedLabel("Descr1");
  Descr2 = WrappedLabel("Descr2");
  Descr3 = WrappedLabel("Descr3");
  pl->addWidget(Descr1);
  pl->addWidget(Descr2);
  pl->addWidget(Descr3);
  NewRadio = Radio(QStringLiteral("Een nieuwe verzameling definiëren"), "NewRadio");
  OrgGroup = Named(new QGroupBox(QStringLiteral("Organisatie van de gegevens")), "OrgGroup");
  auto* ol = new QVBoxLayout(OrgGroup);
  // SeriesCheck and SimpleCheck are radio buttons despite their names; only one of them is on
  // because Sync checks each from its own state flag.
  SeriesCheck = Radio(QStringLiteral("De gegevens kunnen gegroepeerd worden in reeksen en toegekend aan gemeenten"),
                      "SeriesCheck");
  SimpleCheck = Radio(QStringLiteral("Een eenvoudige verzameling die alle gegevens bevat"), "SimpleCheck");
  ol->addWidget(SeriesCheck);
  ol->addWidget(SimpleCheck);
  l1->addWidget(ExistRadio);
  l1->addWidget(CollectionBox);
  l1->addWidget(PropsGroup);
  l1->addWidget(NewRadio);
  l1->addWidget(OrgGroup);
  l1->addStretch();

  // Page 2: a new collection.
  auto* page2 = new QWidget;
  auto* l2 = new QVBoxLayout(page2);
  l2->addWidget(Title(QStringLiteral("Een nieuwe verzameling definiëren")));
  auto* form = new QFormLayout;
  NaamEdit = Named(new QLineEdit, "NaamEdit");
  EigenaarEdit = Named(new QLineEdit, "EigenaarEdit");
  AdresEdit = Named(new QLineEdit, "AdresEdit");
  DescrEdit = Named(new QPlainTextEdit, "DescrEdit");
  form->addRow(QStringLiteral("Naam van de verzameling"), NaamEdit);
  form->addRow(QStringLiteral("Eigenaar"), EigenaarEdit);
  form->addRow(QStringLiteral("Contactadres"), AdresEdit);
  form->addRow(QStringLiteral("Beschrijving"), DescrEdit);
  l2->addLayout(form);
  l2->addStretch();

  // Page 3: the series and the replace choice.
  auto* page3 = new QWidget;
  auto* l3 = new QVBoxLayout(page3);
  l3->addWidget(Title(QStringLiteral("Het beheer over de gegevens definiëren")));
  gemRadio = Radio(QStringLiteral("De gegevens koppelen aan een nieuwe of een bestaande gemeente"), "gemRadio");
  vzmGemBox = Named(new QComboBox, "vzmGemBox");
  // In the three editable boxes, a pick from the list reaches the wizard through activated where
  // it is connected, and typed text reaches it through editTextChanged.
  vzmGemBox->setEditable(true);
  NameLabel = new QLabel(QStringLiteral("Zichtbare identificatie van deze gegevens in de gemeentenlijst:"));
  vzmNameBox = Named(new QComboBox, "vzmNameBox");
  vzmNameBox->setEditable(true);
  AddVzmPrefix = Named(new QCheckBox(QStringLiteral("De identificatie voorafgaan door het woord \"Verzameling\"")),
                       "AddVzmPrefix");
  vzmRadio = Radio(QStringLiteral("De gegevens aan een nieuwe of een bestaande reeks van de verzameling toevoegen"),
                   "vzmRadio");
  vzmReeksBox = Named(new QComboBox, "vzmReeksBox");
  vzmReeksBox->setEditable(true);
  ZoekLabel = new QLabel(
      QStringLiteral("Indien het zoeken beperkt wordt tot een gemeente, dan deze gemeente zoeken in:"));
  ZoekLabel->setWordWrap(true);
  ZoekInGebBox = Named(new QCheckBox(QStringLiteral("De geboorteplaats")), "ZoekInGebBox");
  ZoekInOvlBox = Named(new QCheckBox(QStringLiteral("De plaats van overlijden")), "ZoekInOvlBox");
  // The group has no title; the three replace buttons exclude each other only because Sync checks
  // them all from the single s.replace value.
  auto* replGroup = new QGroupBox;
  auto* rl = new QVBoxLayout(replGroup);
  ReplAllBtn = Radio(QStringLiteral("De hele reeks met de nieuwe gegevens vervangen"), "ReplAllBtn");
  ReplExistBtn = Radio(QStringLiteral("Slechts bestaande tafels vervangen, de rest toevoegen"), "ReplExistBtn");
  AddAllBtn = Radio(QStringLiteral("Alle gegevens aan de reeks toevoegen"), "AddAllBtn");
  rl->addWidget(ReplAllBtn);
  rl->addWidget(ReplExistBtn);
  rl->addWidget(AddAllBtn);
  l3->addWidget(gemRadio);
  l3->addWidget(vzmGemBox);
  l3->addWidget(NameLabel);
  l3->addWidget(vzmNameBox);
  l3->addWidget(AddVzmPrefix);
  l3->addWidget(vzmRadio);
  l3->addWidget(vzmReeksBox);
  l3->addWidget(ZoekLabel);
  l3->addWidget(ZoekInGebBox);
  l3->addWidget(ZoekInOvlBox);
  l3->addWidget(replGroup);
  l3->addStretch();

  // The order pages are added in matters: Sync shows wizard page n as index n - 1.
  Pages = Named(new QStackedWidget, "Pages");
  Pages->addWidget(page1);
  Pages->addWidget(page2);
  Pages->addWidget(page3);

  CancelBtn = Named(new QPushButton(QStringLiteral("Annuleren")), "CancelBtn");
  PrevBtn = Named(new QPushButton(QStringLiteral("Vorige")), "PrevBtn");
  NextBtn = Named(new QPushButton(QStringLiteral("Volgende")), "NextBtn");
  OkBtn = Named(new QPushButton(QStringLiteral("OK")), "OkBtn");
  // With autoDefault off, pressing Enter in a line edit does not click one of these buttons and
  // jump a page or finish the wizard.
  for (QPushButton* b : {CancelBtn, PrevBtn, NextBtn, OkBtn}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CancelBtn);
  buttons->addStretch();
  buttons->addWidget(PrevBtn);
  buttons->addWidget(NextBtn);
  buttons->addWidget(OkBtn);

  auto* main = new QVBoxLayout(this);
  main->addWidget(Pages);
  main->addLayout(buttons);

  // The lambdas keep a raw pointer to the dialog; passing this as the context object drops each
  // connection when the dialog is destroyed.
  auto* w = this;
  connect(ExistRadio, &QRadioButton::clicked, this, [w] { w->Do([](auto& z) { z.ClickExistRadio(); }); });
  connect(NewRadio, &QRadioButton::clicked, this, [w] { w->Do([](auto& z) { z.ClickNewRadio(); }); });
  connect(SeriesCheck, &QRadioButton::clicked, this, [w] { w->Do([](auto& z) { z.ClickSeriesCheck(); }); });
  connect(SimpleCheck, &QRadioButton::clicked, this, [w] { w->Do([](auto& z) { z.ClickSimpleCheck(); }); });
  // currentIndexChanged also fires when Sync sets the index or FillBox clears and refills the
  // list; Do drops those calls because syncing_ is set.
  connect(CollectionBox, &QComboBox::currentIndexChanged, this,
          [w](int i) { w->Do([i](auto& z) { z.SelectCollection(i); }); });
  connect(NaamEdit, &QLineEdit::textChanged, this,
          [w](const QString& t) { w->Do([&t](auto& z) { z.SetNaam(t); }); });
  connect(EigenaarEdit, &QLineEdit::textChanged, this,
          [w](const QString& t) { w->Do([&t](auto& z) { z.SetEigenaar(t); }); });
  connect(AdresEdit, &QLineEdit::textChanged, this,
          [w](const QString& t) { w->Do([&t](auto& z) { z.SetAdres(t); }); });
  // QPlainTextEdit::textChanged carries no text, so the inner lambda reads the editor's current
  // plain text.
  connect(DescrEdit, &QPlainTextEdit::textChanged, this,
          [w] { w->Do([w](auto& z) { z.SetDescr(w->DescrEdit->toPlainText()); }); });
  connect(gemRadio, &QRadioButton::clicked, this, [w] { w->Do([](auto& z) { z.ClickGemRadio(); }); });
  connect(vzmRadio, &QRadioButton::clicked, this, [w] { w->Do([](auto& z) { z.ClickVzmRadio(); }); });
  connect(vzmGemBox, &QComboBox::activated, this, [w](int i) { w->Do([i](auto& z) { z.SelectGemeente(i); }); });
  connect(vzmGemBox, &QComboBox::editTextChanged, this,
          [w](const QString& t) { w->Do([&t](auto& z) { z.SetGemeenteText(t); }); });
  connect(vzmNameBox, &QComboBox::editTextChanged, this,
          [w](const QString& t) { w->Do([&t](auto& z) { z.SetNameText(t); }); });
  connect(vzmReeksBox, &QComboBox::activated, this, [w](int i) { w->Do([i](auto& z) { z.SelectReeks(i); }); });
  connect(vzmReeksBox, &QComboBox::editTextChanged, this,
          [w](const QString& t) { w->Do([&t](auto& z) { z.SetReeksText(t); }); });
  // clicked(bool) passes the state after the user's click, so the wizard gets the new value rather
  // than a toggle.
  connect(AddVzmPrefix, &QCheckBox::clicked, this, [w](bool on) { w->Do([on](auto& z) { z.SetAddVzmPrefix(on); }); });
  connect(ZoekInGebBox, &QCheckBox::clicked, this, [w](bool on) { w->Do([on](auto& z) { z.SetZoekInGeb(on); }); });
  connect(ZoekInOvlBox, &QCheckBox::clicked, this, [w](bool on) { w->Do([on](auto& z) { z.SetZoekInOvl(on); }); });
  connect(ReplAllBtn, &QRadioButton::clicked, this,
          [w] { w->Do([](auto& z) { z.ClickReplace(ReplaceChoice::ReplAll); }); });
  connect(ReplExistBtn, &QRadioButton::clicked, this,
          [w] { w->Do([](auto& z) { z.ClickReplace(ReplaceChoice::ReplExist); }); });
  connect(AddAllBtn, &QRadioButton::clicked, this,
          [w] { w->Do([](auto& z) { z.ClickReplace(ReplaceChoice::AddAll); }); });
  connect(NextBtn, &QPushButton::clicked, this, [w] { w->Do([](auto& z) { z.Next(); }); });
  connect(PrevBtn, &QPushButton::clicked, this, [w] { w->Do([](auto& z) { z.Previous(); }); });
  // Cancel tells the wizard first, if one is attached, and then always rejects the dialog.
  connect(CancelBtn, &QPushButton::clicked, this, [w] {
    if (w->wizard_) w->wizard_->Cancel();
    w->reject();
  });
  // OK bypasses Do because it needs the port for messages and the wizard's answer; Sync runs
  // before any accept, so a refused OK leaves the form showing the wizard's updated state.
  connect(OkBtn, &QPushButton::clicked, this, [w] {
    if (!w->wizard_) return;
    const bool closes = w->wizard_->Ok(w->port_);
    w->Sync();
    if (closes) w->accept();
  });
}

// Drops the action while Sync is writing controls or no wizard is attached. After each action the
// whole form is re-synced, so the wizard's state can overwrite what the user just changed.
template <class F>
void TCollectionsForm::Do(F f) {
  if (syncing_ || !wizard_) return;
  f(*wizard_);
  Sync();
}

// Syncing before exec makes the first page show the wizard's state; clearing the pointer
// afterwards turns any late signal into a no-op in Do.
void TCollectionsForm::Run(vudad::TCollectionWizard& wizard) {
  wizard_ = &wizard;
  Sync();
  exec();
  wizard_ = nullptr;
}

// Rebuilds the list only when the count, a text or an object id differs at some position; for
// example, the same three items keep the box's current index and edit text. The object id is
// stored as item data. For editable boxes the edit text is written only when it differs, so text
// the user is typing is not rewritten on each sync. A non-editable box ignores text, as
// CollectionBox's empty string shows.
void TCollectionsForm::FillBox(QComboBox* box, const QVector<vudad::WizardItem>& items, const QString& text) {
  bool same = box->count() == items.size();
  for (int i = 0; same && i < items.size(); ++i)
    same = box->itemText(i) == items[i].text && box->itemData(i).toInt() == items[i].object;
  if (!same) {
    box->clear();
    for (const vudad::WizardItem& item : items) box->addItem(item.text, item.object);
  }
  if (box->isEditable()) {
    if (box->currentText() != text) box->setEditText(text);
  }
}

// Writes one state snapshot into every control with syncing_ set, so the signals it triggers are
// not passed back to the wizard. s.page counts from 1.
void TCollectionsForm::Sync() {
  if (!wizard_) return;
  syncing_ = true;
  const vudad::CollectionWizardState& s = wizard_->state();
  setWindowTitle(s.caption);
  Pages->setCurrentIndex(s.page - 1);
  OkBtn->setEnabled(s.okEnabled);
  PrevBtn->setEnabled(s.prevEnabled);
  NextBtn->setEnabled(s.nextEnabled);

  ExistRadio->setChecked(s.existRadio);
  ExistRadio->setEnabled(s.existEnabled);
  NewRadio->setChecked(s.newRadio);
  FillBox(CollectionBox, s.collections, QString());
  // The index is set after FillBox because clearing and refilling the list resets it.
  CollectionBox->setCurrentIndex(s.collectionIndex);
  CollectionBox->setEnabled(s.collectionBoxEnabled);
  Descr1->setText(s.descr1);
  Descr2->setText(s.descr2);
  Descr3->setText(s.descr3);
  OrgGroup->setEnabled(s.orgGroupEnabled);
  SeriesCheck->setChecked(s.seriesCheck);
  SeriesCheck->setEnabled(s.seriesCheckEnabled);
  SimpleCheck->setChecked(s.simpleCheck);
  SimpleCheck->setEnabled(s.simpleCheckEnabled);

  // Each keystroke runs Do and then Sync, so text is rewritten only when it differs; an
  // unconditional setText would move the cursor to the end while the user types.
  if (NaamEdit->text() != s.naam) NaamEdit->setText(s.naam);
  if (EigenaarEdit->text() != s.eigenaar) EigenaarEdit->setText(s.eigenaar);
  if (AdresEdit->text() != s.adres) AdresEdit->setText(s.adres);
  if (DescrEdit->toPlainText() != s.descr) DescrEdit->setPlainText(s.descr);

  gemRadio->setChecked(s.gemRadio);
  gemRadio->setEnabled(s.gemRadioEnabled);
  vzmRadio->setChecked(s.vzmRadio);
  vzmRadio->setEnabled(s.vzmRadioEnabled);
  FillBox(vzmGemBox, s.gemeenten, s.gemText);
  vzmGemBox->setEnabled(s.gemBoxEnabled);
  FillBox(vzmNameBox, s.names, s.nameText);
  vzmNameBox->setEnabled(s.nameBoxEnabled);
  // The label is enabled and disabled together with the name box it describes.
  NameLabel->setEnabled(s.nameBoxEnabled);
  AddVzmPrefix->setChecked(s.addVzmPrefix);
  AddVzmPrefix->setEnabled(s.addVzmPrefixEnabled);
  FillBox(vzmReeksBox, s.reeksen, s.reeksText);
  vzmReeksBox->setEnabled(s.reeksBoxEnabled);
  ZoekLabel->setEnabled(s.zoekEnabled);
  ZoekInGebBox->setChecked(s.zoekInGeb);
  ZoekInGebBox->setEnabled(s.zoekEnabled);
  ZoekInOvlBox->setChecked(s.zoekInOvl);
  ZoekInOvlBox->setEnabled(s.zoekEnabled);
  // All three buttons are checked from the one replace field, so at most one of them is on.
  ReplAllBtn->setChecked(s.replace == ReplaceChoice::ReplAll);
  ReplExistBtn->setChecked(s.replace == ReplaceChoice::ReplExist);
  AddAllBtn->setChecked(s.replace == ReplaceChoice::AddAll);
  syncing_ = false;
}
