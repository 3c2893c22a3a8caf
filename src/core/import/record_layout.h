#pragma once
// Where the cells of a workbook go: per record type the record table with its columns in
// creation order, and per column meaning (TExcelField) the conversion and the target column.

#include <QString>
#include <QStringList>

#include "import/excel_field.h"
#include "import/field_details.h"
#include "import/parse_date.h"

namespace vudad {

struct RecordLayout {
  int type = 0;
  QString table;        // "BSgeboorten"
  QStringList columns;  // every column of the table in creation order
  int akteNrCol = -1;   // <p>AkteNr; -1 for the In Memoriam tables
  int indicatorsCol = -1;
  int eventDateCol = -1;  // the date whose year counts in the collection statistics
  // The fixed first four columns.
  static constexpr int kIdCol = 0, kTafelCol = 1, kGemeenteCol = 2, kInstantieCol = 3;
};

// The layout of a record type that has a table (1..6, 9, 10); nullptr for the others.
const RecordLayout* LayoutOfType(int type);

// What is done with the content of a column.
enum class Conversion {
  None,       // not stored (the municipality column, placeholders)
  Source,     // a source row with the indexer's acknowledgement
  AkteNr,     // the record number
  Blad,       // page number, possibly from three part columns
  Date,       // a date (or age) column
  DatePart,   // the day, month or year of a date
  Sex,
  Name,       // surname and first names of a person of the record
  Remark,     // a remark row, possibly from three part columns
  Text,       // a plain text column (place, hamlet, locality, occupation, families, ...)
  Partner,    // a DBpartners row
  Person,     // a DBpersonen row of a fixed type
  ParStatus,  // In Memoriam: the partner's status
  ParName,    // In Memoriam: the partner's surname or first names
};

struct FieldTarget {
  Conversion conversion = Conversion::None;
  int col = -1;    // target column: the surname column for Name
  int col2 = -1;   // Name: the first-names column
  int personType = 0;        // Person
  bool ageFallback = false;  // Date: an age is read where the text is no date
  DatePart part = DatePart::Day;         // DatePart
  TFieldDetails nameDetail = fdUndefined;  // Name/ParName: the layout of a column without one
};

// The conversion of a column meaning within its record type's layout.
FieldTarget TargetOfField(TExcelField field);

}  // namespace vudad
