/*
 * Checks a database's DBheader table, whose rows are told apart by hdrType: 0 holds identification
 * and version, 1 the last opening time and count, 2 the options number. CheckHeader reads these
 * rows in that order through the database's shared main query and stops with its own status at the
 * first problem. For a writable database it updates row 1 before it reads the options.
 * ReadHeaderInfo reads all rows with a separate statement and changes nothing.
 */
#include "sql/header.h"

#include <QDateTime>

#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"

namespace vudad {

namespace {
const QString kWrongId = QStringLiteral("Fout met de databank. Incorrecte identificatie.");
const QString kWrongVersion = QStringLiteral("Fout met de databank. Incorrecte versie.");

// Reports the message to the port and returns it with the given status code.
Status Fail(UserPort& port, const QString& message, int code) {
  return Status::Error(code, message).Report(port);
}
}  // namespace

Status CheckHeader(UserPort& port, Database& db, bool rememberVersion) {
  const QString now = LogDateTime(QDateTime::currentDateTime());
  Query& q = db.mainQuery();
  // A database of another program has no header table at all.
  if (!db.TableExists(QStringLiteral("DBheader")))
    return Fail(port, msg::HeaderUnreadable(), kStatusNoHeader);
  // Reuses db.mainQuery(), so each OpenQuery replaces the earlier result; fields must be read
  // before the next query.
  if (Status s = db.OpenQuery(port, q, QStringLiteral("SELECT * FROM DBheader WHERE hdrType=0"),
                              msg::CommandFailed());
      !s.ok())
    return s;
  // A header table without a type-0 row counts as no header.
  if (q.RecordCount() == 0) return Fail(port, msg::HeaderUnreadable(), kStatusNoHeader);
  if (q.FieldCount() < 4) {
    port.Info(QStringLiteral("DBheader heeft te weinig kolommen."));
    return Fail(port, msg::HeaderUnreadable(), kStatusHeaderUnreadable);
  }
  // Relies on the column order of SELECT *: column 2 holds the identification, column 3 the
  // version.
  if (q.Field(2).toString() != QLatin1String(kIdentification))
    return Fail(port, kWrongId, kStatusWrongIdentification);
  // With the oldest and current versions 3 and 5, versions 3, 4 and 5 pass; 2 or 6 fail with
  // kStatusWrongVersion.
  const int version = q.Field(3).toInt();
  // A newer version than ours may hold data this program would misread: refused.
  if (version < kOldestDBVersion || version > kCurrentDBVersion)
    return Fail(port, kWrongVersion, kStatusWrongVersion);
  if (rememberVersion) db.dbVersion = version;

  if (Status s = db.OpenQuery(port, q, QStringLiteral("SELECT * FROM DBheader WHERE hdrType=1"),
                              msg::CommandFailed());
      !s.ok())
    return s;
  // Row 1 must exist and carry 1 in its second column, or the file counts as wrongly identified.
  if (q.RecordCount() == 0 || q.FieldCount() < 4 || q.Field(1).toInt() != 1)
    return Fail(port, kWrongId, kStatusWrongIdentification);
  // Taken now, because the query is reused for the options row.
  const int count = q.Field(3).toInt();
  // A file opened for reading keeps its opening count.
  if (db.readOnly) {
    Status s = db.OpenQuery(port, q, QStringLiteral("SELECT * FROM DBheader WHERE hdrType=2"),
                            msg::HeaderUnreadable());
    // A missing options row means options 0.
    if (s.ok()) db.dbOptions = q.RecordCount() > 0 ? q.FieldInt(QStringLiteral("hdrNumber")) : 0;
    return s;
  }

  // Stores the current time and the count plus one, so 41 becomes 42; a failed update gives
  // kStatusOpeningCount.
  if (!db.ExecCommand(port,
                      QStringLiteral("UPDATE DBheader SET hdrText=") + SqlQuote(now) +
                          QStringLiteral(",hdrNumber=") + QString::number(count + 1) +
                          QStringLiteral(" WHERE hdrType=1"),
                      msg::CommandFailed())
           .ok())
    return Status::Reported(kStatusOpeningCount, msg::CommandFailed());
  // Reads the options as the read-only path does, after the update.
  Status s = db.OpenQuery(port, q, QStringLiteral("SELECT * FROM DBheader WHERE hdrType=2"),
                          msg::HeaderUnreadable());
  if (s.ok()) db.dbOptions = q.RecordCount() > 0 ? q.FieldInt(QStringLiteral("hdrNumber")) : 0;
  return s;
}

bool ReadHeaderInfo(Database& db, HeaderInfo& info) {
  Statement st = db.connection().Prepare(
      QStringLiteral("SELECT hdrType, hdrText, hdrNumber FROM DBheader ORDER BY hdrID"));
  if (!st.ok()) return false;
  bool any = false;
  while (st.Next() == Statement::Step::Row) {
    any = true;
    // Unknown types are skipped; rows come in hdrID order, so for a repeated type the last row
    // wins.
    switch (st.Int(0)) {
      case 0:
        info.identification = st.Text(1);
        info.version = int(st.Int(2));
        break;
      case 1:
        info.lastOpened = st.Text(1);
        info.openingCount = int(st.Int(2));
        break;
      case 2:
        info.options = int(st.Int(2));
        break;
    }
  }
  // True once any row was read, even if it had no known type; a failing step simply ends the
  // reading.
  return any;
}

}  // namespace vudad
