#pragma once
// The settings dialog "Instellingen": a tree of pages ("Algemene Instellingen", "Bestanden",
// "Databank", "Zoeken", "Internet") over the settings of QVZ.ini. The dialog holds the
// settings in force; "OK" writes them and either asks for a restart (theme change) or
// announces them through settingsApplied, which the main window applies.

#include <QDialog>

#include "base/settings.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;

// The pages the tree can offer, as bits of a set.
enum TVisOption : unsigned {
  visDEZad = 1u << 0,
  visFiles = 1u << 1,
  visExcelTest = 1u << 2,
  visDB = 1u << 3,
  visCodes = 1u << 4,
  visInternet = 1u << 5,
  visSearch = 1u << 6,
};
using TVisOPtions = unsigned;
inline constexpr TVisOPtions kNormalPages = visDEZad | visFiles | visDB | visInternet | visSearch;

class TOptForm : public QDialog {
  Q_OBJECT
 public:
  explicit TOptForm(QWidget* parent = nullptr);

  // The file to read and write and what its defaults depend on.
  void SetFile(const QString& iniPath, const vudad::SettingsEnvironment& env);
  // Reads the file into the settings in force and the controls. On failure the settings stay
  // as they were and `error` tells why.
  bool ReadIni(QString* error = nullptr);
  // The settings in force (as last read or confirmed).
  const vudad::Settings& CurrentSettings() const { return current_; }
  // Replaces the settings in force without touching the file (e.g. a colour dialog's choice).
  void SetCurrentSettings(const vudad::Settings& s);
  // The theme the program runs with; "OK" asks for a restart when the choice differs.
  void SetThemeInUse(vudad::TQVZTheme theme, bool black);
  // The person roles offered as start role.
  void SetRoles(const QStringList& roles);
  // Builds the page tree from the pages in `opts` (pages not built here are left out).
  void VisibleOptions(TVisOPtions opts);

  // Shows `s` in the controls / copies the controls into `s` (other fields untouched).
  void LoadControls(const vudad::Settings& s);
  void StoreControls(vudad::Settings& s) const;
  // Sets the accent groups back to the built-in groups ("Standaard instelling").
  void DefEqChars();
  // "OK": write what the dialog edits, then restart or re-read and apply.
  void accept() override;
  // "Annuleren": drop the edits by reading the file again.
  void reject() override;

  // Controls, named as the rest of the program refers to them.
  QTreeWidget* TreeView1;
  QStackedWidget* Pages;
  QCheckBox *optFullScreen, *optShowRight, *optShowLog, *OptShowExcelEx, *optShowStats,
      *optShowGraph, *optShowVerbanden, *optDetailedSearch, *optShowMap, *optShowAanpassingen,
      *optShowVerduidelijking, *optLokaliteit, *optZoekBS, *optZoekPR, *optZoekIM,
      *optCloseAdvSearch, *optMenuOnTitleBar, *optHideTabs, *optAskDateFormat, *optDark,
      *optBlack, *optDebugExcel, *optNegBlancoAkteNr, *optShowHash, *optDistinct, *optUnion;
  QRadioButton *optShowHome, *optShowExcel, *optShowSearch, *optGemListBox, *optGemDropDown,
      *optGebPlaats, *optMultiPlaats;
  QLineEdit *dbPathEdit, *tempPathEdit, *excelPathEdit, *dbDelimEdit, *similarSurnEdit,
      *similarFirstEdit, *wwwQVZEdit, *wwwFSEdit, *wwwFSdas1Edit, *wwwFSdas2Edit,
      *wwwFSviewerEdit, *wwwRAEdit, *raImgLocationEdit;
  QLabel* dbDelimAscii;
  QPlainTextEdit *EqCharsMemo, *SingleNamesList;
  QComboBox* defRolBox;
  QButtonGroup *fsMethodGroup, *raMethodGroup;
  QSpinBox* timeOutSpin;

 Q_SIGNALS:
  // "OK" without restart: the settings were written and re-read; apply them.
  void settingsApplied(const vudad::Settings& settings);
  // "OK" with a theme change the person wants to see now: restart the program.
  void restartRequested();

 private:
  QWidget* BuildGeneralPage();
  QWidget* BuildFilesPage();
  QWidget* BuildDatabasePage();
  QWidget* BuildSearchPage();
  QWidget* BuildInternetPage();
  void UpdateEnabledStates();
  void SeparatorEdited(const QString& text);
  void ShowSeparatorCode();
  void FamilySearchMethodChosen(int method);
  void StateArchivesMethodChosen(int method);

  QString iniPath_;
  vudad::SettingsEnvironment env_;
  vudad::Settings current_;
  vudad::TQVZTheme themeInUse_ = vudad::TQVZTheme::thSystem;
  bool blackInUse_ = false;
  QList<QPair<TVisOption, QWidget*>> pages_;
};
