/*
 * Turns the bytes of a text file into one sheet of text cells. DecodeTextFile picks the encoding
 * and DetectDelimiter picks the separator from the first lines. ReadDelimitedText then scans
 * fields into the workbook's shared string pool and adds each non-empty one through a
 * SheetBuilder. It stops with a Dutch message when a line, the row count, the cells or the
 * characters exceed their limits.
 */
#include "workbook/text_reader.h"

#include <QStringDecoder>
#include <array>
#include <vector>

namespace vudad {

QString DecodeWindows1252(QByteArrayView data) {
  // 0x80..0x9F differ from Latin-1; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned and kept
  // as the control characters of the same value.
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Bytes outside 0x80..0x9F map to the code point of the same value, so the output has exactly
  // one character per byte.
  QString out(data.size(), Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < data.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(data[i]);
    o[i] = c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : char16_t(c);
  }
  return out;
}

QString DecodeTextFile(const QByteArray& data) {
  if (data.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder d(QStringDecoder::Utf8);
    return d.decode(QByteArrayView(data).sliced(3));
  }
  if (data.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d.decode(QByteArrayView(data).sliced(2));
  }
  if (data.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16BE);
    return d.decode(QByteArrayView(data).sliced(2));
  }
  // Without a byte-order mark the whole file must decode as UTF-8 without error; a single invalid
  // byte sends all of it to Windows-1252.
  QStringDecoder d(QStringDecoder::Utf8);
  QString s = d.decode(data);
  if (!d.hasError()) return s;
  return DecodeWindows1252(data);
}

QChar DetectDelimiter(QStringView text) {
  constexpr char16_t kCandidates[3] = {u';', u'\t', u','};
  constexpr int kLines = 20;
  constexpr qsizetype kChars = 1 << 16;
  std::vector<std::array<int, 3>> lines;
  std::array<int, 3> count{};
  bool quoted = false, any = false;
  const qsizetype n = std::min(text.size(), kChars);
  // Only the first 20 lines and the first 65536 characters are counted. A line break inside quotes
  // does not end a line, and lines with no characters are not counted.
  for (qsizetype i = 0; i < n && int(lines.size()) < kLines; ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'"') {
      quoted = !quoted;  // a doubled quote toggles twice
      any = true;
    } else if (!quoted && (c == u'\n' || c == u'\r')) {
      if (any) lines.push_back(count);
      count = {};
      any = false;
    } else {
      any = true;
      if (!quoted)
        for (int k = 0; k < 3; ++k) count[size_t(k)] += c == kCandidates[k];
    }
  }
  // A last line without a line break, possibly cut short by the character limit, is counted too.
  if (any && int(lines.size()) < kLines) lines.push_back(count);
  if (lines.empty()) return u',';
  int consistent = -1;
  for (int k = 0; k < 3; ++k) {
    const int first = lines.front()[size_t(k)];
    bool same = first > 0;
    for (const auto& l : lines) same = same && l[size_t(k)] == first;
    // A candidate qualifies when its count is the same non-zero value on every line, and the
    // strict comparison keeps the earlier candidate on a tie. Example: "a;b,c" then "d;e" gives
    // ";", since "," occurs once and then not at all.
    if (same && (consistent < 0 || first > lines.front()[size_t(consistent)])) consistent = k;
  }
  if (consistent >= 0) return kCandidates[consistent];
  // Starting from "," with a strict comparison means a tie goes to the earlier candidate, and ","
  // wins only when nothing beats it.
  int best = 2;
  for (int k = 0; k < 3; ++k)
    if (lines.front()[size_t(k)] > lines.front()[size_t(best)]) best = k;
  return kCandidates[best];
}

ReadStatus ReadDelimitedText(const QByteArray& data, const QString& sheetName, Workbook& wb,
                             const ReadLimits& limits) {
  wb.format = WorkbookFormat::Text;
  const QString text = DecodeTextFile(data);
  const char16_t delim = DetectDelimiter(text).unicode();
  // Sheet names are cut to 31 characters.
  wb.sheets.emplace_back(wb.shared, sheetName.left(31));
  Sheet& sheet = wb.sheets.back();
  SheetBuilder b(sheet, kMaxRowsXlsx, kMaxColsXlsx);
  StringPool& pool = wb.shared->strings;
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  qsizetype i = 0;
  int row = 1;
  std::size_t cells = 0;
  while (i < n) {
    int col = 1;
    const qsizetype lineStart = i;
    bool lineDone = false;
    while (!lineDone) {
      // One field.
      pool.Discard();
      // A quoted field collects text up to the closing quote, with a doubled quote giving one
      // quote; delimiters and line breaks inside are kept. Without a closing quote, the rest of
      // the data is the field.
      if (i < n && p[i] == u'"') {
        ++i;
        for (;;) {
          if (i >= n) break;  // unterminated: the rest is the field
          if (p[i] == u'"') {
            if (i + 1 < n && p[i + 1] == u'"') {
              pool.Append(QStringView(p + i, 1));
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          qsizetype j = i;
          while (j < n && p[j] != u'"') ++j;
          pool.Append(QStringView(p + i, j - i));
          i = j;
          // Leaves the quote loop once the line grows past maxLineChars, so the check after the
          // unquoted scan reports it.
          if (std::size_t(i - lineStart) > limits.maxLineChars) break;
        }
      }
      // Unquoted text, or text after a closing quote, up to the delimiter or line end.
      qsizetype j = i;
      while (j < n && p[j] != delim && p[j] != u'\n' && p[j] != u'\r') ++j;
      // Text after a closing quote joins the same field: "ab"cd becomes abcd.
      pool.Append(QStringView(p + i, j - i));
      i = j;
      // Length is counted in UTF-16 units from the start of the line, including line breaks inside
      // quoted fields.
      if (std::size_t(i - lineStart) > limits.maxLineChars) {
        pool.Discard();
        return ReadStatus::Fail(QStringLiteral("Regel %1 van het tekstbestand is langer dan %2 tekens en kan niet gelezen worden.")
                                    .arg(row)
                                    .arg(limits.maxLineChars));
      }
      // Empty fields add no cell but still take a column.
      if (pool.PendingSize() > 0) {
        const std::uint32_t s = pool.Commit();
        // The row limit is checked only when a cell is about to be stored, so blank lines past it
        // do not fail.
        if (row > kMaxRowsXlsx)
          return ReadStatus::Fail(QStringLiteral("Het tekstbestand heeft meer dan %1 regels en kan niet gelezen worden.").arg(kMaxRowsXlsx));
        // Add returns false for a column past the sheet's bound; such a cell is dropped and not
        // counted. Style 0 is the default style every Workbook holds.
        if (b.Add(row, col, TextCell(s, 0)) && ++cells > limits.maxCells)
          return ReadStatus::Fail(TooManyCellsMessage(limits.maxCells));
        if (pool.CharCount() > limits.maxChars) return ReadStatus::Fail(TooMuchTextMessage());
      }
      if (i < n && p[i] == delim) {
        ++i;
        ++col;
        continue;
      }
      // End of line (CR LF, LF or CR) or of the data.
      if (i < n && p[i] == u'\r') ++i;
      // With the step before it, CR LF, a lone LF and a lone CR each end one line; every line,
      // blank or not, advances the row.
      if (i < n && p[i] == u'\n') ++i;
      lineDone = true;
    }
    ++row;
  }
  pool.Discard();
  b.Finish();
  return {};
}

}  // namespace vudad
