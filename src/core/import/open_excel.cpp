#include "import/open_excel.h"

#include <QFileInfo>

#include "import/excel_type.h"

namespace vudad {

QString SheetCountText(int sheets) {
  if (sheets == 1) return QStringLiteral("Er is 1 blad in het Excel bestand.");
  return QStringLiteral("Er zijn %1 bladen in het Excel bestand.").arg(sheets);
}

int OpenExcelFile(TExcel& excel, const QString& path, UserPort& port) {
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
    status = BladOK(excel, 1, port);
  }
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
  for (const DefinitionRow& r : rows) defined = defined || r.Meaning.Field != exUndefined;
  if (format) {
    rows = FillExcelGrid(excel);
    options = DefinitionOptions();
    options.ExcelType = excel.ExcelType();
    status = ChangeExcelFormat(*format, excel, port, headerQuestionAsked, rows, options);
    if (status == 0) {
      excel.SetExcelType(options.ExcelType);
      status = AcceptExcelDefinition(excel, rows, options, format->Name, port);
    }
  } else if (reuse && defined) {
    // The previous file's definition, on this file's columns.
    QList<DefinitionRow> next = FillExcelGrid(excel);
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
    if (options.ExcelType != etOnbekend) {
      if (excel.Debug) port.Info(QStringLiteral("UpdateValueList wordt uitgevoerd..."));
      excel.UpdateValueList();
      for (const QString& line : excel.TakeDuplicateMeaningLines()) port.Info(line);
    }
  }
  const int type = excel.StoredExcelType();
  if (type >= etOvlBerichten && type <= etBidprenten && options.Blank.TestType < 0) {
    options.Blank = InMemoriamBlankRule();
    excel.FormatDef = options.Blank;
  }
  return status;
}

}  // namespace vudad
