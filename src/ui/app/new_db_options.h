#pragma once
// "Nieuwe databank aanmaken - opties": the options of a new database. A view over
// NewDatabaseOptions; the boxes the open database cannot serve (no boundaries, no film
// information, no open database to copy from) are disabled.

#include <QDialog>

#include "session/new_database_options.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TNewDBOpt : public QDialog {
  Q_OBJECT

 public:
  explicit TNewDBOpt(const vudad::NewDatabaseOffer& offer, QWidget* parent = nullptr);

  // 1 go on ("OK"), 2 cancelled ("Afbreken" or closing the window).
  int Result = 2;
  // The ticked boxes; a disabled box counts as not ticked.
  vudad::NewDatabaseOptions Options() const;

  QCheckBox* ComDataText = nullptr;
  QCheckBox* ComOpmText = nullptr;
  QCheckBox* ComSysText = nullptr;
  QCheckBox* ExportGrenzen = nullptr;
  QCheckBox* ExportMicro = nullptr;
  QCheckBox* CopyObjects = nullptr;
  QLabel* CopyLabel = nullptr;
  QPushButton* AcceptBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 private:
  // "Alles aanvaarden" ticks all six boxes, "Niets aanvaarden" unticks them.
  void AcceptBtnClick();
};
