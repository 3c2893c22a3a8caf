#pragma once
// Reading a Jet (MS Access) file in this process, through the maintained Jet library libmdb
// (Debian: mdbtools-dev): its tables, and the rows of one table as typed values.
//
// Values: Yes/No, Byte, Integer, Long and the complex-column ids become Integer; Single,
// Double, Currency and Decimal become Real; Text (plain or with Jet's Unicode compression),
// Memo (whole, whatever its length) and replication ids become UTF-8 Text; Date/Time becomes
// DateTime (also before 1900 and up to 9999); Binary and OLE objects become Binary. A null
// stays null; a zero-length text is an empty Text.
//
// Damaged files: the library skips rows it cannot take apart without saying so, so the caller
// compares the rows read with the table's own row count. Some damage makes the library loop or
// allocate without bound, and it is not hardened against hostile input at all: only read
// files that come from outside through JetSource, which runs this class in a helper process
// with limits.
//
// Threads and global state: one JetFile belongs to one thread at a time (libmdb keeps page
// buffers and character converters per handle); JetFiles on different threads do not share
// state. The library reads its debug switches once per thread from MDBOPTS (cutting that
// environment string apart in place), and reads MDBICONV, MDB_JET3_CHARSET and MDBPATH when a
// file is opened: nothing may change the environment meanwhile, and with MDBICONV set to
// anything but UTF-8 Open refuses, as the texts would not be UTF-8. The library writes its
// warnings to stderr.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "convert/jet_signature.h"
#include "convert/row_source.h"

namespace vudad {

class JetFile : public RowSource {
 public:
  JetFile();
  ~JetFile() override;
  JetFile(const JetFile&) = delete;
  JetFile& operator=(const JetFile&) = delete;

  // Opens `path` for reading (it is never written). False, with error() in Dutch, for a file
  // that is missing, not a Jet file, or whose catalogue cannot be read.
  bool Open(const QString& path);
  bool IsOpen() const;
  // The format of the open file.
  JetKind kind() const { return kind_; }

  bool ListTables(QStringList& names) override;
  bool OpenTable(const QString& table, std::vector<SourceColumn>& columns,
                 long long& declaredRows) override;
  bool NextRow(std::vector<SourceValue>& row) override;
  QString error() const override { return error_; }
  void Close() override;

 private:
  struct Impl;
  bool Fail(const QString& detail);
  void CloseTable();

  std::unique_ptr<Impl> d_;
  JetKind kind_ = JetKind::None;
  QString path_;
  QString error_;
};

// Seconds since 1970-01-01 of a Jet date value (days since 1899-12-30, the fraction being the
// time of day also before that date); false outside the years 100..9999 or for no number.
bool JetDaysToSeconds(double days, std::int64_t& seconds);

}  // namespace vudad
