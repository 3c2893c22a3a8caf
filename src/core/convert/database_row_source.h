#pragma once
// A RowSource over a database file of ours, read-only: the tests and the benchmarks feed the
// conversion from it, as they have no Jet file of the program's schema. Integer columns give
// Integer, text columns Text, DATETIME columns DateTime (Text where a value is no ISO
// date-time), binary columns Binary. One object belongs to one thread at a time.

#include <QString>
#include <memory>

#include "convert/row_source.h"

namespace vudad {

class DatabaseRowSource : public RowSource {
 public:
  explicit DatabaseRowSource(const QString& path);
  ~DatabaseRowSource() override;

  bool ListTables(QStringList& names) override;
  bool OpenTable(const QString& table, std::vector<SourceColumn>& columns,
                 long long& declaredRows) override;
  bool NextRow(std::vector<SourceValue>& row) override;
  QString error() const override { return error_; }
  void Close() override;

 private:
  struct Impl;
  bool EnsureOpen();
  std::unique_ptr<Impl> d_;
  QString path_;
  QString error_;
};

// Seconds since 1970-01-01 of "yyyy-MM-dd HH:mm:ss"; false for any other text.
bool IsoDateTimeSeconds(const char* text, size_t size, std::int64_t& seconds);

}  // namespace vudad
