/*
 * Reads a Jet file in this process through libmdb and turns each row of one table into typed
 * SourceValues. Open checks that the file exists and has a Jet signature, opens it, requires a
 * UTF-8 target charset and reads the table catalogue. OpenTable looks up one user table, reads its
 * columns, binds only OLE columns and rewinds. NextRow fetches a row, finds and cracks it again to
 * get null flags and offsets into the handle's page buffer, then decodes each field by its column
 * type. Every failure goes through Fail, which returns false.
 */
#include "convert/jet_file.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <mdbtools.h>

namespace vudad {

namespace {

// Row offsets on a data page carry flags in their top bits (deleted, lookup).
constexpr int kRowOffsetMask = 0x1fff;
// The 12 bytes that precede a memo or OLE value in its row: length and flags, then where the
// rest lies.
constexpr int kLongValueHeader = MDB_MEMO_OVERHEAD;
// Flags in the length word of a memo or OLE value.
constexpr std::uint32_t kLongValueFlags = 0xC0000000u;
// Room for one piece of an OLE value (never more than a page) as the library copies it.
constexpr size_t kOleChunkRoom = 2 * MDB_PGSIZE;

// Jet's first and last valid date: 0100-01-01 and 9999-12-31 (days from 1899-12-30).
constexpr double kFirstJetDay = -657434.0;
// JetDaysToSeconds accepts days below kLastJetDay + 1, so any time of day on the last day still
// passes.
constexpr double kLastJetDay = 2958465.0;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kJetDaysBefore1970 = 25569;

// Yes/No counts as Integer. OLE, Binary and any type not listed fall to the default and become
// Binary.
SourceValue::Kind KindOf(int colType) {
  switch (colType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_COMPLEX: return SourceValue::Kind::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return SourceValue::Kind::Real;
    case MDB_DATETIME: return SourceValue::Kind::DateTime;
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID: return SourceValue::Kind::Text;
    default: return SourceValue::Kind::Binary;
  }
}

// These names go into SourceColumn. An unlisted type number n is named "type n".
QString TypeNameOf(int colType) {
  switch (colType) {
    case MDB_BOOL: return QStringLiteral("Yes/No");
    case MDB_BYTE: return QStringLiteral("Byte");
    case MDB_INT: return QStringLiteral("Integer");
    case MDB_LONGINT: return QStringLiteral("Long Integer");
    case MDB_MONEY: return QStringLiteral("Currency");
    case MDB_FLOAT: return QStringLiteral("Single");
    case MDB_DOUBLE: return QStringLiteral("Double");
    case MDB_DATETIME: return QStringLiteral("DateTime");
    case MDB_BINARY: return QStringLiteral("Binary");
    case MDB_TEXT: return QStringLiteral("Text");
    case MDB_OLE: return QStringLiteral("OLE");
    case MDB_MEMO: return QStringLiteral("Memo");
    case MDB_REPID: return QStringLiteral("Replication ID");
    case MDB_NUMERIC: return QStringLiteral("Numeric");
    case MDB_COMPLEX: return QStringLiteral("Complex");
  }
  return QStringLiteral("type %1").arg(colType);
}

// The fixed number of bytes a value of this type takes in a row (0: variable).
int FixedSize(int colType) {
  // Yes/No has no entry because its value is the null flag and takes no bytes. Text, Memo, OLE and
  // Binary are variable, so NextRow checks the length only for the listed types.
  switch (colType) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
  }
  return 0;
}

// A number the library wrote as decimal text ("-1234.5000"), independent of the locale.
bool ParseDecimal(char* text, double& value) {
  if (!text) return false;
  bool ok = false;
  value = QByteArray(text).toDouble(&ok);
  g_free(text);
  return ok;
}

}  // namespace

bool JetDaysToSeconds(double days, std::int64_t& seconds) {
  // Rejects NaN, infinities, values before the first day and values from the day after the last
  // day onward.
  if (!std::isfinite(days) || days < kFirstJetDay || days >= kLastJetDay + 1.0) return false;
  const double whole = std::trunc(days);
  // The fraction's absolute value is the time of day, added forward even for negative days. For
  // example, 25569.5 gives 0*86400 + 43200 = 43200. And -1.25 gives (-1 − 25569)*86400 + 21600,
  // which is 06:00 on 1899-12-29.
  const std::int64_t timeOfDay = std::llround(std::fabs(days - whole) * 86400.0);
  seconds = (std::int64_t(whole) - kJetDaysBefore1970) * 86400 + timeOfDay;
  return true;
}

struct JetFile::Impl {
  // Owned here; mdb_close releases it in Close.
  MdbHandle* mdb = nullptr;
  // The open table, freed in CloseTable. While it is null, NextRow reports the end.
  MdbTableDef* table = nullptr;
  QString tableName;
  // One entry per column, filled by mdb_crack_row with each field's null flag, size, column number
  // and start offset.
  std::vector<MdbField> fields;
  // The library copies the 12-byte head of an OLE value into this bound buffer on each fetch.
  // mdb_ole_read_full later reads the value from there.
  std::vector<std::unique_ptr<char[]>> oleRoom;  // per column; only OLE columns get one
  // Reused across rows and columns so that text decoding does not allocate per value.
  std::string text;                             // conversion buffer for texts
};

JetFile::JetFile() : d_(std::make_unique<Impl>()) {}

JetFile::~JetFile() { Close(); }

bool JetFile::IsOpen() const { return d_->mdb != nullptr; }

// Always returns false so that callers can write `return Fail(...)`. A detail is appended after a
// CRLF.
bool JetFile::Fail(const QString& detail) {
  error_ = DamagedJetFileMessage(path_);
  if (!detail.isEmpty()) error_ += QStringLiteral("\r\n") + detail;
  return false;
}

bool JetFile::Open(const QString& path) {
  // Closing first means opening again releases the previous handle and table, and a failed Open
  // leaves nothing open.
  Close();
  path_ = path;
  error_.clear();
  const QFileInfo info(path);
  if (!info.isFile()) {
    error_ = QStringLiteral("Het bestand bestaat niet: ") + path;
    return false;
  }
  // The signature check runs before libmdb is given the file.
  kind_ = DetectJetFile(path);
  if (kind_ == JetKind::None) {
    error_ = NotJetFileMessage(path);
    return false;
  }
  // An absolute path that exists: the library then never searches MDBPATH.
  const QByteArray name = QFile::encodeName(info.absoluteFilePath());
  d_->mdb = mdb_open(name.constData(), MDB_NOFLAGS);
  if (!d_->mdb) return Fail(QStringLiteral("De eerste bladzijde kon niet worden gelezen."));
  const char* charset = mdb_target_charset(d_->mdb);
  // mdb_target_charset follows MDBICONV. Any other charset is refused, because SourceValue texts
  // are taken as UTF-8.
  if (!charset || qstricmp(charset, "UTF-8") != 0) {
    Close();
    error_ = QStringLiteral("De teksten van het MS Access bestand kunnen niet als UTF-8 worden "
                            "gelezen (MDBICONV=%1).")
                 .arg(QString::fromLatin1(charset ? charset : ""));
    return false;
  }
  // Only table entries are loaded. ListTables and OpenTable both walk this catalogue.
  if (!mdb_read_catalog(d_->mdb, MDB_TABLE)) {
    Close();
    return Fail(QStringLiteral("De lijst van de tabellen kon niet worden gelezen."));
  }
  return true;
}

void JetFile::CloseTable() {
  if (d_->table) mdb_free_tabledef(d_->table);
  d_->table = nullptr;
  d_->tableName.clear();
  d_->fields.clear();
  d_->oleRoom.clear();
}

void JetFile::Close() {
  CloseTable();
  if (d_->mdb) mdb_close(d_->mdb);
  d_->mdb = nullptr;
  kind_ = JetKind::None;
}

bool JetFile::ListTables(QStringList& names) {
  names.clear();
  error_.clear();
  // With no file open, the result is the bare damaged-file message.
  if (!d_->mdb) return Fail(QString());
  // System tables are filtered out by mdb_is_user_table.
  for (unsigned i = 0; i < d_->mdb->num_catalog; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d_->mdb->catalog, i));
    if (entry && mdb_is_user_table(entry)) names.append(QString::fromUtf8(entry->object_name));
  }
  return true;
}

bool JetFile::OpenTable(const QString& table, std::vector<SourceColumn>& columns,
                        long long& declaredRows) {
  // Dropping the previous table first means a failed OpenTable leaves none open, so NextRow then
  // returns false.
  CloseTable();
  error_.clear();
  columns.clear();
  // -1 is what the caller gets back on any failure.
  declaredRows = -1;
  if (!d_->mdb) return Fail(QString());
  MdbCatalogEntry* found = nullptr;
  // The name comparison ignores case, and the first matching user table wins.
  for (unsigned i = 0; i < d_->mdb->num_catalog && !found; ++i) {
    auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d_->mdb->catalog, i));
    if (entry && mdb_is_user_table(entry) &&
        QString::fromUtf8(entry->object_name).compare(table, Qt::CaseInsensitive) == 0)
      found = entry;
  }
  if (!found) {
    error_ = QStringLiteral("De tabel %1 bestaat niet in het MS Access bestand.").arg(table);
    return false;
  }
  d_->table = mdb_read_table(found);
  if (!d_->table) return Fail(QStringLiteral("De beschrijving van tabel %1 kon niet worden gelezen.").arg(table));
  // A column count other than num_cols counts as damage, because NextRow looks columns up by their
  // numbers up to num_cols.
  if (!mdb_read_columns(d_->table) || d_->table->columns->len != d_->table->num_cols) {
    CloseTable();
    return Fail(QStringLiteral("De kolommen van tabel %1 konden niet worden gelezen.").arg(table));
  }
  d_->tableName = table;
  const unsigned n = d_->table->num_cols;
  d_->fields.resize(n);
  d_->oleRoom.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(d_->table->columns, i));
    columns.push_back({QString::fromUtf8(col->name), KindOf(col->col_type), TypeNameOf(col->col_type)});
    // An OLE value is read from the bound copy of its 12-byte head, piece by piece.
    if (col->col_type == MDB_OLE) {
      d_->oleRoom[i] = std::make_unique<char[]>(kOleChunkRoom);
      // mdb_bind_column counts columns from 1, hence i + 1.
      mdb_bind_column(d_->table, int(i) + 1, d_->oleRoom[i].get(), nullptr);
    }
  }
  // The table's own row count, which the caller compares with the rows actually read.
  declaredRows = d_->table->num_rows;
  // Rewinding makes the first NextRow start at the table's first row.
  mdb_rewind_table(d_->table);
  return true;
}

bool JetFile::NextRow(std::vector<SourceValue>& row) {
  error_.clear();
  if (!d_->table) return false;
  MdbTableDef* table = d_->table;
  MdbHandle* mdb = d_->mdb;
  if (!mdb_fetch_row(table)) return false;

  // The row just read is the one before the cursor; taking it apart again gives the null flag
  // of every column, which the library's bound values do not tell for texts.
  int start = 0;
  size_t length = 0;
  // mdb_fetch_row has already moved cur_row past the row it read, hence the −1.
  if (mdb_find_row(mdb, int(table->cur_row) - 1, &start, &length) != 0)
    return Fail(QStringLiteral("Tabel %1: een rij kon niet worden gevonden.").arg(d_->tableName));
  // The mask strips the flag bits and leaves the byte offset within the page.
  start &= kRowOffsetMask;
  if (mdb_crack_row(table, start, length, d_->fields.data()) < 0)
    return Fail(QStringLiteral("Tabel %1: een rij kon niet worden gelezen.").arg(d_->tableName));

  const unsigned n = table->num_cols;
  row.resize(n);
  for (unsigned i = 0; i < n; ++i) {
    const MdbField& f = d_->fields[i];
    auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, unsigned(f.colnum)));
    // Values are placed by the field's column number, not by the loop index.
    SourceValue& v = row[size_t(f.colnum)];
    // A Yes/No value is its null flag.
    if (col->col_type == MDB_BOOL) {
      // A Yes/No column never yields null: a set null flag gives 0, a clear one gives 1.
      v.SetInteger(f.is_null ? 0 : 1);
      continue;
    }
    if (f.is_null) {
      v.SetNull();
      continue;
    }
    const int fixed = FixedSize(col->col_type);
    // The short-field check runs before a fixed-size read, so that read never uses more bytes than
    // the field has.
    if (fixed > 0 && f.siz < fixed)
      return Fail(QStringLiteral("Tabel %1, kolom %2: een waarde is te kort.")
                      .arg(d_->tableName, QString::fromUtf8(col->name)));
    // f.start is an offset into the handle's page buffer, where the row just fetched lies.
    unsigned char* buf = mdb->pg_buf;
    const int at = f.start;
    switch (col->col_type) {
      case MDB_BYTE: v.SetInteger(mdb_get_byte(buf, at)); break;
      // The casts to signed types keep negative stored values negative.
      case MDB_INT: v.SetInteger(std::int16_t(mdb_get_int16(buf, at))); break;
      case MDB_LONGINT:
      case MDB_COMPLEX: v.SetInteger(std::int32_t(mdb_get_int32(buf, at))); break;
      case MDB_FLOAT: v.SetReal(double(mdb_get_single(buf, at))); break;
      case MDB_DOUBLE: v.SetReal(mdb_get_double(buf, at)); break;
      case MDB_MONEY:
      case MDB_NUMERIC: {
        double value = 0;
        // Currency and Decimal go through the library's decimal text and are then parsed. The
        // result is a double, so digits beyond its precision are lost.
        char* text = col->col_type == MDB_MONEY
                         ? mdb_money_to_string(mdb, at)
                         : mdb_numeric_to_string(mdb, at, col->col_scale, col->col_prec);
        if (!ParseDecimal(text, value))
          return Fail(QStringLiteral("Tabel %1, kolom %2: een getal is onleesbaar.")
                          .arg(d_->tableName, QString::fromUtf8(col->name)));
        v.SetReal(value);
        break;
      }
      case MDB_DATETIME: {
        std::int64_t seconds = 0;
        // A date out of range fails the whole row; it does not become null.
        if (!JetDaysToSeconds(mdb_get_double(buf, at), seconds))
          return Fail(QStringLiteral("Tabel %1, kolom %2: een datum ligt buiten de jaren 100 tot 9999.")
                          .arg(d_->tableName, QString::fromUtf8(col->name)));
        v.SetDateTime(seconds);
        break;
      }
      case MDB_TEXT: {
        // One stored byte gives at most three bytes of UTF-8.
        d_->text.resize(size_t(f.siz) * 3 + 1);
        // A zero-length field is not converted and gives an empty Text, not null.
        const int len = f.siz == 0 ? 0
                                   : mdb_unicode2ascii(mdb, reinterpret_cast<const char*>(buf) + at,
                                                       size_t(f.siz), d_->text.data(), d_->text.size());
        v.SetText(d_->text.data(), size_t(len));
        break;
      }
      case MDB_REPID: {
        char* text = mdb_uuid_to_string_fmt(buf, at, MDB_BRACES_4_2_2_8);
        v.SetText(text, std::strlen(text));
        g_free(text);
        break;
      }
      case MDB_MEMO: {
        // A field shorter than its 12-byte head gives an empty Text.
        if (f.siz < kLongValueHeader) {
          v.SetText("", 0);
          break;
        }
        // Clearing the two flag bits leaves the stored length. For example, 0x40000005 gives 5.
        const std::uint32_t stored = std::uint32_t(mdb_get_int32(buf, at)) & ~kLongValueFlags;
        // The library converts into a buffer of its bind size: room for the whole memo.
        const size_t before = mdb->bind_size;
        // The bind size is raised to 3 bytes per stored byte plus 1, so 1000 bytes give 3001. It
        // is set back afterwards, so later conversions on this handle keep their old size.
        mdb_set_bind_size(mdb, std::max<size_t>(before, size_t(stored) * 3 + 1));
        char* text = mdb_col_to_string(mdb, buf, at, MDB_MEMO, f.siz);
        mdb_set_bind_size(mdb, before);
        const size_t len = text ? std::strlen(text) : 0;
        // A non-empty stored memo that came back empty counts as a read failure.
        if (stored > 0 && len == 0) {
          g_free(text);
          return Fail(QStringLiteral("Tabel %1, kolom %2: een lange tekst kon niet worden gelezen.")
                          .arg(d_->tableName, QString::fromUtf8(col->name)));
        }
        v.SetText(text ? text : "", len);
        g_free(text);
        break;
      }
      case MDB_OLE: {
        if (f.siz < kLongValueHeader) {
          v.SetBinary("", 0);
          break;
        }
        const std::uint32_t stored = std::uint32_t(mdb_get_int32(buf, at)) & ~kLongValueFlags;
        size_t size = 0;
        // The value is read through the head copy that this column's oleRoom received at fetch.
        // The result comes from malloc, hence std::free.
        void* data = mdb_ole_read_full(mdb, col, &size);
        if (!data || (stored > 0 && size == 0)) {
          std::free(data);
          return Fail(QStringLiteral("Tabel %1, kolom %2: een object kon niet worden gelezen.")
                          .arg(d_->tableName, QString::fromUtf8(col->name)));
        }
        v.SetBinary(static_cast<const char*>(data), size);
        std::free(data);
        break;
      }
      default:  // Binary, and any type this reader does not know: the bytes as they stand
        // The field's bytes are copied from the page buffer unchanged.
        v.SetBinary(reinterpret_cast<const char*>(buf) + at, size_t(f.siz));
        break;
    }
  }
  return true;
}

}  // namespace vudad
