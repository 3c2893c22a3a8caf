#include "import/add_file.h"

#include <QFileInfo>
#include <thread>

#include "catalog/catalogs.h"
#include "sql/database.h"
#include "catalog/erkenningen.h"
#include "catalog/instanties_stats.h"
#include "model/record_type.h"
#include "catalog/tafels.h"
#include "import/excel_type.h"
#include "import/import_options.h"
#include "import/import_source.h"
#include "import/prescan.h"
#include "import/record_conversion.h"
#include "import/replace_index.h"

namespace vudad {

namespace {

const QString kUnknownContent = QStringLiteral(
    "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens kunnen niet worden "
    "toegevoegd.");
const QString kInternalError = QStringLiteral("Interne fout. De opdracht kan niet worden uitgevoerd.");
const QString kFailed = QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd.");

// Whether the workbook has a routine: the standard one for indexed types 1..6, the collection
// one for types 1..6, 9 and 10 into a given instantie. Grandparents and death notices have no
// table to go to.
bool HasRoutine(const ImportSource& s, int instantie) {
  const int t = s.excelType;
  if (s.indexed) return t >= etGeboorte && t <= etBegrafenis;
  const bool typed = (t >= etGeboorte && t <= etBegrafenis) || t == etRouwBrieven || t == etBidprenten;
  return typed && instantie > 0;
}

// What the catalogs and counters hold before the workbook, to put back when it fails.
struct Before {
  Before(const Database& db, const Catalogs& c)
      : counters(db.counters.Snapshot()), instanties(c.instanties.FInstanties), tafels(c.tafels),
        erkenningen(c.erkenningen) {}
  void Restore(Database& db, Catalogs& c) const {
    db.counters.Restore(counters);
    c.instanties.FInstanties = instanties;
    c.tafels = tafels;
    c.erkenningen = erkenningen;
  }
  Counters::Values counters;
  QVector<TInstantie> instanties;
  TTafels tafels;
  TErkenningen erkenningen;
};

TafelRegistration RegistrationOf(const ImportSource& s, const ImportOptions& o) {
  TafelRegistration r;
  const QFileInfo info(s.fileName);
  r.recordType = s.excelType;
  r.filePath = info.absolutePath();
  r.fileName = info.fileName();
  r.records = s.recordCount;
  r.format = s.fileFormat;
  r.lokaliteit = s.gehuchtText;
  r.replace = o.replace;
  r.sameSex = s.soortHuwelijk == 1;
  r.importStart = o.importStart;
  r.fileInfo = s.fileInfo;
  r.documentInfo = s.docInfo;
  r.userInfo = s.userDefInfo;
  return r;
}

// Everything that happens inside the workbook's transaction. Status 0 or 1.
int AddInTransaction(Database& db, Catalogs& catalogs, const ImportSource& source, int instantie,
                     const ImportOptions& options, ReplaceIndex& olderAktes, QStringList& resultLines) {
  UserPort& port = db.port();
  const int tafel = AddTafel(db, RegistrationOf(source, options), instantie);
  if (tafel < 0) return 1;
  int status = 0;
  LoadTafels(db, catalogs.tafels, status);
  if (status != 0) return 1;

  const ConversionResult r = source.indexed
                                 ? ConvertStandard(db, catalogs, source, options, tafel, &olderAktes)
                                 : ConvertCollection(db, catalogs, source, options, tafel, instantie);
  if (r.status != 0) return 1;
  // The tafel holds the aktes actually written, not the rows read.
  if (const int p = catalogs.tafels.Position(tafel); p >= 0) catalogs.tafels.Tafel[p].tflCurRecords = int(r.added);

  if (!db.counters.Write(db)) return 1;
  SaveNewErkenningen(db, catalogs.erkenningen, status);
  if (status == 0 && r.replaced > 0) PurgeErkenningen(db, status);
  if (status == 0) SaveInstantieStats(db, catalogs.instanties, status);
  if (status == 0) ReloadInstantieStats(db, catalogs.instanties, status);
  if (status == 0) SaveTafelCounts(db, catalogs.tafels, status);
  if (status == 0) ReloadTafelCounts(db, catalogs.tafels, status);
  if (status != 0) {
    port.ShowErrorMessage(kFailed);
    return 1;
  }
  resultLines = r.resultLines;
  return 0;
}

}  // namespace

int AddFileToDB(Database& db, Catalogs& catalogs, const ImportSource& source, int instantie,
                const ImportOptions& options) {
  UserPort& port = db.port();
  if (options.debug)
    port.Info(QStringLiteral("AddFileToDB. Het bestand is van het type = %1").arg(ExcelTypeName(source.excelType)));
  if (source.excelType == etOnbekend) {
    port.ShowErrorMessage(kUnknownContent);
    return 1;
  }
  if (!HasRoutine(source, instantie)) {
    port.StatusInfo(kStatusNoImportRoutine);
    port.ShowErrorMessage(kInternalError);
    return 1;
  }

  port.StartTimer();
  port.DatedInfo(QStringLiteral("Excel bestand toevoegen aan de databank"));
  port.SetBusy();
  // With replacing, the older aktes are looked up on a read-only connection of their own
  // (owned by the look-up's thread) while the pre-scan reads the workbook; the pre-scan never
  // changes a record table, so what is found stays true. The look-up never runs beside a write
  // of this import: a reader holds the file, and a write beside it waits for the lock until it
  // fails. So the pre-scan waits for it before it adds a municipality, instantie or prefix,
  // and the transaction begins after it. The conversion looks the aktes up itself when this
  // did not work out.
  ReplaceIndex olderAktes;
  std::jthread lookUp;
  const auto waitForLookUp = [&lookUp] {
    if (lookUp.joinable()) lookUp.join();
  };
  if (options.replace && source.indexed)
    lookUp = std::jthread([&olderAktes, path = db.connection().path(), type = source.excelType] {
      Connection c;
      if (!c.Open(path, true, nullptr) || !olderAktes.Load(c, type, nullptr)) olderAktes = ReplaceIndex();
    });
  if (source.indexed) {
    int status = 0;
    PreScan(db, catalogs, source, options, instantie, status, waitForLookUp);
    if (status != 0) {
      waitForLookUp();
      port.SetNotBusy();
      return 1;
    }
  }
  waitForLookUp();
  if (!catalogs.erkenningen.IsLoaded()) {
    int status = 0;
    LoadErkenningen(db, catalogs.erkenningen, status);
    if (status != 0) {
      port.SetNotBusy();
      return 1;
    }
  }

  const Before before(db, catalogs);
  QStringList resultLines;
  int status = 1;
  {
    Transaction tx(db.connection());
    if (!tx.ok()) {
      port.Info(QStringLiteral("BEGIN"));
      port.ShowErrorMessage(kFailed);
    } else if (AddInTransaction(db, catalogs, source, instantie, options, olderAktes, resultLines) == 0) {
      if (tx.Commit()) {
        status = 0;
      } else {
        port.Info(QStringLiteral("COMMIT"));
        port.ShowErrorMessage(kFailed);
      }
    }
  }
  if (status == 0) {
    for (const QString& line : resultLines) port.Info(line);
  } else {
    before.Restore(db, catalogs);
  }
  port.SetProgressPos(0);
  port.StopTimer();
  port.SetNotBusy();
  return status;
}

}  // namespace vudad
