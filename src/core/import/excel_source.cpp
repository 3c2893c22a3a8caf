/*
 * Collects in one ImportSource what the conversion into aktes reads from the workbook object: the
 * current sheet and its bounds, the column names and meanings, the definition options, and the
 * file and document information.
 */
#include "import/excel_source.h"

#include "import/excel.h"

namespace vudad {

ImportSource SourceOfExcel(const TExcel& excel) {
  ImportSource s;
  s.sheet = excel.CurrentSheet();
  s.firstRow = excel.FirstRow();
  s.recordCount = excel.RecordCount();
  s.firstCol = excel.FirstCol();
  s.fieldNames = excel.FieldNames();
  s.fields = excel.FieldExtContent();
  s.excelType = excel.StoredExcelType();
  s.excelInstantie = excel.ExcelInstantie();
  s.indexed = excel.Indexed();
  s.userFormat = excel.UserFormat();
  s.sameSurname = excel.SameSurname();
  s.modBladText = excel.ModBladText();
  s.modOpmText = excel.ModOpmText();
  s.gehuchtText = excel.GehuchtText();
  s.soortHuwelijk = excel.SoortHuwelijk();
  s.formatDef = excel.FormatDef;
  s.fileName = excel.FileName();
  s.fileFormat = excel.FileFormat();
  s.fileInfo = excel.FileInfo;
  s.docInfo = excel.DocInfo;
  s.userDefInfo = excel.UserDefInfo;
  return s;
}

}  // namespace vudad
