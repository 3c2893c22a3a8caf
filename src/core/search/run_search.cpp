/*
 * Runs the statements of a person search on the main connection and fills the results grid from
 * their rows. SearchPersons, RunSearchStatements and RunLiteralSearch each install an
 * InterruptWatch, which the connection calls back while a statement runs. Every statement goes
 * through RunStatement, which turns a failed select into either an abort status or a reported
 * error. The watch is declared after the connection scopes in each function, so it is destroyed
 * first: the callback is cleared and the dialog closed before those scopes end.
 */
#include "search/run_search.h"

#include <QElapsedTimer>

#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "search/matched_spellings.h"
#include "search/search_results.h"
#include "search/search_statements.h"
#include "search/search_tables.h"
#include "sql/database.h"

namespace vudad {

namespace {

// The one message reported for any failed statement; the query layer's own message and the SQL are
// logged before it.
const QString kSearchError = QStringLiteral("Er was een fout tijdens het zoeken in de databank.");

// Stops a long statement when the person presses "Afbreken"; shows the progress dialog once
// the search has taken a while, and keeps the window alive meanwhile.
class InterruptWatch {
 public:
  // The timer starts with the watch, so progressAfterMs counts from the start of the whole search,
  // not of each statement. The callback captures this, so the watch must outlive every select made
  // while it is installed.
  InterruptWatch(Connection& c, UserPort& port, const RunOptions& run) : c_(c), port_(port), run_(run) {
    timer_.start();
    c_.SetInterruptCheck([this] { return Check(); });
  }
  // Clearing the callback keeps the connection from calling a destroyed watch; the dialog is
  // closed only if Check opened it.
  ~InterruptWatch() {
    c_.SetInterruptCheck(nullptr);
    if (shown_) port_.ProgressClose();
  }
  // Once set it stays true for the rest of the search, which is how RunStatement tells an
  // interrupted select from a failing one.
  bool aborted() const { return aborted_; }

 private:
  // Returning true asks the connection to stop the running statement.
  bool Check() {
    const qint64 now = timer_.elapsed();
    // With pollMs 50, calls at 10, 30 and 60 ms poll only at 60. Between polls this returns false
    // even after an abort; the next poll returns true again.
    if (now - lastPoll_ < run_.pollMs) return false;
    lastPoll_ = now;
    // With progressAfterMs 400 the dialog opens at the first poll at or after 400 ms and stays
    // open until the watch ends; a negative value leaves the dialog to the caller.
    if (!shown_ && run_.progressAfterMs >= 0 && now >= run_.progressAfterMs) {
      shown_ = true;
      port_.ProgressShow(QStringLiteral("Zoekopdracht uitvoeren"));
    }
    port_.ProcessMessages();
    // Before the dialog shows, its flag may still hold an earlier operation's answer.
    if ((shown_ || run_.progressAfterMs < 0) && port_.MustAbort()) aborted_ = true;
    return aborted_;
  }

  Connection& c_;
  UserPort& port_;
  RunOptions run_;
  QElapsedTimer timer_;
  qint64 lastPoll_ = 0;
  bool shown_ = false;
  bool aborted_ = false;
};

// Runs one statement into `q` with the messages of the query layer: success, a reported
// failed query, or kStatusSearchAborted (logged).
Status RunStatement(UserPort& port, Database& db, const InterruptWatch& watch, const QString& sql, Query& q) {
  SqlSwitches& sw = db.switches();
  if (sw.showSql) {
    port.DatedInfo(QStringLiteral("Running query"));
    port.RedInfo(sql);
  }
  // A default Status is success and changes only when Select fails.
  Status status;
  if (Status e = db.connection().Select(sql, q); !e.ok()) {
    // The watch decides which failure this is. A select stopped by "Afbreken" also fails; it is
    // logged as aborted, not reported as an error.
    if (watch.aborted()) {
      port.Info(QStringLiteral("De zoekopdracht werd afgebroken."));
      status = Status::Reported(kStatusSearchAborted);
    } else {
      port.Info(e.message());
      port.Info(sql);
      port.SetNotBusy();
      status = Status::Error(kStatusQueryFailed, kSearchError).Report(port);
    }
  }
  if (sw.showSql) port.DatedInfo(QStringLiteral("Done..."));
  return status;
}

// The gemID of the last catalogue entry, or 0 with an empty catalogue, handed to ResetCounters.
int MaxGemID(const Catalogs& catalogs) {
  return catalogs.gemeenten.Lijst.isEmpty() ? 0 : catalogs.gemeenten.Lijst.back().gemID;
}

}  // namespace

Status SearchPersons(UserPort& port, Database& db, const Catalogs& catalogs, const SearchInputs& in,
                  const SearchOptions& options, SearchResults& results, SearchStatements& statements,
                  const RunOptions& run) {
  results.Clear();
  results.counting = options.counting;
  results.ResetCounters(MaxGemID(catalogs));
  // Only SQL appended by the person makes the connection read-only for this search.
  ReadOnlyScope readOnly(db.connection(), !in.tail.isEmpty());
  CountedJoinOrderScope joinOrder(db.connection());
  InterruptWatch watch(db.connection(), port, run);
  Query q;

  BirthPlaceMatch birthPlace;
  // A failed lookup does not end the search: ok stays false and BuildWhere then skips the births
  // table. Only an abort returns here.
  if (NeedsBirthPlaceLookup(in)) {
    const Status status = RunStatement(port, db, watch, BirthPlaceLookupSql(in.birthPlace), q);
    if (status.code() == kStatusSearchAborted) return status;
    birthPlace.ok = status.ok();
    for (q.First(); !q.Eof(); q.Next()) birthPlace.ids.append(q.FieldInt(0));
  }

  // The names compared by "Klinkt als": the rows that spell them as typed come first.
  QStringList surnames, firstNames;
  bool core = false;
  for (const TSearchPerson& p : in.persons) {
    // Persons without a role (Func below 0) take no part in the spelling look-ups.
    if (p.Func < 0) continue;
    if (p.HasLastName() && p.LastNamePrefix == noKlinktAls) {
      surnames.append(p.LastName);
      core = core || p.CoreKey;
    }
    if (p.HasFirstName() && p.FirstNamePrefix == noKlinktAls) firstNames.append(p.FirstName);
  }
  const SoundsLike soundsLike(surnames, firstNames, core);
  const RunSelect runSelect = [&](const QString& sql, Query& rows) { return RunStatement(port, db, watch, sql, rows); };

  const QList<PlannedStatement> plan = BuildSearchStatements(in, options.builder, options.classes, birthPlace);
  for (const PlannedStatement& st : plan) {
    statements.AddStatement(st.sql);
    // Any failure or abort ends the search at once. The rows of statements already run stay in
    // results.
    if (Status status = RunStatement(port, db, watch, st.sql, q); !status.ok()) return status;
    port.Info(st.label + QString::number(q.RecordCount()) + QStringLiteral(" resultaten"));
    // Marks where this statement's rows start, so reordering and spelling look-ups touch only its
    // rows.
    const int before = int(results.rows.size());
    results.FillSearchGrid(q, st.marriage, catalogs);
    results.PutExactSpellingsFirst(before, surnames, firstNames);
    // Spellings are looked up only when the statement's type names a search table and at least one
    // name qualified above.
    if (const SearchTable* table = SearchTableOfType(st.type); table && !soundsLike.IsEmpty())
      if (Status status = FillMatchedSpellings(runSelect, *table, soundsLike, results.rows, before); !status.ok())
        return status;
  }
  return {};
}

// Unlike SearchPersons, there is no read-only scope, no birth-place lookup and no reordering or
// spelling look-up.
Status RunSearchStatements(UserPort& port, Database& db, const Catalogs& catalogs,
                           const QList<PlannedStatement>& plan, bool counting, SearchResults& results,
                           SearchStatements& statements, const RunOptions& run) {
  results.Clear();
  results.counting = counting;
  results.ResetCounters(MaxGemID(catalogs));
  CountedJoinOrderScope joinOrder(db.connection());
  InterruptWatch watch(db.connection(), port, run);
  Query q;
  for (const PlannedStatement& st : plan) {
    statements.AddStatement(st.sql);
    if (Status status = RunStatement(port, db, watch, st.sql, q); !status.ok()) return status;
    port.Info(st.label + QString::number(q.RecordCount()) + QStringLiteral(" resultaten"));
    results.FillSearchGrid(q, st.marriage, catalogs);
  }
  return {};
}

// Eight or six columns, matching SelectList: ID, Instantie, BladNr and a date, then two name
// columns, or four for marriages.
int GridColumnCount(bool marriage) { return marriage ? 8 : 6; }

Status RunLiteralSearch(UserPort& port, Database& db, const Catalogs& catalogs, const QString& sql, bool marriage,
                        bool counting, SearchResults& results, SearchStatements& statements, const RunOptions& run) {
  ReadOnlyScope readOnly(db.connection(), true);
  InterruptWatch watch(db.connection(), port, run);
  statements.AddStatement(sql);
  Query q;
  if (Status status = RunStatement(port, db, watch, sql, q); !status.ok()) return status;
  // Checked before results.Clear, so a refused statement leaves the grid as it was. Extra columns
  // are accepted; only too few are refused.
  if (q.FieldCount() < GridColumnCount(marriage)) {
    const QString message =
        marriage ? QStringLiteral("De opdracht geeft niet de kolommen van de resultatentabel: ID, instantie, blad, "
                                  "datum, naam en voornaam van de man, naam en voornaam van de vrouw.")
                 : QStringLiteral("De opdracht geeft niet de kolommen van de resultatentabel: ID, instantie, blad, "
                                  "datum, naam en voornaam.");
    return Status::Error(kStatusQueryFailed, message).Report(port);
  }
  results.Clear();
  results.counting = counting;
  results.ResetCounters(MaxGemID(catalogs));
  port.Info(QStringLiteral("MySQL ") + QString::number(q.RecordCount()) + QStringLiteral(" resultaten"));
  results.FillSearchGrid(q, marriage, catalogs);
  return {};
}

}  // namespace vudad
