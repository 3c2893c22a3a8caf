#pragma once
// "Eigenschappen van een reeks of een verzameling": the properties of a collection or of one of
// its series, for the first ticked row of the overview grid. Made when opened, released when
// closed.

#include <QDialog>

#include "collections/collection_properties.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace vudad {
class Catalogs;
class Database;
class UserPort;
struct TGridSelection;
}  // namespace vudad

class TVerzPropForm : public QDialog {
  Q_OBJECT

 public:
  TVerzPropForm(vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs, const vudad::VerzProps& props,
                QWidget* parent = nullptr);

  // Shows the dialog modally for `row`; true when "Bijwerken" wrote (the overview must be
  // shown again). Nothing opens for a row that is no collection and no series.
  static bool ShowYourSelf(QWidget* parent, vudad::UserPort& port, vudad::Database& db, vudad::Catalogs& catalogs,
                           const vudad::TGridSelection& row);

  // "Bijwerken".
  void Bijwerken();
  bool Updated() const { return updated_; }

  QStackedWidget* Pages;
  // VerzSheet
  QLineEdit *NaamEdit, *EigenaarEdit, *AdresEdit;
  QPlainTextEdit* DescrEdit;
  // GemSheet
  QLineEdit *GemNaamEdit, *VerzNaamEdit, *IdentEdit;
  QCheckBox* PrefixBox;
  // ReeksSheet
  QLineEdit* ReeksNaamEdit;
  QCheckBox *GebPlaatsBox, *OvlPlaatsBox;

 private:
  vudad::UserPort& port_;
  vudad::Database& db_;
  vudad::Catalogs& catalogs_;
  vudad::VerzProps props_;
  bool updated_ = false;
};
