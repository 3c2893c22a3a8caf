#pragma once
// Record numbers as the workbooks write them: "ABC-1850-123", "ABC 1850 12b",
// "ABC2-1850-B-12" (instantie ABC2, book prefix B), or "geen akte".

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "model/akte_number.h"
#include "import/field_status.h"

namespace vudad {

// An instantie found by its code.
struct InstantieHit {
  int insID = 0;
  int gemID = 0;
};

// What the parser needs of the catalogs: the instantie with a given upper-case code
// ("ABC", "ABC2", "ABC0"), and the book prefix list in defID order (upper case).
// Without a lookup function codes are taken as they are and not looked up.
struct RecordNumberCatalog {
  std::function<std::optional<InstantieHit>(const QString& insCode)> findInstantie;
  QStringList prefixes;
};

// Lenient is the import's reading. Strict is the reading of a number typed by the user:
// the separators after the code and after the year must be "-", and a leading word of
// other than three letters is wrong unless it is "fr".
enum class RecordNumberForm { Lenient, Strict };

struct ParsedRecordNumber {
  TFieldStatus status;
  // The packed akte number (EncodeAkteNr); 0 when the status hits the error mask, for
  // "geen akte" and for a text without number.
  PackedAkteNr code = 0;
  // The text says "geen akte": a record that has no number on purpose.
  bool geenAkte = false;
  int year = 0;  // the year read; 0 when none or out of range
  int book = 0;  // prefix index, 1-based; 0 for none
  int number = 0;
  int letter = 0;   // 1 = "a"
  QString gemCode;  // the three letters of the code, upper case
  QString insCode;  // the instantie code looked up, upper case
  int gemID = 0;
  int insID = 0;
  // A book prefix that is not in the list (upper case), so that the pre-scan can add it.
  QString unknownPrefix;
  // What the record's indicators get: 1 when wrong, plus 2 for the year, plus 4 for the
  // letter; 0 when the number is fine.
  int problemKind = 0;
};

// Reads a record number. `registryKind` is the kind of registry the numbers refer to
// (1 civil registry, 2 parish: a code without number then gets "0", e.g. "ABC0"; -1 none).
ParsedRecordNumber ParseRecordNumber(const QString& text, int registryKind,
                                     const RecordNumberCatalog& catalog,
                                     RecordNumberForm form = RecordNumberForm::Lenient);

}  // namespace vudad
