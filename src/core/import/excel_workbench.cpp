/*
 * Holds one open workbook together with the column rows, definition options and header-question
 * flag of the Excel page, and passes them to the opening, format and import functions. The
 * constructor copies the debug and single-name settings onto the workbook. All later calls work on
 * that same workbook object and on the shared list of saved formats.
 */
#include "import/excel_workbench.h"

#include "session/session.h"
#include "base/settings.h"
#include "import/add_file.h"
#include "import/import_source.h"
#include "import/import_options.h"
#include "import/open_excel.h"

namespace vudad {

ExcelWorkbench::ExcelWorkbench(UserPort& port, Session& session, TExcelFormats& formats,
                               const Settings& settings)
    : port_(port), session_(session), formats_(formats), settings_(settings) {
  excel_.Debug = settings.excelDebug;
  excel_.SingleNames = SingleNames(settings);
}

int ExcelWorkbench::OpenExcelFile(const QString& path, const QString& formatName, bool reuseDefinition) {
  UserPort& port = port_;
  // Read before opening, because opening works on this same workbook object.
  const QString previousFormat = excel_.FileFormat();
  int status = vudad::OpenExcelFile(excel_, path, port);
  // A zero status without a current sheet becomes 1, so the caller sees a failure. A nonzero
  // status is passed through as it is.
  if (status != 0 || !excel_.CurrentSheet()) return status == 0 ? 1 : status;
  // An unknown format name gives a null format.
  const int index = formats_.FindFormat(formatName);
  const TExcelFormat* format = index >= 0 ? &formats_.Format[index] : nullptr;
  // Without reuse, the rows and options are reset so that the previous definition does not carry
  // over.
  if (!reuseDefinition) {
    rows_.clear();
    options_ = DefinitionOptions();
  }
  status = UpdateExcelType(excel_, format, reuseDefinition, previousFormat, headerQuestionAsked_, rows_,
                           options_, port);
  // When the update leaves the type unknown, the type stored on the workbook is used instead.
  if (options_.ExcelType == etOnbekend) options_.ExcelType = excel_.StoredExcelType();
  return status;
}

int ExcelWorkbench::ChangeExcelFormat(int index) {
  // An index outside the list returns 1 without changing anything.
  if (index < 0 || index >= formats_.Count()) return 1;
  UserPort& port = port_;
  const TExcelFormat& format = formats_.Format[index];
  if (vudad::ChangeExcelFormat(format, excel_, port, headerQuestionAsked_, rows_, options_) != 0) return 1;
  // The type chosen by the format is set on the workbook before the definition is checked.
  excel_.SetExcelType(options_.ExcelType);
  // A definition that fails its check is not added.
  return AcceptExcelDefinition(excel_, rows_, options_, format.Name, port);
}

int AddExcelToDB(UserPort& port, Session& session, const TExcel& excel, int instantie, const AddFileSettings& add,
                 const Settings& settings) {
  ImportOptions options;
  options.debug = settings.excelDebug;
  options.showHash = settings.showHash;
  options.negeerBlancoAkteNr = settings.negeerBlancoAkteNr;
  options.addGemeenteAutomatisch = add.addGemeenteAutomatisch;
  options.replace = add.replace;
  options.importStart = add.importStart;
  // An instantie of zero or less is passed on as 0. A successful status becomes 0, any other
  // becomes 1.
  return vudad::AddFileToDB(port, session.db(), session.catalogs(), ImportSourceOf(excel),
                            instantie > 0 ? instantie : 0, options)
                 .ok()
             ? 0
             : 1;
}

int ExcelWorkbench::AddFileToDB(int instantie, const AddFileSettings& settings) {
  return AddExcelToDB(port_, session_, excel_, instantie, settings, settings_);
}

}  // namespace vudad
