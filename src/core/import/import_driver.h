#pragma once
// The import driver: the files chosen in the open dialog are opened one after the other, and
// "Excel bestand toevoegen" sends every open workbook into the database — into the registry
// office its record numbers name, or into a series of a collection that the person picks once
// for the whole add. Replacing earlier imports of the same files, re-adding files into the
// series they went to before, stopping part-way and the closing step live here too.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace vudad {

class CollectionWizardRunner;
class ImportWorkbench;
class Session;
class UserPort;
class TCollectionWizard;
struct Settings;

// The check boxes of the work bench group "Excel bestand"; none is saved in the settings.
struct AddFileBoxState {
  bool autoAdd = false;      // "Toevoegen aan de databank"
  bool addGemeente = false;  // "Gemeente automatisch toevoegen"
  bool replace = true;       // "Bestaande akten vervangen"
};

// One file of an add and what an earlier import of a file with its name tells.
struct TFormatLink {
  int TafelID = 0;
  int InstID = 0;
  int Nr = -2;  // index of a saved format; −2 none
};

// The explanation under "Toevoegen aan de databank" for its state.
QString AutoAddText(bool ticked);

class TImportDriver {
 public:
  TImportDriver(UserPort& port, Session& session, ImportWorkbench& workbench, TCollectionWizard& wizard,
                CollectionWizardRunner& wizardRunner, Settings& settings);

  // The full paths chosen in the open dialog, and how many of them were opened so far.
  QStringList FileList;
  int CurrentFileNr = 0;
  // The format box of the open dialog: 0 "<onbekend>", 1 the standard format, k + 2 saved
  // format k; CurrFormat is the saved format's index, or −2 / −1.
  int SelectedFormat = 0;
  int CurrFormat() const { return SelectedFormat - 2; }
  AddFileBoxState box;
  // The collection question is asked (always set).
  bool AskAddToCol = true;

  // Called after an add that changed the database (at least one workbook added or tafel
  // deleted): the window shows the overview again and reloads the map when needed.
  std::function<void()> refreshViews;

  // The files the person chose, with the format box's choice (0 "<onbekend>", 1 the standard
  // format, k + 2 saved format k): remembers them and opens the first. Returns 0, or the
  // failure status (then the list is empty).
  int OpenChosenFiles(const QStringList& paths, int selectedFormat);
  // Opens the next file of the list. Returns 0, or 1 after a reported failure (the list is
  // then emptied).
  int OpenNextFile();
  // The caption of the group "Excel bestand": "Bestand", or "Bestand (%d uit %d)".
  QString AddFileBoxCaption() const;

  // "Excel bestand toevoegen": adds the open workbook and the files after it in the list.
  // Returns 0 when every file was added, 1 after a stop that was reported.
  int FileAddActionExecute();

  // What the last add decided (for logs and tests).
  const QVector<TFormatLink>& Links() const { return links_; }
  bool ReImport() const { return reImport_; }

 private:
  struct Run;
  int AddBatch(Run& run);
  int ChooseSeries(Run& run, int type);
  int ReplaceTafelsAndAdd(Run& run, const QString& path, int type);
  void Closing(Run& run);

  UserPort& port_;
  Session& session_;
  ImportWorkbench& workbench_;
  TCollectionWizard& wizard_;
  CollectionWizardRunner& runner_;
  Settings& settings_;
  QVector<TFormatLink> links_;
  bool reImport_ = false;
};

}  // namespace vudad
