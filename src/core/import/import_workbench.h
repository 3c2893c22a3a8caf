#pragma once
// The open workbook of the work bench as the import driver sees it: opening the next file of
// a selection, its record type, applying a saved column format, and adding it to the
// database. The window implements it over the "Excel bestand" page; vudad-cli and tests over
// the workbook object alone.

#include <QDateTime>
#include <QString>

#include "import/excel_format.h"

namespace vudad {

// What one add passes to the addition of each workbook.
struct AddFileSettings {
  bool replace = false;              // the replace flag of the workbook's type
  bool addGemeenteAutomatisch = false;  // "Gemeente automatisch toevoegen"
  QDateTime importStart;             // one value for the whole add
};

class ImportWorkbench {
 public:
  virtual ~ImportWorkbench() = default;

  // Opens `path` as the work bench's workbook: sheet 1, its type recognised and the columns
  // given their meanings — from the saved format `formatName` when there is one, else (with
  // `reuseDefinition`: a later file of a selection added by hand) from the definition of the
  // previous file, else from their names. Returns 0, or 1 after a reported failure (a missing
  // file shows "Het bestand kon niet worden gevonden").
  virtual int OpenExcelFile(const QString& path, const QString& formatName, bool reuseDefinition) = 0;
  // The record type of the open workbook (recognised when unknown; 0 when none is open).
  virtual int ExcelType() = 0;
  virtual void SetExcelType(int type) = 0;
  // Whether the workbook's record numbers can be indexed (cleared by a user definition).
  virtual bool Indexed() const = 0;

  // The saved column formats.
  virtual const TExcelFormats& Formats() const = 0;
  // Applies saved format `index` to the open workbook and accepts the definition; the
  // workbook's format name becomes the format's. Returns 0, or 1 after a reported failure.
  virtual int ChangeExcelFormat(int index) = 0;
  // The workbook uses no saved format.
  virtual void ClearFileFormat() = 0;

  // Adds the open workbook; `instantie` is the collection series, or −1 when the record
  // numbers find the registry office. Returns 0, or 1 after a reported failure (then nothing
  // of this workbook was written).
  virtual int AddFileToDB(int instantie, const AddFileSettings& settings) = 0;
};

}  // namespace vudad
