#pragma once
// Texts longer than a text column of a record holds (names, places, page numbers, ...) are cut
// to that length when they are stored. The conversion counts them per workbook column, so that
// the log names every column that lost characters. Remarks are stored whole and not counted.

#include <QStringList>
#include <vector>

#include "sql/bulk_insert.h"
#include "import/import_source.h"

namespace vudad {

class TextCuts {
 public:
  explicit TextCuts(int columns) : counts_(size_t(std::max(columns, 0)), 0) {}
  // True when the text will be cut when stored.
  static bool IsCut(const QString& text);
  // Counts the cell of column `col` (0-based) once when one of its texts will be cut.
  void Check(int col, const QString& a, const QString& b = QString()) {
    if (a.size() > kMaxTextLength || b.size() > kMaxTextLength) CheckLong(col, a, b);
  }
  // One line per column with cut texts: "Kolom C 'Naam': 3 teksten waren langer dan 255
  // tekens en werden ingekort."
  QStringList Lines(const ImportSource& source) const;

 private:
  void CheckLong(int col, const QString& a, const QString& b);
  std::vector<long long> counts_;
};

}  // namespace vudad
