// bench_export: how fast aktes become a workbook, and with how much memory.
//
//   bench_export [--aktes N] [--dir DIR] [--repeat R]
//
// Makes a database of N births (default 200000) in one registry office and one tafel, each
// with both parents, a date, a remark and a source, then measures, best of R runs (default 3,
// as the machine is shared):
//   1. the export of the tafel to .xlsx (the work bench's export, end to end: query, folding,
//      texts, writer in constant-memory mode);
//   2. libxlsxwriter alone writing the same cells, already as texts in memory, with the same
//      formats in constant-memory mode (the rate the export is held against);
//   3. the export of the largest tafel an .xls sheet holds (65534 aktes under the title) to
//      .xls, and what happens with all N: the sheet is refused with the "te veel gegevens"
//      message and left empty.
// Prints seconds, aktes per second, the ratio of 1 to 2, the file sizes and the growth of
// the peak resident memory during each step (the peak is reset before each): of the first
// run, which also fills the database's page cache (up to its 64 MB), and the least of the
// later runs, which is what the step itself holds.
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/recording_port.h"
#include "export/export_tables.h"
#include "model/akte_number.h"
#include "model/datum.h"
#include "session/session.h"
#include "sql/database.h"
#include "sql/new_database.h"
#include "workbook/open_workbook.h"

using namespace vudad;

namespace {

const char* const kSurnames[] = {"Peeters", "Janssens", "Maes", "Jacobs", "Mertens", "Willems", "Claes", "Goossens",
                                 "Wouters", "De Smet", "Dubois", "Lambert", "Dupont", "Martin", "Lefèvre", "Van den Broeck"};
const char* const kFirst[] = {"Jan", "Pieter", "Maria", "Anna", "Karel", "Élise", "François", "Zoë", "Jozef", "Cécile",
                              "Frans", "Hélène", "Renée", "Jérôme", "Lotte", "Mieke"};

long StatusKb(const char* key) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
  return -1;
}
// Resets the peak resident memory to the present one.
void ResetPeak() {
  QFile f("/proc/self/clear_refs");
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

bool Fill(const QString& path, int aktes, UserPort& port) {
  if (!CreateNewDatabase(port, path, 0).ok()) return false;
  Database db;
  if (!db.connection().Open(path, false).ok()) return false;
  Connection& c = db.connection();
  if (!c.Begin().ok()) return false;
  bool ok = c.ExecNative("INSERT INTO DBgemeenten VALUES(1,'Aalst','AAL')").ok() &&
            c.ExecNative("INSERT INTO DBinstanties VALUES(10,1,'Aalst','AAL',1,1,500,0,9999,-9999,0,9999,-9999,0,NULL,-1,0)").ok() &&
            c.ExecNative(QStringLiteral("INSERT INTO DBadded VALUES(1,'2024-01-01 10:00:00','2024-01-01 10:00:00',10,1,'/data',"
                                        "'geboorten.xlsx',%1,%1,0,0,'Standaard','')").arg(aktes)).ok() &&
            c.ExecNative("UPDATE DBCounters SET cntGemeenten=1, cntInstanties=10, cntAdded=1").ok();
  Statement geb = c.Prepare(
      "INSERT INTO BSgeboorten (gebID, gebTafel, gebGemeente, gebInstantie, gebAkteNr, gebBladNr, gebDatum, gebNaam, "
      "gebVoornaam, gebGeslacht, gebNaamVader, gebVoornaamVader, gebNaamMoeder, gebVoornaamMoeder, gebIndicators) "
      "VALUES(?1,1,1,10,?2,?3,?4,?5,?6,?7,?5,?8,?9,?10,512)");
  Statement opm = c.Prepare("INSERT INTO DBopmerkingen (opmID, opmRef, opmOpmerking) VALUES(?1,?2,?3)");
  Statement brn = c.Prepare("INSERT INTO DBbronnen (brnID, brnRef, brnBron, brnErkenning) VALUES(?1,?2,?3,0)");
  for (int k = 1; ok && k <= aktes; ++k) {
    const int id = k * 8 + 1;
    const int year = 1800 + k / 4000;
    geb.Bind(1, qint64(EncodeAkteNr(CodeOfYear(year), 0, k % 4000 + 1, 0)));
    geb.Bind(2, QString::number(k / 40 + 1));
    geb.Bind(3, EncodeDatum(k % 28 + 1, k % 12 + 1, year));
    geb.Bind(4, QString::fromUtf8(kSurnames[k % 16]));
    geb.Bind(5, QString::fromUtf8(kFirst[(k / 16) % 16]));
    geb.Bind(6, k % 2 + 1);
    geb.Bind(7, QString::fromUtf8(kFirst[(k / 7) % 16]));
    geb.Bind(8, QString::fromUtf8(kSurnames[(k / 3) % 16]));
    geb.Bind(9, QString::fromUtf8(kFirst[(k / 5) % 16]));
    ok = geb.Run();
    geb.Reset();
    opm.Bind(1, k);
    opm.Bind(2, id);
    opm.Bind(3, QStringLiteral("Randnota bij akte %1: erkend bij het huwelijk van de ouders").arg(k));
    ok = ok && opm.Run();
    opm.Reset();
    brn.Bind(1, k);
    brn.Bind(2, id);
    brn.Bind(3, QStringLiteral("Werkgroep %1").arg(k % 37));
    ok = ok && brn.Run();
    brn.Reset();
  }
  ok = ok && c.ExecNative(QStringLiteral("UPDATE DBCounters SET cntGeboorten=%1, cntOpmerkingen=%1, cntBronnen=%1").arg(aktes)).ok();
  return ok && c.Commit().ok();
}

// The cells of the export, as texts in memory: the same rows libxlsxwriter writes alone.
std::vector<std::vector<std::string>> CellsOf(const QString& xlsxFromExport) {
  Workbook wb;
  std::vector<std::vector<std::string>> rows;
  if (!ReadWorkbookFile(xlsxFromExport, wb).ok() || wb.SheetCount() < 1) return rows;
  const Sheet& s = *wb.SheetAt(1);
  rows.resize(size_t(s.RowCount()));
  for (int r = 1; r <= s.RowCount(); ++r)
    for (int c = 1; c <= 12; ++c) rows[size_t(r - 1)].push_back(s.ValueText(r, c).toStdString());
  return rows;
}

// libxlsxwriter alone: the same cells and formats, constant memory.
bool WriteAlone(const std::vector<std::vector<std::string>>& rows, const QString& path) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
  if (!wb) return false;
  lxw_worksheet* ws = workbook_add_worksheet(wb, "QVZ Data");
  lxw_format* formats[4];
  for (int k = 0; k < 4; ++k) {
    formats[k] = workbook_add_format(wb);
    format_set_right(formats[k], (k & 2) ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
    format_set_bottom(formats[k], (k & 1) ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
  }
  std::vector<size_t> widths(12, 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const bool last = r == 0 || r + 1 == rows.size();
    for (size_t c = 0; c < rows[r].size(); ++c) {
      lxw_format* f = formats[(c == 11 ? 2 : 0) | (last ? 1 : 0)];
      if (rows[r][c].empty()) worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
      else worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), rows[r][c].c_str(), f);
      widths[c] = std::max(widths[c], rows[r][c].size());
    }
  }
  for (size_t c = 0; c < widths.size(); ++c) worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), (widths[c] + 3) * 259 / 256.0, nullptr);
  return workbook_close(wb) == LXW_NO_ERROR;
}

struct Run {
  double seconds = 1e300;
  long firstGrowthKb = 0;   // the first run, which also fills the database's page cache
  long laterGrowthKb = -1;  // the least of the later runs: what the export itself holds
};

template <typename F>
Run Best(int repeat, F&& f) {
  Run best;
  for (int i = 0; i < repeat; ++i) {
    const long before = StatusKb("VmRSS:");
    ResetPeak();
    QElapsedTimer t;
    t.start();
    if (!f()) {
      std::fprintf(stderr, "mislukt\n");
      std::exit(1);
    }
    best.seconds = std::min(best.seconds, t.nsecsElapsed() / 1e9);
    const long growth = StatusKb("VmHWM:") - before;
    if (i == 0) best.firstGrowthKb = growth;
    else best.laterGrowthKb = best.laterGrowthKb < 0 ? growth : std::min(best.laterGrowthKb, growth);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int aktes = 200000, repeat = 3;
  QString dirArg;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--aktes") aktes = args[++i].toInt();
    else if (args[i] == "--dir") dirArg = args[++i];
    else if (args[i] == "--repeat") repeat = std::max(1, args[++i].toInt());
  }
  QTemporaryDir tmp(dirArg.isEmpty() ? QDir::tempPath() + "/bench_export-XXXXXX" : dirArg + "/bench_export-XXXXXX");
  RecordingPort port;
  const QString db = tmp.filePath("geboorten.mdb"), dbXls = tmp.filePath("geboorten_xls.mdb");
  const int xlsAktes = std::min(aktes, 65534);
  QElapsedTimer t;
  t.start();
  if (!Fill(db, aktes, port) || !Fill(dbXls, xlsAktes, port)) {
    std::fprintf(stderr, "databank niet gemaakt: %s\n", qPrintable(port.texts().join('\n')));
    return 1;
  }
  std::printf("databanken gemaakt: %d en %d geboorten met opmerking en bron (%.1f s)\n", aktes, xlsAktes, t.nsecsElapsed() / 1e9);

  Session session;
  if (!session.OpenDatabase(port, db).ok()) return 1;
  const QString xlsx = tmp.filePath("export.xlsx");
  const TGridSelections tafel = {{2, 4, 1, 1}};
  const Run exportXlsx = Best(repeat, [&] { return ExportGridSelection(port, session, xlsx, tafel, {}).ok(); });
  const auto rows = CellsOf(xlsx);
  if (rows.size() != size_t(aktes) + 1) {
    std::fprintf(stderr, "het geschreven bestand heeft %zu rijen\n", rows.size());
    return 1;
  }
  const QString alone = tmp.filePath("alleen.xlsx");
  const Run aloneXlsx = Best(repeat, [&] { return WriteAlone(rows, alone); });

  std::printf("\n.xlsx, %d akten (12 kolommen, elke cel met opmaak):\n", aktes);
  std::printf("  export                 %7.2f s  %9.0f akten/s  piekgeheugen +%ld KB (eerste keer) +%ld KB (later)  %lld bytes\n",
              exportXlsx.seconds, aktes / exportXlsx.seconds, exportXlsx.firstGrowthKb, exportXlsx.laterGrowthKb,
              QFileInfo(xlsx).size());
  std::printf("  libxlsxwriter alleen   %7.2f s  %9.0f akten/s  piekgeheugen +%ld KB (eerste keer) +%ld KB (later)  %lld bytes\n",
              aloneXlsx.seconds, aktes / aloneXlsx.seconds, aloneXlsx.firstGrowthKb, aloneXlsx.laterGrowthKb,
              QFileInfo(alone).size());
  std::printf("  verhouding export / libxlsxwriter alleen (snelheid): %.2f\n", aloneXlsx.seconds / exportXlsx.seconds);

  Session sessionXls;
  if (!sessionXls.OpenDatabase(port, dbXls).ok()) return 1;
  const QString xls = tmp.filePath("export.xls");
  const Run exportXls = Best(repeat, [&] { return ExportGridSelection(port, sessionXls, xls, tafel, {}).ok(); });
  std::printf("\n.xls, %d akten (het meeste dat een blad houdt onder de titelrij):\n", xlsAktes);
  std::printf("  export                 %7.2f s  %9.0f akten/s  piekgeheugen +%ld KB (eerste keer) +%ld KB (later)  %lld bytes\n",
              exportXls.seconds, xlsAktes / exportXls.seconds, exportXls.firstGrowthKb, exportXls.laterGrowthKb,
              QFileInfo(xls).size());

  RecordingPort refused;
  const QString all = tmp.filePath("alles.xls");
  QElapsedTimer r;
  r.start();
  ExportSummary sum;
  const bool ok = ExportGridSelection(refused, session, all, tafel, {}, &sum).ok();
  std::printf("  alle %d akten naar .xls: %s in %.2f s; melding: %s; bladen leeg gelaten: %d\n", aktes,
              ok ? "geschreven" : "mislukt", r.nsecsElapsed() / 1e9, qPrintable(refused.errors.join(" / ")),
              sum.sheetsTooLarge);
  return 0;
}
