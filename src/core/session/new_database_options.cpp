/*
 * Creates a new blank database beside the open one. OfferOfOpenDatabase decides which options
 * apply. CreateDatabaseWithOptions creates the file, may copy extra objects into it, and then may
 * export boundaries and film information next to it. CopyExtraObjects attaches the open file to
 * the new one and replays its stored definitions there in a single transaction.
 */
#include "session/new_database_options.h"

#include "base/user_port.h"
#include "session/session.h"
#include "sql/database.h"
#include "sql/export_files.h"
#include "sql/new_database.h"

namespace vudad {

namespace {

// A missing table counts as empty, and so does a failed count, which leaves the export box off.
bool HasRows(UserPort& port, Database& db, const QString& table) {
  if (!db.TableExists(table)) return false;
  Query q;
  return db.OpenQuery(port, q, QStringLiteral("SELECT COUNT(*) AS CNT FROM ") + table).ok() &&
         q.FieldInt(QStringLiteral("CNT")) > 0;
}

// Case-insensitive, first match only: "C:/Data/Arch.MDB" gives "C:/Data/Arch", and "a.mdb.b.mdb"
// gives "a".
QString ExportBase(const QString& path) {
  const qsizetype at = path.indexOf(QLatin1String(".mdb"), 0, Qt::CaseInsensitive);
  return at < 0 ? path : path.left(at);
}

// Doubles each double quote and wraps the whole name, so my"tab becomes "my""tab" in the generated
// INSERT.
QString Quoted(QString name) {
  name.replace(u'"', QStringLiteral("\"\""));
  return u'"' + name + u'"';
}

}  // namespace

NewDatabaseOffer OfferOfOpenDatabase(UserPort& port, Session& session) {
  NewDatabaseOffer offer;
  if (!session.DatabaseOpen()) return offer;
  offer.exportGrenzen = HasRows(port, session.db(), QStringLiteral("DBgrenzen"));
  offer.exportMicro = HasRows(port, session.db(), QStringLiteral("DBmicrofilms"));
  // The copy is offered whenever a database is open, even when there may be nothing to copy. In
  // that case CopyExtraObjects returns success at once.
  offer.copyObjects = true;
  return offer;
}

QString GrenzenExportPath(const QString& path) { return ExportBase(path) + QStringLiteral("_Grenzen.txt"); }
QString BeeldInfoExportPath(const QString& path) { return ExportBase(path) + QStringLiteral("_BeeldInfo.csv"); }

Status CopyExtraObjects(UserPort& port, Session& session, const QString& destination) {
  Database& source = session.db();
  Database dest;
  // Each failure logs the specific reason first and then reports the same general message.
  auto fail = [&](const QString& why) {
    port.Info(why);
    return Status::Error(1, QStringLiteral("Fout tijdens het copiëren van objecten naar de nieuwe databank."))
        .Report(port);
  };
  if (Status s = dest.connection().Open(destination, false); !s.ok()) return fail(s.message());
  const QStringList existing = dest.TableNames(kTableKindTable);
  QStringList tables;
  // Names are compared case-insensitively, since SQLite treats table names that way.
  for (const QString& t : source.TableNames(kTableKindTable))
    if (!existing.contains(t, Qt::CaseInsensitive)) tables << t;
  const QStringList views = source.ProcedureNames();
  if (tables.isEmpty() && views.isEmpty()) return Status::Ok();
  port.Info(QStringLiteral("Objecten worden gecopieerd. Dit kan even duren..."));

  Connection& c = dest.connection();
  // Binding the path as a parameter avoids quoting a file name inside the SQL text. The open file
  // is then reachable as the schema bron.
  Statement attach = c.Prepare(QStringLiteral("ATTACH DATABASE ?1 AS bron"));
  attach.Bind(1, source.connection().path());
  if (!attach.ok() || !attach.Run()) return fail(attach.error());
  QString why;  // the engine's reason of the first statement that failed
  auto run = [&](const QString& sql) {
    const Status s = c.ExecNative(sql);
    if (!s.ok()) why = s.message();
    return s.ok();
  };
  // The statements that made a table (and its indexes) or a stored query in the open database
  // make it again in the new one.
  auto definitions = [&](const QString& type, const QString& table, QStringList& out) {
    // ORDER BY rowid replays definitions in the order they were stored. The test sql IS NOT NULL
    // leaves out the automatic indexes, which SQLite stores without text.
    Statement st = c.Prepare(QStringLiteral(
        "SELECT sql FROM bron.sqlite_master WHERE type=?1 AND tbl_name=?2 AND sql IS NOT NULL ORDER BY rowid"));
    st.Bind(1, type);
    st.Bind(2, table);
    while (st.ok() && st.Next() == Statement::Step::Row) out << st.Text(0);
    if (!st.ok()) why = st.error();
    return st.ok();
  };
  bool ok = false;
  {
    Transaction t(c);  // rolls back unless committed
    ok = t.ok();
    // Each table gets its create statement, then its rows, then its indexes, so the rows go in
    // before the indexes are built. Once ok is false, every later && skips its step, which keeps
    // why at the first failure.
    for (const QString& table : tables) {
      QStringList create, indexes;
      ok = ok && definitions(QStringLiteral("table"), table, create) &&
           definitions(QStringLiteral("index"), table, indexes);
      for (const QString& sql : create) ok = ok && run(sql);
      // %1 appears twice and arg fills both places: table Notes gives INSERT INTO main."Notes"
      // SELECT * FROM bron."Notes".
      ok = ok && run(QStringLiteral("INSERT INTO main.%1 SELECT * FROM bron.%1").arg(Quoted(table)));
      for (const QString& sql : indexes) ok = ok && run(sql);
    }
    for (const QString& view : views) {
      QStringList create;
      ok = ok && definitions(QStringLiteral("view"), view, create);
      for (const QString& sql : create) ok = ok && run(sql);
    }
    // The transaction lives in this block so that it is committed or rolled back before the
    // DETACH, which SQLite refuses while a transaction is open.
    ok = ok && t.Commit().ok();
  }
  (void)c.ExecNative(QStringLiteral("DETACH DATABASE bron"));
  return ok ? Status::Ok() : fail(why);
}

Status CreateDatabaseWithOptions(UserPort& port, Session& session, const QString& path,
                                 const NewDatabaseOptions& options, QChar separator) {
  const NewDatabaseOffer offer = OfferOfOpenDatabase(port, session);
  port.Info(QStringLiteral("De tabellen van de databank worden aangemaakt..."));
  Status status = CreateNewDatabase(port, path, options.Word());
  // The copy runs only after a successful creation, and only when both the offer and the chosen
  // option allow it.
  if (status.ok() && offer.copyObjects && options.copyObjects) status = CopyExtraObjects(port, session, path);
  if (!status.ok()) {
    port.Info(QStringLiteral("Fout tijdens het definiëren van de tabellen in de nieuwe databank..."));
    return status;
  }
  // Export failures do not change the returned status, because the new database already exists. A
  // failure only skips the line saying where the file went.
  if (offer.exportGrenzen && options.exportGrenzen) {
    const QString file = GrenzenExportPath(path);
    if (ExportBoundaries(port, session.db(), file).ok()) port.Info(QStringLiteral("Grenzen staan in ") + file);
  }
  if (offer.exportMicro && options.exportMicro) {
    const QString file = BeeldInfoExportPath(path);
    if (ExportMicrofilms(port, session.db(), file, separator).ok())
      port.Info(QStringLiteral("Beeldinformatie is in ") + file);
  }
  return Status::Ok();
}

}  // namespace vudad
