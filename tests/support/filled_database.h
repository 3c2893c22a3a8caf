#pragma once
// Test helpers for the conversion: a database of ours with every table of the schema filled
// (three rows each, texts with decomposed accents, an empty text, date-times, a binary value),
// the same made to look like an older file, and a table-by-table comparison of two files.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QVariant>

#include "base/recording_port.h"
#include "sql/counter_check.h"
#include "sql/database.h"
#include "sql/header.h"
#include "sql/new_database.h"
#include "sql/schema_script.h"
#include "model/tables.h"
#include "sql/upgrade.h"
#include "support/status_ok.h"

namespace vudad::test {

struct TableColumn {
  QString name;
  QString type;
  bool key = false;
};

inline std::vector<TableColumn> ColumnsOf(Connection& c, const QString& table) {
  std::vector<TableColumn> out;
  Statement st = c.Prepare("SELECT name, upper(type), pk FROM pragma_table_info(?1) ORDER BY cid");
  st.Bind(1, table);
  while (st.Next() == Statement::Step::Row) out.push_back({st.Text(0), st.Text(1), st.Int(2) > 0});
  return out;
}

// The key of row r (1..3) of a table: akte IDs carry their record type as the program makes them.
inline QVariant KeyOf(const QString& table, int r) {
  static const QStringList kPositive = {"BSgeboorten", "BShuwelijken", "BSoverlijden",
                                        "PRdopen",     "PRtrouwen",    "PRbegraven"};
  const int t = int(kPositive.indexOf(table));
  if (t >= 0) return qint64(r * 8 + t + 1);
  if (table == "IMrouwbrieven") return qint64(-(r * 8) - 2);
  if (table == "IMbidprenten") return qint64(-(r * 8) - 3);
  if (table == "DBmicrofilms") return QStringLiteral("FILM-%1").arg(r);
  return qint64(r);
}

// A value for column `col` (its position `i`) of row r: row 3 leaves texts empty (NULL).
inline QVariant FillValue(const TableColumn& col, int i, int r) {
  if (col.type.contains("INT")) return qint64((r * 37 + i * 11) % 250 + 1);
  if (col.type.contains("DATE")) return QStringLiteral("2021-12-0%1 1%2:0%3:5%4").arg(r).arg(i % 10).arg(r).arg(i % 10);
  if (col.type.contains("BLOB")) return QByteArray::fromHex(QByteArray("00ff10") + QByteArray::number(r * 11) + "7f");
  if (r == 3) return QVariant();
  // Row 1 has decomposed accents (e + U+0301, u + U+0308), which the conversion composes.
  if (r == 1) return QStringLiteral("Cafe\u0301 %1 Mu\u0308ller").arg(col.name);
  return QStringLiteral("Ĳzer-%1 Ørsted 'quote' \"dq\"").arg(col.name);
}

inline bool ExecOk(Connection& c, const QString& sql) {
  const Status s = c.ExecNative(sql);
  EXPECT_TRUE(IsOk(s)) << sql.toStdString();
  return s.ok();
}

// Creates `path` and fills every table of the schema; the header says `version` with option
// bits `options`; the counters are set from the tables, and counters 16, 17, 19, 20 and 24 (which
// issue nothing) get values of their own.
inline void FillEveryTable(const QString& path, int version, int options) {
  RecordingPort port;
  ASSERT_TRUE(CreateNewDatabase(port, path, 0).ok()) << port.texts().join('\n').toStdString();
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(path, false)));
  Connection& c = db.connection();
  ASSERT_TRUE(ExecOk(c, QStringLiteral("UPDATE DBheader SET hdrNumber=%1 WHERE hdrType=0").arg(version)));
  ASSERT_TRUE(ExecOk(c, QStringLiteral("UPDATE DBheader SET hdrText='12-dec-2024  10:11:12', hdrNumber=17 WHERE hdrType=1")));
  ASSERT_TRUE(ExecOk(c, QStringLiteral("UPDATE DBheader SET hdrNumber=%1 WHERE hdrType=2").arg(options)));
  for (TDBTables t : CreationTableOrder()) {
    const QString table = TableName(t);
    const std::vector<TableColumn> cols = ColumnsOf(c, table);
    QStringList marks;
    for (size_t i = 0; i < cols.size(); ++i) marks << QStringLiteral("?%1").arg(i + 1);
    Statement st = c.Prepare(QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(table, marks.join(',')));
    ASSERT_TRUE(st.ok()) << st.error().toStdString();
    for (int r = 1; r <= 3; ++r) {
      for (size_t i = 0; i < cols.size(); ++i)
        st.Bind(int(i) + 1, cols[i].key ? KeyOf(table, r) : FillValue(cols[i], int(i), r));
      ASSERT_TRUE(st.Run()) << table.toStdString() << ": " << st.error().toStdString();
      st.Reset();
    }
  }
  ASSERT_TRUE(ResetCountersFromTables(port, db).ok());
  ASSERT_TRUE(db.counters.Read(port, db).ok());
  for (int i : {16, 17, 19, 20, 24}) db.counters.SetInMemory(i, 100 + i);
  ASSERT_TRUE(db.counters.Write(port, db).ok());
  // As in a file of another program: no name variants, which our upgrade adds.
  for (const char* t : {"Naamvarianten", "Veldvarianten", "Naamvariantenversie"})
    ASSERT_TRUE(ExecOk(c, QStringLiteral("DROP TABLE %1").arg(QLatin1String(t))));
}

// Makes a filled file look like one of version 3 that was never upgraded: the tables and
// columns that later versions added are gone (and the boundaries, which had no counter), and
// the counters row has its first 20 columns.
inline void MakeNeverUpgradedVersion3(const QString& path) {
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(path, false)));
  Connection& c = db.connection();
  for (const char* t : {"DBaanpassingen", "DBverzamelingen", "IMbidprenten", "IMrouwbrieven", "DBbronnen", "DBErkenningen"})
    ASSERT_TRUE(ExecOk(c, QStringLiteral("DROP TABLE %1").arg(QLatin1String(t))));
  ASSERT_TRUE(ExecOk(c, "DELETE FROM DBheader WHERE hdrType=2"));
  // Without cntGrenzen no boundary could have been given a key.
  ASSERT_TRUE(ExecOk(c, "DELETE FROM DBgrenzen"));
  for (const char* col : {"addFormat", "addLokaliteit"}) ASSERT_TRUE(ExecOk(c, QStringLiteral("ALTER TABLE DBadded DROP COLUMN %1").arg(QLatin1String(col))));
  ASSERT_TRUE(ExecOk(c, "ALTER TABLE BSgeboorten DROP COLUMN gebLokaliteit"));
  ASSERT_TRUE(ExecOk(c, "ALTER TABLE DBinstanties DROP COLUMN insIndicators"));
  const std::vector<TableColumn> counters = ColumnsOf(c, "DBCounters");
  for (size_t i = counters.size(); i-- > 20;)
    ASSERT_TRUE(ExecOk(c, QStringLiteral("ALTER TABLE DBCounters DROP COLUMN %1").arg(counters[i].name)));
}

// Copies `from` to `to` and lets our upgrade run on the copy as an opening would (without
// counting the opening): what a conversion of `from` must equal.
inline void UpgradedCopy(const QString& from, const QString& to) {
  ASSERT_TRUE(QFile::copy(from, to));
  RecordingPort port;
  Database db;
  ASSERT_TRUE(IsOk(db.connection().Open(to, false)));
  HeaderInfo h;
  ASSERT_TRUE(ReadHeaderInfo(db, h));
  db.dbVersion = h.version;
  db.dbOptions = h.options;
  ASSERT_TRUE(UpgradeDatabase(port, db).ok()) << port.texts().join('\n').toStdString();
}

inline QVariant Composed(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return v.toString().normalized(QString::NormalizationForm_C);
  return v;
}

// The first difference between two database files, table by table (the names of tables and
// columns without regard to case, the counters row by position, rows in key order), or empty.
// Texts of `expected` are compared in their composed form.
inline QString FirstDifference(const QString& expected, const QString& actual) {
  Database a, b;
  if (!a.connection().Open(expected, true).ok() || !b.connection().Open(actual, true).ok())
    return "cannot open";
  QStringList ta = a.TableNames(kTableKindTable), tb = b.TableNames(kTableKindTable);
  for (QString& t : ta) t = t.toUpper();
  for (QString& t : tb) t = t.toUpper();
  ta.sort();
  tb.sort();
  if (ta != tb) return "tables: " + ta.join(',') + " / " + tb.join(',');
  for (const QString& table : a.TableNames(kTableKindTable)) {
    const std::vector<TableColumn> ca = ColumnsOf(a.connection(), table), cb = ColumnsOf(b.connection(), table);
    const bool byPosition = table.compare("DBCounters", Qt::CaseInsensitive) == 0;
    if (ca.size() != cb.size()) return table + ": column count";
    QStringList namesA, namesB;
    for (size_t i = 0; i < ca.size(); ++i) {
      namesA << ca[i].name;
      namesB << (byPosition ? cb[i].name : ca[i].name);
      if (!byPosition) {
        bool found = false;
        for (const TableColumn& x : cb) found = found || x.name.compare(ca[i].name, Qt::CaseInsensitive) == 0;
        if (!found) return table + ": no column " + ca[i].name;
      }
    }
    auto quoted = [](QStringList l) {
      for (QString& s : l) s = SqlDoubleQuote(s);
      return l.join(',');
    };
    Statement ra = a.connection().Prepare("SELECT " + quoted(namesA) + " FROM " + table + " ORDER BY 1");
    Statement rb = b.connection().Prepare("SELECT " + quoted(namesB) + " FROM " + table + " ORDER BY 1");
    int row = 0;
    for (;; ++row) {
      const Statement::Step sa = ra.Next(), sb = rb.Next();
      if (sa != sb) return QStringLiteral("%1: row count differs after %2 rows").arg(table).arg(row);
      if (sa != Statement::Step::Row) break;
      for (int i = 0; i < int(namesA.size()); ++i) {
        const QVariant va = Composed(ra.Value(i)), vb = rb.Value(i);
        if (va != vb || va.isNull() != vb.isNull())
          return QStringLiteral("%1 row %2 column %3: %4 / %5")
              .arg(table).arg(row).arg(namesA[i], va.toString(), vb.toString());
      }
    }
  }
  return QString();
}

}  // namespace vudad::test
