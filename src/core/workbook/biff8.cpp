/*
 * Reads a BIFF8 workbook stream into a Workbook. It reads the globals substream first (sheet list,
 * date mode, cell styles, custom number formats, palette and shared string table), then each
 * worksheet's substream at the offset its BOUNDSHEET record gave. RecordStream splits the bytes
 * into id/length records, and Cursor joins a record with the CONTINUE records after it so that
 * strings crossing record boundaries can be read. Globals must run before the sheets, because
 * sheet cells use the styles and shared-string indices it collects. Too many sheets, styles, cells
 * or text characters end the read with a failure status, while merged ranges beyond their limit
 * are dropped.
 */
#include "workbook/biff8.h"

#include <cstring>
#include <map>

#include "workbook/colors.h"

namespace vudad {
namespace {

// Record ids as they appear in the 16-bit id field of each record header.
enum : std::uint16_t {
  kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C,
  kLabelSst = 0x00FD, kLabel = 0x0204, kRString = 0x00D6, kRk = 0x027E, kMulRk = 0x00BD,
  kNumber = 0x0203, kFormula = 0x0006, kFormula4 = 0x0406, kString = 0x0207, kBoolErr = 0x0205, kBlank = 0x0201,
  kMulBlank = 0x00BE, kXf = 0x00E0, kFormat = 0x041E, kPalette = 0x0092, kMergedCells = 0x00E5,
  kDateMode = 0x0022, kFilePass = 0x002F, kCodePage = 0x0042, kDimensions = 0x0200,
};

// Little-endian reads from raw bytes, with no bounds check, so callers check the record length
// first.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
// Copies the 8 bytes at p straight into a double.
double F64(const std::uint8_t* p) {
  double d;
  std::memcpy(&d, p, 8);
  return d;
}

// An RK value packs a number into 32 bits. With bit 1 set, the upper 30 bits are a signed integer;
// otherwise they are the high 30 bits of a double whose low 32 bits are zero. Bit 0 then divides
// by 100. Example: 0x192 has bit 1 set, so 0x192 >> 2 = 100; 0x193 also has bit 0 set, giving 100
// / 100 = 1.0.
double DecodeRk(std::uint32_t rk) {
  double v;
  if (rk & 2) {
    v = double(std::int32_t(rk) >> 2);
  } else {
    const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&v, &bits, 8);
  }
  return rk & 1 ? v / 100.0 : v;
}

// Maps the error byte of a BOOLERR or FORMULA result to its cell text; any code not listed also
// becomes "#N/A".
QString ErrorText(std::uint8_t code) {
  switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
  }
}

// A view into the stream's bytes; `data` is not owned and stays valid only while the QByteArray
// lives.
struct Record {
  std::uint16_t id = 0;
  const std::uint8_t* data = nullptr;
  std::uint16_t len = 0;
};

// Walks records from an offset of the stream; stops at its end.
class RecordStream {
 public:
  RecordStream(const QByteArray& s, std::size_t offset)
      : p_(reinterpret_cast<const std::uint8_t*>(s.constData())), n_(std::size_t(s.size())), pos_(offset) {}
  // Fails when fewer than 4 header bytes remain or the body would run past the end; pos_ is then
  // left unchanged, so every later call fails too.
  bool Next(Record& r) {
    if (pos_ + 4 > n_) return false;
    r.id = U16(p_ + pos_);
    r.len = U16(p_ + pos_ + 2);
    if (pos_ + 4 + r.len > n_) return false;  // cut short: the stream ends here
    r.data = p_ + pos_ + 4;
    pos_ += 4 + std::size_t(r.len);
    return true;
  }
  // The next record without consuming it.
  bool Peek(Record& r) const {
    // Works on a copy, so pos_ of this stream does not move.
    RecordStream copy = *this;
    return copy.Next(r);
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_;
};

// Reads a record and the CONTINUE records after it as one sequence of bytes, where a string
// that crosses into a CONTINUE restarts with a new options byte.
class Cursor {
 public:
  // Segments hold pointers into the records' bytes, so the stream must outlive the cursor's reads.
  void Reset(const Record& first) {
    segs_.clear();
    segs_.push_back({first.data, first.len});
    seg_ = 0;
    off_ = 0;
  }
  void AddContinue(const Record& r) { segs_.push_back({r.data, r.len}); }
  bool AtEnd() {
    // Steps over used-up segments, so byte reads run on into the next CONTINUE without re-reading
    // an options byte; only Chars does that.
    while (seg_ < segs_.size() && off_ >= segs_[seg_].len) { ++seg_; off_ = 0; }
    return seg_ >= segs_.size();
  }
  bool U8(std::uint8_t& v) {
    if (AtEnd()) return false;
    v = segs_[seg_].p[off_++];
    return true;
  }
  bool U16v(std::uint16_t& v) {
    std::uint8_t a, b;
    if (!U8(a) || !U8(b)) return false;
    v = std::uint16_t(a | b << 8);
    return true;
  }
  bool U32v(std::uint32_t& v) {
    std::uint16_t a, b;
    if (!U16v(a) || !U16v(b)) return false;
    v = std::uint32_t(a) | std::uint32_t(b) << 16;
    return true;
  }
  bool Skip(std::uint64_t n) {
    while (n > 0) {
      if (AtEnd()) return false;
      // Takes at most what is left of the current segment, so a skip may span several CONTINUE
      // records.
      const std::size_t take = std::min<std::uint64_t>(n, segs_[seg_].len - off_);
      off_ += take;
      n -= take;
    }
    return true;
  }
  // An XLUnicodeString body: `cch` characters after its options byte.
  bool Chars(std::uint32_t cch, bool high, QString& out, StringPool* pool) {
    out.clear();
    while (cch > 0) {
      // Characters still owed at a segment end: the next segment's first byte is an options byte
      // whose bit 0 sets the width for the rest.
      if (seg_ < segs_.size() && off_ >= segs_[seg_].len) {
        // The characters go on in the next CONTINUE, which starts with its own options byte.
        ++seg_;
        off_ = 0;
        // An empty CONTINUE, or none at all, cannot hold the options byte, so the string fails.
        if (seg_ >= segs_.size() || segs_[seg_].len == 0) return false;
        high = segs_[seg_].p[off_++] & 1;
        continue;
      }
      if (seg_ >= segs_.size()) return false;
      const Seg& s = segs_[seg_];
      // Counts whole characters only. Example: 5 bytes left with two-byte characters gives 2; the
      // odd byte left over gives 0 on the next pass and fails.
      const std::size_t avail = (s.len - off_) / (high ? 2 : 1);
      if (avail == 0) {  // half a character left: damaged
        return false;
      }
      const std::uint32_t take = std::uint32_t(std::min<std::size_t>(avail, cch));
      QString piece(qsizetype(take), Qt::Uninitialized);
      char16_t* o = reinterpret_cast<char16_t*>(piece.data());
      const std::uint8_t* p = s.p + off_;
      if (high) for (std::uint32_t i = 0; i < take; ++i) o[i] = char16_t(p[2 * i] | p[2 * i + 1] << 8);
      else for (std::uint32_t i = 0; i < take; ++i) o[i] = char16_t(p[i]);
      off_ += take * (high ? 2 : 1);
      cch -= take;
      if (pool) pool->Append(piece);
      else out += piece;
    }
    return true;
  }
  // A full XLUnicodeString with a 16-bit (or 8-bit) length.
  bool String(bool shortLength, QString& out, StringPool* pool = nullptr) {
    std::uint32_t cch = 0;
    if (shortLength) {
      std::uint8_t c;
      if (!U8(c)) return false;
      cch = c;
    } else {
      std::uint16_t c;
      if (!U16v(c)) return false;
      cch = c;
    }
    std::uint8_t flags;
    if (!U8(flags)) return false;
    std::uint16_t runs = 0;
    std::uint32_t ext = 0;
    if (flags & 0x08 && !U16v(runs)) return false;
    if (flags & 0x04 && !U32v(ext)) return false;
    if (!Chars(cch, flags & 1, out, pool)) return false;
    // Formatting runs and phonetic data are not part of the text.
    if (!Skip(std::uint64_t(runs) * 4)) return false;
    if (!Skip(ext)) return false;
    return true;
  }

 private:
  struct Seg {
    const std::uint8_t* p;
    std::size_t len;
  };
  std::vector<Seg> segs_;
  std::size_t seg_ = 0, off_ = 0;
};

// The parts of an XF record that are kept: number format id, fill pattern and foreground palette
// index.
struct XfRaw {
  int numFmt = 0;
  int pattern = 0;
  int fore = 64;
};

class Parser {
 public:
  Parser(const QByteArray& stream, Workbook& wb, const ReadLimits& limits)
      : stream_(stream), wb_(wb), shared_(*wb.shared), limits_(limits), cellBudget_(limits.maxCells) {}

  // The first record must be a BOF of at least 4 bytes whose version word is 0x0600; other BOF ids
  // or versions are reported as an older format.
  ReadStatus Run() {
    RecordStream rs(stream_, 0);
    Record r;
    if (!rs.Next(r) || r.len < 4) return ReadStatus::Fail(NotBiff8());
    // The BOF records of BIFF2, 3 and 4 have ids of their own.
    if (r.id == 0x0009 || r.id == 0x0209 || r.id == 0x0409) return ReadStatus::Fail(OldFormat());
    if (r.id != kBof) return ReadStatus::Fail(NotBiff8());
    const std::uint16_t version = U16(r.data);
    if (version != 0x0600) return ReadStatus::Fail(OldFormat());
    if (ReadStatus s = Globals(rs); !s.ok()) return s;
    // Every BOUNDSHEET gets a sheet, even one with no cells, so sheet positions follow the file's
    // order.
    for (const SheetInfo& info : sheets_) {
      wb_.sheets.emplace_back(wb_.shared, info.name);
      if (info.type != 0) continue;  // chart, macro or dialog sheet: no cells
      if (ReadStatus s = SheetStream(info.offset, wb_.sheets.back()); !s.ok()) return s;
    }
    return {};
  }

 private:
  struct SheetInfo {
    QString name;
    std::uint32_t offset;
    int type;
  };

  static QString NotBiff8() {
    return DamagedFileMessage(QStringLiteral("geen geldige werkmap in het bestand"));
  }
  static QString OldFormat() { return OldFormatMessage(); }

  // Reads until the globals EOF or the stream end; XFs and the palette are kept locally and turned
  // into shared_.styles at the end, once all palette entries are known.
  ReadStatus Globals(RecordStream& rs) {
    Record r;
    std::vector<XfRaw> xfs;
    Palette palette;
    Cursor cur;
    while (rs.Next(r)) {
      switch (r.id) {
        case kEof:
          goto done;
        case kFilePass:
          return ReadStatus::Fail(QStringLiteral("Het Excel bestand is met een wachtwoord beveiligd en kan niet gelezen worden."));
        case kDateMode:
          // A value of 1 means dates count from 1904.
          if (r.len >= 2) shared_.date1904 = U16(r.data) == 1;
          break;
        case kCodePage:
          break;  // BIFF8 texts are Unicode; the code page only matters to older formats
        case kBoundSheet: {
          if (r.len < 8) break;
          if (sheets_.size() >= limits_.maxSheets) return ReadStatus::Fail(DamagedFileMessage(QStringLiteral("te veel bladen")));
          cur.Reset(r);
          // Skips the 4-byte offset and the two state/type bytes; byte 5 is the sheet type stored
          // below.
          cur.Skip(6);
          QString name;
          // The result is not checked, so a damaged name may stay partial or empty.
          cur.String(true, name);
          sheets_.push_back({name, U32(r.data), r.data[5]});
          break;
        }
        case kXf: {
          if (r.len < 20) break;
          if (xfs.size() >= limits_.maxStyles) return ReadStatus::Fail(DamagedFileMessage(QStringLiteral("te veel celopmaken")));
          XfRaw x;
          x.numFmt = U16(r.data + 2);
          // The fill pattern is bits 26 to 31 of the 32-bit word at offset 14, and the foreground
          // index is the low 7 bits of the word at 18.
          x.pattern = int(U32(r.data + 14) >> 26) & 0x3F;
          x.fore = U16(r.data + 18) & 0x7F;
          xfs.push_back(x);
          break;
        }
        case kFormat: {
          if (r.len < 5) break;
          cur.Reset(r);
          // Steps over the format id, which is read directly as the map key.
          cur.Skip(2);
          QString code;
          // At most 100000 custom formats are kept; later ones are dropped without error.
          if (cur.String(false, code) && shared_.customFormats.size() < 100000)
            shared_.customFormats.insert(U16(r.data), code);
          break;
        }
        case kPalette: {
          if (r.len < 2) break;
          // Bounded by the bytes actually present (4 per colour); entry i sets palette index 8 +
          // i, so at most indices 8 to 63.
          const int count = std::min<int>(U16(r.data), (r.len - 2) / 4);
          for (int i = 0; i < count && i < 56; ++i) {
            const std::uint8_t* c = r.data + 2 + 4 * i;
            palette.Set(8 + i, Rgb(c[0]) << 16 | Rgb(c[1]) << 8 | Rgb(c[2]));
          }
          break;
        }
        case kSst: {
          cur.Reset(r);
          Record next;
          // The SST often spans several CONTINUE records; all are gathered before ReadSst.
          while (rs.Peek(next) && next.id == kContinue) {
            rs.Next(next);
            cur.AddContinue(next);
          }
          if (ReadStatus s = ReadSst(cur); !s.ok()) return s;
          break;
        }
        default:
          break;
      }
    }
  done:
    // Style index i is XF record i; a fill is set only when the pattern is non-zero.
    shared_.styles.clear();
    for (const XfRaw& x : xfs) {
      CellStyle st;
      st.numFmtId = x.numFmt;
      if (x.pattern != 0) st.fill = palette.Get(x.fore);
      shared_.styles.push_back(st);
    }
    // At least one style always exists, so Style() can fall back to index 0.
    if (shared_.styles.empty()) shared_.styles.push_back({});
    return {};
  }

  // The total count is read but unused. A header too short to read yields an empty table without
  // failure.
  ReadStatus ReadSst(Cursor& cur) {
    std::uint32_t total = 0, unique = 0;
    if (!cur.U32v(total) || !cur.U32v(unique)) return {};
    StringPool& pool = shared_.strings;
    QString dummy;
    for (std::uint32_t i = 0; i < unique; ++i) {
      if (cur.AtEnd()) break;
      // Each string is built in the pool and committed to get its index; a damaged one is
      // discarded so no partial text stays.
      if (!cur.String(false, dummy, &pool)) {
        pool.Discard();
        break;  // damaged: keep the strings read so far
      }
      sst_.push_back(pool.Commit());
      if (pool.CharCount() > limits_.maxChars) return ReadStatus::Fail(TooMuchTextMessage());
    }
    return {};
  }

  // An out-of-range XF index falls back to style 0.
  std::uint32_t Style(std::uint16_t xf) const { return xf < shared_.styles.size() ? xf : 0; }

  // BIFF rows and columns are 0-based while the builder is 1-based. The budget drops only when the
  // builder's Add reports true; with the budget at 0 this returns false and the caller fails with
  // tooMany.
  bool Add(SheetBuilder& b, int row0, int col0, const StoredCell& c) {
    if (b.Add(row0 + 1, col0 + 1, c)) {
      if (cellBudget_ == 0) return false;
      --cellBudget_;
    }
    return true;
  }

  // Caches each error code's string index so each error text is added to the pool once.
  std::uint32_t ErrorString(std::uint8_t code) {
    auto it = errorIndex_.find(code);
    if (it != errorIndex_.end()) return it->second;
    const std::uint32_t i = shared_.strings.Add(ErrorText(code));
    errorIndex_.emplace(code, i);
    return i;
  }

  // An offset past the stream or a missing BOF leaves the sheet empty and counts as success.
  ReadStatus SheetStream(std::uint32_t offset, Sheet& sheet) {
    if (offset >= std::uint32_t(stream_.size())) return {};  // a sheet that points nowhere stays empty
    RecordStream rs(stream_, offset);
    Record r;
    if (!rs.Next(r) || r.id != kBof) return {};
    SheetBuilder b(sheet, kMaxRowsXls, kMaxColsXls);
    Cursor cur;
    bool pendingString = false;
    int pendRow = 0, pendCol = 0;
    std::uint16_t pendXf = 0;
    const ReadStatus tooMany = ReadStatus::Fail(TooManyCellsMessage(limits_.maxCells));
    // Records inside nested BOF/EOF pairs are skipped; the sheet ends when depth returns to 0.
    int depth = 1;  // embedded substreams (charts) have their own BOF/EOF
    while (rs.Next(r)) {
      if (r.id == kBof) { ++depth; continue; }
      if (r.id == kEof) {
        if (--depth == 0) break;
        continue;
      }
      if (depth > 1) continue;
      // A pending formula text is dropped by any record other than STRING or CONTINUE, except the
      // three listed ids, which may stand between a FORMULA and its STRING.
      if (r.id != kString && r.id != kContinue) pendingString = pendingString && (r.id == 0x04BC || r.id == 0x0221 || r.id == 0x0236);
      switch (r.id) {
        case kLabelSst:
          if (r.len >= 10) {
            // Row, column, XF, then a 32-bit index into sst_; indices past the table are ignored.
            const std::uint32_t i = U32(r.data + 6);
            if (i < sst_.size() && !Add(b, U16(r.data), U16(r.data + 2), TextCell(sst_[i], Style(U16(r.data + 4)))))
              return tooMany;
          }
          break;
        case kLabel:
        case kRString:
          if (r.len >= 9) {
            cur.Reset(r);
            cur.Skip(6);
            QString text;
            Record next;
            while (rs.Peek(next) && next.id == kContinue) { rs.Next(next); cur.AddContinue(next); }
            if (r.id == kRString) {
              // Formatting runs follow the characters; read only the text.
              std::uint16_t cch = 0;
              std::uint8_t flags = 0;
              // Only the count and options byte are read, and the runs after the characters are
              // left unread.
              if (cur.U16v(cch) && cur.U8(flags)) cur.Chars(cch, flags & 1, text, nullptr);
            } else {
              cur.String(false, text);
            }
            if (!Add(b, U16(r.data), U16(r.data + 2), TextCell(shared_.strings.Add(text), Style(U16(r.data + 4)))))
              return tooMany;
          }
          break;
        case kRk:
          if (r.len >= 10 && !Add(b, U16(r.data), U16(r.data + 2), NumberCell(DecodeRk(U32(r.data + 6)), Style(U16(r.data + 4)))))
            return tooMany;
          break;
        case kMulRk:
          if (r.len >= 6) {
            const int row = U16(r.data), first = U16(r.data + 2);
            // Row and first column, then 6-byte (XF, RK) pairs, with the last 2 bytes holding the
            // last column. Example: length 18 gives (18 - 6) / 6 = 2 cells.
            const int count = (r.len - 6) / 6;
            for (int k = 0; k < count; ++k) {
              const std::uint8_t* p = r.data + 4 + 6 * k;
              if (!Add(b, row, first + k, NumberCell(DecodeRk(U32(p + 2)), Style(U16(p))))) return tooMany;
            }
          }
          break;
        case kNumber:
          if (r.len >= 14 && !Add(b, U16(r.data), U16(r.data + 2), NumberCell(F64(r.data + 6), Style(U16(r.data + 4)))))
            return tooMany;
          break;
        case kFormula:
        case kFormula4:  // the BIFF4 id, which some programs write into BIFF8 files
          if (r.len >= 14) {
            const int row = U16(r.data), col = U16(r.data + 2);
            const std::uint32_t st = Style(U16(r.data + 4));
            const std::uint8_t* v = r.data + 6;
            // When bytes 6 and 7 of the 8-byte result are 0xFFFF the result is not a number and
            // byte 0 gives its kind; otherwise the 8 bytes are a double.
            if (U16(v + 6) == 0xFFFF) {
              switch (v[0]) {
                case 0:  // text result in the STRING record that follows
                  pendingString = true;
                  pendRow = row;
                  pendCol = col;
                  pendXf = std::uint16_t(st);
                  break;
                case 1:
                  if (!Add(b, row, col, BoolCell(v[2] != 0, st))) return tooMany;
                  break;
                case 2:
                  if (!Add(b, row, col, ErrorCell(ErrorString(v[2]), st))) return tooMany;
                  break;
                default:  // empty text
                  // An empty result is stored only when it has a non-default style, like BLANK
                  // records.
                  if (st != 0 && !Add(b, row, col, BlankCell(st))) return tooMany;
                  break;
              }
            } else {
              if (!Add(b, row, col, NumberCell(F64(v), st))) return tooMany;
            }
          }
          break;
        case kString:
          if (pendingString) {
            pendingString = false;
            cur.Reset(r);
            Record next;
            while (rs.Peek(next) && next.id == kContinue) { rs.Next(next); cur.AddContinue(next); }
            QString text;
            cur.String(false, text);
            if (!Add(b, pendRow, pendCol, TextCell(shared_.strings.Add(text), pendXf))) return tooMany;
          }
          break;
        case kBoolErr:
          if (r.len >= 8) {
            const std::uint32_t st = Style(U16(r.data + 4));
            // Byte 7 marks byte 6 as an error code instead of a boolean.
            const StoredCell c = r.data[7] ? ErrorCell(ErrorString(r.data[6]), st) : BoolCell(r.data[6] != 0, st);
            if (!Add(b, U16(r.data), U16(r.data + 2), c)) return tooMany;
          }
          break;
        case kBlank:
          if (r.len >= 6) {
            const std::uint32_t st = Style(U16(r.data + 4));
            if (st != 0 && !Add(b, U16(r.data), U16(r.data + 2), BlankCell(st))) return tooMany;
          }
          break;
        case kMulBlank:
          if (r.len >= 6) {
            const int row = U16(r.data), first = U16(r.data + 2);
            // Each cell takes one 2-byte XF entry between the first column and the trailing
            // last-column field.
            const int count = (r.len - 6) / 2;
            for (int k = 0; k < count; ++k) {
              const std::uint32_t st = Style(U16(r.data + 4 + 2 * k));
              if (st != 0 && !Add(b, row, first + k, BlankCell(st))) return tooMany;
            }
          }
          break;
        case kDimensions:
          // Room for the declared cells, bounded by what the stream can hold (6 bytes a cell).
          if (r.len >= 14 && b.CellCount() == 0) {
            // The first and last-plus-one rows are 32-bit values at 0 and 4, and columns 16-bit
            // values at 8 and 10; the min keeps a reversed range at 0 instead of wrapping.
            const std::uint64_t rows = std::uint64_t(U32(r.data + 4)) - std::min(U32(r.data), U32(r.data + 4));
            const std::uint64_t cols = std::uint64_t(U16(r.data + 10)) - std::min(U16(r.data + 8), U16(r.data + 10));
            // The reservation is capped by the stream size at 6 bytes a cell and by the remaining
            // cell budget, so a false DIMENSIONS cannot force a huge allocation.
            b.Reserve(std::size_t(std::min<std::uint64_t>({rows * cols, std::uint64_t(stream_.size()) / 6, cellBudget_})));
          }
          break;
        case kMergedCells:
          if (r.len >= 2) {
            // Each range is 8 bytes: first row, last row, first column, last column; it is passed
            // as first row, first column, last row, last column, 1-based.
            const int count = std::min<int>(U16(r.data), (r.len - 2) / 8);
            for (int k = 0; k < count; ++k) {
              // merges_ counts across all sheets; once past the limit, further ranges in this
              // record are dropped.
              if (++merges_ > limits_.maxMerged) break;
              const std::uint8_t* p = r.data + 2 + 8 * k;
              b.AddMerged({U16(p) + 1, U16(p + 4) + 1, U16(p + 2) + 1, U16(p + 6) + 1});
            }
          }
          break;
        default:
          break;
      }
      // Checked after every record, since LABEL, RSTRING, STRING and error cells all add text to
      // the pool.
      if (shared_.strings.CharCount() > limits_.maxChars) return ReadStatus::Fail(TooMuchTextMessage());
    }
    b.Finish();
    return {};
  }

  const QByteArray& stream_;
  Workbook& wb_;
  WorkbookShared& shared_;
  const ReadLimits& limits_;
  std::size_t cellBudget_;
  std::size_t merges_ = 0;
  std::vector<SheetInfo> sheets_;
  std::vector<std::uint32_t> sst_;
  std::map<std::uint8_t, std::uint32_t> errorIndex_;
};

}  // namespace

// Marks the workbook as xls before parsing, so the format is set even when parsing fails.
ReadStatus ParseBiff8(const QByteArray& stream, Workbook& wb, const ReadLimits& limits) {
  wb.format = WorkbookFormat::Xls;
  return Parser(stream, wb, limits).Run();
}

}  // namespace vudad
