/*
 * Turns the date page of the advanced search into one SQL statement per searched record table and
 * runs them. MakeDateSearchInputs reads and checks the request into a DateSearchInputs.
 * DateSearchStatements then walks the search tables and, for each table that DateColumns gives
 * columns for, joins the select head, the DateComparison condition and the municipality and
 * collection restrictions. DateSearch chains the two and hands the statements to
 * RunSearchStatements, so nothing runs unless every check has passed.
 */
#include "advsearch/date_search.h"

#include "advsearch/date_text.h"
#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "search/search_request.h"
#include "search/search_tables.h"

namespace vudad {

// Builds the condition by plain concatenation of the column and the date numbers: periode pdVanTot
// with column F, d1 18500101 and d2 18501231 gives "(F>=18500101 AND F<=18501231)". Only pdVanTot
// uses d2, and any other periode value gives an empty text.
QString DateComparison(int periode, const QString& f, int d1, int d2) {
  const QString a = QString::number(d1), b = QString::number(d2);
  switch (periode) {
    case pdOp: return f + QLatin1Char('=') + a;
    case pdVoor: return QLatin1Char('(') + f + QStringLiteral(">0 AND ") + f + QLatin1Char('<') + a + QLatin1Char(')');
    case pdNa: return f + QLatin1Char('>') + a;
    case pdVanTot:
      return QLatin1Char('(') + f + QStringLiteral(">=") + a + QStringLiteral(" AND ") + f + QStringLiteral("<=") + b +
             QLatin1Char(')');
    default: return QString();
  }
}

// Each column is the table's prefix followed by a fixed suffix, chosen by record type and date
// kind. An unknown type, or one without a search table, gives an empty list, and
// DateSearchStatements then skips that table.
QStringList DateColumns(int type, int soort) {
  const SearchTable* t = SearchTableOfType(type);
  if (!t) return {};
  const QString& p = t->prefix;
  auto one = [&](const char* suffix) { return QStringList{p + QLatin1String(suffix)}; };
  switch (type) {
    // Type 1 takes its one date column for every choice numbered up to dsGeboorte.
    case 1: return soort <= dsGeboorte ? one("Datum") : QStringList();
    case 2:
      if (soort == dsGebeurtenis) return one("Datum");
      if (soort == dsGeboorte) return {p + QStringLiteral("GebDatumMan"), p + QStringLiteral("GebDatumVrouw")};
      return {};
    case 3:
      if (soort == dsGeboorte) return one("GebDatum");
      return soort == dsBegrafenis ? QStringList() : one("Datum");
    case 4:
      if (soort == dsGebeurtenis) return one("Datum");
      return soort == dsGeboorte ? one("GebDatum") : QStringList();
    case 5: return soort == dsGebeurtenis ? one("Datum") : QStringList();
    case 6: return soort == dsGeboorte ? one("GebDatum") : one("Datum");
    // Types 9 and 10: burial picks BegDatum, and every choice other than birth or burial picks
    // OvlDatum.
    case 9:
    case 10:
      if (soort == dsGeboorte) return one("GebDatum");
      return soort == dsBegrafenis ? one("BegDatum") : one("OvlDatum");
    default: return {};
  }
}

QList<PlannedStatement> DateSearchStatements(const DateSearchInputs& in) {
  QList<PlannedStatement> out;
  for (const SearchTable& t : SearchTables()) {
    if (!TableSearched(t, in.kind, in.groups)) continue;
    const QStringList columns = DateColumns(t.type, in.datumSoort);
    if (columns.isEmpty()) continue;
    QString date;
    // A single column is compared directly. Two columns (the partners' birth dates) are each
    // compared and joined with OR inside parentheses, so a marriage matches when either date fits
    // and the OR cannot swallow the AND conditions that follow.
    if (columns.size() == 1) {
      date = DateComparison(in.periode, columns.front(), in.d1, in.d2);
    } else {
      QStringList parts;
      for (const QString& c : columns) parts.append(DateComparison(in.periode, c, in.d1, in.d2));
      date = QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    QString sql = in.head + SelectList(t) + t.table + QStringLiteral(" WHERE ") + date;
    // gemCondition and collection already carry their operator, so they are appended right after
    // the prefixed column name, giving for example P + "Gemeente=5".
    if (!in.gemCondition.isEmpty()) sql += QStringLiteral(" AND ") + t.prefix + QStringLiteral("Gemeente") + in.gemCondition;
    if (!in.collection.isEmpty())
      sql += QStringLiteral(" AND (") + t.prefix + QStringLiteral("Instantie") + in.collection + QLatin1Char(')');
    out.append({t.type, t.label, sql, t.marriage()});
  }
  return out;
}

bool MakeDateSearchInputs(UserPort& port, const AdvSearchRequest& r, const Catalogs& catalogs,
                          const SearchOptions& options, DateSearchInputs& in) {
  in = DateSearchInputs();
  // Both date texts are parsed whatever the period, so a malformed second date is refused even
  // when only the first is used. A blank text parses as 0.
  if (!ParseDateText(r.datum1, in.d1) || !ParseDateText(r.datum2, in.d2)) {
    port.ShowErrorMessage(DateTextError());
    return false;
  }
  // An empty date is 0: compared with it, every akte or none would be found.
  if (in.d1 == 0 || (r.periode == pdVanTot && in.d2 == 0)) {
    port.ShowErrorMessage(r.periode == pdVanTot ? QStringLiteral("Voor \"Van/tot\" zijn beide datums nodig.")
                                                : QStringLiteral("Er werd geen datum opgegeven."));
    return false;
  }
  in.kind = r.kind;
  in.groups = options.groups;
  in.datumSoort = r.datumSoort;
  in.periode = r.periode;
  in.head = options.builder.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
  if (r.limitEnabled) {
    qint64 n = 0;
    // The limit must be a whole number of at least 1. It is placed after the head, so limit 50
    // with DISTINCT gives "SELECT DISTINCT TOP 50 ".
    if (!ParseWholeNumber(r.limitText, n) || n < 1) {
      port.ShowErrorMessage(QStringLiteral(
          "\"Resultaten beperken\" is aan, maar het gegeven aantal is niet herkenbaar als een getal."));
      return false;
    }
    in.head += QStringLiteral("TOP ") + QString::number(n) + QLatin1Char(' ');
  }
  // With a selection of municipalities, the condition comes from the selection only when the
  // selection is valid. An invalid selection, like kGemAll, leaves gemCondition empty and so
  // restricts nothing.
  if (r.gemeenteCode == kGemSelection) {
    if (r.selection.IsValid()) in.gemCondition = r.selection.Condition();
  } else if (r.gemeenteCode != kGemAll) {
    // A name that is not found matches nothing, not the aktes without a municipality (-1).
    const int id = catalogs.gemeenten.IDOfNameExact(r.gemeenteText);
    in.gemCondition = QLatin1Char('=') + QString::number(id < 0 ? kGemNotFound : id);
  }
  // The collection restriction is the last check, and its result decides whether the inputs are
  // accepted.
  return MakeVerzSearchString(r.verzamelingen, catalogs, port, in.collection);
}

SearchOutcome DateSearch(UserPort& port, Database& db, const Catalogs& catalogs, const AdvSearchRequest& r,
                         const SearchOptions& options, SearchState& state, const RunOptions& run) {
  SearchOutcome out;
  DateSearchInputs in;
  // started stays false when the checks fail, which tells the caller that nothing ran, as opposed
  // to a run that returned a status.
  if (!MakeDateSearchInputs(port, r, catalogs, options, in)) return out;
  out.started = true;
  out.status = RunSearchStatements(port, db, catalogs, DateSearchStatements(in), options.counting, state.results,
                                   state.statements, run);
  return out;
}

}  // namespace vudad
