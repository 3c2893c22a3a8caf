#pragma once
// The byte stream in which the Jet helper process (vudad-jet-reader) hands what it read to the
// program: a list of tables, or the columns and rows of one table, or a Dutch error text. All
// numbers little-endian. The decoding side trusts nothing: every count and length is bounded,
// and a stream that breaks off or does not follow the form is an error.
//
//   stream   := "VJR1" (tables | table | error)
//   tables   := 'K' u8 kind  'N' u32 n  str*n  'Z'
//   table    := 'H' u32 n (str name, u8 kind, str type)*n  i64 declaredRows  ('R' value*n)*  'Z'
//   error    := 'X' str message          (may also stand where an 'R' or 'Z' is due)
//   value    := u8 kind [i64 | f64 | u32 length, bytes]     (by kind; Null has nothing)
//   str      := u32 length, UTF-8 bytes

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/jet_signature.h"
#include "convert/source_value.h"

namespace vudad::jet_stream {

// Limits of what a decoder accepts.
inline constexpr std::uint32_t kMaxNameBytes = 64 * 1024;
inline constexpr std::uint32_t kMaxValueBytes = 1024u * 1024u * 1024u;
inline constexpr std::uint32_t kMaxColumns = 4096;
inline constexpr std::uint32_t kMaxTables = 100000;

// Appends messages to a buffer that the writer flushes when it likes.
class Encoder {
 public:
  void Magic();
  void Tables(JetKind kind, const QStringList& names);
  void TableHead(const std::vector<SourceColumn>& columns, long long declaredRows);
  void Row(const std::vector<SourceValue>& row);
  void End();
  void Error(const QString& message);

  std::string& buffer() { return out_; }

 private:
  void U8(std::uint8_t v) { out_.push_back(char(v)); }
  void U32(std::uint32_t v);
  void I64(std::int64_t v);
  void Str(const QString& s);
  void Bytes(const std::string& b);
  std::string out_;
};

// Where a decoder takes its bytes from.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  // Fills `n` bytes; false when the stream ended or failed first.
  virtual bool Read(char* data, size_t n) = 0;
};

// Decodes one stream. Every call returns false on a malformed stream (error() says so) or on
// an 'X' message (error() is its text, helperError() true).
class Decoder {
 public:
  explicit Decoder(ByteInput& in) : in_(in) {}

  bool ReadMagic();
  bool ReadTables(JetKind& kind, QStringList& names);
  bool ReadTableHead(std::vector<SourceColumn>& columns, long long& declaredRows);
  // The next row; false at the table's end ('Z', error() empty) or on failure.
  bool ReadRow(std::vector<SourceValue>& row);

  const QString& error() const { return error_; }
  bool helperError() const { return helperError_; }

 private:
  bool Expect(char tag);
  bool Tag(char& tag);
  bool U8(std::uint8_t& v);
  bool U32(std::uint32_t& v);
  bool I64(std::int64_t& v);
  bool Str(QString& s, std::uint32_t limit);
  bool Value(SourceValue& v);
  bool Malformed(const char* what);
  bool HelperMessage();

  ByteInput& in_;
  QString error_;
  bool helperError_ = false;
  size_t columns_ = 0;
};

}  // namespace vudad::jet_stream
