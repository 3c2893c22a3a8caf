// The stream between the Jet helper and the program: what is written reads back the same, and
// a stream that breaks off anywhere or carries damaged bytes is refused without harm.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cstring>

#include "convert/jet_stream.h"

namespace vudad {
namespace {

using namespace jet_stream;

// Reads from a string held in memory: each Read copies exactly n bytes and moves on, or returns
// false without consuming anything when fewer than n remain, so a cut stream shows up as a short
// read.
class MemoryInput : public ByteInput {
 public:
  explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Read(char* data, size_t n) override {
    // Comparing what remains with n, rather than at_ + n with the size, cannot overflow, because
    // at_ never passes the size.
    if (bytes_.size() - at_ < n) return false;
    std::memcpy(data, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

// Six columns covering the integer, text, real, date-time and binary kinds; the last one, "Leeg",
// is never set in Rows, so every row carries a value left as constructed.
std::vector<SourceColumn> Columns() {
  using K = SourceValue::Kind;
  return {{"ID", K::Integer, "Long Integer"}, {"Naam", K::Text, "Text"},   {"Bedrag", K::Real, "Currency"},
          {"Datum", K::DateTime, "DateTime"}, {"Foto", K::Binary, "OLE"}, {"Leeg", K::Text, "Memo"}};
}

std::vector<std::vector<SourceValue>> Rows() {
  std::vector<std::vector<SourceValue>> rows(3, std::vector<SourceValue>(6));
  for (int r = 0; r < 3; ++r) {
    // Starts at the smallest 32-bit integer, so row 0 tests the bottom of that range.
    rows[r][0].SetInteger(-2147483648LL + r);
    // Non-ASCII letters, quotes and a CR LF check that text comes back byte for byte.
    const std::string name = "Ørsted \"" + std::to_string(r) + "\"\r\n";
    rows[r][1].SetText(name.data(), name.size());
    rows[r][2].SetReal(1995.5 * r);
    // Negative second counts, each row one day (86400 s) later.
    rows[r][3].SetDateTime(-2208988800LL + r * 86400);
    // The explicit length keeps the embedded zero byte, and 0xff tests the top byte value.
    rows[r][4].SetBinary("\0\1\2\xff", 4);
  }
  // Row 1 carries a zero-length text rather than a missing one.
  rows[1][1].SetText("", 0);
  return rows;
}

// A complete table stream with magic, a head declaring 3 rows, the three rows and the end marker;
// the tests below read it, cut it or damage it.
std::string TableStream() {
  Encoder e;
  e.Magic();
  e.TableHead(Columns(), 3);
  for (const auto& row : Rows()) e.Row(row);
  e.End();
  return e.buffer();
}

// Reals are compared by their real field and every other kind by its integer field; kind and bytes
// must match in every case.
bool Same(const SourceValue& a, const SourceValue& b) {
  return a.kind == b.kind && a.bytes == b.bytes &&
         (a.kind == SourceValue::Kind::Real ? a.real == b.real : a.integer == b.integer);
}

TEST(JetStream, TablesAndRowsReadBackAsWritten) {
  Encoder e;
  e.Magic();
  e.Tables(JetKind::Jet3, {"Umsätze", "Order Details"});
  MemoryInput list(e.buffer());
  Decoder d(list);
  JetKind kind = JetKind::None;
  QStringList names;
  ASSERT_TRUE(d.ReadMagic());
  ASSERT_TRUE(d.ReadTables(kind, names));
  EXPECT_EQ(kind, JetKind::Jet3);
  EXPECT_EQ(names, QStringList({"Umsätze", "Order Details"}));

  MemoryInput table(TableStream());
  Decoder t(table);
  std::vector<SourceColumn> columns;
  long long declared = 0;
  ASSERT_TRUE(t.ReadMagic());
  ASSERT_TRUE(t.ReadTableHead(columns, declared));
  EXPECT_EQ(declared, 3);
  ASSERT_EQ(columns.size(), 6u);
  EXPECT_EQ(columns[2].typeName, "Currency");
  EXPECT_EQ(columns[3].kind, SourceValue::Kind::DateTime);
  std::vector<SourceValue> row;
  const auto rows = Rows();
  for (const auto& expected : rows) {
    ASSERT_TRUE(t.ReadRow(row));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Same(row[i], expected[i])) << i;
  }
  // After the declared rows, the end marker makes ReadRow return false with no error, unlike a
  // failure.
  EXPECT_FALSE(t.ReadRow(row));
  EXPECT_TRUE(t.error().isEmpty());
}

TEST(JetStream, TheHelpersOwnErrorTextComesThrough) {
  Encoder e;
  e.Magic();
  e.TableHead(Columns(), 3);
  e.Row(Rows()[0]);
  // An error record after a good row must reach the reader verbatim and be marked as the helper's
  // own.
  e.Error("Tabel X: een rij kon niet worden gelezen.");
  MemoryInput in(e.buffer());
  Decoder d(in);
  std::vector<SourceColumn> columns;
  long long declared = 0;
  std::vector<SourceValue> row;
  ASSERT_TRUE(d.ReadMagic() && d.ReadTableHead(columns, declared) && d.ReadRow(row));
  EXPECT_FALSE(d.ReadRow(row));
  EXPECT_TRUE(d.helperError());
  EXPECT_EQ(d.error(), "Tabel X: een rij kon niet worden gelezen.");
}

// Reads a whole table stream; true when it ended with its 'Z'.
bool ReadsToTheEnd(const std::string& bytes, QString& error) {
  MemoryInput in(bytes);
  Decoder d(in);
  std::vector<SourceColumn> columns;
  long long declared = 0;
  std::vector<SourceValue> row;
  if (!d.ReadMagic() || !d.ReadTableHead(columns, declared)) {
    error = d.error();
    return false;
  }
  // Reading stops at the end marker or at the first failure; only the first leaves the error
  // empty.
  while (d.ReadRow(row)) {
  }
  error = d.error();
  return error.isEmpty();
}

TEST(JetStream, AStreamThatBreaksOffAnywhereIsAnError) {
  const std::string full = TableStream();
  // Every proper prefix, including the empty one, must fail and leave an error text.
  for (size_t n = 0; n < full.size(); ++n) {
    QString error;
    EXPECT_FALSE(ReadsToTheEnd(full.substr(0, n), error)) << "cut at " << n;
    EXPECT_FALSE(error.isEmpty()) << "cut at " << n;
  }
  QString error;
  EXPECT_TRUE(ReadsToTheEnd(full, error)) << error.toStdString();
}

TEST(JetStream, DamagedBytesAndHugeCountsAreRefusedWithoutHarm) {
  const std::string full = TableStream();
  QRandomGenerator rng(7);
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = full;
    // The fixed seed makes the run repeatable; each copy gets 1 to 4 random bytes, and the only
    // demand is that reading ends without a crash.
    for (int k = 0; k < 1 + i % 4; ++k) bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
    QString error;
    ReadsToTheEnd(bytes, error);  // may succeed when a flip hit a value's own bytes
  }
  // A length or count beyond the limits is refused before anything is allocated for it.
  std::string huge = full;
  const size_t nameLength = 4 + 1 + 4;  // magic, 'H', column count
  // Offset 9 starts the field after the column count; setting its fourth byte to 0x7f must be
  // refused as a length error.
  huge[nameLength + 3] = char(0x7f);
  QString error;
  EXPECT_FALSE(ReadsToTheEnd(huge, error));
  EXPECT_TRUE(error.contains("lengte")) << error.toStdString();
  std::string columns = full;
  // Byte 8 is the last byte of the column count itself, so this makes the column count far too
  // large.
  columns[4 + 1 + 3] = char(0x7f);
  EXPECT_FALSE(ReadsToTheEnd(columns, error));
  EXPECT_TRUE(error.contains("aantal kolommen")) << error.toStdString();
}

}  // namespace
}  // namespace vudad
