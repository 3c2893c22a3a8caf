/*
 * Runs an export of aktes into a workbook, and supplies the checks and dialog texts around the
 * work bench's export. ExportAktes is the shared core: it creates a writer for the path's format,
 * writes one sheet per non-empty type through WriteAkteSheet with one ExportKeys, then closes the
 * file or abandons it. ExportAkteIDs and ExportGridSelection each build a plan and set the
 * sheet-name and dot options before calling it. The work-bench flow calls StartWerkbankExport,
 * which uses CheckWerkbankExport, before the save dialog, and RunWerkbankExport with
 * WerkbankExportProperties after it.
 */
#include "export/export_tables.h"

#include "base/messages.h"
#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "export/akte_sheet.h"
#include "export/export_keys.h"
#include "export/export_texts.h"
#include "model/record_type.h"
#include "session/session.h"
#include "workbench/overview_rows.h"
#include "workbook/workbook_writer.h"

namespace vudad {
namespace {

QString kNoDataMessage() { return QStringLiteral("De selectie bevat geen gegevens. De operatie wordt geannuleerd."); }

}  // namespace

Status ExportAktes(UserPort& port, Session& session, const QString& path, const ExportPlan& plan,
                   const ExportOptions& options, ExportSummary* summary) {
  ExportSummary local;
  // The summary is optional; when the caller passes none, `local` takes the counts. The summary is
  // cleared first so counts from an earlier export never mix in.
  ExportSummary& sum = summary ? *summary : local;
  sum = {};
  if (!session.DatabaseOpen()) return Status::Error(1, msg::DatabaseNotOpen());
  const QVector<int> types = plan.SheetTypes();
  if (types.isEmpty()) return Status::Error(1, kNoDataMessage());
  // The format is chosen from the path alone; the same value later decides whether properties are
  // written.
  const WorkbookFormat format = WriteFormatOfPath(path);
  Result<std::unique_ptr<WorkbookWriter>> created = CreateWorkbookWriter(format, path);
  if (!created.ok()) return created.status();
  std::unique_ptr<WorkbookWriter> writer = std::move(*created);
  // One key table serves every sheet of this export; each WriteAkteSheet call is handed the same
  // object.
  ExportKeys keys(session.db());
  for (qsizetype i = 0; i < types.size(); ++i) {
    const int type = types[i];
    // The name "QVZ Data" needs both the option and exactly one sheet type. With two sheet types,
    // each sheet is named "Blad " plus its type's name even when the option is set.
    const QString sheet = options.singleSheetName && types.size() == 1 ? QStringLiteral("QVZ Data")
                                                                      : QStringLiteral("Blad ") + AkteTypeName(type);
    AkteSheetResult r;
    if (Status s = WriteAkteSheet(port, session, keys, *writer, type, plan.types[size_t(type)], options.notation, sheet, &r);
        !s.ok()) {
      // The writer is abandoned before returning, so a failing sheet leaves no partial file under
      // `path`.
      writer->Abandon();
      return s;
    }
    // A type whose query found no aktes produces no sheet and is left out of the summary.
    if (!r.sheet) continue;
    sum.sheetTypes.append(type);
    sum.aktes += r.aktes;
    if (r.tooMany) ++sum.sheetsTooLarge;
    if (options.writingDots) {
      // The test counts written sheets, not the loop index, so "Schrijven ." goes with the first
      // sheet actually written even when earlier types were skipped.
      if (sum.sheetTypes.size() == 1) port.Info(QStringLiteral("Schrijven ."));
      else port.LineInfo(QStringLiteral("."));
    }
  }
  if (sum.sheetTypes.isEmpty()) {
    // Not a file of empty sheets that looks like an export.
    writer->Abandon();
    return Status::Error(1, kNoDataMessage());
  }
  port.DatedInfo(QStringLiteral("Bestand schrijven..."));
  // The first sheet is made active, and document properties are written only into .xls files.
  writer->SetActiveSheet(0);
  if (format == WorkbookFormat::Xls) writer->SetProperties(options.properties);
  // A failed Close returns the writer's own error text.
  if (!writer->Close()) return Status::Error(1, writer->error());
  return Status::Ok();
}

Status ExportAkteIDs(UserPort& port, Session& session, const QString& path, const QVector<int>& ids,
                     ExportOptions options, ExportSummary* summary) {
  port.StartTimer();
  // `options` is a copy, so these overrides never reach the caller. Dots are always on and a
  // single type never gets "QVZ Data".
  options.writingDots = true;
  options.singleSheetName = false;
  const Status s = ExportAktes(port, session, path, PlanOfAkteIDs(ids), options, summary);
  if (s.ok()) port.Info(QStringLiteral("De gegevens werden opgeslaan..."));
  port.StopTimer();
  // A failure is reported through the port here. The timer is stopped on both paths.
  return s.ok() ? s : s.Report(port);
}

Status ExportGridSelection(UserPort& port, Session& session, const QString& path, const TGridSelections& selections,
                           const ExportOptions& options, ExportSummary* summary) {
  ExportPlan plan;
  if (Status s = PlanOfSelections(session.catalogs(), selections, plan); !s.ok()) return s;
  ExportOptions o = options;
  // The choice follows the types the selections named, not the sheets that get written. For
  // example, naming types 1 and 2 when only type 1 has aktes gives one sheet named "Blad " plus
  // its name.
  o.singleSheetName = plan.typesNamed.size() == 1;
  return ExportAktes(port, session, path, plan, o, summary);
}

WerkbankExportCheck CheckWerkbankExport(const Catalogs& cat, const TGridSelections& selections) {
  WerkbankExportCheck check;
  // −99 works as "no type seen yet" because selections with −99 are skipped. A −3 selection beside
  // a typed one counts as a second type.
  int first = -99;
  auto inCollection = [&](int insID) { return cat.instanties.Verzameling(insID) > 0; };
  for (const TGridSelection& s : selections) {
    if (s.qvzType == -99) continue;
    if (s.qvzType >= 8 && s.qvzType <= 10) check.refused = true;
    if (s.idType == kIdInstantie && inCollection(s.ID)) check.inCollection = true;
    // A tafel counts as lying in a collection when its instantie belongs to a verzameling.
    if (s.idType == kIdTafel && inCollection(cat.tafels.Instantie(s.ID))) check.inCollection = true;
    if (s.idType == kIdVerzameling) check.inCollection = true;
    if (first == -99) first = s.qvzType;
    else if (s.qvzType != first) check.severalTypes = true;
  }
  return check;
}

Status StartWerkbankExport(UserPort& port, Session& session, const TGridSelections& selections, bool& severalTypes) {
  // Every refusal is reported through the port before it returns.
  if (!session.DatabaseOpen()) return Status::Error(1, msg::DatabaseNotOpen()).Report(port);
  if (selections.isEmpty())
    return Status::Error(1, QStringLiteral("Er werden geen gegevens in de databank geselecteerd.")).Report(port);
  const WerkbankExportCheck check = CheckWerkbankExport(session.catalogs(), selections);
  if (check.refused)
    return Status::Error(1, QStringLiteral("Ten minste één van de geselecteerde gegevens kan niet geëxporteerd worden in "
                                           "deze versie van het programma. De operatie wordt afgebroken."))
        .Report(port);
  // The question defaults to No. Any answer other than Yes returns Reported(1) without a further
  // message.
  if (check.inCollection &&
      port.Ask(QStringLiteral("Ten minste één selectie bevat gegevens die geplaatst zijn in een verzameling. Het "
                              "resulterende Excel bestand kan mogelijk niet correct terug ingelezen worden. Doorgaan?"),
               Button::Yes | Button::No, Button::No) != Button::Yes)
    return Status::Reported(1);
  // `severalTypes` is written only on success.
  severalTypes = check.severalTypes;
  return Status::Ok();
}

QString WerkbankExportFilter(bool severalTypes) {
  // Each filter is given as pairs of "text|pattern" joined by "|".
  return severalTypes ? QStringLiteral("MS 2007 Excel formaat met meerdere bladen (*.xlsx)|*.xlsx|MS 97-2003 Excel "
                                       "formaat met meerdere bladen (*.xls)|*.xls")
                      : QStringLiteral("MS 2007 Excel format (*.xlsx)|*.xlsx|MS 97-2003 Excelformat (*.xls) |*.xls");
}

DocumentProperties WerkbankExportProperties(const Catalogs& cat, const TGridSelections& selections) {
  DocumentProperties p;
  p.summary = {{QStringLiteral("2"), QStringLiteral("Merovald databank")},
               {QStringLiteral("3"), QStringLiteral("Selectie van akten uit de databank")},
               {QStringLiteral("4"), QStringLiteral("Werkgroep Merovald")},
               {QStringLiteral("18"), QStringLiteral("DAVez 4i6")}};
  // The prefix k counts all selections, so views that add no line leave gaps. For example a
  // gemeente selection at index 2 gives "2: <instantie text>" with the type name as its value. An
  // unknown tafel gives an empty value.
  for (qsizetype k = 0; k < selections.size(); ++k) {
    const TGridSelection& s = selections[k];
    if (s.gvType == gvGemeente) {
      p.userDefined.push_back({QStringLiteral("%1: %2").arg(k).arg(ExportInstantieText(cat, s.ID)).trimmed(),
                               AkteTypeName(s.qvzType).trimmed()});
    } else if (s.gvType == gvTafel) {
      const int t = cat.tafels.Position(s.ID);
      p.userDefined.push_back({QStringLiteral("%1: Bestand").arg(k),
                               t < 0 ? QString() : cat.tafels.Tafel[t].tflFileName.trimmed()});
    }
  }
  return p;
}

Status RunWerkbankExport(UserPort& port, Session& session, const QString& path, const TGridSelections& selections,
                         int notation) {
  port.StartTimer();
  port.SetBusy();
  ExportOptions options;
  options.notation = notation;
  options.properties = WerkbankExportProperties(session.catalogs(), selections);
  Status s = ExportGridSelection(port, session, path, selections, options);
  if (!s.ok()) {
    // These three codes show one fixed box and a "Foutencode N" line instead of the status's own
    // text. AsReported marks the failure as shown so callers do not show it again.
    if (s.code() == kStatusQueryFailed || s.code() == kStatusAkteWithoutID || s.code() == kStatusBadCorrectionMark) {
      port.ShowErrorMessage(kIncorrectIDMessage());
      port.Info(QStringLiteral("Foutencode %1").arg(s.code()));
      s = s.AsReported();
    } else {
      s = s.Report(port);
    }
  }
  // There is no early return above, so busy state and timer are reset on every path.
  port.SetNotBusy();
  port.StopTimer();
  return s;
}

}  // namespace vudad
