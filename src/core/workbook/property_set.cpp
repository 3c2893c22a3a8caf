/*
 * Turns OLE property-set streams into name/value text pairs. Sections reads the stream header and
 * its list of sections. ReadSection walks one section's table of property ids and offsets three
 * times: first for the code page, then for the dictionary of names, then for the values, which
 * ValueText renders as text. Names come from a fixed id map for summary and document sections, or
 * from the section's own dictionary for the section whose format id equals kUserDefinedFmtid.
 * Every read goes through Span, so out-of-range data yields 0 or false and drops a property or
 * section instead of failing.
 */
#include "workbook/property_set.h"

#include <QDateTime>
#include <QTimeZone>
#include <QStringDecoder>
#include <cstring>
#include <map>

#include "workbook/text_reader.h"

namespace vudad {
namespace {

// Reads little-endian values from a bounded span; every read checks the bounds.
class Span {
 public:
  Span(const char* p, std::size_t n) : p_(p), n_(n) {}
  // Written as len <= n_ - off after checking off <= n_, so a huge offset or length cannot wrap
  // around and pass the test.
  bool Has(std::size_t off, std::size_t len) const { return off <= n_ && len <= n_ - off; }
  // A read past the end gives 0 rather than failing; callers that must tell a real 0 from damage
  // call Has first.
  std::uint32_t U32(std::size_t off) const {
    if (!Has(off, 4)) return 0;
    const auto* q = reinterpret_cast<const std::uint8_t*>(p_ + off);
    return std::uint32_t(q[0]) | std::uint32_t(q[1]) << 8 | std::uint32_t(q[2]) << 16 | std::uint32_t(q[3]) << 24;
  }
  std::uint16_t U16(std::size_t off) const {
    if (!Has(off, 2)) return 0;
    const auto* q = reinterpret_cast<const std::uint8_t*>(p_ + off);
    return std::uint16_t(q[0] | q[1] << 8);
  }
  const char* At(std::size_t off) const { return p_ + off; }
  std::size_t size() const { return n_; }

 private:
  const char* p_;
  std::size_t n_;
};

// Trailing zero bytes are stripped; code page 65001 is decoded as UTF-8 and every other code page
// as Windows-1252.
QString Decode8(const char* p, std::size_t n, int codepage) {
  while (n > 0 && p[n - 1] == 0) --n;  // terminating zeros
  const QByteArrayView bytes(p, qsizetype(n));
  if (codepage == 65001) return QString::fromUtf8(bytes);
  return DecodeWindows1252(bytes);
}

// Reads little-endian 16-bit units and stops at the first zero unit, so the terminator and
// anything after it are dropped.
QString Decode16(const char* p, std::size_t chars) {
  QString s;
  for (std::size_t i = 0; i < chars; ++i) {
    const char16_t c = char16_t(std::uint8_t(p[2 * i]) | std::uint8_t(p[2 * i + 1]) << 8);
    if (c == 0) break;
    s += QChar(c);
  }
  return s;
}

QString FileTimeText(std::uint64_t ft) {
  // A zero time yields empty text, which ValueText treats as a value not kept.
  if (ft == 0) return {};
  // 100-nanosecond steps since 1601-01-01 UTC.
  const qint64 msSince1601 = qint64(ft / 10000);
  // Example: ft = 116444736000000000 gives 11644473600000 ms, which minus this offset is 0 and is
  // shown as "1970-01-01 00:00:00".
  const qint64 epochOffsetMs = 11644473600000LL;
  const QDateTime dt = QDateTime::fromMSecsSinceEpoch(msSince1601 - epochOffsetMs, Qt::UTC);
  return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The value of one property as text; false for kinds not kept (vectors, blobs, ...).
bool ValueText(const Span& s, std::size_t off, int codepage, QString& out) {
  if (!s.Has(off, 4)) return false;
  // Only the low 16 bits of the first word name the type, and the value follows at off + 4. Types
  // 2 and 18 are read as signed and unsigned 16-bit, 3/22 and 19/23 as signed and unsigned 32-bit,
  // 11 as a boolean, 5 as a double and 64 as a file time.
  const std::uint32_t vt = s.U32(off) & 0xFFFF;
  const std::size_t v = off + 4;
  switch (vt) {
    case 2: if (!s.Has(v, 2)) return false; out = QString::number(std::int16_t(s.U16(v))); return true;
    case 18: if (!s.Has(v, 2)) return false; out = QString::number(s.U16(v)); return true;
    case 3: case 22: if (!s.Has(v, 4)) return false; out = QString::number(std::int32_t(s.U32(v))); return true;
    case 19: case 23: if (!s.Has(v, 4)) return false; out = QString::number(s.U32(v)); return true;
    case 11: if (!s.Has(v, 2)) return false; out = s.U16(v) ? QStringLiteral("true") : QStringLiteral("false"); return true;
    case 5: {
      if (!s.Has(v, 8)) return false;
      double d;
      std::memcpy(&d, s.At(v), 8);
      out = QString::number(d, 'g', 15);
      return true;
    }
    case 64: {
      if (!s.Has(v, 8)) return false;
      out = FileTimeText(std::uint64_t(s.U32(v)) | std::uint64_t(s.U32(v + 4)) << 32);
      return !out.isEmpty();
    }
    case 30: {
      // The 4-byte count is in bytes and includes the terminator; under code page 1200 it is
      // halved into UTF-16 units.
      const std::uint32_t cb = s.U32(v);
      if (!s.Has(v + 4, cb)) return false;
      out = codepage == 1200 ? Decode16(s.At(v + 4), cb / 2) : Decode8(s.At(v + 4), cb, codepage);
      return true;
    }
    case 31: {
      const std::uint32_t cch = s.U32(v);
      // Here the count is in two-byte characters; counts larger than half the section are rejected
      // before doubling.
      if (cch > s.size() / 2 || !s.Has(v + 4, std::size_t(cch) * 2)) return false;
      out = Decode16(s.At(v + 4), cch);
      return true;
    }
    default: return false;
  }
}

struct Section {
  std::size_t offset = 0;  // from the start of the stream
  QByteArray fmtid;        // 16 bytes
};

std::vector<Section> Sections(const Span& s) {
  std::vector<Section> out;
  // Needs the 28-byte header with 0xFFFE at the start, otherwise no sections are returned. At most
  // four section entries of 20 bytes each (a 16-byte id, then an offset) are read, beginning at
  // byte 28.
  if (!s.Has(0, 28) || s.U16(0) != 0xFFFE) return out;
  const std::uint32_t count = std::min<std::uint32_t>(s.U32(24), 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = 28 + 20 * i;
    if (!s.Has(at, 20)) break;
    out.push_back({s.U32(at + 16), QByteArray(s.At(at), 16)});
  }
  return out;
}

// Properties of one section in file order, named by `names` or by the dictionary.
void ReadSection(const Span& stream, std::size_t secOff, const std::map<std::uint32_t, const char*>* names,
                 std::vector<DocumentProperty>& out) {
  if (!stream.Has(secOff, 8)) return;
  const std::uint32_t size = stream.U32(secOff);
  // The section's own size must fit in the stream and cover its 8-byte header; property offsets
  // below are relative to the section start.
  if (!stream.Has(secOff, size) || size < 8) return;
  const Span s(stream.At(secOff), size);
  // The count is capped by how many 8-byte id/offset pairs fit after the header.
  const std::uint32_t count = std::min<std::uint32_t>(s.U32(4), (size - 8) / 8);
  int codepage = 1252;
  std::map<std::uint32_t, QString> dictionary;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t pid = s.U32(8 + 8 * i), off = s.U32(12 + 8 * i);
    // The code page value sits after a 4-byte type word, hence the 6-byte check. With several code
    // page entries the last one wins, and without any, 1252 is used.
    if (pid == 1 && s.Has(off, 6)) codepage = s.U16(off + 4);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t pid = s.U32(8 + 8 * i), off = s.U32(12 + 8 * i);
    if (pid != 0) continue;
    // The dictionary: names of the user-defined properties.
    const std::uint32_t entries = std::min<std::uint32_t>(s.U32(off), 10000);
    std::size_t p = std::size_t(off) + 4;
    // Entry count is capped at 10000. Each entry is an id, a character count and the name, and
    // under code page 1200 each entry is padded to a multiple of four bytes from the section
    // start. A later entry with the same id replaces the earlier name.
    for (std::uint32_t k = 0; k < entries && s.Has(p, 8); ++k) {
      const std::uint32_t id = s.U32(p), cch = s.U32(p + 4);
      p += 8;
      const std::size_t bytes = codepage == 1200 ? std::size_t(cch) * 2 : cch;
      if (cch > size || !s.Has(p, bytes)) break;
      dictionary[id] = codepage == 1200 ? Decode16(s.At(p), cch) : Decode8(s.At(p), cch, codepage);
      p += bytes;
      if (codepage == 1200) p = (p + 3) & ~std::size_t(3);
    }
  }
  // The cap of 10000 counts everything already in out, including properties appended to the same
  // list from earlier sections.
  for (std::uint32_t i = 0; i < count && out.size() < 10000; ++i) {
    const std::uint32_t pid = s.U32(8 + 8 * i), off = s.U32(12 + 8 * i);
    // Ids 0 and 1 are the dictionary and code page, and ids with the high bit set are not read as
    // properties; an id without a name is skipped too.
    if (pid == 0 || pid == 1 || pid >= 0x80000000u) continue;
    QString name;
    if (names) {
      auto it = names->find(pid);
      if (it == names->end()) continue;
      name = QString::fromLatin1(it->second);
    } else {
      auto it = dictionary.find(pid);
      if (it == dictionary.end()) continue;
      name = it->second;
    }
    QString value;
    if (ValueText(s, off, codepage, value)) out.push_back({name, value});
  }
}

const std::map<std::uint32_t, const char*> kSummaryNames = {
    {2, "Title"},      {3, "Subject"},   {4, "Author"},       {5, "Keywords"},     {6, "Comments"},
    {7, "Template"},   {8, "LastAuthor"}, {9, "RevNumber"},   {11, "LastPrinted"}, {12, "CreateTime"},
    {13, "LastSaveTime"}, {14, "PageCount"}, {15, "WordCount"}, {16, "CharCount"}, {18, "AppName"},
    {19, "Security"},
};
const std::map<std::uint32_t, const char*> kDocumentNames = {
    {2, "Category"}, {3, "PresentationTarget"}, {4, "Bytes"}, {5, "Lines"}, {6, "Paragraphs"},
    {7, "Slides"}, {8, "Notes"}, {9, "HiddenSlides"}, {10, "MMClips"}, {11, "ScaleCrop"},
    {14, "Manager"}, {15, "Company"}, {16, "LinksUpToDate"}, {26, "ContentType"}, {27, "ContentStatus"},
    {28, "Language"}, {29, "DocVersion"},
};
const char kUserDefinedFmtid[16] = {'\x05', '\xD5', '\xCD', '\xD5', '\x9C', '\x2E', '\x1B', '\x10',
                                    '\x93', '\x97', '\x08', '\x00', '\x2B', '\x2C', '\xF9', '\xAE'};

}  // namespace

void ReadSummaryInformation(const QByteArray& stream, DocumentProperties& props) {
  const Span s(stream.constData(), std::size_t(stream.size()));
  const std::vector<Section> secs = Sections(s);
  // Only the first section of the summary stream is read.
  if (!secs.empty()) ReadSection(s, secs[0].offset, &kSummaryNames, props.summary);
}

void ReadDocumentSummaryInformation(const QByteArray& stream, DocumentProperties& props) {
  const Span s(stream.constData(), std::size_t(stream.size()));
  for (const Section& sec : Sections(s)) {
    // A section is named through its dictionary only when its 16-byte format id equals
    // kUserDefinedFmtid; any other section uses the fixed document names.
    if (sec.fmtid == QByteArray(kUserDefinedFmtid, 16)) ReadSection(s, sec.offset, nullptr, props.userDefined);
    else ReadSection(s, sec.offset, &kDocumentNames, props.document);
  }
}

}  // namespace vudad
