#pragma once
// The work bench group "Excel bestand": the record type of the open workbook, "Openen",
// automatic adding, "Toevoegen", and the two check boxes the add reads. None of them is
// saved in the settings.

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;

class AddFileBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit AddFileBox(QWidget* parent = nullptr);

  QLabel* ExcelTypeText2;   // record type of the open workbook
  QPushButton* OpenExcelBtn;
  QCheckBox* AutoAddBox;    // "Toevoegen aan de databank"
  QLabel* AutoAddText;
  QPushButton* AddFileBtn;  // "Toevoegen"
  QCheckBox* addGemCheck;   // "Gemeente automatisch toevoegen"
  QCheckBox* ReplFileBox;   // "Bestaande akten vervangen"

  // The explanation follows "Toevoegen aan de databank"; with automatic adding the controls
  // of a manual add are disabled (their ticks still apply).
  void AutoAddBoxClick();
};
