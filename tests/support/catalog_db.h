#pragma once
// Test helpers: a new database file filled row by row with catalog rows, opened as the
// program opens it.

#include <gtest/gtest.h>

#include <QDateTime>
#include <array>

#include "base/recording_port.h"
#include "catalog/catalogs.h"
#include "sql/database.h"
#include "model/db_date_time.h"
#include "sql/new_database.h"
#include "sql/open_database.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

namespace vudad::test {

// First year code, last year code and count of one kind, as DBinstanties stores them.
struct Stat {
  int min = 9999;
  int max = -9999;
  int aantal = 0;
};

class CatalogDb {
 public:
  explicit CatalogDb(const QString& name = "cat.mdb") : path_(dir_.path(name)) {
    EXPECT_TRUE(CreateNewDatabase(setupPort_, path_, 0).ok());
    EXPECT_TRUE(IsOk(raw_.connection().Open(path_, false)));
  }
  const QString& path() const { return path_; }

  // The connection Exec writes through.
  Connection& raw() { return raw_.connection(); }
  // Native SQL on the file, outside the session under test.
  void Exec(const QString& sql) {
    ASSERT_TRUE(IsOk(raw_.connection().ExecNative(sql))) << sql.toStdString();
  }
  void Gemeente(int id, const QString& naam, const QString& code) {
    Exec(QStringLiteral("INSERT INTO DBgemeenten VALUES(%1,%2,%3)").arg(id).arg(SqlQuote(naam), SqlQuote(code)));
  }
  void Instantie(int id, int type, const QString& naam, const QString& code, int gem,
                 std::array<Stat, 3> stats = {}, const QString& datum = "2020-01-02 03:04:05",
                 int vzm = -1, int indicators = 0) {
    QString s;
    for (const Stat& st : stats) s += QStringLiteral(",%1,%2,%3").arg(st.min).arg(st.max).arg(st.aantal);
    Exec(QStringLiteral("INSERT INTO DBinstanties VALUES(%1,%2,%3,%4,%5%6,%7,%8,%9)")
             .arg(id)
             .arg(type)
             .arg(SqlQuote(naam), SqlQuote(code))
             .arg(gem)
             .arg(s, datum.isEmpty() ? QStringLiteral("NULL") : SqlQuote(datum))
             .arg(vzm)
             .arg(indicators));
  }
  void Verzameling(int id, const QString& naam, const QString& code, int indicators = 0) {
    Exec(QStringLiteral("INSERT INTO DBverzamelingen VALUES(%1,%2,%3,'eigenaar','adres','beschrijving',1,2,%4)")
             .arg(id)
             .arg(SqlQuote(naam), SqlQuote(code))
             .arg(indicators));
  }
  void Tafel(int id, int ins, int type, const QString& file, int records, int cur,
             const QString& date = "2021-05-06 07:08:09", const QString& update = "2021-05-06 07:08:09") {
    Exec(QStringLiteral("INSERT INTO DBadded VALUES(%1,%2,%3,%4,%5,'/data',%6,%7,%8,0,0,'fmt','Plaats')")
             .arg(id)
             .arg(SqlQuote(date), SqlQuote(update))
             .arg(ins)
             .arg(type)
             .arg(SqlQuote(file))
             .arg(records)
             .arg(cur));
  }
  void Counter(const QString& column, int value) {
    Exec(QStringLiteral("UPDATE DBCounters SET %1=%2").arg(column).arg(value));
  }
  // The value of one cell of the file.
  QVariant Value(const QString& sql) {
    Query q;
    EXPECT_TRUE(IsOk(raw_.connection().Select(sql, q))) << sql.toStdString();
    return q.Field(0);
  }

  // Opens the file in `db` as the program does and loads the catalogs, talking through `port`.
  void Open(UserPort& port, Database& db, Catalogs& catalogs) {
    ASSERT_TRUE(OpenDatabaseFile(port, db, path_).ok());
    ASSERT_TRUE(LoadCatalogs(port, db, catalogs).ok());
  }

 private:
  TempDir dir_;
  QString path_;
  RecordingPort setupPort_;
  Database raw_;
};

}  // namespace vudad::test
