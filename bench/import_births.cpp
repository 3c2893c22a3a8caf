// bench_import_births: how fast a large births workbook becomes aktes.
//
//   bench_import_births [--rows N] [--dir DIR] [--repeat R]
//
// Writes a births .xlsx of N rows (default 200000; remarks on every tenth row, a red or blue
// name cell on every 500th) with libxlsxwriter, then measures, each in a fresh process state:
//   1. the import into an empty database, end to end: open the workbook, recognise nothing
//      (the columns are known), pre-scan, convert, insert, commit;
//   2. the same workbook again with "Bestaande akten vervangen" into the filled database;
//   3. the engine alone: the same rows, already converted, inserted through the bulk-insert
//      facility from memory into an empty database in one transaction;
//   4. the engine alone doing the work of 2: the same rows inserted from memory into a copy of
//      the database after 1, deleting the aktes they replace (with their side rows) through
//      the same deletion as the import, in one transaction;
//   5. 1 and 2 again without keeping the name variants (the distinct spellings with their
//      keys), to show what collecting and storing them adds to the import.
// Each is run R times (default 3), alternating, and the median kept, as the machine is shared. Prints
// wall-clock and processor seconds, aktes per second of each, the ratios of 1 and 2 to 3 (and
// of 2 to 4), and the peak resident memory.
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/recording_port.h"
#include "model/akte_number.h"
#include "sql/bulk_insert.h"
#include "catalog/catalogs.h"
#include "sql/database.h"
#include "catalog/deletions.h"
#include "import/record_writer.h"
#include "sql/new_database.h"
#include "sql/open_database.h"
#include "import/add_file.h"
#include "import/excel_type.h"
#include "import/import_options.h"
#include "import/import_source.h"
#include "import/record_layout.h"
#include "workbook/open_workbook.h"

using namespace vudad;

namespace {

const char* const kSurnames[] = {"Peeters", "Janssens", "Maes", "Jacobs", "Mertens", "Willems", "Claes", "Goossens",
                                 "Wouters", "De Smet", "Dubois", "Lambert", "Dupont", "Martin", "Lefèvre", "Van den Broeck"};
const char* const kFirst[] = {"Jan", "Pieter", "Maria", "Anna", "Karel", "Élise", "François", "Zoë", "Jozef", "Cécile",
                              "Frans", "Hélène", "Renée", "Jérôme", "Lotte", "Mieke"};
const char* const kPlaces[] = {"Brugge", "Gent", "Leuven", "Liège", "Sint-Niklaas", "Mechelen", "Aalst", "Namur"};
const char* const kMonths[] = {"jan", "feb", "maart", "april", "mei", "juni", "juli", "aug", "sept", "okt", "nov", "dec"};
const char* const kColumns[] = {"Aktenummer", "Gemeente", "Geboortedatum", "Naam kind", "Geslacht", "Vader",
                                "Moeder", "Opmerking", "Geïndexeerd door", "Woonplaats", "Blad"};
constexpr int kColumnCount = 11;

std::string Name(int k) { return std::string(kSurnames[k % 16]) + ", " + kFirst[(k / 16) % 16]; }

// Record number n of a row: 4095 numbers per year, from 1800 on.
std::string AkteNr(int r) {
  return "AAL-" + std::to_string(1800 + r / 4000) + "-" + std::to_string(r % 4000 + 1);
}

bool WriteWorkbook(const QString& path, int rows) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  if (!wb) return false;
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Geboorten");
  lxw_format* red = workbook_add_format(wb);
  format_set_bg_color(red, 0xFF0000);
  format_set_pattern(red, LXW_PATTERN_SOLID);
  lxw_format* blue = workbook_add_format(wb);
  format_set_bg_color(blue, 0x0000FF);
  format_set_pattern(blue, LXW_PATTERN_SOLID);
  for (int c = 0; c < kColumnCount; ++c) worksheet_write_string(ws, 0, lxw_col_t(c), kColumns[c], nullptr);
  for (int r = 0; r < rows; ++r) {
    const lxw_row_t row = lxw_row_t(r + 1);
    const std::string date = std::to_string(r % 28 + 1) + " " + kMonths[r % 12] + " " + std::to_string(1800 + r / 4000);
    lxw_format* mark = r % 500 == 0 ? (r % 1000 == 0 ? red : blue) : nullptr;
    worksheet_write_string(ws, row, 0, AkteNr(r).c_str(), nullptr);
    worksheet_write_string(ws, row, 1, "Aalst", nullptr);
    worksheet_write_string(ws, row, 2, date.c_str(), nullptr);
    worksheet_write_string(ws, row, 3, Name(r * 7).c_str(), mark);
    worksheet_write_string(ws, row, 4, r % 2 ? "M" : "V", nullptr);
    worksheet_write_string(ws, row, 5, Name(r * 11 + 3).c_str(), nullptr);
    worksheet_write_string(ws, row, 6, Name(r * 13 + 5).c_str(), nullptr);
    if (r % 10 == 0) worksheet_write_string(ws, row, 7, ("opmerking bij akte " + std::to_string(r)).c_str(), nullptr);
    worksheet_write_string(ws, row, 8, r % 3 ? "Werkgroep Aalst" : "Jan Indexeerder", nullptr);
    worksheet_write_string(ws, row, 9, kPlaces[r % 8], nullptr);
    worksheet_write_number(ws, row, 10, double(r / 40 + 1), nullptr);
  }
  return workbook_close(wb) == LXW_NO_ERROR;
}

class QuietPort : public RecordingPort {
 protected:
  void OnLine(const Line& line) override {
    if (line.text.contains(QLatin1String("toegevoegd")) || line.text.contains(QLatin1String("verwijderd")) ||
        line.kind == LineKind::Red)
      std::printf("    log: %s\n", qPrintable(line.text));
  }
};

// A new database with the municipality and civil registry of the workbook.
bool NewDatabase(const QString& path, QuietPort& port) {
  QFile::remove(path);
  if (!CreateNewDatabase(port, path, 0).ok()) return false;
  Database db;
  Status status = OpenDatabaseFile(port, db, path);
  if (!status.ok()) return false;
  db.RunCommand(port, "INSERT INTO DBgemeenten VALUES(1,'Aalst','AAL')");
  db.RunCommand(port, "INSERT INTO DBinstanties VALUES(1,1,'Aalst','AAL',1,9999,-9999,0,9999,-9999,0,9999,-9999,0,"
                "'2024-01-01 00:00:00',-1,0)");
  return db.counters.Set(port, db, cntGemeenten, 1).ok() && db.counters.Set(port, db, cntInstanties, 1).ok();
}

// CPU seconds of this process so far (user + system): the machine is shared, so wall-clock
// figures are printed beside the time the process itself used.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double wall = -1;
  double cpu = -1;
  // Converting and inserting alone (the import without opening and reading).
  double insertWall = -1;
  double insertCpu = -1;
};

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Opens the workbook and imports it; returns the seconds, or −1 on failure. Without `keys`
// the import keeps no name variants.
Timing ImportOnce(const QString& dbPath, const QString& xlsx, bool replace, QuietPort& port, bool keys = true) {
  QElapsedTimer t;
  t.start();
  const double cpu0 = CpuSeconds();
  Database db;
  Catalogs catalogs;
  Status status = OpenDatabaseFile(port, db, dbPath);
  if (status.ok()) status = LoadCatalogs(port, db, catalogs);
  if (!status.ok()) return {};
  SetKeepNameVariants(keys);
  struct Restore {
    ~Restore() { SetKeepNameVariants(true); }
  } restore;
  const double openDb = t.nsecsElapsed() / 1e9;
  auto wb = std::make_unique<Workbook>();
  if (!OpenWorkbook(xlsx, port, *wb).ok()) return {};
  const double read = t.nsecsElapsed() / 1e9;
  const double cpuRead = CpuSeconds();
  ImportSource s;
  s.sheet = wb->SheetAt(1);
  s.firstRow = 2;
  s.recordCount = s.sheet->LastUsedRow() - 1;
  s.firstCol = 1;
  for (const char* c : kColumns) s.fieldNames << QString::fromUtf8(c);
  for (TExcelField f : {gtAkte, gtGemeente, gtDatum, gtNaam, gtSex, gtVader, gtMoeder, gtOpmerking, gtBron,
                        gtLokaliteit, gtBlad})
    s.fields.append({f, fdUndefined});
  s.excelType = etGeboorte;
  s.excelInstantie = ExcelInstantieOfType(etGeboorte);
  s.indexed = true;
  s.fileName = xlsx;
  ImportOptions o;
  o.replace = replace;
  o.importStart = QDateTime::currentDateTime();
  if (!AddFileToDB(port, db, catalogs, s, 0, o).ok()) return {};
  const double total = t.nsecsElapsed() / 1e9;
  const double cpuEnd = CpuSeconds();
  std::printf("    wall: opening the database %.3f s, reading the workbook %.3f s, converting and inserting %.3f s\n",
              openDb, read - openDb, total - read);
  std::printf("    cpu:  opening and reading %.3f s, converting and inserting %.3f s\n", cpuRead - cpu0, cpuEnd - cpuRead);
  return {total, cpuEnd - cpu0, total - read, cpuEnd - cpuRead};
}

// The rows of the workbook as the import writes them, converted once, in memory.
struct EngineRow {
  QString texts[9];
  int nr, datum, sex;
};

std::vector<EngineRow> EngineRows(int rows) {
  std::vector<EngineRow> data(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    EngineRow& d = data[size_t(r)];
    const QStringList child = QString::fromStdString(Name(r * 7)).split(", ");
    const QStringList father = QString::fromStdString(Name(r * 11 + 3)).split(", ");
    const QStringList mother = QString::fromStdString(Name(r * 13 + 5)).split(", ");
    d.texts[0] = QString::number(r / 40 + 1);
    d.texts[1] = child[0], d.texts[2] = child[1], d.texts[3] = father[0], d.texts[4] = father[1];
    d.texts[5] = mother[0], d.texts[6] = mother[1], d.texts[7] = QString::fromUtf8(kPlaces[r % 8]);
    d.texts[8] = r % 10 == 0 ? QStringLiteral("opmerking bij akte %1").arg(r) : QString();
    d.nr = EncodeAkteNr(CodeOfYear(1800 + r / 4000), 0, r % 4000 + 1, 0);
    d.datum = (1800 + r / 4000) * 10000 + (r % 12 + 1) * 100 + r % 28 + 1;
    d.sex = r % 2 ? 1 : 2;
  }
  return data;
}

// The engine alone: the records bound from memory into `dbPath` in one transaction. With
// `replacing` the database holds the first import already: the new aktes get the keys after
// it, and the aktes of the first import go in batches as the import deletes them.
Timing EngineOnly(const QString& dbPath, const std::vector<EngineRow>& data, bool replacing, QuietPort& port) {
  Database db;
  Status status = OpenDatabaseFile(port, db, dbPath);
  if (!status.ok()) return {};
  const int rows = int(data.size());
  const int base = replacing ? rows : 0;            // aktes and sources already there
  const int remarkBase = replacing ? (rows + 9) / 10 : 0;
  const RecordLayout& l = *LayoutOfType(etGeboorte);
  QElapsedTimer t;
  t.start();
  const double cpu0 = CpuSeconds();
  {
    Transaction tx(db.connection());
    BulkInsert rec(db.connection(), l.table, l.columns);
    BulkInsert opm(db.connection(), "DBopmerkingen", {"opmID", "opmRef", "opmOpmerking"});
    BulkInsert brn(db.connection(), "DBbronnen", {"brnID", "brnRef", "brnBron", "brnErkenning"});
    int opmID = remarkBase;
    std::vector<int> replaced;
    for (int r = 0; r < rows; ++r) {
      const EngineRow& d = data[size_t(r)];
      const int id = (base + r + 1) * 8 + 1;
      rec.SetInt(0, id);
      rec.SetInt(1, 1);
      rec.SetInt(2, 1);
      rec.SetInt(3, 1);
      rec.SetInt(4, d.nr);
      rec.SetText(5, d.texts[0]);
      rec.SetInt(6, d.datum);
      rec.SetText(7, d.texts[1]);
      rec.SetText(8, d.texts[2]);
      rec.SetInt(9, d.sex);
      rec.SetText(10, d.texts[3]);
      rec.SetText(11, d.texts[4]);
      rec.SetText(12, d.texts[5]);
      rec.SetText(13, d.texts[6]);
      rec.SetInt(16, 0x200);
      rec.SetText(17, d.texts[7]);
      if (!rec.Insert()) return {};
      if (!d.texts[8].isEmpty()) {
        opm.SetInt(0, ++opmID);
        opm.SetInt(1, id);
        opm.SetText(2, d.texts[8]);
        if (!opm.Insert()) return {};
      }
      brn.SetInt(0, base + r + 1);
      brn.SetInt(1, id);
      brn.SetInt(3, r % 3 ? 1 : 2);
      if (!brn.Insert()) return {};
      if (replacing) {
        replaced.push_back((r + 1) * 8 + 1);
        if ((replaced.size() == 4096 || r + 1 == rows) &&
            !DeleteAkteRows(db.connection(), etGeboorte, std::exchange(replaced, {}), true).ok())
          return {};
      }
    }
    if (!tx.Commit().ok()) return {};
  }
  return {t.nsecsElapsed() / 1e9, CpuSeconds() - cpu0};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int rows = 200000;
  int repeat = 3;
  QString dir = QDir::tempPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--rows") rows = args[++i].toInt();
    else if (args[i] == "--dir") dir = args[++i];
    else if (args[i] == "--repeat") repeat = std::max(1, args[++i].toInt());
  }
  QuietPort port;
  const QString xlsx = QDir(dir).filePath(QStringLiteral("bench_geboorten_%1.xlsx").arg(rows));
  if (!QFileInfo::exists(xlsx)) {
    std::printf("writing %s ...\n", qPrintable(xlsx));
    if (!WriteWorkbook(xlsx, rows)) {
      std::printf("could not write the workbook\n");
      return 1;
    }
  }
  std::printf("workbook: %d rows, %lld bytes\n", rows, QFileInfo(xlsx).size());
  const QString dbPath = QDir(dir).filePath(QStringLiteral("bench_import.mdb"));
  const QString enginePath = QDir(dir).filePath(QStringLiteral("bench_engine.mdb"));
  const QString engineReplacePath = QDir(dir).filePath(QStringLiteral("bench_engine_replace.mdb"));
  const std::vector<EngineRow> engineRows = EngineRows(rows);
  std::vector<Timing> runs[6];
  Timing first, second, engine, engineReplace, firstNoKeys, secondNoKeys;
  Timing* const medians[6] = {&first, &second, &engine, &engineReplace, &firstNoKeys, &secondNoKeys};
  auto keepBest = [&](Timing& slot, const Timing& t) {
    if (t.wall < 0) return false;
    runs[&slot == &first ? 0 : &slot == &second ? 1 : &slot == &engine ? 2 : &slot == &engineReplace ? 3
         : &slot == &firstNoKeys ? 4 : 5].push_back(t);
    return true;
  };
  // The median of each figure over the runs.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  for (int r = 1; r <= repeat; ++r) {
    std::printf("run %d of %d\n", r, repeat);
    if (!NewDatabase(dbPath, port)) return 1;
    std::printf("1. import into an empty database\n");
    const bool ok1 = keepBest(first, ImportOnce(dbPath, xlsx, false, port));
    QFile::remove(engineReplacePath);
    const bool copied = QFile::copy(dbPath, engineReplacePath);
    std::printf("2. the same workbook again, replacing\n");
    const bool ok2 = keepBest(second, ImportOnce(dbPath, xlsx, true, port));
    std::printf("3. the engine alone (bulk insert from memory)\n");
    const bool ok3 = NewDatabase(enginePath, port) && keepBest(engine, EngineOnly(enginePath, engineRows, false, port));
    std::printf("4. the engine alone doing the replacing (from memory)\n");
    const bool ok4 = copied && keepBest(engineReplace, EngineOnly(engineReplacePath, engineRows, true, port));
    std::printf("5. 1 and 2 without the name variants\n");
    const bool ok5 = NewDatabase(dbPath, port) && keepBest(firstNoKeys, ImportOnce(dbPath, xlsx, false, port, false)) &&
                     keepBest(secondNoKeys, ImportOnce(dbPath, xlsx, true, port, false));
    if (!ok1 || !ok2 || !ok3 || !ok4 || !ok5) {
      std::printf("failed\n");
      return 1;
    }
  }
  for (int k = 0; k < 6; ++k) {
    std::vector<double> wall, cpu, insertWall, insertCpu;
    for (const Timing& t : runs[k]) {
      wall.push_back(t.wall);
      cpu.push_back(t.cpu);
      insertWall.push_back(t.insertWall);
      insertCpu.push_back(t.insertCpu);
    }
    *medians[k] = {median(wall), median(cpu), median(insertWall), median(insertCpu)};
  }
  std::printf("\nmedian of %d runs\n%-40s %9s %9s %14s %14s\n", repeat, "", "wall s", "cpu s", "aktes/s wall",
              "aktes/s cpu");
  auto line = [&](const char* what, const Timing& t) {
    std::printf("%-40s %9.3f %9.3f %14.0f %14.0f\n", what, t.wall, t.cpu, rows / t.wall, rows / t.cpu);
  };
  line("import, empty database (end to end)", first);
  line("import with replacing (end to end)", second);
  line("engine alone, bulk insert from memory", engine);
  line("engine alone, the replacing from memory", engineReplace);
  std::printf("import / engine (wall): %.2f (empty), %.2f (replacing)\n", engine.wall / first.wall,
              engine.wall / second.wall);
  std::printf("import / engine (cpu):  %.2f (empty), %.2f (replacing)\n", engine.cpu / first.cpu,
              engine.cpu / second.cpu);
  std::printf("import with replacing / engine replacing (wall): %.2f\n", engineReplace.wall / second.wall);
  line("import, empty database, no variants", firstNoKeys);
  line("import with replacing, no variants", secondNoKeys);
  // What the keys add: the difference of the converting and inserting (opening and reading
  // the workbook are the same), against the whole import without keys.
  auto added = [](const char* what, const Timing& with, const Timing& without) {
    const double wall = with.insertWall - without.insertWall, cpu = with.insertCpu - without.insertCpu;
    std::printf("name variants add to the %s: %.3f s wall (%.1f %% of the import without them), %.3f s cpu (%.1f %%)\n",
                what, wall, 100.0 * wall / (with.wall - wall), cpu, 100.0 * cpu / (with.cpu - cpu));
  };
  added("import into an empty database", first, firstNoKeys);
  added("import with replacing", second, secondNoKeys);
  std::printf("peak resident memory: %ld MB\n", PeakKb() / 1024);
  QFile::remove(dbPath);
  QFile::remove(enginePath);
  QFile::remove(engineReplacePath);
  return 0;
}
