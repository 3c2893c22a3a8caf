// vudad-cli overview: the work bench's overview grid (or the overview tree) of a database, as
// the window shows it after opening, tab-separated.
#include <cstdio>

#include "command.h"
#include "catalog/catalogs.h"
#include "sql/database.h"
#include "sql/open_database.h"
#include "workbench/overview_grid.h"
#include "workbench/overview_text.h"
#include "workbench/overview_tree.h"

namespace vudad::cli {
namespace {

// view defaults to gvGemeente; sort -1 means no sorting was asked for.
struct Options {
  QString file;
  int view = gvGemeente;
  bool open = false;
  bool tafels = false;
  int sort = -1;
  bool descending = false;
  bool tree = false;
};

// Reads FILE and the flags. A value that is not a number or is out of range, an unknown flag, or a
// second file refuses the command line.
bool Parse(const QStringList& args, Options& o) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    bool ok = true;
    if (a == "--view" && i + 1 < args.size()) {
      o.view = args[++i].toInt(&ok);
      // Only the views gvGemeente, gvTafel and gvVerzameling are accepted.
      ok = ok && (o.view == gvGemeente || o.view == gvTafel || o.view == gvVerzameling);
    } else if (a == "--sort" && i + 1 < args.size()) {
      o.sort = args[++i].toInt(&ok);
      // Any column from colID to colDate is accepted except colGlyph, which --open clicks instead.
      ok = ok && o.sort >= colID && o.sort <= colDate && o.sort != colGlyph;
    } else if (a == "--open") {
      o.open = true;
    } else if (a == "--tafels") {
      o.tafels = true;
    } else if (a == "--desc") {
      o.descending = true;
    } else if (a == "--tree") {
      o.tree = true;
    } else if (!a.startsWith("--") && o.file.isEmpty()) {
      o.file = a;
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  return !o.file.isEmpty();
}

int RunOverview(const QStringList& args, CliPort& port) {
  Options o;
  if (!Parse(args, o)) {
    std::fprintf(stderr,
                 "gebruik: vudad-cli overview FILE [--view 1|2|4] [--open] [--tafels] [--sort KOLOM] [--desc] "
                 "[--tree]\n");
    return 2;
  }
  port.quiet = true;
  Database db;
  Catalogs catalogs;
  // Catalogs are loaded only after the file has opened; either failure gives exit code 1.
  Status status = OpenDatabaseFile(port, db, o.file);
  if (status.ok()) status = LoadCatalogs(port, db, catalogs);
  if (!status.ok()) return 1;

  // The tree ignores the view and sort flags. Its lines are printed even when filling failed, and
  // only the exit code shows the failure.
  if (o.tree) {
    OverviewTree tree;
    status = FillOverviewTree(port, db, catalogs, kTreeAll, tree);
    for (const QString& line : OverviewTreeText(tree)) Out(line + '\n');
    return status.ok() ? 0 : 1;
  }

  OverviewGrid grid(catalogs);
  grid.SetView(o.view);
  if (o.sort >= 0) {
    // Sorting as the person clicks the header: names start ascending after opening, the other
    // columns need a first click for ascending and a second for descending.
    const bool namesByOrder = o.sort == colName && o.view != gvTafel;
    // For example, --sort on colName in view gvGemeente with --desc gives one click, and without
    // it none; on another column --desc gives two clicks, and without it one.
    const int clicks = namesByOrder ? (o.descending ? 1 : 0) : (o.descending ? 2 : 1);
    for (int i = 0; i < clicks; ++i) grid.HeaderClick(o.sort, true, port);
  }
  // --open has no effect in the gvTafel view; it and --tafels are clicked only after the sort
  // clicks.
  if (o.open && o.view != gvTafel) grid.HeaderClick(colGlyph, true, port);
  // --tafels acts only in the gvVerzameling view.
  if (o.tafels && o.view == gvVerzameling) grid.HeaderClick(colIcon, true, port);
  // The lines are printed from the grid's data after every click has been made.
  for (const QString& line : OverviewTsv(grid.data())) Out(line + '\n');
  return 0;
}

const CommandRegistration kOverview(
    {"overview", "overview FILE [--view 1|2|4] [--open] [--tafels] [--sort KOLOM] [--desc] [--tree]",
     "toont het overzicht van de werkbank (1 per gemeente, 2 per tafel, 4 per verzameling), "
     "tab-gescheiden; --tree toont de boom van het tabblad Overzicht",
     RunOverview, [] {
       return QStringLiteral(
           "Toont het overzicht van de werkbank, tab-gescheiden, zoals het tabblad \"Werkbank\".\n"
           "\n"
           "Opties:\n"
           "  --view 1|2|4   1 per gemeente (standaard), 2 per tafel, 4 per verzameling.\n"
           "                 vb: vudad-cli overview stamboom.mdb --view 2\n"
           "  --open         toon elke gemeente of verzameling opengeklapt.\n"
           "                 vb: vudad-cli overview stamboom.mdb --view 4 --open\n"
           "  --tafels       toon de tafels onder hun instantie.\n"
           "                 vb: vudad-cli overview stamboom.mdb --open --tafels\n"
           "  --sort KOLOM   sorteer op deze kolom (nummer vanaf 0).   vb: vudad-cli overview stamboom.mdb --sort 3\n"
           "  --desc         sorteer aflopend.   vb: vudad-cli overview stamboom.mdb --sort 3 --desc\n"
           "  --tree         toon de boom van het tabblad Overzicht.   vb: vudad-cli overview stamboom.mdb --tree\n");
     }});

}  // namespace
}  // namespace vudad::cli
