#pragma once
// "Zoeken in specifieke gemeenten" (TGemForm): a check list of every municipality in
// alphabetical order, "Alles selecteren" / "Alles deselecteren", "De geselecteerde gemeenten
// uitsluiten", OK and Annuleren. The window is kept between uses: the check marks stay, the
// choice is made anew each time.

#include <QDialog>

#include "search/gemeente_selection.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace vudad {

class TGemeenten;
class UserPort;

class TGemForm : public QDialog {
  Q_OBJECT

 public:
  TGemForm(UserPort& port, QWidget* parent = nullptr);

  // Fills the list from the catalog (keeping the marks of names still present).
  void Fill(const TGemeenten& gemeenten);
  // Shows the dialog; the choice, void (invalid) when cancelled or when nothing was ticked.
  GemeenteSelection Choose(const TGemeenten& gemeenten);

  // "OK": the choice from the ticks (shows the message when none is ticked) and closes.
  void OkClick();
  // "Alles selecteren" / "Alles deselecteren".
  void SelectAllClick();

  QListWidget* List;
  QCheckBox* ExcludeBox;
  QPushButton* SelectAllBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  GemeenteSelection selection;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  UserPort& port_;
  const TGemeenten* gemeenten_ = nullptr;
  bool selectAll_ = true;
};

}  // namespace vudad
