#pragma once
// Appending many rows to one table: one prepared INSERT with an explicit column list whose
// values are bound row by row. Every operation that adds rows in bulk (the import of
// workbooks, the removal of aktes by ID, the take-over from a secondary database, links and
// notes) goes through it, inside the caller's transaction; nothing passes through files.
//
// Thread contract: as its statement (see Statement): it belongs to the connection's thread,
// or to the thread the connection is lent to meanwhile; a call from any other thread is
// refused loudly before it touches the row being built, and Insert then fails.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "sql/statement.h"

namespace vudad {

class Connection;

// The longest text a text column holds.
inline constexpr int kMaxTextLength = 255;

// A text as the database keeps it: composed Unicode (NFC), cut to 255 characters (never
// inside a surrogate pair). An empty text gives a null string, stored as NULL.
QString StoredText(const QString& text);
// Appends StoredText(text) as UTF-8 to `out`; returns the number of bytes appended (0 for an
// empty text).
int AppendStoredUtf8(const QString& text, std::string& out);
// The same without the length cut, for texts kept whole (remarks): composed Unicode as UTF-8.
int AppendWholeUtf8(const QString& text, std::string& out);

class BulkInsert {
 public:
  // Prepares "INSERT INTO table (columns...) VALUES (?, ...)". `table` may name a schema
  // ("temp.tmpTABLE"). With `orIgnore`, rows whose key exists already are skipped silently.
  BulkInsert(Connection& connection, const QString& table, const QStringList& columns,
             bool orIgnore = false);

  // False when the statement could not be prepared (error() says why).
  bool ok() const { return st_.ok(); }
  // The engine's message of the failed preparation or insert, with the table named.
  QString error() const;
  const QString& table() const { return table_; }
  int ColumnCount() const { return columns_; }
  // Rows inserted so far.
  long long Count() const { return count_; }

  // The values of the row being built; columns numbered from 0 in the order given. A column
  // that is not set is NULL.
  void SetNull(int column);
  void SetInt(int column, long long value);
  // A text through StoredText: NFC, at most 255 characters, empty as NULL.
  void SetText(int column, const QString& text);
  // A text bound as it is (still NULL when empty), for columns without a length limit.
  void SetRawText(int column, const QString& text);
  // UTF-8 that is already what the column stores (see AppendStoredUtf8), NULL when empty.
  // The bytes must stay where they are until Insert.
  void SetStoredUtf8(int column, const char* data, int size);
  // Bytes for a binary column (copied); NULL when `bytes` is null.
  void SetBlob(int column, const QByteArray& bytes);

  // Inserts the row built so far and starts an empty one. False on error.
  bool Insert();

 private:
  Statement st_;
  std::vector<std::string> buffers_;  // the UTF-8 text of each column of the current row
  QString table_;
  int columns_ = 0;
  long long count_ = 0;
};

}  // namespace vudad
