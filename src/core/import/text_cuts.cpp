/*
 * Counts, per workbook column, the cells with a text that storing will cut. Check filters on raw
 * length inline, CheckLong confirms with the composed (NFC) length and bumps the column's count,
 * and Lines turns the non-zero counts into one log line per column.
 */
#include "import/text_cuts.h"

#include "sql/bulk_insert.h"
#include "session/session.h"
#include "workbook/workbook.h"

namespace vudad {

bool TextCuts::IsCut(const QString& text) {
  // Most texts are short: only a long one is normalised the way the database stores it.
  return text.size() > kMaxTextLength && text.normalized(QString::NormalizationForm_C).size() > kMaxTextLength;
}

void TextCuts::CheckLong(int col, const QString& a, const QString& b) {
  // A column outside the range given to the constructor, or a negative one, is ignored.
  if (col < 0 || size_t(col) >= counts_.size()) return;
  // A cell counts once even when both of its texts are cut.
  if (IsCut(a) || IsCut(b)) ++counts_[size_t(col)];
}

QStringList TextCuts::Lines(const ImportSource& source) const {
  QStringList lines;
  for (size_t c = 0; c < counts_.size(); ++c) {
    const long long n = counts_[c];
    if (n == 0) continue;
    const QString what = n == 1 ? QStringLiteral("1 tekst was langer dan %1 tekens en werd ingekort.")
                                : QStringLiteral("%2 teksten waren langer dan %1 tekens en werden ingekort.");
    // The counts are indexed from 0, and firstCol is added to get the sheet's 1-based column for
    // ColumnName. The field name is read by the same index, and a missing name gives an empty
    // text.
    lines.append(QStringLiteral("Kolom %1 '%2': ").arg(ColumnName(source.firstCol + int(c)), source.fieldNames.value(int(c))) +
                 what.arg(kMaxTextLength).arg(ThousandsText(n)));
  }
  return lines;
}

}  // namespace vudad
