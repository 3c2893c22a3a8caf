#include "import/add_file.h"

#include <QFileInfo>
#include <thread>

#include "base/messages.h"
#include "base/user_port.h"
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
#include "sql/write_unit.h"
#include "import/unstored_columns.h"

namespace vudad {

namespace {

const QString kUnknownContent = QStringLiteral(
    "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens kunnen niet worden "
    "toegevoegd.");

// Whether the workbook has a routine: the standard one for indexed types 1..6, the collection
// one for types 1..6, 9 and 10 into a given instantie. Grandparents and death notices have no
// table to go to.
bool HasRoutine(const ImportSource& s, int instantie) {
  const int t = s.excelType;
  if (s.indexed) return t >= etGeboorte && t <= etBegrafenis;
  const bool typed = (t >= etGeboorte && t <= etBegrafenis) || t == etRouwBrieven || t == etBidprenten;
  return typed && instantie > 0;
}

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

// Everything that happens inside the workbook's write unit.
Status AddInUnit(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source, int instantie,
                 const ImportOptions& options, ReplaceIndex& olderAktes, QStringList& resultLines) {
  const Result<int> added = AddTafel(port, db, RegistrationOf(source, options), instantie);
  if (!added.ok()) return added.status();
  const int tafel = *added;
  if (Status s = LoadTafels(port, db, catalogs.tafels); !s.ok()) return s;

  const ConversionResult r = source.indexed
                                 ? ConvertStandard(port, db, catalogs, source, options, tafel, &olderAktes, instantie)
                                 : ConvertCollection(port, db, catalogs, source, options, tafel, instantie);
  if (!r.status.ok()) return r.status;
  // The tafel holds the aktes actually written, not the rows read.
  if (const int p = catalogs.tafels.Position(tafel); p >= 0) catalogs.tafels.Tafel[p].tflCurRecords = int(r.added);

  if (Status s = db.counters.Write(port, db); !s.ok()) return s;
  Status status = SaveNewErkenningen(port, db, catalogs.erkenningen);
  if (status.ok() && r.replaced > 0) status = PurgeErkenningen(port, db);
  if (status.ok()) status = SaveInstantieStats(port, db, catalogs.instanties);
  if (status.ok()) status = ReloadInstantieStats(port, db, catalogs.instanties);
  if (status.ok()) status = SaveTafelCounts(port, db, catalogs.tafels);
  if (status.ok()) status = ReloadTafelCounts(port, db, catalogs.tafels);
  if (!status.ok()) {
    port.ShowErrorMessage(msg::CommandFailed());
    return status.AsReported();
  }
  resultLines = r.resultLines;
  return Status::Ok();
}

}  // namespace

Status AddFileToDB(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
                   int instantie, const ImportOptions& options) {
  if (options.debug)
    port.Info(QStringLiteral("AddFileToDB. Het bestand is van het type = %1").arg(ExcelTypeName(source.excelType)));
  if (source.excelType == etOnbekend) return Status::Error(1, kUnknownContent).Report(port);
  if (!HasRoutine(source, instantie)) {
    port.StatusInfo(kStatusNoImportRoutine);
    return Status::Error(kStatusNoImportRoutine, msg::InternalError()).Report(port);
  }

  port.StartTimer();
  port.DatedInfo(QStringLiteral("Excel bestand toevoegen aan de databank"));
  for (const QString& line : UnstoredColumnLines(source)) port.Info(line);
  port.SetBusy();
  // The pre-scan, the tafel and its aktes land together: a workbook that fails anywhere, its
  // pre-scan included, leaves neither the municipalities and instanties the pre-scan created
  // nor the prefixes it added.
  const bool enclosed = db.connection().TransactionDepth() > 0;
  WriteUnit unit(port, db);
  unit.Keep(catalogs.gemeenten);
  unit.Keep(catalogs.instanties);
  unit.Keep(catalogs.prefixes);
  unit.Keep(catalogs.tafels);
  unit.Keep(catalogs.erkenningen);
  auto stop = [&](const Status& s) {
    (void)unit.Abandon();
    port.SetNotBusy();
    return s.Report(port);
  };
  if (!unit.ok()) return stop(unit.status());
  // With replacing, the older aktes are looked up on a read-only connection of their own (owned
  // by the look-up's thread) while the pre-scan reads the workbook; the pre-scan never changes a
  // record table, so what is found stays true. The look-up never runs beside a write of this
  // import (a write beside a reader can meet a locked file), so the pre-scan waits for it before
  // it adds a municipality, instantie or prefix. The conversion looks the aktes up itself when
  // this did not work out, and when an enclosing transaction (a trial run, a batch) holds
  // changes that another connection cannot see.
  ReplaceIndex olderAktes;
  {
    std::jthread lookUp;
    const auto waitForLookUp = [&lookUp] {
      if (lookUp.joinable()) lookUp.join();
    };
    if (options.replace && source.indexed && !enclosed)
      lookUp = std::jthread([&olderAktes, path = db.connection().path(), type = source.excelType] {
        Connection c;
        if (!c.Open(path, true).ok() || !olderAktes.Load(c, type).ok()) olderAktes = ReplaceIndex();
      });
    if (source.indexed) {
      // The pre-scan finds the registry office the tafel belongs to.
      if (Status s = PreScan(port, db, catalogs, source, options, instantie, waitForLookUp); !s.ok()) {
        waitForLookUp();
        return stop(s);
      }
    }
  }
  if (options.showHash && olderAktes.IsLoaded()) {
    port.Info(QStringLiteral("Index aangemaakt: %1 akten").arg(olderAktes.Count()));
    for (const QString& line : olderAktes.StatisticsLines()) port.Info(line);
  }
  if (!catalogs.erkenningen.IsLoaded()) {
    if (Status s = LoadErkenningen(port, db, catalogs.erkenningen); !s.ok()) return stop(s);
  }

  QStringList resultLines;
  Status status = AddInUnit(port, db, catalogs, source, instantie, options, olderAktes, resultLines);
  // The counters were written with the rows.
  if (status.ok()) status = unit.Commit(false);
  if (!status.ok()) (void)unit.Abandon();
  status = status.Report(port);
  if (status.ok())
    for (const QString& line : resultLines) port.Info(line);
  port.SetProgressPos(0);
  port.StopTimer();
  port.SetNotBusy();
  return status;
}

}  // namespace vudad
