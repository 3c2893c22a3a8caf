/*
 * Opens a workbook for the import and gives its columns their meanings, reporting through the
 * UserPort as it goes. OpenExcelFile checks the file, reads it and picks a sheet through
 * FindSheet, then hands that sheet to BladOK. UpdateExcelType is called once a sheet is current;
 * it rebuilds the definition grid and options from a format, from the previous grid or from the
 * column names.
 */
#include "import/open_excel.h"

#include <QFileInfo>

#include "import/excel_type.h"
#include "workbook/workbook.h"

namespace vudad {

QString SheetCountText(int sheets) {
  if (sheets == 1) return QStringLiteral("Er is 1 blad in het Excel bestand.");
  return QStringLiteral("Er zijn %1 bladen in het Excel bestand.").arg(sheets);
}

// Names are matched before numbers, so a sheet named "3" wins over the third sheet. With sheets
// "Uitleg" and "Geboorten", "geboorten" matches in the second loop and gives 2, and "5" gives 0.
int FindSheet(const TExcel& excel, const QString& sheet) {
  const Workbook* wb = excel.DiskFile();
  // Without an open workbook no sheet is found; SheetList then returns an empty text.
  if (!wb) return 0;
  const QString wanted = sheet.trimmed();
  for (int i = 1; i <= wb->SheetCount(); ++i)
    if (wb->SheetAt(i)->Name() == wanted) return i;
  for (int i = 1; i <= wb->SheetCount(); ++i)
    if (wb->SheetAt(i)->Name().compare(wanted, Qt::CaseInsensitive) == 0) return i;
  bool number = false;
  const int n = wanted.toInt(&number);
  return number && n >= 1 && n <= wb->SheetCount() ? n : 0;
}

QString SheetList(const TExcel& excel) {
  const Workbook* wb = excel.DiskFile();
  QStringList items;
  for (int i = 1; wb && i <= wb->SheetCount(); ++i)
    items << QStringLiteral("%1 \"%2\"").arg(i).arg(wb->SheetAt(i)->Name());
  return items.join(QStringLiteral(", "));
}

int OpenExcelFile(TExcel& excel, const QString& path, UserPort& port, const QString& sheet) {
  // The missing file is refused before the timer and busy state start, so nothing is left to stop.
  if (!QFileInfo(path).isFile()) {
    port.ShowErrorMessage(QStringLiteral("Het bestand kon niet worden gevonden"));
    return 1;
  }
  port.StartTimer();
  port.DatedInfo(QStringLiteral("Nieuw Excel bestand openen"));
  port.SetBusy();
  int status = excel.OpenWorkbookFile(path, port);
  if (status == 0) {
    port.BoldInfo(QStringLiteral("Bestand: \"%1\"").arg(path));
    port.Info(SheetCountText(excel.SheetCount()));
    // A blank `sheet` always takes sheet 1, even before checking that there is one; BladOK reports
    // an empty workbook.
    const int chosen = sheet.trimmed().isEmpty() ? 1 : FindSheet(excel, sheet);
    if (chosen > 0) {
      status = BladOK(excel, chosen, port);
    } else {
      port.ShowErrorMessage(QStringLiteral("Het blad \"%1\" bestaat niet in dit Excel bestand. De bladen zijn: %2.")
                                .arg(sheet.trimmed(), SheetList(excel)));
      status = 1;
    }
  }
  // Reached on every path after opening starts, so the timer and busy state are always ended.
  port.StopTimer();
  port.SetNotBusy();
  return status;
}

int BladOK(TExcel& excel, int sheet, UserPort& port) {
  if (excel.SheetCount() < 1) {
    port.ShowErrorMessage(QStringLiteral("Het Excel bestand bevat geen bladen."));
    port.Info(QStringLiteral("Fout in bestand: ") + excel.FileName());
    return 1;
  }
  if (excel.SetSheet(sheet, port) != 0) return 1;
  port.Info(QStringLiteral("Er zijn %1 rijen met data in dit bestand").arg(excel.RecordCount()));
  // The stored type is set to etOnbekend before ExcelType() is read.
  excel.SetExcelType(etOnbekend);
  const int type = excel.ExcelType();
  if (excel.Debug)
    port.Info(QStringLiteral("BladOK1. Het bestand is van het type = %1").arg(ExcelTypeName(type)));
  return 0;
}

int UpdateExcelType(TExcel& excel, const TExcelFormat* format, bool reuse,
                    const QString& formatText, bool& headerQuestionAsked,
                    QList<DefinitionRow>& rows, DefinitionOptions& options, UserPort& port) {
  int status = 0;
  bool defined = false;
  // The grid counts as defined when any row has a field other than exUndefined.
  for (const DefinitionRow& r : rows) defined = defined || r.Meaning.Field != exUndefined;
  if (format) {
    rows = FillExcelGrid(excel);
    options = DefinitionOptions();
    options.ExcelType = excel.ExcelType();
    status = ChangeExcelFormat(*format, excel, port, headerQuestionAsked, rows, options);
    if (status == 0) {
      // The format may change the type in `options`, so it is stored before the definition is
      // accepted.
      excel.SetExcelType(options.ExcelType);
      status = AcceptExcelDefinition(excel, rows, options, format->Name, port);
    }
  } else if (reuse && defined) {
    // The previous file's definition, on this file's columns.
    QList<DefinitionRow> next = FillExcelGrid(excel);
    // Meanings are copied by column position up to the shorter grid; extra columns of this file
    // keep the empty meanings of the fresh grid.
    for (int i = 0; i < next.size() && i < rows.size(); ++i) {
      next[i].Meaning = rows[i].Meaning;
      next[i].Text = rows[i].Text;
    }
    rows = next;
    status = AcceptExcelDefinition(excel, rows, options, formatText, port);
  } else {
    rows = FillExcelGrid(excel);
    options = DefinitionOptions();
    options.ExcelType = excel.ExcelType();
    if (excel.Debug)
      port.Info(QStringLiteral("UpdateExCelType. Het bestand is van het type = %1")
                    .arg(ExcelTypeName(options.ExcelType)));
    // Meanings are proposed only for a recognised type.
    if (options.ExcelType != etOnbekend) {
      if (excel.Debug) port.Info(QStringLiteral("UpdateValueList wordt uitgevoerd..."));
      excel.UpdateValueList();
      for (const QString& line : excel.TakeDuplicateMeaningLines()) port.Info(line);
    }
  }
  const int type = excel.StoredExcelType();
  // Applied after every branch, including a failed one; a negative TestType means no blank rule
  // was set yet.
  if (type >= etOvlBerichten && type <= etBidprenten && options.Blank.TestType < 0) {
    options.Blank = InMemoriamBlankRule();
    excel.FormatDef = options.Blank;
  }
  return status;
}

}  // namespace vudad
