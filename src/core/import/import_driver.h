#pragma once
// The import driver: "Excel bestand toevoegen" sends the open workbook of the import document,
// and the files chosen after it (opened one after the other), into the database — into the
// registry office its record numbers name, or into a series of a collection that the person
// picks once for the whole add. Replacing earlier imports of the same files, re-adding files into the
// series they went to before, stopping part-way and the closing step live here too.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace vudad {

class CollectionWizardRunner;
class ImportDocument;
class Session;
class UserPort;
class TCollectionWizard;
struct Settings;

// One file of an add and what an earlier import of a file with its name tells.
struct TFormatLink {
  int TafelID = 0;
  int InstID = 0;
  int Nr = -2;  // index of a saved format; −2 none
};

class TImportDriver {
 public:
  // The files, the open workbook with its definition, the formats and the switches of the
  // work-bench group come from `document`; `settings` holds the collection warning's flag,
  // which the person's answer writes back.
  TImportDriver(UserPort& port, Session& session, ImportDocument& document, TCollectionWizard& wizard,
                CollectionWizardRunner& wizardRunner, Settings& settings);

  // The collection question is asked (always set).
  bool AskAddToCol = true;
  // An instantie named before the add (vudad-cli --instantie). The workbooks that must go into
  // a collection go into it, without the warning and without the wizard, so it must be a
  // series of their kind; for a workbook with record numbers it must be a registry office of
  // its kind, and every record number must name it. Anything else is refused before the first
  // write, with a message that says what the instantie is.
  int SeriesGiven = 0;
  // List every flagged cell in the log (a trial run shows what an add would store).
  bool ListProblemCells = false;

  // Called after an add that changed the database (at least one workbook added or tafel
  // deleted): the window shows the overview again and reloads the map when needed.
  std::function<void()> refreshViews;

  // "Excel bestand toevoegen": adds the open workbook and the files after it in the
  // document's list.
  // Returns 0 when every file was added, 1 after a stop that was reported.
  int FileAddActionExecute();

  // What the last add decided (for logs and tests).
  const QVector<TFormatLink>& Links() const { return links_; }
  bool ReImport() const { return reImport_; }

 private:
  struct Run;
  int AddBatch(Run& run);
  int ChooseSeries(Run& run, int type);
  // Refuses an instantie given before the add that cannot hold this workbook.
  int CheckGivenInstantie(int type, bool mustAddToCol);
  // Asks before a file is added that was added before and that this add would not replace.
  int CheckAddedBefore(const Run& run);
  int ReplaceTafelsAndAdd(Run& run, const QString& path, int type);
  // Adds the open workbook into `instantie` (−1: the record numbers find it).
  int AddOpenWorkbook(const Run& run, int instantie, int type);
  void Closing(Run& run);

  UserPort& port_;
  Session& session_;
  ImportDocument& document_;
  TCollectionWizard& wizard_;
  CollectionWizardRunner& runner_;
  Settings& settings_;
  QVector<TFormatLink> links_;
  bool reImport_ = false;
};

}  // namespace vudad
