/*
 * Searches by record number. The text is parsed into a target holding the code and the civil and
 * parish institution IDs. One SELECT is built for each search table of the chosen groups, and
 * RunSearchStatements runs them into the search state.
 */
#include "advsearch/akte_search.h"

#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "import/import_catalog.h"
#include "import/parse_record_number.h"
#include "search/search_person.h"
#include "search/search_tables.h"

namespace vudad {

bool ReadAkteSearchTarget(UserPort& port, const QString& text, const Catalogs& catalogs, AkteSearchTarget& target) {
  target = AkteSearchTarget();
  const ParsedRecordNumber parsed =
      ParseRecordNumber(text.trimmed(), -1, ImportRecordNumberCatalog(catalogs), RecordNumberForm::Strict);
  // A text without number ("geen akte") would look for every akte that has none.
  if (parsed.status.HitsErrorMask() || parsed.code == 0) {
    port.ShowErrorMessage(QStringLiteral(
        "Het aktenummer kon niet worden omgezet in een interne code. Mogelijk is het niet volgens het standaard "
        "Merovald formaat, of is de gemeente niet aanwezig in de databank."));
    return false;
  }
  target.code = parsed.code;
  // A three-character institution code counts as civil. Its parish institution is then looked up
  // under that code with '0' appended; otherwise the parsed institution is used for the parish
  // tables as well.
  target.civil = parsed.insCode.size() == 3;
  target.civilInsID = parsed.insID;
  target.parishInsID = target.civil ? catalogs.instanties.IDOfCode(parsed.insCode + QLatin1Char('0')) : parsed.insID;
  return true;
}

QList<PlannedStatement> AkteSearchStatements(const AkteSearchTarget& target, int groups) {
  QList<PlannedStatement> out;
  for (const SearchTable& t : SearchTables()) {
    int insID = 0;
    // Civil tables are searched only for a civil target with the BS group selected, and parish
    // tables whenever PR is selected; all other tables are skipped.
    if (t.group == kGroupBS && target.civil && (groups & kGroupBS))
      insID = target.civilInsID;
    else if (t.group == kGroupPR && (groups & kGroupPR))
      insID = target.parishInsID;
    else
      continue;
    // The table name follows the select list directly, and both conditions use the table's column
    // prefix.
    const QString sql = QStringLiteral("SELECT ") + SelectList(t) + t.table + QStringLiteral(" WHERE ") + t.prefix +
                        QStringLiteral("AkteNr=") + QString::number(target.code) + QStringLiteral(" AND ") + t.prefix +
                        QStringLiteral("Instantie=") + QString::number(insID);
    out.append({t.type, t.label, sql, t.marriage()});
  }
  return out;
}

SearchOutcome AkteSearch(UserPort& port, Database& db, const Catalogs& catalogs, const QString& text,
                         const SearchOptions& options, SearchState& state, const RunOptions& run) {
  SearchOutcome out;
  AkteSearchTarget target;
  if (!ReadAkteSearchTarget(port, text, catalogs, target)) return out;
  // Set only after the number was read, so a rejected number gives an outcome that did not start.
  out.started = true;
  out.status = RunSearchStatements(port, db, catalogs, AkteSearchStatements(target, options.groups), options.counting,
                                   state.results, state.statements, run);
  return out;
}

}  // namespace vudad
