#pragma once
// "Eigenschappen van een tafel": how the detail panel describes the locality field and the
// two persons of a marriage of one tafel. Made when opened, released when closed.

#include <QDialog>

#include "collections/tafel_properties.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace vudad {
class Catalogs;
class Database;
class UserPort;
struct TGridSelection;
}  // namespace vudad

class TTafelProperties : public QDialog {
  Q_OBJECT

 public:
  TTafelProperties(vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs, const vudad::TafelProps& props,
                   QWidget* parent = nullptr);

  // Shows the dialog modally for `row`; true when "Bijwerken" wrote. Nothing opens for a row
  // that is no tafel.
  static bool ShowYourSelf(QWidget* parent, vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs,
                           const vudad::TGridSelection& row);

  // "Bijwerken".
  void Bijwerken();
  bool Updated() const { return updated_; }

  QLineEdit* WoonEdit;
  QLabel* MarriageLabel;
  QRadioButton *BrbrBox, *PartnerBox;

 private:
  vudad::UserPort& port_;
  vudad::Database& db_;
  vudad::Catalogs& catalogs_;
  vudad::TafelProps props_;
  bool updated_ = false;
};
