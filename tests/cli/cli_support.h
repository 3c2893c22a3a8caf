#pragma once
// Running vudad-cli as a person runs it on the fixtures, and looking at the database it leaves
// behind.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "sql/connection.h"
#include "support/cli_run.h"
#include "support/temp_db.h"
#include "support/status_ok.h"

namespace vudad::test {

inline QString Fixture(const QString& name) { return QStringLiteral(VUDAD_FIXTURES "/cli/") + name; }

// A new, empty database made by `vudad-cli new`.
inline QString NewDatabase(const TempDir& dir, const QString& name = QStringLiteral("stamboom.mdb")) {
  const QString path = dir.path(name);
  const CliRun r = Cli({"new", path});
  EXPECT_EQ(r.code, 0) << r.Said();
  return path;
}

// The first column of every row of `sql`, as text, through a connection of the test's own.
inline QStringList Column(const QString& path, const QString& sql) {
  QStringList out;
  Connection c;
  EXPECT_TRUE(IsOk(c.Open(path, true)));
  Statement st = c.Prepare(sql);
  EXPECT_TRUE(st.ok()) << st.error().toStdString() << "\n" << sql.toStdString();
  while (st.ok() && st.Next() == Statement::Step::Row) out << (st.IsNull(0) ? QStringLiteral("NULL") : st.Text(0));
  return out;
}

// Every row of every table, in key order, as text. The header row that counts the openings
// (hdrID 2) is left out: every opening changes it, by design.
inline QStringList Dump(const QString& path) {
  QStringList out;
  Connection c;
  EXPECT_TRUE(IsOk(c.Open(path, true)));
  QStringList tables;
  Statement list = c.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
  while (list.ok() && list.Next() == Statement::Step::Row) tables << list.Text(0);
  for (const QString& t : tables) {
    Statement rows = c.Prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
    while (rows.ok() && rows.Next() == Statement::Step::Row) {
      QStringList values;
      for (int i = 0; i < rows.ColumnCount(); ++i) values << (rows.IsNull(i) ? QStringLiteral("NULL") : rows.Text(i));
      if (t.compare(QLatin1String("DBheader"), Qt::CaseInsensitive) == 0 && values.value(0) == u"2") continue;
      out << t + u'|' + values.join(u'|');
    }
  }
  return out;
}

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace vudad::test
