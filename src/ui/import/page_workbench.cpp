/*
 * Passes the import driver's calls on to the Excel page and its workbook: opening a file, the
 * record type, the formats and adding the workbook to the database. Results that are ints read 0
 * as success and nonzero as failure.
 */
#include "import/page_workbench.h"

#include "import/excel_page.h"
#include "import/excel_workbench.h"

PageWorkbench::PageWorkbench(vudad::UserPort& port, vudad::Session& session, ExcelPage& page,
                             const vudad::Settings& settings)
    : port_(port), session_(session), page_(page), settings_(settings) {}

// Returns 1 also when the page reports success but no sheet is current.
int PageWorkbench::OpenExcelFile(const QString& path, const QString& formatName, bool reuseDefinition) {
  const int status = page_.OpenFile(path, formatName, reuseDefinition);
  // A workbook whose first sheet failed stays open for another sheet, but is not added.
  return status != 0 || !page_.Excel().CurrentSheet() ? 1 : 0;
}

int PageWorkbench::ExcelType() { return page_.Excel().ExcelType(); }

// The workbook gets the type first, then the page's type box is set to match it.
void PageWorkbench::SetExcelType(int type) {
  page_.Excel().SetExcelType(type);
  page_.ChangeExcelTypeBox(type);
}

bool PageWorkbench::Indexed() const { return page_.Excel().Indexed(); }

const vudad::TExcelFormats& PageWorkbench::Formats() const { return page_.Formats(); }

// Applying the format at `index` must succeed before the definition is checked and accepted.
int PageWorkbench::ChangeExcelFormat(int index) {
  if (page_.ChangeExcelFormat(index) != 0) return 1;
  // A definition that fails its check is not added.
  return page_.AcceptExcelDefinition();
}

// An empty name clears the workbook's file format.
void PageWorkbench::ClearFileFormat() { page_.Excel().SetFileFormat(QString()); }

int PageWorkbench::AddFileToDB(int instantie, const vudad::AddFileSettings& settings) {
  return vudad::AddExcelToDB(port_, session_, page_.Excel(), instantie, settings, settings_);
}
