/*
 * Turns search statements into text lines and back, and runs them. Writing puts each statement on
 * a single line. Parsing rebuilds statements from lines that contain SELECT plus their
 * continuation lines. Metadata lines are checked against the municipality and office catalogs, and
 * the first mismatch stops the parse. RunSavedSearch empties the results grid, resets its counters
 * and runs each statement under the connection's read-only guard. It rejects results whose column
 * count does not match a result row. RunSavedSearchFile chains reading, storing the statements and
 * running, inside timer and busy calls.
 */
#include "results/saved_search.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "results/result_grids.h"
#include "search/search_statements.h"
#include "sql/database.h"

namespace vudad {

namespace {

const QString kBadMetadata = QStringLiteral("De zoekopdracht die werd ingelezen bevat foutieve metadata.");
const QString kNoSql = QStringLiteral("De zoekopdracht is geen geldige SQL instructie.");
const QString kSearchError = QStringLiteral("Er was een fout tijdens het zoeken in de databank.");

// Checks one metadata line "#id=name" or "#Iid=name" against the catalogs.
Status CheckMetadata(UserPort& port, const QString& line, const Catalogs& catalogs) {
  // A line without "=" cannot carry an ID and a name.
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return Status::Error(1, kBadMetadata).Report(port);
  // The key is the text between "#" and "=". In "#I12=Name" the leading I, matched in either case,
  // marks an office and is dropped, leaving 12.
  QString key = line.mid(1, eq - 1).trimmed();
  const bool instantie = key.startsWith(QLatin1Char('I'), Qt::CaseInsensitive);
  if (instantie) key = key.mid(1);
  bool ok = false;
  const int id = key.toInt(&ok);
  if (!ok) return Status::Error(1, kBadMetadata).Report(port);
  const QString name = line.mid(eq + 1).trimmed();
  const QString what = instantie ? QStringLiteral("de instantie") : QStringLiteral("de gemeente");
  // The named id must carry the name here; an equal name under another id is the other fault.
  const bool sameHere = instantie ? (catalogs.instanties.Position(id) >= 0 &&
                                     catalogs.instanties.Naam(id).compare(name, Qt::CaseInsensitive) == 0)
                                  : (catalogs.gemeenten.Position(id) >= 0 &&
                                     catalogs.gemeenten.Naam(id).compare(name, Qt::CaseInsensitive) == 0);
  // The name matches, ignoring case, at the given ID, so the line is accepted.
  if (sameHere) return {};
  // Otherwise the name is looked up. If it is absent, the error says it is missing. If it sits
  // under another ID, both IDs are named.
  const int here = instantie ? catalogs.instanties.IDOfName(name) : catalogs.gemeenten.IDOfName(name);
  if (here < 0)
    return Status::Error(1, QStringLiteral("De zoekopdracht die werd ingelezen verwijst naar %1 '%2' die in deze "
                                           "databank niet voorkomt.")
                                .arg(what, name))
        .Report(port);
  return Status::Error(1, QStringLiteral("De zoekopdracht die werd ingelezen verwijst naar %1 '%2' die in deze "
                                         "databank het ID %3 heeft i.p.v. %4.")
                              .arg(what, name)
                              .arg(here)
                              .arg(id))
      .Report(port);
}

bool NamesMarriageTable(const QString& sql) {
  // A substring match anywhere in the SQL, ignoring case, decides whether the result has four name
  // columns.
  return sql.contains(QLatin1String("BShuwelijken"), Qt::CaseInsensitive) ||
         sql.contains(QLatin1String("PRtrouwen"), Qt::CaseInsensitive);
}

}  // namespace

QStringList SavedSearchLines(const SearchStatements& statements) {
  // Static, so it is compiled once. Each run of CR and LF characters becomes a single space.
  static const QRegularExpression kBreaks(QStringLiteral("[\\r\\n]+"));
  QStringList lines;
  // `line` is a copy, so replacing inside it leaves the statements untouched.
  for (QString line : statements.Lines()) lines.append(line.replace(kBreaks, QStringLiteral(" ")));
  return lines;
}

QString SavedSearchPath(const QString& chosen) {
  // Only the part after the last "/" is checked. "dir.v1/zoek" becomes "dir.v1/zoek.txt", while
  // "zoek.sql" is kept as given.
  const QString name = chosen.section(QLatin1Char('/'), -1);
  return name.contains(QLatin1Char('.')) ? chosen : chosen + QStringLiteral(".txt");
}

Status WriteSavedSearchFile(UserPort& port, const QString& path, const SearchStatements& statements) {
  QByteArray bytes;
  // Each line ends in CR LF, the last one included.
  for (const QString& line : SavedSearchLines(statements)) bytes += line.toUtf8() + "\r\n";
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    return Status::Error(1, QStringLiteral("Het bestand kon niet worden geschreven: ") + f.errorString()).Report(port);
  return {};
}

Status ParseSavedSearch(UserPort& port, const QString& text, const Catalogs& catalogs, SearchStatements& statements) {
  // Cleared here and again on every error, so a failed parse never leaves partial statements
  // behind.
  statements.Clear();
  QString current;
  bool started = false;
  for (QString line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")))) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(QLatin1Char('#'))) {
      if (Status s = CheckMetadata(port, line, catalogs); !s.ok()) {
        statements.Clear();
        return s;
      }
      // Kept as read, so that the search can be saved again.
      statements.AddMetadata(line);
      continue;
    }
    // Any line containing SELECT, in any case, starts a new statement. The previous statement is
    // flushed first.
    if (line.contains(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
      if (started) statements.AddStatement(current);
      current = line;
      started = true;
      continue;
    }
    // A non-metadata line before the first SELECT means the text is not a saved search.
    if (!started) {
      statements.Clear();
      return Status::Error(1, kNoSql).Report(port);
    }
    // Continuation lines are joined with one space.
    current += QLatin1Char(' ') + line;
  }
  // Flushes the last statement. Text with no SELECT line gives no statements and still succeeds.
  if (started) statements.AddStatement(current);
  return {};
}

Status ReadSavedSearchFile(UserPort& port, const QString& path, const Catalogs& catalogs,
                           SearchStatements& statements) {
  QFile f(path);
  // A saved search is a few lines; a large file is no saved search.
  constexpr qint64 kLargest = 64 << 20;
  // Failures to open and oversized files are logged through Info and returned as already reported,
  // not as an error dialog.
  if (!f.open(QIODevice::ReadOnly)) {
    port.Info(QStringLiteral("Het bestand kon niet worden gelezen: ") + f.errorString());
    return Status::Reported(1);
  }
  if (f.size() > kLargest) {
    port.Info(QStringLiteral("Het bestand is te groot voor een zoekopdracht: ") + path);
    return Status::Reported(1);
  }
  const QByteArray bytes = f.readAll();
  // A byte-order mark selects UTF-16 or another detected encoding, and UTF-8 is assumed without
  // one. With ConvertInitialBom the mark stays in the text as U+FEFF, which the next step removes.
  QStringDecoder decode(QStringDecoder::encodingForData(bytes).value_or(QStringConverter::Utf8),
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decode(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return ParseSavedSearch(port, text, catalogs, statements);
}

Status RunSavedSearch(UserPort& port, Database& db, const Catalogs& catalogs, const SearchStatements& statements,
                      ResultGrids& grids, bool counting) {
  SearchResults& results = grids.search.results;
  results.Clear();
  results.counting = counting;
  // Counters are sized by the gemID of the last entry in Lijst, or 0 when the list is empty.
  results.ResetCounters(catalogs.gemeenten.Lijst.isEmpty() ? 0 : catalogs.gemeenten.Lijst.back().gemID);
  Connection& c = db.connection();
  // The loop leaves by break, never by return, so the guard is always switched off again below.
  c.SetReadOnlyGuard(true);
  Status status;
  int n = 0;
  for (const QString& sql : statements.Statements()) {
    ++n;
    Query q;
    if (Status e = c.Select(sql, q); !e.ok()) {
      port.Info(e.message());
      port.Info(sql);
      // A failed query uses kStatusQueryFailed, while a wrong column count uses code 1, so callers
      // can tell the two apart.
      status = Status::Error(kStatusQueryFailed, kSearchError).Report(port);
      break;
    }
    const bool marriage = NamesMarriageTable(sql);
    // The grid reads the columns by position: ID, Instantie, BladNr, date, two or four names.
    if (q.FieldCount() != (marriage ? 8 : 6)) {
      port.Info(sql);
      status = Status::Error(1, kNoSql).Report(port);
      break;
    }
    port.Info(QStringLiteral("Opdracht %1 - %2 resultaten").arg(n).arg(q.RecordCount()));
    // Rows are appended, so rows from earlier statements remain when a later one fails.
    results.FillSearchGrid(q, marriage, catalogs);
  }
  c.SetReadOnlyGuard(false);
  return status;
}

Status RunSavedSearchFile(UserPort& port, Database& db, const Catalogs& catalogs, const QString& path,
                          ResultGrids& grids, bool counting) {
  SearchStatements read;
  if (Status s = ReadSavedSearchFile(port, path, catalogs, read); !s.ok()) return s;
  // On a read failure the grids stay untouched. Once read, the statements become the last search
  // even if running them fails.
  grids.search.statements = read;
  // RunSavedSearch always returns, so the busy state and the timer are always ended.
  port.StartTimer();
  port.SetBusy();
  Status status = RunSavedSearch(port, db, catalogs, grids.search.statements, grids, counting);
  port.SetNotBusy();
  port.StopTimer();
  return status;
}

}  // namespace vudad
