#pragma once
// One sheet of an export: the aktes of one record type that a filter names, one row per
// akte under a title row, filled from one joined query in akte order. Remarks, sources,
// partners, persons and correction marks arrive as repeated rows of the same akte and are
// folded into its sheet row; rows go to the writer as soon as they are complete.

#include <QString>

#include "base/status.h"
#include "export/export_plan.h"

namespace vudad {

class ExportKeys;
class Session;
class UserPort;
class WorkbookWriter;

// Status codes of a sheet: an akte without ID, a correction mark on no known column meaning.
inline constexpr int kStatusAkteWithoutID = 10;
inline constexpr int kStatusBadCorrectionMark = 11;
// What the person reads for either.
inline QString kIncorrectIDMessage() {
  return QStringLiteral("Fout met de databank. De gegevens hebben een incorrect ID nummer.");
}

struct AkteSheetResult {
  bool sheet = false;    // a sheet was added
  int aktes = 0;         // rows written under the title
  bool tooMany = false;  // the format holds fewer rows: the sheet stayed empty
};

// Adds a sheet named `sheetName` to `writer` and writes the aktes of `type` that `filter`
// names, with dates in `notation` (a DateNotation ordinal). No aktes: the log line "De
// gevraagde gegevens zijn niet in de databank aanwezig." and no sheet; more than the format
// holds: the error box "Er zijn te veel gegevens ..." and an empty sheet. A failed
// query is reported (status 8); status 10 and 11 are returned without message.
Status WriteAkteSheet(UserPort& port, Session& session, ExportKeys& keys, WorkbookWriter& writer, int type,
                      const AkteFilter& filter, int notation, const QString& sheetName, AkteSheetResult* result = nullptr);

}  // namespace vudad
