#include "import/import_driver.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "base/messages.h"
#include "base/user_port.h"
#include "session/session.h"
#include "sql/write_unit.h"
#include "base/settings.h"
#include "catalog/catalogs.h"
#include "collections/collections_wizard.h"
#include "catalog/deletions.h"
#include "catalog/deletions_structures.h"
#include "catalog/erkenningen.h"
#include "catalog/instantie_text.h"
#include "catalog/instanties_add.h"
#include "catalog/prefixes.h"
#include "model/record_type.h"
#include "import/add_file.h"
#include "import/excel_type.h"
#include "import/import_document.h"
#include "import/import_source.h"

namespace vudad {

namespace {

const QString kNotDetermined = QStringLiteral(
    "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens kunnen niet "
    "worden toegevoegd.");
const QString kWrongKind = QStringLiteral("De verzameling kan dit type gegevens niet hanteren.");

bool IsInMemoriam(int type) { return type >= etOvlBerichten && type <= etBidprenten; }

// The name of a record type in the message about a series of another type: the civil and
// parish types by name, every other type "<onbekend>".
QString SeriesTypeName(int type) {
  return type >= etGeboorte && type <= etBegrafenis ? ExcelTypeDisplayName(type) : QStringLiteral("<onbekend>");
}

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

// The state of one add.
struct TImportDriver::Run {
  QStringList batch;  // the open workbook's path and those after it
  QDateTime start;
  bool mustAddToCol = false;
  int instantie = -1;
  bool wizardShown = false;
  bool replaceTafels = false;  // whole tafels of the same files are replaced
  int bronnenBefore = 0;
  bool changed = false;        // something was written: the views must be refreshed
};

TImportDriver::TImportDriver(UserPort& port, Session& session, ImportDocument& document, TCollectionWizard& wizard,
                             CollectionWizardRunner& wizardRunner, Settings& settings)
    : port_(port), session_(session), document_(document), wizard_(wizard), runner_(wizardRunner), settings_(settings) {}

int TImportDriver::FileAddActionExecute() {
  UserPort& port = port_;
  if (!session_.DatabaseOpen()) {
    port.ShowErrorMessage(msg::DatabaseNotOpen());
    return 1;
  }
  Run run;
  run.start = QDateTime::currentDateTime();
  const QStringList& fileList = document_.FileList();
  const int currentFileNr = document_.CurrentFileNr();
  if (fileList.isEmpty() || currentFileNr < 1) {
    port.ShowErrorMessage(QStringLiteral("Er is geen bestand open."));
    return 1;
  }
  // The open workbook and the files after it: a second add of a selection goes on from the
  // workbook that is open instead of asking for a name beyond the list.
  run.batch = fileList.mid(currentFileNr - 1);

  // Re-import: every file was added before into a series of a collection.
  Catalogs& catalogs = session_.catalogs();
  const TExcelFormats& formats = document_.Formats();
  links_ = QVector<TFormatLink>(run.batch.size());
  bool allPassed = true;
  for (int q = 0; q < run.batch.size() && allPassed; ++q) {
    const QString name = FileNameOf(run.batch[q]);
    allPassed = false;
    for (const TTafel& t : catalogs.tafels.Tafel) {
      if (t.tflFileName != name) continue;
      links_[q].TafelID = t.tflID;
      if (catalogs.instanties.Verzameling(t.tflInstantie) > 0) {
        links_[q].InstID = t.tflInstantie;
        if (!t.tflFormat.isEmpty()) links_[q].Nr = formats.FindFormat(t.tflFormat);
        allPassed = true;
      }
      break;
    }
  }
  bool reImportPossible = allPassed;
  reImport_ = false;

  TExcel& excel = document_.Excel();
  int type = excel.ExcelType();
  if (type == etOnbekend && reImportPossible && links_[0].Nr >= 0) {
    document_.SetExcelType(formats.Format[links_[0].Nr].ExcelType);
    type = excel.ExcelType();
  }
  if (type == etOnbekend) {
    port.ShowErrorMessage(kNotDetermined);
    return 1;
  }

  run.mustAddToCol = IsInMemoriam(type) || !excel.Indexed();
  if (!catalogs.erkenningen.IsLoaded()) {
    if (!LoadErkenningen(port, session_.db(), catalogs.erkenningen).ok()) return 1;
  }
  run.bronnenBefore = session_.db().CountRows(port, QStringLiteral("DBbronnen"));

  if (reImportPossible) {
    // Name the tafels that will go, so that the person knows what Yes deletes.
    const int insID = links_[0].InstID;
    QStringList names;
    for (const QString& path : run.batch) names << FileNameOf(path);
    QString list;
    for (const TTafel& t : catalogs.tafels.Tafel)
      if (t.tflInstantie == insID && names.contains(t.tflFileName))
        list += QStringLiteral("\r\n") + QDir::cleanPath(t.tflFilePath + QLatin1Char('/') + t.tflFileName);
    const QString question =
        QStringLiteral("Alle geselecteerde bestanden werden in het verleden reeds als een reeks aan een verzameling "
                       "toegevoegd.\r\nDe bestaande reeksen in dezelfde verzameling vervangen?") +
        (list.isEmpty() ? QString() : QStringLiteral("\r\n\r\nDeze tafels worden verwijderd:") + list);
    reImport_ = port.Ask(question, Button::Yes | Button::No, Button::No) == Button::Yes;
  }

  port.ProgressShow(QStringLiteral("Excel bestanden toevoegen aan de databank"));
  port.ProgressInit(0, int(run.batch.size()));
  const int result = AddBatch(run);
  port.ProgressClose();
  Closing(run);
  return result;
}

int TImportDriver::AddBatch(Run& run) {
  UserPort& port = port_;
  const TExcelFormats& formats = document_.Formats();
  TExcel& excel = document_.Excel();
  const int n = int(run.batch.size());
  for (int q = 0; q < n; ++q) {
    port.ProgressSetPos(q);
    port.ProgressSetText(QStringLiteral("Bestand %1 uit %2: %3").arg(q + 1).arg(n).arg(FileNameOf(run.batch[q])));
    if (document_.Debug()) {
      port.Info(QStringLiteral("Bestand %1 toevoegen.").arg(q + 1));
      port.Info(run.mustAddToCol ? QStringLiteral("Moet in een verzameling")
                                 : QStringLiteral("Dit is een Merovald bestand"));
    }

    int format = reImport_ ? links_[q].Nr : document_.CurrFormat();
    if (reImport_ && format < 0) format = document_.CurrFormat();
    if (format < 0 || format >= formats.Count()) {
      excel.SetFileFormat(QString());
    } else if (document_.ChangeExcelFormat(format, port) != 0 || document_.AcceptExcelDefinition(port) != 0) {
      // A definition that fails its check is not added.
      return 1;
    }
    // The format may have set the type and made the workbook a user definition.
    const int type = excel.ExcelType();
    if (q == 0) run.mustAddToCol = IsInMemoriam(type) || !excel.Indexed();

    if (q == 0 && SeriesGiven > 0 && CheckGivenInstantie(type, run.mustAddToCol) != 0) return 1;
    if (q == 0 && AskAddToCol && run.mustAddToCol && ChooseSeries(run, type) != 0) return 1;

    const bool needsCollection = IsInMemoriam(type) || !excel.Indexed();
    if (needsCollection != run.mustAddToCol) {
      port.ShowErrorMessage(kWrongKind);
      return 1;
    }
    if (run.mustAddToCol) {
      const int insType = session_.catalogs().instanties.Type(run.instantie);
      if (insType != InsTypeOfType(type)) {
        port.ShowErrorMessage(QStringLiteral("Gegevens van het type \"%1\" kunnen niet aan deze reeks worden "
                                             "toegevoegd. De bestaande reeks bevat gegevens van het type \"%2\".")
                                  .arg(SeriesTypeName(type), InsTypeName(insType)));
        return 1;
      }
    }

    if (q == 0) {
      session_.replaceFlags.fill(document_.Switches().replace);
      // A Yes to replacing the series of files added before replaces them, whatever
      // "Bestaande akten vervangen" says; the wizard's choice goes with that check box.
      run.replaceTafels =
          run.mustAddToCol &&
          (reImport_ || (run.wizardShown && wizard_.state().replace == ReplaceChoice::ReplExist &&
                         session_.replaceFlags[size_t(type)]));
      // With whole tafels replaced, the conversion adds to the series instead of emptying it.
      if (run.replaceTafels)
        for (const TTafel& t : session_.catalogs().tafels.Tafel)
          if (t.tflInstantie == run.instantie) {
            session_.replaceFlags[size_t(type)] = false;
            break;
          }
      // Before the first workbook is written: no file of the batch doubles an earlier import
      // unless the person says so.
      if (CheckAddedBefore(run) != 0) return 1;
    }

    if (ReplaceTafelsAndAdd(run, run.batch[q], type) != 0) return 1;
    if (run.mustAddToCol) session_.replaceFlags[size_t(type)] = false;

    if (q + 1 < n) {
      if (port.MustAbort()) {
        if (port.Ask(QStringLiteral("De operatie afbreken?"), Button::Yes | Button::No, Button::Yes) == Button::Yes)
          return 1;
        port.ProgressCancelAbort();
      }
      if (document_.OpenNextFile(port) != 0) return 1;
      if (reImport_ && excel.ExcelType() == etOnbekend && links_[q + 1].Nr >= 0)
        document_.SetExcelType(formats.Format[links_[q + 1].Nr].ExcelType);
      if (excel.ExcelType() == etOnbekend) {
        port.ShowErrorMessage(kNotDetermined);
        return 1;
      }
    }
  }
  port.ProgressSetPos(n);
  return 0;
}

int TImportDriver::ChooseSeries(Run& run, int type) {
  UserPort& port = port_;
  Database& db = session_.db();
  Catalogs& catalogs = session_.catalogs();
  const int insType = InsTypeOfType(type);
  // A grandparents workbook has no kind of series to go into: refused before a collection or
  // series is chosen or made.
  if (insType <= 0) {
    port.ShowErrorMessage(kWrongKind);
    return 1;
  }
  if (SeriesGiven > 0 && !reImport_) {
    // Named and checked before the add: nothing to ask and nothing to make.
    if (CheckGivenInstantie(type, true) != 0) return 1;
    run.instantie = SeriesGiven;
    return 0;
  }
  if (!reImport_ && settings_.toonWaarschuwing2) {
    Button pressed = Button::No;
    bool showAgain = true;
    port.AskWithDontShowAgain(QStringLiteral("Dit type bestand bevat geen indexeerbare aktenummers en moet in een "
                                             "verzameling geplaatst worden. Doorgaan?"),
                              Button::Yes | Button::No, pressed, showAgain);
    settings_.toonWaarschuwing2 = showAgain;
    if (pressed != Button::Yes) return 1;
  }

  // The collection and series made for this add land together or not at all.
  std::optional<WriteUnit> unit(std::in_place, port, db);
  if (!unit->ok()) {
    (void)unit->status().Report(port);
    return 1;
  }
  auto fail = [&](bool written) {
    unit.reset();  // rolls back
    if (written) (void)LoadInstanties(port, db, catalogs);
    return 1;
  };

  Status status;
  int insID = 0;
  if (reImport_) {
    const TInstantie ins = catalogs.instanties.Copy(links_[0].InstID);
    const bool linked = ins.insGem > 0;
    const QString part = ins.insParNaam;
    const QString gemeente = linked ? catalogs.gemeenten.Naam(ins.insGem) : part;
    const QString series = linked ? part : catalogs.verzamelingen.Naam(ins.insVerzameling);
    status = AddCollectionInstantie(port, db, catalogs, ins.insVerzameling, series, gemeente, linked,
                                    ins.insIndicators, insType, document_.Switches().addGemeente, insID);
  } else {
    wizard_.SetTypes(type, insType);
    wizard_.Show();
    runner_.Run(wizard_);
    run.wizardShown = true;
    if (wizard_.Action != 0) return fail(false);  // nothing was written
    const CollectionWizardResult& r = wizard_.result();
    // The wizard's replace choice is the work bench's "Bestaande akten vervangen".
    AddFileBoxState switches = document_.Switches();
    switches.replace = wizard_.state().replace != ReplaceChoice::AddAll;
    document_.SetSwitches(switches);
    if (r.vzmID < 1) return fail(true);
    status = AddCollectionInstantie(port, db, catalogs, r.vzmID, r.naam, r.gemeente, r.isGemeente, r.indicators,
                                    insType, document_.Switches().addGemeente, insID);
  }
  if (insID <= 0 || !status.ok()) return fail(true);
  if (!unit->Commit().Report(port).ok()) return fail(true);
  run.instantie = insID;
  return LoadInstanties(port, db, catalogs).ok() ? 0 : 1;
}

int TImportDriver::CheckGivenInstantie(int type, bool mustAddToCol) {
  const Catalogs& catalogs = session_.catalogs();
  const int id = SeriesGiven;
  const QString what = InstantieDescription(catalogs, id);
  QString refusal;
  if (what.isEmpty()) {
    refusal = QStringLiteral("De instantie %1 bestaat niet.").arg(id);
  } else if (mustAddToCol && catalogs.instanties.Verzameling(id) <= 0) {
    refusal = QStringLiteral("De instantie %1 is %2, geen reeks van een verzameling. Dit bestand moet in een reeks "
                             "van een verzameling geplaatst worden.")
                  .arg(id)
                  .arg(what);
  } else if (!mustAddToCol && catalogs.instanties.Verzameling(id) > 0) {
    refusal = QStringLiteral("De instantie %1 is %2. Een bestand met aktenummers wordt niet in een reeks van een "
                             "verzameling geplaatst: de aktenummers bepalen het registerkantoor.")
                  .arg(id)
                  .arg(what);
  } else if (catalogs.instanties.Type(id) != InsTypeOfType(type)) {
    refusal = QStringLiteral("De instantie %1 is %2: gegevens van het type \"%3\" kunnen er niet aan worden "
                             "toegevoegd.")
                  .arg(id)
                  .arg(what, ExcelTypeDisplayName(type));
  }
  if (refusal.isEmpty()) return 0;
  port_.ShowErrorMessage(refusal);
  return 1;
}

int TImportDriver::CheckAddedBefore(const Run& run) {
  const Catalogs& catalogs = session_.catalogs();
  const bool replace = document_.Switches().replace;
  for (const QString& path : run.batch) {
    const QString name = FileNameOf(path);
    for (const TTafel& t : catalogs.tafels.Tafel) {
      if (t.tflFileName != name) continue;
      // Replacing takes the earlier aktes away: those of the same record numbers, or in a
      // collection those of its series.
      const bool replaced = reImport_ || (replace && (!run.mustAddToCol || t.tflInstantie == run.instantie));
      if (replaced) continue;
      const QString where = t.tflInstantie > 0 ? InstantieDescription(catalogs, t.tflInstantie)
                                               : QStringLiteral("meerdere instanties");
      const QString question =
          QStringLiteral("Het bestand \"%1\" werd al toegevoegd op %2 als tafel %3 (%4 akten in %5). Nog eens "
                         "toevoegen? De akten staan dan twee keer in de databank.")
              .arg(name, LogDateTime(t.tflDate))
              .arg(t.tflID)
              .arg(t.tflCurRecords)
              .arg(where);
      if (port_.Ask(question, Button::Yes | Button::No, Button::No, MessageKind::Warning) != Button::Yes) {
        port_.Info(QStringLiteral("Het bestand \"%1\" werd niet toegevoegd.").arg(name));
        return 1;
      }
      break;  // one question per file
    }
  }
  return 0;
}

int TImportDriver::ReplaceTafelsAndAdd(Run& run, const QString& path, int type) {
  UserPort& port = port_;
  Database& db = session_.db();
  Catalogs& catalogs = session_.catalogs();
  const QString name = FileNameOf(path);
  QVector<int> doomed;
  if (run.replaceTafels)
    for (const TTafel& t : catalogs.tafels.Tafel)
      if (t.tflInstantie == run.instantie && t.tflFileName == name && t.tflType == type) doomed.append(t.tflID);

  if (doomed.isEmpty()) {
    if (AddOpenWorkbook(run, run.instantie, type) != 0) return 1;
    run.changed = true;
    return 0;
  }

  // The old tafels of this file and the file itself land together: a failing add keeps the
  // old aktes.
  std::optional<WriteUnit> unit(std::in_place, port, db);
  if (!unit->ok()) {
    (void)unit->status().Report(port);
    return 1;
  }
  auto fail = [&] {
    unit.reset();
    (void)LoadInstanties(port, db, catalogs);
    (void)LoadTafels(port, db, catalogs.tafels);
    (void)LoadPrefixes(port, db, catalogs.prefixes);
    return 1;
  };
  for (int tflID : doomed) {
    int count = 0;
    if (!DeleteAktenOfTafel(port, db, catalogs, tflID, type, run.start, count).ok()) return fail();
    port.Info(AkteTypeName(type) + QStringLiteral(": ") + QString::number(count) +
              QStringLiteral(" akten verwijderd"));
    if (!DeleteTafelRow(port, db, tflID).ok()) return fail();
  }
  if (!LoadTafels(port, db, catalogs.tafels).ok() || AddOpenWorkbook(run, run.instantie, type) != 0) return fail();
  if (!unit->Commit().Report(port).ok()) return fail();
  run.changed = true;
  return 0;
}

int TImportDriver::AddOpenWorkbook(const Run& run, int instantie, int type) {
  ImportOptions options = document_.AddOptions(session_.replaceFlags[size_t(type)], run.start);
  options.listProblemCells = ListProblemCells;
  // A registry office named before the add: every record number must name it.
  if (!run.mustAddToCol) options.requiredInstantie = SeriesGiven;
  return AddFileToDB(port_, session_.db(), session_.catalogs(), ImportSourceOf(document_.Excel()),
                     instantie > 0 ? instantie : 0, options)
                 .ok()
             ? 0
             : 1;
}

void TImportDriver::Closing(Run& run) {
  Database& db = session_.db();
  Catalogs& catalogs = session_.catalogs();
  session_.replaceFlags.fill(document_.Switches().replace);
  if (catalogs.erkenningen.IsLoaded()) {
    if (catalogs.erkenningen.Used()) (void)SaveNewErkenningen(port_, db, catalogs.erkenningen);
    catalogs.erkenningen.Clear();
  }
  if (db.CountRows(port_, QStringLiteral("DBbronnen")) != run.bronnenBefore) (void)PurgeErkenningen(port_, db);
  // Also after a stop part-way: what was added or deleted shows at once.
  if (run.changed && refreshViews) refreshViews();
}

}  // namespace vudad
