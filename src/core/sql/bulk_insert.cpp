#include "sql/bulk_insert.h"

#include "sql/connection.h"

namespace vudad {

QString StoredText(const QString& text) {
  if (text.isEmpty()) return QString();
  // Below U+0300 every character is composed already; only longer texts with combining
  // marks or Hangul need the normaliser.
  bool plain = true;
  for (const QChar c : text)
    if (c.unicode() >= 0x300) {
      plain = false;
      break;
    }
  QString t = plain ? text : text.normalized(QString::NormalizationForm_C);
  if (t.size() > kMaxTextLength) {
    qsizetype n = kMaxTextLength;
    if (t[n - 1].isHighSurrogate()) --n;
    t.truncate(n);
  }
  return t;
}

int AppendStoredUtf8(const QString& text, std::string& out) {
  const size_t start = out.size();
  // Short ASCII, the common case, is already what the column stores: copied byte by byte.
  bool ascii = text.size() <= kMaxTextLength;
  for (qsizetype i = 0; ascii && i < text.size(); ++i) ascii = text[i].unicode() < 0x80;
  if (ascii) {
    out.resize(start + size_t(text.size()));
    char* d = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) d[i] = char(text[i].unicode());
  } else {
    out += StoredText(text).toStdString();
  }
  return int(out.size() - start);
}

int AppendWholeUtf8(const QString& text, std::string& out) {
  if (text.size() <= kMaxTextLength) return AppendStoredUtf8(text, out);
  const size_t start = out.size();
  bool plain = true;
  for (const QChar c : text)
    if (c.unicode() >= 0x300) {
      plain = false;
      break;
    }
  out += (plain ? text : text.normalized(QString::NormalizationForm_C)).toStdString();
  return int(out.size() - start);
}

BulkInsert::BulkInsert(Connection& connection, const QString& table, const QStringList& columns,
                       bool orIgnore)
    : table_(table), columns_(int(columns.size())) {
  QString sql = orIgnore ? QStringLiteral("INSERT OR IGNORE INTO ") : QStringLiteral("INSERT INTO ");
  sql += table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (");
  for (int i = 0; i < columns_; ++i) sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
  sql += u')';
  st_ = connection.Prepare(sql);
  buffers_.resize(size_t(columns_));
}

QString BulkInsert::error() const { return table_ + QStringLiteral(": ") + st_.error(); }

void BulkInsert::SetNull(int column) { st_.BindNull(column + 1); }
void BulkInsert::SetInt(int column, long long value) { st_.Bind(column + 1, qint64(value)); }
void BulkInsert::SetText(int column, const QString& text) {
  // The column's buffer belongs to the thread that may bind it: asked before it is touched.
  if (!st_.CheckThread("BulkInsert::SetText")) return;
  if (text.isEmpty()) return st_.BindNull(column + 1);
  // The column's own buffer, which the engine reads without copying it again.
  std::string& buffer = buffers_[size_t(column)];
  buffer.clear();
  AppendStoredUtf8(text, buffer);
  st_.BindUtf8(column + 1, buffer.data(), int(buffer.size()));
}
void BulkInsert::SetStoredUtf8(int column, const char* data, int size) {
  if (size <= 0) return st_.BindNull(column + 1);
  st_.BindUtf8(column + 1, data, size);
}
void BulkInsert::SetBlob(int column, const QByteArray& bytes) { st_.Bind(column + 1, bytes); }
void BulkInsert::SetRawText(int column, const QString& text) { st_.Bind(column + 1, text, true); }

bool BulkInsert::Insert() {
  if (!st_.ok()) return false;
  const bool done = st_.Run();
  st_.Reset();
  if (done) ++count_;
  return done;
}

}  // namespace vudad
