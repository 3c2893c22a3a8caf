#include "sql/compact_file.h"

#include <QFileInfo>
#include <QMap>
#include <QTemporaryFile>
#include <cstdio>

#include "base/user_port.h"
#include "sql/connection.h"

namespace vudad {

namespace {

const QString kFailed = QStringLiteral("Fout tijdens het compacteren");

// The number of rows of every table of the file; false when a table cannot be read.
bool RowCounts(Connection& c, QMap<QString, qint64>& counts, QString& error) {
  QStringList tables;
  Statement list = c.Prepare(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
  while (list.ok() && list.Next() == Statement::Step::Row) tables << list.Text(0);
  if (!list.ok() || !list.error().isEmpty()) {
    error = list.error();
    return false;
  }
  for (const QString& t : tables) {
    QString quoted = t;
    quoted.replace(u'"', QStringLiteral("\"\""));
    Statement count = c.Prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(quoted));
    if (!count.ok() || count.Next() != Statement::Step::Row) {
      error = count.error();
      return false;
    }
    counts.insert(t, count.Int(0));
  }
  return true;
}

// The engine's own check of the copy: "ok" or the first problem it names.
QString IntegrityOf(Connection& c) {
  Statement check = c.Prepare(QStringLiteral("PRAGMA integrity_check(1)"));
  if (!check.ok() || check.Next() != Statement::Step::Row) return check.error().isEmpty() ? QStringLiteral("?") : check.error();
  return check.Text(0);
}

}  // namespace

Status CompactDatabaseFile(UserPort& port, const QString& path) {
  auto fail = [&](const QString& why) {
    if (!why.isEmpty()) port.Info(why);
    port.Info(kFailed);
    return Status::Error(1, kFailed).AsReported();
  };
  const QFileInfo info(path);
  if (!info.isFile()) return fail(QStringLiteral("Het bestand bestaat niet: ") + path);

  QMap<QString, qint64> before;
  QString error;
  {
    Connection source;
    if (Status s = source.Open(path, true); !s.ok()) return fail(s.message());
    if (!RowCounts(source, before, error)) return fail(error);
  }
  // An empty file of our own beside the database: the engine writes the compacted copy into
  // it, and no file of anybody else can be overwritten.
  QTemporaryFile copy(info.absolutePath() + u'/' + u'.' + info.fileName() + QStringLiteral(".compact-XXXXXX"));
  if (!copy.open()) return fail(copy.errorString());
  copy.close();
  {
    Connection source;
    if (Status s = source.Open(path, true); !s.ok()) return fail(s.message());
    Statement vacuum = source.Prepare(QStringLiteral("VACUUM INTO ?1"));
    if (!vacuum.ok()) return fail(vacuum.error());
    vacuum.Bind(1, copy.fileName());
    if (!vacuum.Run()) return fail(vacuum.error());
  }
  {
    Connection result;
    QMap<QString, qint64> after;
    if (Status s = result.Open(copy.fileName(), true); !s.ok()) return fail(s.message());
    const QString integrity = IntegrityOf(result);
    if (integrity != QLatin1String("ok")) return fail(QStringLiteral("Controle van de gecompacteerde databank: ") + integrity);
    if (!RowCounts(result, after, error)) return fail(error);
    if (after != before) return fail(QStringLiteral("De gecompacteerde databank bevat niet dezelfde rijen."));
  }
  // The copy keeps the original's permissions, and one rename puts it in its place.
  QFile::setPermissions(copy.fileName(), QFile::permissions(info.absoluteFilePath()));
  if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
    return fail(QStringLiteral("De gecompacteerde databank kon niet in de plaats van het origineel komen."));
  copy.setAutoRemove(false);
  return Status::Ok();
}

}  // namespace vudad
