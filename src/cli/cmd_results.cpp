// vudad-cli results and run-search: a compact results file printed as the search prints its
// rows, and a saved search checked against a database and run.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "base/settings.h"
#include "catalog/catalogs.h"
#include "command.h"
#include "result_rows.h"
#include "results/compact_results_file.h"
#include "results/result_grids.h"
#include "results/saved_search.h"
#include "sql/database.h"
#include "sql/open_database.h"

namespace vudad::cli {
namespace {

// Accepts exactly one path and an optional --json; any other option or a second path prints the
// usage and returns 2.
int RunResults(const QStringList& args, CliPort& port) {
  QString path;
  bool json = false, bad = false;
  for (const QString& a : args) {
    if (a == "--json") json = true;
    else if (!a.startsWith("--") && path.isEmpty()) path = a;
    else bad = true;
  }
  if (bad || path.isEmpty()) {
    std::fprintf(stderr, "gebruik: vudad-cli results BESTAND.zkQVZ [--json]\n");
    return 2;
  }
  ResultGrids grids;
  int added = 0;
  // Read errors are reported through the port and give exit code 1; the count of added rows is not
  // used here.
  if (!ReadCompactResultsFile(port, path, grids, added).ok()) return 1;
  for (const SearchResultRow& row : grids.results()) PrintResultRow(row, json);
  return 0;
}

// Needs exactly two free arguments, the database first and the saved search file second; --ini
// takes the following argument as its value.
int RunSavedSearchCommand(const QStringList& args, CliPort& port) {
  QStringList files;
  QString ini;
  bool json = false, bad = false;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") json = true;
    else if (args[i] == "--ini" && i + 1 < args.size()) ini = args[++i];
    else if (!args[i].startsWith("--")) files.append(args[i]);
    else bad = true;
  }
  if (bad || files.size() != 2) {
    std::fprintf(stderr, "gebruik: vudad-cli run-search DB ZOEKOPDRACHT.txt [--json] [--ini FILE]\n");
    return 2;
  }
  // Counting stays on without --ini; with it, counting follows whether the settings show a graph
  // or a map.
  bool counting = true;
  if (!ini.isEmpty()) {
    SettingsEnvironment env;
    env.programDir = QCoreApplication::applicationDirPath() + u'/';
    env.tempDir = QDir::tempPath() + u'/';
    Settings settings;
    if (Status s = LoadSettings(ini, env, settings); !s.ok()) {
      port.ShowErrorMessage(s.message());
      return 1;
    }
    counting = settings.showGraph || settings.showMap;
  }
  Database db;
  Catalogs catalogs;
  Status status = OpenDatabaseFile(port, db, files[0]);
  if (status.ok()) status = LoadCatalogs(port, db, catalogs);
  // Failing to open the database or to load its catalogs ends with 1, after the port has reported
  // why.
  if (!status.ok()) return 1;
  ResultGrids grids;
  status = RunSavedSearchFile(port, db, catalogs, files[1], grids, counting);
  // Rows are printed before the status is checked, so rows found before a failure still appear
  // while the exit code is 1.
  for (const SearchResultRow& row : grids.results()) PrintResultRow(row, json);
  return status.ok() ? 0 : 1;
}

const CommandRegistration kResults({"results", "results BESTAND.zkQVZ [--json]",
                                    "toont de rijen van een bestand met compacte zoekresultaten", RunResults});
const CommandRegistration kRunSearch({"run-search", "run-search DB ZOEKOPDRACHT.txt [--json] [--ini FILE]",
                                      "voert een opgeslagen zoekopdracht uit en toont de resultaten",
                                      RunSavedSearchCommand});

}  // namespace
}  // namespace vudad::cli
