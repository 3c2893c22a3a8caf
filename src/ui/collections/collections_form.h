#pragma once
// The collection wizard window "Verzamelingen": three pages without tabs over the core's
// TCollectionWizard. Every click or edit goes to the wizard, and the controls then show the
// wizard's state again.

#include <QDialog>

#include "collections/collections_wizard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QGroupBox;

namespace vudad {
class UserPort;
}

class TCollectionsForm : public QDialog, public vudad::CollectionWizardRunner {
  Q_OBJECT

 public:
  // `port` shows the wizard's messages.
  TCollectionsForm(vudad::UserPort& port, QWidget* parent = nullptr);

  // Shows the prepared wizard modally until "OK", "Annuleren" or the window is closed (which
  // leaves the wizard's Action at 1, so the import stops).
  void Run(vudad::TCollectionWizard& wizard) override;

  // Controls, named as the wizard refers to them.
  QStackedWidget* Pages;
  QPushButton *CancelBtn, *PrevBtn, *NextBtn, *OkBtn;
  QRadioButton *ExistRadio, *NewRadio, *SeriesCheck, *SimpleCheck;
  QComboBox* CollectionBox;
  QLabel *Descr1, *Descr2, *Descr3;
  QGroupBox *PropsGroup, *OrgGroup;
  QLineEdit *NaamEdit, *EigenaarEdit, *AdresEdit;
  QPlainTextEdit* DescrEdit;
  QRadioButton *gemRadio, *vzmRadio;
  QComboBox *vzmGemBox, *vzmNameBox, *vzmReeksBox;
  QLabel *NameLabel, *ZoekLabel;
  QCheckBox *AddVzmPrefix, *ZoekInGebBox, *ZoekInOvlBox;
  QRadioButton *ReplAllBtn, *ReplExistBtn, *AddAllBtn;

 private:
  // Shows the wizard's state in the controls.
  void Sync();
  // Runs a wizard action unless the controls are being synced, then syncs.
  template <class F>
  void Do(F f);
  void FillBox(QComboBox* box, const QVector<vudad::WizardItem>& items, const QString& text);

  vudad::UserPort& port_;
  vudad::TCollectionWizard* wizard_ = nullptr;
  bool syncing_ = false;
};
