/*
 * Encodes and decodes the helper's message stream. The Encoder appends tagged, little-endian
 * fields to a string buffer, and the Decoder reads the same fields back through a ByteInput,
 * checking each tag, count and length against the limits before it uses them. A reader calls
 * ReadMagic, then either ReadTables or ReadTableHead, and after a table head calls ReadRow until
 * it returns false; ReadTableHead stores the column count that ReadRow uses to size each row. A
 * malformed stream keeps its first error text, while an 'X' message replaces the text with the
 * helper's own and sets helperError_.
 */
#include "convert/jet_stream.h"

#include <algorithm>
#include <cstring>

namespace vudad::jet_stream {

namespace {
// The four bytes that open every stream, with no terminating zero; ReadMagic compares them byte
// for byte.
constexpr char kMagic[4] = {'V', 'J', 'R', '1'};
}

// --- encoder ------------------------------------------------------------------------------

void Encoder::U32(std::uint32_t v) {
  // Least significant byte first: 0x01020304 is pushed as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out_.push_back(char((v >> (8 * i)) & 0xFF));
}

void Encoder::I64(std::int64_t v) {
  // The unsigned cast keeps the two's-complement bits, so -1 goes out as eight 0xFF bytes and
  // Decoder::I64 reads it back as -1.
  const std::uint64_t u = std::uint64_t(v);
  for (int i = 0; i < 8; ++i) out_.push_back(char((u >> (8 * i)) & 0xFF));
}

void Encoder::Str(const QString& s) {
  const QByteArray b = s.toUtf8();
  // The length counts UTF-8 bytes, not QChars: "é" is sent with length 2.
  U32(std::uint32_t(b.size()));
  out_.append(b.constData(), size_t(b.size()));
}

void Encoder::Bytes(const std::string& b) {
  U32(std::uint32_t(b.size()));
  out_.append(b);
}

void Encoder::Magic() { out_.append(kMagic, 4); }

// The same order ReadTables expects: 'K' and the kind byte, 'N' and the count, the names, then
// 'Z'.
void Encoder::Tables(JetKind kind, const QStringList& names) {
  U8('K');
  U8(std::uint8_t(kind));
  U8('N');
  U32(std::uint32_t(names.size()));
  for (const QString& n : names) Str(n);
  End();
}

// Writes no closing 'Z': the writer follows with Row calls and then End, which is where ReadRow
// stops.
void Encoder::TableHead(const std::vector<SourceColumn>& columns, long long declaredRows) {
  U8('H');
  U32(std::uint32_t(columns.size()));
  for (const SourceColumn& c : columns) {
    Str(c.name);
    U8(std::uint8_t(c.kind));
    Str(c.typeName);
  }
  I64(declaredRows);
}

// No value count is written, because the decoder takes it from the preceding TableHead, so each
// row must hold exactly one value per column.
void Encoder::Row(const std::vector<SourceValue>& row) {
  U8('R');
  for (const SourceValue& v : row) {
    U8(std::uint8_t(v.kind));
    switch (v.kind) {
      case SourceValue::Kind::Null: break;
      case SourceValue::Kind::Integer:
      case SourceValue::Kind::DateTime: I64(v.integer); break;
      case SourceValue::Kind::Real: {
        std::int64_t bits = 0;
        // The raw bit pattern is sent, so NaN, infinities and every digit survive; Decoder::Value
        // copies the bits back into a double.
        std::memcpy(&bits, &v.real, 8);
        I64(bits);
        break;
      }
      case SourceValue::Kind::Text:
      case SourceValue::Kind::Binary: Bytes(v.bytes); break;
    }
  }
}

void Encoder::End() { U8('Z'); }

// The decoder accepts this wherever it expects a tag, including in place of an 'R' or 'Z'.
void Encoder::Error(const QString& message) {
  U8('X');
  Str(message);
}

// --- decoder ------------------------------------------------------------------------------

bool Decoder::Malformed(const char* what) {
  // Only the first message is kept, so a later failure cannot hide where decoding first went
  // wrong.
  if (error_.isEmpty())
    error_ = QStringLiteral("De hulptoepassing gaf onleesbare gegevens (%1).").arg(QLatin1String(what));
  return false;
}

bool Decoder::U8(std::uint8_t& v) {
  char c = 0;
  if (!in_.Read(&c, 1)) return Malformed("einde");
  v = std::uint8_t(c);
  return true;
}

bool Decoder::U32(std::uint32_t& v) {
  unsigned char b[4];
  if (!in_.Read(reinterpret_cast<char*>(b), 4)) return Malformed("einde");
  // Unsigned bytes avoid sign extension; bytes 04 03 02 01 give 0x01020304.
  v = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  return true;
}

bool Decoder::I64(std::int64_t& v) {
  unsigned char b[8];
  if (!in_.Read(reinterpret_cast<char*>(b), 8)) return Malformed("einde");
  std::uint64_t u = 0;
  // Walks from the most significant byte at b[7] down to b[0], so bytes 01 followed by seven zeros
  // give 1.
  for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
  v = std::int64_t(u);
  return true;
}

bool Decoder::Str(QString& s, std::uint32_t limit) {
  std::uint32_t n = 0;
  if (!U32(n)) return false;
  // The length is checked before anything is allocated, so an oversized claim costs no memory.
  if (n > limit) return Malformed("lengte");
  QByteArray b(qsizetype(n), Qt::Uninitialized);
  // A zero length reads nothing and yields an empty string.
  if (n > 0 && !in_.Read(b.data(), n)) return Malformed("einde");
  s = QString::fromUtf8(b);
  return true;
}

bool Decoder::Tag(char& tag) {
  std::uint8_t t = 0;
  if (!U8(t)) return false;
  tag = char(t);
  return true;
}

bool Decoder::HelperMessage() {
  QString message;
  if (!Str(message, kMaxNameBytes)) return false;
  // An empty helper text is replaced, so error() is never empty after an 'X'; ReadRow's callers
  // take an empty error as the normal end of a table.
  error_ = message.isEmpty() ? QStringLiteral("De hulptoepassing gaf een fout zonder uitleg.") : message;
  helperError_ = true;
  return false;
}

bool Decoder::Expect(char tag) {
  char t = 0;
  if (!Tag(t)) return false;
  // An 'X' where any tag is due ends decoding with the helper's message.
  if (t == 'X') return HelperMessage();
  if (t != tag) return Malformed("volgorde");
  return true;
}

bool Decoder::ReadMagic() {
  char m[4];
  if (!in_.Read(m, 4)) return Malformed("begin");
  if (std::memcmp(m, kMagic, 4) != 0) return Malformed("begin");
  return true;
}

bool Decoder::ReadTables(JetKind& kind, QStringList& names) {
  names.clear();
  std::uint8_t k = 0;
  std::uint32_t n = 0;
  if (!Expect('K') || !U8(k)) return false;
  // A kind byte above JetKind::Ace is refused before the cast.
  if (k > std::uint8_t(JetKind::Ace)) return Malformed("soort");
  kind = JetKind(k);
  if (!Expect('N') || !U32(n)) return false;
  if (n > kMaxTables) return Malformed("aantal tabellen");
  for (std::uint32_t i = 0; i < n; ++i) {
    QString name;
    if (!Str(name, kMaxNameBytes)) return false;
    names.append(name);
  }
  return Expect('Z');
}

bool Decoder::ReadTableHead(std::vector<SourceColumn>& columns, long long& declaredRows) {
  columns.clear();
  std::uint32_t n = 0;
  if (!Expect('H') || !U32(n)) return false;
  // The count is bounded before the loop, and each name and type text is bounded by kMaxNameBytes,
  // so a head can claim only limited memory.
  if (n > kMaxColumns) return Malformed("aantal kolommen");
  for (std::uint32_t i = 0; i < n; ++i) {
    SourceColumn c;
    std::uint8_t k = 0;
    if (!Str(c.name, kMaxNameBytes) || !U8(k) || !Str(c.typeName, kMaxNameBytes)) return false;
    if (k > std::uint8_t(SourceValue::Kind::DateTime)) return Malformed("soort");
    c.kind = SourceValue::Kind(k);
    columns.push_back(c);
  }
  std::int64_t declared = 0;
  if (!I64(declared)) return false;
  declaredRows = declared;
  // Remembered so that ReadRow knows how many values follow each 'R'.
  columns_ = n;
  return true;
}

bool Decoder::Value(SourceValue& v) {
  std::uint8_t k = 0;
  if (!U8(k)) return false;
  // An unknown kind byte matches no case and reaches the Malformed("soort") after the switch.
  switch (SourceValue::Kind(k)) {
    case SourceValue::Kind::Null: v.SetNull(); return true;
    case SourceValue::Kind::Integer: {
      std::int64_t i = 0;
      if (!I64(i)) return false;
      v.SetInteger(i);
      return true;
    }
    case SourceValue::Kind::DateTime: {
      std::int64_t i = 0;
      if (!I64(i)) return false;
      v.SetDateTime(i);
      return true;
    }
    case SourceValue::Kind::Real: {
      std::int64_t bits = 0;
      if (!I64(bits)) return false;
      double d = 0;
      std::memcpy(&d, &bits, 8);
      v.SetReal(d);
      return true;
    }
    case SourceValue::Kind::Text:
    case SourceValue::Kind::Binary: {
      std::uint32_t n = 0;
      if (!U32(n)) return false;
      if (n > kMaxValueBytes) return Malformed("lengte");
      v.kind = SourceValue::Kind(k);
      // Grown as the bytes arrive, so that a false length costs no more than what came.
      constexpr size_t kStep = 1 << 20;
      v.bytes.clear();
      for (size_t done = 0; done < n;) {
        // A 2.5 MiB value is read as 1 MiB, 1 MiB, then 0.5 MiB, the buffer growing only after the
        // previous part arrived.
        const size_t part = std::min<size_t>(kStep, n - done);
        v.bytes.resize(done + part);
        if (!in_.Read(v.bytes.data() + done, part)) return Malformed("einde");
        done += part;
      }
      return true;
    }
  }
  return Malformed("soort");
}

bool Decoder::ReadRow(std::vector<SourceValue>& row) {
  // Cleared so that false with an empty error() can only mean the 'Z' at the table's end.
  error_.clear();
  char t = 0;
  if (!Tag(t)) return false;
  if (t == 'Z') return false;
  if (t == 'X') return HelperMessage();
  if (t != 'R') return Malformed("volgorde");
  // A row always has columns_ values; with zero columns an 'R' carries no values.
  row.resize(columns_);
  for (SourceValue& v : row)
    if (!Value(v)) return false;
  return true;
}

}  // namespace vudad::jet_stream
