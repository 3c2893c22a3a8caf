/*
 * Checks and reads the DBheader table, whose rows are told apart by hdrType: type 0 carries the
 * identification and version, type 1 the last opening time and an opening count, type 2 the
 * options number. CheckHeader validates the type-0 row, raises the opening count in the type-1 row
 * and loads type 2 into dbOptions; each refusal shows a message and leaves its own status code.
 * ReadHeaderInfo only reads the rows.
 */
#include "db/header.h"

#include <QDateTime>

#include "db/database.h"

namespace vudad {

namespace {
const QString kCommandFailed =
    QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd.");
const QString kUnreadable = QStringLiteral("Fout met de databank. De hoofding kon niet worden gelezen.");
const QString kWrongId = QStringLiteral("Fout met de databank. Incorrecte identificatie.");
const QString kWrongVersion = QStringLiteral("Fout met de databank. Incorrecte versie.");

// Shows the message and sets the code; callers write return Fail(...) to leave the void function
// at once.
void Fail(Database& db, const QString& message, int code, int& status) {
  db.port().ShowErrorMessage(message);
  status = code;
}
}  // namespace

void CheckHeader(Database& db, bool rememberVersion, int& status) {
  status = 0;
  const QString now = LogDateTime(QDateTime::currentDateTime());
  Query& q = db.mainQuery();
  // A database of another program has no header table at all.
  if (!db.TableExists(QStringLiteral("DBheader"))) return Fail(db, kUnreadable, kStatusNoHeader, status);
  db.OpenQuery(q, QStringLiteral("SELECT * FROM DBheader WHERE hdrType=0"), kCommandFailed, status);
  if (status != 0) return;
  if (q.RecordCount() == 0) return Fail(db, kUnreadable, kStatusNoHeader, status);
  // Fields 2 and 3 are read by position below, so a row with fewer than four fields is refused
  // first.
  if (q.FieldCount() < 4) {
    db.port().Info(QStringLiteral("DBheader heeft te weinig kolommen."));
    return Fail(db, kUnreadable, kStatusHeaderUnreadable, status);
  }
  if (q.Field(2).toString() != QLatin1String(kIdentification))
    return Fail(db, kWrongId, kStatusWrongIdentification, status);
  const int version = q.Field(3).toInt();
  // A newer version than ours may hold data this program would misread: refused.
  if (version < kOldestDBVersion || version > kCurrentDBVersion)
    return Fail(db, kWrongVersion, kStatusWrongVersion, status);
  // With rememberVersion false the header is checked without touching db.dbVersion.
  if (rememberVersion) db.dbVersion = version;

  db.OpenQuery(q, QStringLiteral("SELECT * FROM DBheader WHERE hdrType=1"), kCommandFailed, status);
  if (status != 0) return;
  // A missing type-1 row, too few fields or a second field other than 1 counts as a wrong
  // identification.
  if (q.RecordCount() == 0 || q.FieldCount() < 4 || q.Field(1).toInt() != 1)
    return Fail(db, kWrongId, kStatusWrongIdentification, status);
  const int count = q.Field(3).toInt();

  // The opening count goes up by one, 41 becoming 42, and hdrText takes the time taken at the
  // start of the check.
  db.ExecCommand(QStringLiteral("UPDATE DBheader SET hdrText=") + SqlQuote(now) +
                     QStringLiteral(",hdrNumber=") + QString::number(count + 1) +
                     QStringLiteral(" WHERE hdrType=1"),
                 kCommandFailed, status);
  if (status != 0) {
    // The update's own status is replaced, so callers can tell a failed count update from the
    // other failures.
    status = kStatusOpeningCount;
    return;
  }
  db.OpenQuery(q, QStringLiteral("SELECT * FROM DBheader WHERE hdrType=2"), kUnreadable, status);
  // A missing type-2 row gives options 0; when the query fails, dbOptions keeps its earlier value.
  if (status == 0) db.dbOptions = q.RecordCount() > 0 ? q.FieldInt(QStringLiteral("hdrNumber")) : 0;
}

bool ReadHeaderInfo(Database& db, HeaderInfo& info) {
  Statement st = db.connection().Prepare(
      QStringLiteral("SELECT hdrType, hdrText, hdrNumber FROM DBheader ORDER BY hdrID"));
  if (!st.ok()) return false;
  bool any = false;
  // Rows come in hdrID order, so when several rows share a type the last one wins; unknown types
  // are skipped.
  while (st.Next() == Statement::Step::Row) {
    any = true;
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
  // True when the table has any row at all, even if none of them is of a known type.
  return any;
}

}  // namespace vudad
