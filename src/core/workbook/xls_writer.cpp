/*
 * Builds a BIFF8 workbook in memory and writes it as a compound file on Close. WriteText and
 * WriteBlank only collect cells per sheet, and each text points into one list of unique strings.
 * Close lays out the globals (fonts, XF formats, sheet list, shared strings) and appends each
 * sheet after them. It adds the two property-set streams and writes everything into the
 * WriteTarget's temporary file, which Commit then moves over the target.
 */
#include "workbook/xls_writer.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "workbook/ole2_writer.h"
#include "workbook/property_set_writer.h"
#include "workbook/write_target.h"

namespace vudad {
namespace {

// The most data bytes that one record carries here; longer shared-string data goes on in CONTINUE
// records.
constexpr int kMaxRecordData = 8224;
// The Cell::sst value of a blank cell, which gets a BLANK record instead of LABELSST.
constexpr std::uint32_t kBlank = 0xFFFFFFFF;
constexpr int kStyleXfCount = 15;
// XFs 0..14 are styles and 15 is the plain cell format, so the look with key k uses XF 16 + k; red
// with a medium right side (key 8 + 2 = 10) gets XF 26.
constexpr int kFirstLookXf = 16;

enum : std::uint16_t {
  kBOF = 0x0809, kEOF = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D, kDateMode = 0x0022,
  kFont = 0x0031, kXF = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085, kSST = 0x00FC,
  kContinue = 0x003C, kExtSST = 0x00FF, kDimensions = 0x0200, kColInfo = 0x007D, kRow = 0x0208,
  kLabelSST = 0x00FD, kBlankRec = 0x0201, kWindow2 = 0x023E,
};

void Put8(QByteArray& b, std::uint8_t v) { b.append(char(v)); }
void Put16(QByteArray& b, std::uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
void Put32(QByteArray& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
void Set32(QByteArray& b, qsizetype at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// The length is written as 16 bits; the shared strings are split at kMaxRecordData to stay within
// it.
void Record(QByteArray& out, std::uint16_t type, const QByteArray& data) {
  Put16(out, type);
  Put16(out, std::uint16_t(data.size()));
  out.append(data);
}

// A string with any character above 0xFF takes two bytes per character; any other string takes one
// byte each.
bool NeedsWide(QStringView s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xFF; });
}
void PutChars(QByteArray& b, QStringView s, bool wide) {
  for (QChar c : s) {
    if (wide) Put16(b, c.unicode());
    else Put8(b, std::uint8_t(c.unicode()));
  }
}
// A short string with a one-byte length (sheet and font names).
void PutShortString(QByteArray& b, QStringView s) {
  // The length is one byte; AddSheet cuts sheet names at 31 characters.
  const bool wide = NeedsWide(s);
  Put8(b, std::uint8_t(s.size()));
  Put8(b, wide ? 1 : 0);
  PutChars(b, s, wide);
}

QByteArray Bof(std::uint16_t kind) {
  QByteArray d;
  Put16(d, 0x0600);
  Put16(d, kind);
  Put16(d, 0x0DBB);
  Put16(d, 0x07CC);
  Put32(d, 0);
  Put32(d, 0x00000006);
  return d;
}

QByteArray Font(bool bold, std::uint16_t color) {
  QByteArray d;
  Put16(d, 200);  // 10 points
  Put16(d, bold ? 1 : 0);  // older readers take bold from this flag, not from the weight
  Put16(d, color);
  Put16(d, bold ? 700 : 400);
  Put16(d, 0);
  Put8(d, 0);
  Put8(d, 0);
  Put8(d, 0);
  Put8(d, 0);
  PutShortString(d, u"Arial");
  return d;
}

// A cell format; borders: 0 none, 1 thin, 2 medium.
QByteArray Xf(std::uint16_t font, bool style, bool centre, int right, int bottom) {
  QByteArray d;
  Put16(d, font);
  Put16(d, 0);                                         // General
  Put16(d, style ? 0xFFF5 : 0x0001);                   // locked; a style has no parent
  Put8(d, std::uint8_t((centre ? 2 : 0) | 2 << 4));    // horizontal, vertical bottom
  Put8(d, 0);
  Put8(d, 0);
  Put8(d, style ? 0 : 0xFC);                           // the attributes a cell sets itself
  const std::uint32_t black = 8;
  // The right border style goes in bits 4..7 and the bottom style in bits 12..15, where 1 is thin
  // and 2 is medium; colour index 8 goes at bit 23 for a right border, or at bit 7 of the next
  // word for a bottom border.
  std::uint32_t lines = std::uint32_t(right) << 4 | std::uint32_t(bottom) << 12;
  if (right) lines |= black << 23;
  Put32(d, lines);
  Put32(d, bottom ? black << 7 : 0);
  Put16(d, 64 | 65 << 7);
  return d;
}

struct Cell {
  std::uint32_t row;
  std::uint16_t col;
  std::uint16_t xf;
  std::uint32_t sst;  // kBlank for a blank cell
};

struct SheetData {
  QString name;
  std::vector<Cell> cells;
  std::vector<std::pair<int, int>> widths;  // column, width in 1/256 character
};

class XlsWriter : public WorkbookWriter {
 public:
  // Owns the temporary file begun by CreateXlsWriter; the file is removed again unless Commit
  // succeeds.
  explicit XlsWriter(WriteTarget target) : target_(std::move(target)) {}

  int MaxRows() const override { return kMaxWrittenRowsXls; }

  bool AddSheet(const QString& name) override {
    sheets_.push_back({name.left(31), {}, {}});
    return true;
  }

  void WriteText(int row, int col, const QString& text, CellLook look) override {
    if (!Fits(row, col)) return;
    // Cuts the text to kMaxCellText characters, or one less when the last kept character is a high
    // surrogate, so that no lone half of a pair remains.
    QString s = text.size() > kMaxCellText ? text.left(text.at(kMaxCellText - 1).isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText) : text;
    // Equal texts share one entry: index_ gives the position of a stored text, and a new text goes
    // at the end of strings_.
    auto it = index_.constFind(s);
    std::uint32_t i;
    if (it != index_.constEnd()) {
      i = *it;
    } else {
      i = std::uint32_t(strings_.size());
      index_.insert(s, i);
      strings_.push_back(std::move(s));
    }
    ++textCells_;
    sheets_.back().cells.push_back({std::uint32_t(row), std::uint16_t(col), std::uint16_t(kFirstLookXf + look.Key()), i});
  }

  void WriteBlank(int row, int col, CellLook look) override {
    if (!Fits(row, col)) return;
    sheets_.back().cells.push_back({std::uint32_t(row), std::uint16_t(col), std::uint16_t(kFirstLookXf + look.Key()), kBlank});
  }

  void SetColumnWidth(int col, int width256) override {
    // Widths are written as 16 bits, hence the clamp; a column outside the format, or a call
    // before any sheet, is ignored.
    if (!sheets_.empty() && col >= 0 && col < kMaxColsXls)
      sheets_.back().widths.push_back({col, std::clamp(width256, 0, 0xFFFF)});
  }

  void SetActiveSheet(int index) override { active_ = index; }

  void SetProperties(const DocumentProperties& properties) override { properties_ = properties; }

  bool Close() override {
    // Only the first call writes; a later call, or one after Abandon, returns false and leaves
    // error() as it was.
    if (closed_) return false;
    closed_ = true;
    // A file without sheets gets one empty sheet named Blad1.
    if (sheets_.empty()) sheets_.push_back({QStringLiteral("Blad1"), {}, {}});
    std::vector<Ole2Stream> streams;
    streams.push_back({QStringLiteral("Workbook"), WorkbookStream()});
    streams.push_back({QStringLiteral("\005SummaryInformation"), SummaryInformationStream(properties_.summary)});
    streams.push_back({QStringLiteral("\005DocumentSummaryInformation"),
                       DocumentSummaryInformationStream(properties_.document, properties_.userDefined)});
    const QByteArray file = BuildCompoundFile(streams);
    QFile out(target_.temporaryPath());
    // A short write or a failed flush also counts as failure; the temporary file is then removed
    // and the target is left as it was.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size() || !out.flush()) {
      error_ = QStringLiteral("Het bestand \"%1\" kon niet worden geschreven: %2").arg(target_.path(), out.errorString());
      out.close();
      target_.Discard();
      return false;
    }
    out.close();
    const Status committed = target_.Commit();
    if (!committed.ok()) error_ = committed.message();
    return committed.ok();
  }

  void Abandon() override {
    // Marks the writer closed, so that a later Close returns false instead of writing.
    closed_ = true;
    target_.Discard();
  }

 private:
  bool Fits(int row, int col) const {
    // Cells beyond 65536 rows or 256 columns, or written before any sheet, are dropped without
    // notice.
    return !sheets_.empty() && row >= 0 && row < kMaxRowsXls && col >= 0 && col < kMaxColsXls;
  }

  QByteArray WorkbookStream() {
    QByteArray g;
    Record(g, kBOF, Bof(0x0005));
    QByteArray d;
    // Code page 1200 is UTF-16.
    Put16(d, 1200);
    Record(g, kCodePage, d);
    d.clear();
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 0x4000);
    Put16(d, 0x2000);
    Put16(d, 0x0038);
    // Clamped into 0..sheet count - 1; Close has made sure that at least one sheet exists.
    Put16(d, std::uint16_t(std::clamp(active_, 0, int(sheets_.size()) - 1)));
    Put16(d, 0);
    Put16(d, 1);
    Put16(d, 0x0258);
    Record(g, kWindow1, d);
    d.clear();
    Put16(d, 0);
    Record(g, kDateMode, d);
    // Fonts 0 to 3 are regular, bold, red and blue, the indexes that the look XFs below use.
    Record(g, kFont, Font(false, 0x7FFF));
    Record(g, kFont, Font(true, 0x7FFF));
    Record(g, kFont, Font(false, 10));  // red of the standard palette
    Record(g, kFont, Font(false, 12));  // blue
    // Fifteen style XFs, then the plain cell XF at 15, then the 24 looks in key order from
    // kFirstLookXf.
    for (int i = 0; i < kStyleXfCount; ++i) Record(g, kXF, Xf(0, true, false, 0, 0));
    Record(g, kXF, Xf(0, false, false, 0, 0));
    for (int key = 0; key < kCellLookCount; ++key) {
      const int color = key / 8;
      const bool title = key & 4;
      // A title takes the bold font whatever its colour. For example, key 13 (red, title, medium
      // bottom) gives font 1, centred, a thin right and a medium bottom.
      const std::uint16_t font = title ? 1 : color == 1 ? 2 : color == 2 ? 3 : 0;
      Record(g, kXF, Xf(font, false, title, (key & 2) ? 2 : 1, (key & 1) ? 2 : 1));
    }
    d.clear();
    Put16(d, 0x8000);
    Put8(d, 0);
    Put8(d, 0xFF);
    Record(g, kStyle, d);
    std::vector<qsizetype> sheetOffsets;
    for (const SheetData& s : sheets_) {
      d.clear();
      Put32(d, 0);
      Put8(d, 0);
      Put8(d, 0);
      PutShortString(d, s.name);
      // The sheet offset is left at 0; the position of that field, past the 4-byte record header,
      // is kept for patching.
      sheetOffsets.push_back(g.size() + 4);
      Record(g, kBoundSheet, d);
    }
    SharedStrings(g);
    Record(g, kEOF, {});

    QByteArray out = g;
    for (size_t i = 0; i < sheets_.size(); ++i) {
      // Each sheet's BOF lands at the current end of out, so that length is patched into its
      // BOUNDSHEET before the sheet is appended.
      Set32(out, sheetOffsets[i], std::uint32_t(out.size()));
      SheetStream(out, sheets_[i], int(i) == active_);
    }
    return out;
  }

  // The shared strings with their CONTINUE records, and the index of every eighth or so.
  void SharedStrings(QByteArray& g) {
    const std::uint32_t unique = std::uint32_t(strings_.size());
    // Sets how many strings each EXTSST bucket holds: at least 8, and enough to keep about 128
    // buckets. For example, 2000 strings give (2000 + 127) / 128 = 16.
    const std::uint32_t perBucket = std::max<std::uint32_t>(8, (unique + 127) / 128);
    QByteArray ext;
    Put16(ext, std::uint16_t(perBucket));
    QByteArray rec;
    // The count of text cells, repeats included, then the count of unique strings.
    Put32(rec, textCells_);
    Put32(rec, unique);
    std::uint16_t type = kSST;
    // Writes the record built so far; the first one is the SST itself and every later one is a
    // CONTINUE.
    auto flush = [&]() {
      Record(g, type, rec);
      rec.clear();
      type = kContinue;
    };
    for (std::uint32_t i = 0; i < unique; ++i) {
      const QString& s = strings_[i];
      const bool wide = NeedsWide(s);
      const int charSize = wide ? 2 : 1;
      // A string's 3-byte header and first character never start at the end of a record; when they
      // would not fit, a CONTINUE begins first.
      if (rec.size() + 3 + (s.isEmpty() ? 0 : charSize) > kMaxRecordData) flush();
      if (i % perBucket == 0) {
        // For the first string of each bucket: its offset in the stream (the pending record starts
        // at g.size(), with its data 4 bytes later) and its offset within that record.
        Put32(ext, std::uint32_t(g.size() + 4 + rec.size()));
        Put16(ext, std::uint16_t(4 + rec.size()));
        Put16(ext, 0);
      }
      Put16(rec, std::uint16_t(s.size()));
      Put8(rec, wide ? 1 : 0);
      qsizetype done = 0;
      while (done < s.size()) {
        // Room counts whole characters, so a two-byte character is never split across records.
        const qsizetype room = (kMaxRecordData - rec.size()) / charSize;
        if (room <= 0) {
          flush();
          // A string that continues in a new record repeats its option byte there.
          Put8(rec, wide ? 1 : 0);
          continue;
        }
        const qsizetype n = std::min(room, s.size() - done);
        PutChars(rec, QStringView(s).mid(done, n), wide);
        done += n;
      }
    }
    // This final flush always writes a record, so an SST exists even with no strings.
    flush();
    Record(g, kExtSST, ext);
  }

  void SheetStream(QByteArray& out, SheetData& s, bool active) {
    // Cells of a row may arrive in any order; the stable sort keeps cells with the same position
    // in the order they were written.
    std::stable_sort(s.cells.begin(), s.cells.end(),
                     [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    Record(out, kBOF, Bof(0x0010));
    for (const auto& [col, width] : s.widths) {
      QByteArray d;
      Put16(d, std::uint16_t(col));
      Put16(d, std::uint16_t(col));
      Put16(d, std::uint16_t(width));
      Put16(d, 15);
      Put16(d, 0);
      Put16(d, 0);
      Record(out, kColInfo, d);
    }
    std::uint32_t lastRow = 0;
    std::uint16_t lastCol = 0;
    for (const Cell& c : s.cells) {
      lastRow = std::max(lastRow, c.row);
      lastCol = std::max(lastCol, c.col);
    }
    QByteArray d;
    Put32(d, 0);
    // The last row and column are stored one past the last used: cells up to row 9 and column 3
    // give 10 and 4, and an empty sheet gives 0 and 0.
    Put32(d, s.cells.empty() ? 0 : lastRow + 1);
    Put16(d, 0);
    Put16(d, s.cells.empty() ? 0 : std::uint16_t(lastCol + 1));
    Put16(d, 0);
    Record(out, kDimensions, d);

    // Rows in blocks of 32: the ROW records of a block, then its cells.
    size_t i = 0;
    while (i < s.cells.size()) {
      // Blocks cover 32 rows counted from 0; a first cell in row 40 gives rows 32..63 and a
      // blockEnd of 64.
      const std::uint32_t blockEnd = (s.cells[i].row / 32 + 1) * 32;
      size_t j = i;
      while (j < s.cells.size() && s.cells[j].row < blockEnd) {
        size_t k = j;
        std::uint16_t first = s.cells[j].col, last = s.cells[j].col;
        while (k < s.cells.size() && s.cells[k].row == s.cells[j].row) last = std::max(last, s.cells[k++].col);
        d.clear();
        Put16(d, std::uint16_t(s.cells[j].row));
        Put16(d, first);
        Put16(d, std::uint16_t(last + 1));
        Put16(d, 0x00FF);
        Put16(d, 0);
        Put16(d, 0);
        Put32(d, 0x00000100);
        Record(out, kRow, d);
        j = k;
      }
      // Then the cell records of the block, from i up to the j where the ROW pass stopped.
      for (; i < j; ++i) {
        const Cell& c = s.cells[i];
        d.clear();
        Put16(d, std::uint16_t(c.row));
        Put16(d, c.col);
        Put16(d, c.xf);
        if (c.sst == kBlank) {
          Record(out, kBlankRec, d);
        } else {
          Put32(d, c.sst);
          Record(out, kLabelSST, d);
        }
      }
    }
    d.clear();
    Put16(d, active ? 0x06B6 : 0x00B6);
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 64);
    Put16(d, 0);
    Put16(d, 0);
    Put16(d, 0);
    Put32(d, 0);
    Record(out, kWindow2, d);
    Record(out, kEOF, {});
    // Releases the collected cells once they are in the stream.
    s.cells = {};
  }

  WriteTarget target_;
  std::vector<SheetData> sheets_;
  std::vector<QString> strings_;
  QHash<QString, std::uint32_t> index_;
  // Every text cell written, counting repeats.
  std::uint32_t textCells_ = 0;
  int active_ = 0;
  bool closed_ = false;
  DocumentProperties properties_;
};

}  // namespace

Result<std::unique_ptr<WorkbookWriter>> CreateXlsWriter(const QString& path) {
  WriteTarget target;
  // The temporary file is begun first, so a folder that refuses it fails here, before any cell is
  // collected.
  if (Status s = target.Begin(path); !s.ok()) return s;
  return std::unique_ptr<WorkbookWriter>(std::make_unique<XlsWriter>(std::move(target)));
}

}  // namespace vudad
