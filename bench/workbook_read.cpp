// bench_workbook_read: how fast our workbook reader reads a large .xlsx and .xls compared
// with openpyxl (read-only mode) and xlrd on the same files, in the same run, and the peak
// memory of each. Every reader runs in its own child process; it reports the child's processor
// time (user + system, the fair figure when other work shares the machine), its wall-clock
// time and its maximum resident set. openpyxl keeps every row's values, as our workbook does.
//
//   bench_workbook_read [--rows N] [--xls-rows N] [--dir DIR]
//
// The .xlsx (N rows x 20 columns, default 200000) is written here; the .xls (default 60000
// rows, the format holds 65536) is written by python3-xlwt. Files are kept in DIR (default
// the temporary folder) and reused when they already have the right size.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

#include "workbook/open_workbook.h"

using namespace vudad;

namespace {

// RowTexts, WriteXlsx and kXlwtScript index these tables modulo 16, 16 and 12, so their lengths
// must stay at those counts and match the lists in kXlwtScript, or the .xlsx and .xls files stop
// holding the same data.
const char* const kSurnames[] = {"Peeters", "Janssens", "Maes", "Jacobs", "Mertens", "Willems", "Claes", "Goossens",
                                 "Wouters", "De Smet", "Dubois", "Lambert", "Dupont", "Martin", "Lefèvre", "Van den Broeck"};
const char* const kFirst[] = {"Jan", "Pieter", "Maria", "Anna", "Karel", "Élise", "François", "Zoë", "Jozef", "Cécile",
                              "Frans", "Hélène", "Renée", "Jérôme", "Lotte", "Mieke"};
const char* const kPlaces[] = {"Brugge", "Gent", "Leuven", "Liège", "Sint-Niklaas", "Mechelen", "Aalst", "Namur",
                               "Kortrijk", "Hasselt", "Ieper", "Tienen"};

// One row of benchmark data: the same 20 columns for both formats.
std::vector<std::string> RowTexts(int r) {
  // Builds one name from a number k: k%16 picks the surname and (k/16)%16 the first name, so 256
  // names repeat in a cycle; k = 18 gives "Maes, Pieter".
  auto name = [](int k) {
    return std::string(kSurnames[k % 16]) + ", " + kFirst[(k / 16) % 16];
  };
  // The eight texts are three names, a place, the row's own remark, the sex letter, a second place
  // and a fourth name, in that order; WriteXlsx refers to them by these positions. For r = 1 the
  // first is name(7) = "Goossens, Jan".
  return {name(r * 7), name(r * 11 + 3), name(r * 13 + 5), kPlaces[r % 12], "opmerking bij akte " + std::to_string(r),
          r % 2 ? "M" : "V", kPlaces[(r / 12) % 12], name(r * 17 + 1)};
}

// Builds the whole package in memory and writes it with libzip; returns an empty string on
// success, or a message naming the path when the archive cannot be created or closed.
QString WriteXlsx(const QString& path, int rows) {
  // Shared strings: the name pool first, then one remark per row.
  QByteArray sst;
  // The pool holds every string that can recur (256 names, 12 places, "M" and "V"). They are
  // written first, so their shared-string indexes stay fixed at 0..269; entries after `fixed` only
  // count the indexes handed out later.
  std::vector<std::string> pool;
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) pool.push_back(std::string(kSurnames[a]) + ", " + kFirst[b]);
  for (const char* p : kPlaces) pool.push_back(p);
  pool.push_back("M");
  pool.push_back("V");
  const int fixed = int(pool.size());
  // Scans only the fixed part, one entry at a time; -1 means the text is a row's own remark.
  auto poolIndex = [&](const std::string& s) {
    for (int i = 0; i < fixed; ++i)
      if (pool[std::size_t(i)] == s) return i;
    return -1;
  };
  sst += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  for (const std::string& s : pool) sst += "<si><t>" + QByteArray::fromStdString(s) + "</t></si>";
  QByteArray sheet;
  // About 700 bytes of XML per row are reserved up front, so the sheet buffer is not regrown again
  // and again over hundreds of thousands of rows.
  sheet.reserve(qsizetype(rows) * 700);
  sheet += "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"A1:T" + QByteArray::number(rows) + "\"/><sheetData>";
  // Cell reference such as "C12", built from a 1-based column through ColumnName and the row
  // number.
  auto ref = [](int col, int row) { return ColumnName(col).toLatin1() + QByteArray::number(row); };
  for (int r = 1; r <= rows; ++r) {
    const std::vector<std::string> t = RowTexts(r);
    QByteArray row = "<row r=\"" + QByteArray::number(r) + "\">";
    int col = 0;
    // Appends a shared-string cell in the next column. A text outside the fixed pool gets the next
    // index, and its <si> entry is appended to sst in the same step, so indexes and entries stay
    // in step: row 1's remark gets 270, and row r's gets 269 + r.
    auto str = [&](const std::string& s) {
      ++col;
      int i = poolIndex(s);
      if (i < 0) {
        sst += "<si><t>" + QByteArray::fromStdString(s) + "</t></si>";
        i = int(pool.size());
        // The placeholder keeps pool.size() equal to the number of <si> entries. Its contents are
        // never compared, because poolIndex stops at `fixed`.
        pool.push_back({});
      }
      row += "<c r=\"" + ref(col, r) + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c>";
    };
    // Appends a numeric cell; style 0 leaves out the s attribute, and any other style names an
    // entry of cellXfs in styles.xml.
    auto num = [&](double v, int style) {
      ++col;
      row += "<c r=\"" + ref(col, r) + "\"" + (style ? " s=\"" + QByteArray::number(style) + "\"" : QByteArray()) +
             "><v>" + QByteArray::number(v, 'g', 15) + "</v></c>";
    };
    // The column order must match kXlwtScript's vals list one for one: twenty columns, A to T, as
    // the dimension element states.
    num(r, 0);                                   // akte number
    num(3000 + (r * 37) % 40000, 1);             // date
    str(t[0]); str(t[1]); str(t[2]); str(t[3]);
    str(t[4]);                                    // unique remark
    str(t[5]);
    num(1850 + r % 100, 0);
    num((r % 1000) / 8.0, 2);
    str(t[6]); str(t[7]);
    num(r * 3, 0);
    num(r % 7, 0);
    // Column 15 is a boolean cell (t="b"), written by hand because num always writes a plain
    // number.
    ++col;
    row += "<c r=\"" + ref(col, r) + "\" t=\"b\"><v>" + QByteArray::number(r % 2) + "</v></c>";
    num(1900 + r % 50, 0);
    str(t[3]);
    num(r / 3.0, 0);
    num(3000 + (r * 91) % 40000, 1);
    str(t[0]);
    sheet += row + "</row>";
  }
  sheet += "</sheetData></worksheet>";
  sst += "</sst>";
  // cellXfs entries 1 and 2 are the styles num uses for the date and decimal columns; entry 0 is
  // the default.
  const QByteArray styles =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
      "<cellXfs count=\"3\"><xf numFmtId=\"0\" fillId=\"0\"/><xf numFmtId=\"14\" fillId=\"0\"/><xf numFmtId=\"2\" fillId=\"0\"/></cellXfs></styleSheet>";
  // Each entry pairs an archive member name with its contents. zip_source_buffer gets freep 0, and
  // libzip reads the buffers only when closing, so these QByteArrays must live until zip_close
  // below.
  const QByteArray parts[][2] = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
       "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
       "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"Akten\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/styles.xml", styles},
      {"xl/sharedStrings.xml", sst},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  int err = 0;
  // The old file is removed and ZIP_TRUNCATE is set, so a previous archive never leaves stale
  // members behind.
  QFile::remove(path);
  zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) return QStringLiteral("kan %1 niet schrijven").arg(path);
  for (const auto& p : parts) {
    zip_source_t* s = zip_source_buffer(za, p[1].constData(), zip_uint64_t(p[1].size()), 0);
    zip_file_add(za, p[0].constData(), s, ZIP_FL_OVERWRITE);
  }
  // libzip compresses and writes the members only during zip_close, so a write failure shows up
  // here rather than at zip_file_add.
  if (zip_close(za) != 0) return QStringLiteral("kan %1 niet schrijven").arg(path);
  return {};
}

// Writes the .xls with the same twenty values per row as WriteXlsx; r runs from 1 and goes to
// sheet row r - 1.
const char* kXlwtScript = R"PY(
import sys, xlwt
path, rows = sys.argv[1], int(sys.argv[2])
S = ["Peeters","Janssens","Maes","Jacobs","Mertens","Willems","Claes","Goossens","Wouters","De Smet","Dubois","Lambert","Dupont","Martin","Lefèvre","Van den Broeck"]
F = ["Jan","Pieter","Maria","Anna","Karel","Élise","François","Zoë","Jozef","Cécile","Frans","Hélène","Renée","Jérôme","Lotte","Mieke"]
P = ["Brugge","Gent","Leuven","Liège","Sint-Niklaas","Mechelen","Aalst","Namur","Kortrijk","Hasselt","Ieper","Tienen"]
def name(k): return S[k % 16] + ", " + F[(k // 16) % 16]
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Akten")
date = xlwt.easyxf(num_format_str="d/mm/yyyy")
money = xlwt.easyxf(num_format_str="0.00")
for r in range(1, rows + 1):
    R = r - 1
    vals = [(r, None), (3000 + (r * 37) % 40000, date), (name(r * 7), None), (name(r * 11 + 3), None), (name(r * 13 + 5), None),
            (P[r % 12], None), ("opmerking bij akte %d" % r, None), ("M" if r % 2 else "V", None), (1850 + r % 100, None),
            ((r % 1000) / 8.0, money), (P[(r // 12) % 12], None), (name(r * 17 + 1), None), (r * 3, None), (r % 7, None),
            (bool(r % 2), None), (1900 + r % 50, None), (P[r % 12], None), (r / 3.0, None), (3000 + (r * 91) % 40000, date),
            (name(r * 7), None)]
    row = ws.row(R)
    for c, (v, st) in enumerate(vals):
        if st is None: row.write(c, v)
        else: row.write(c, v, st)
    if r % 1000 == 0: ws.flush_row_data()
wb.save(path)
)PY";

// Keeps every row tuple in a list, as our reader keeps every value, so the memory figures compare
// like with like. The printed counts end up in /dev/null under RunChild.
const char* kOpenpyxlScript = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=True, data_only=True)
rows = []
for ws in wb.worksheets:
    for row in ws.iter_rows(values_only=True):
        rows.append(row)
print(len(rows), sum(len(r) for r in rows))
)PY";

// An argv[2] of "1" turns formatting_info on, which main uses for the second xlrd run.
const char* kXlrdScript = R"PY(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=(sys.argv[2] == "1"))
n = 0
for sh in book.sheets():
    for r in range(sh.nrows):
        n += len(sh.row_values(r))
print(n)
)PY";

// ok is true only for a normal exit with status 0; the figures stay zero when fork or wait4 fails.
struct RunResult {
  bool ok = false;
  double seconds = 0;     // wall clock
  double cpuSeconds = 0;  // user + system: the fairer figure on a shared machine
  long maxRssKb = 0;
};

// Runs argv in a child process (stdout to /dev/null) and reports its time and peak memory.
RunResult RunChild(const std::vector<std::string>& argv) {
  RunResult res;
  QElapsedTimer t;
  t.start();
  // The timer starts before fork, so the wall-clock figure also covers process creation and exec.
  const pid_t pid = fork();
  if (pid == 0) {
    // Only standard output is silenced; standard error stays visible, so read failures still show.
    if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 1);
    std::vector<char*> a;
    for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    // execv does no PATH search, so argv[0] must be a full path, which is why main passes
    // /usr/bin/python3 and the program's own file path.
    execv(a[0], a.data());
    // Reached only when execv fails. _exit skips the atexit handlers and the stdio buffers copied
    // by fork, and the status 127 makes the parent report a failure.
    _exit(127);
  }
  int status = 0;
  struct rusage ru {};
  // wait4 waits for this one child and fills ru with that child's usage alone.
  if (pid < 0 || wait4(pid, &status, 0, &ru) < 0) return res;
  res.seconds = t.nsecsElapsed() / 1e9;
  // ru_maxrss is in kilobytes on Linux, which is why Report divides it by 1024.
  res.maxRssKb = ru.ru_maxrss;
  // Seconds and microseconds are added separately: 1 s + 600000 µs of user time and 0 s + 500000
  // µs of system time give 1 + 1.1 = 2.1 s.
  res.cpuSeconds = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  res.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return res;
}

// The child side of the benchmark, run as this program with --read. It reads the whole file into a
// Workbook and prints the cell count. A read error prints its message on standard error and
// returns 1, which RunChild reports as a failure.
int ReadOnly(const QString& path) {
  Workbook wb;
  const Status s = ReadWorkbookFile(path, wb);
  if (!s.ok()) {
    std::fprintf(stderr, "%s\n", s.message().toUtf8().constData());
    return 1;
  }
  std::size_t cells = 0;
  for (const Sheet& sh : wb.sheets) cells += sh.CellCount();
  std::printf("%zu\n", cells);
  return 0;
}

// A failed run prints MISLUKT instead of figures; peak memory is shown in MB.
void Report(const char* label, const RunResult& r) {
  if (!r.ok) std::printf("  %-34s MISLUKT\n", label);
  else
    std::printf("  %-30s cpu %7.2f s   klok %7.2f s   piekgeheugen %7.1f MB\n", label, r.cpuSeconds, r.seconds,
                r.maxRssKb / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  // Exactly "--read FILE" selects child mode; any other argument list runs the benchmark.
  if (args.size() == 3 && args[1] == u"--read") return ReadOnly(args[2]);
  int rows = 200000, xlsRows = 60000;
  QString dir = QDir::tempPath();
  // Options are read in pairs. An unknown name, or a trailing option without its value, is
  // ignored; a count that is not a number becomes 0 through toInt; --xls-rows is capped at 65535.
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == u"--rows") rows = args[i + 1].toInt();
    else if (args[i] == u"--xls-rows") xlsRows = std::min(args[i + 1].toInt(), 65535);
    else if (args[i] == u"--dir") dir = args[i + 1];
  }
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  const std::string python = "/usr/bin/python3";

  // The row count is part of the file name, so an existing file with that name in dir is reused
  // without further checks.
  const QString xlsx = dir + QStringLiteral("/vudad_bench_%1x20.xlsx").arg(rows);
  const QString xls = dir + QStringLiteral("/vudad_bench_%1x20.xls").arg(xlsRows);
  if (!QFileInfo::exists(xlsx)) {
    std::printf("Schrijf %s ...\n", qPrintable(xlsx));
    const QString err = WriteXlsx(xlsx, rows);
    if (!err.isEmpty()) { std::fprintf(stderr, "%s\n", qPrintable(err)); return 1; }
  }
  if (!QFileInfo::exists(xls)) {
    std::printf("Schrijf %s met xlwt ...\n", qPrintable(xls));
    // The .xls is written in a child process through RunChild, so a missing python3 or xlwt shows
    // as a failed run and stops the benchmark.
    RunResult g = RunChild({python, "-c", kXlwtScript, xls.toStdString(), std::to_string(xlsRows)});
    if (!g.ok) { std::fprintf(stderr, "xlwt kon %s niet schrijven\n", qPrintable(xls)); return 1; }
  }

  std::printf("\n.xlsx: %d rijen x 20 kolommen (%.1f MB)\n", rows, QFileInfo(xlsx).size() / 1048576.0);
  // Each reader runs in a fresh process, so its peak memory and processor time are its own; our
  // reader is this same program in --read mode.
  const RunResult ours = RunChild({self, "--read", xlsx.toStdString()});
  const RunResult peer = RunChild({python, "-c", kOpenpyxlScript, xlsx.toStdString()});
  Report("vudad", ours);
  Report("openpyxl (read_only)", peer);
  // The ratios are the peer's figure over ours, so 3.0 x means ours took a third of the time;
  // memory is ours as a percentage of openpyxl's. They are printed only when both runs succeeded,
  // so a failed run's zero figures are never used.
  if (ours.ok && peer.ok)
    std::printf("  sneller (cpu): %.1f x   (klok): %.1f x   geheugen: %.0f%% van openpyxl\n", peer.cpuSeconds / ours.cpuSeconds,
                peer.seconds / ours.seconds, 100.0 * ours.maxRssKb / peer.maxRssKb);

  std::printf("\n.xls: %d rijen x 20 kolommen (%.1f MB)\n", xlsRows, QFileInfo(xls).size() / 1048576.0);
  const RunResult oursXls = RunChild({self, "--read", xls.toStdString()});
  // xlrd runs twice, without and with formatting_info, and our reader is compared with both.
  const RunResult xlrdPlain = RunChild({python, "-c", kXlrdScript, xls.toStdString(), "0"});
  const RunResult xlrdFmt = RunChild({python, "-c", kXlrdScript, xls.toStdString(), "1"});
  Report("vudad", oursXls);
  Report("xlrd", xlrdPlain);
  Report("xlrd (formatting_info=True)", xlrdFmt);
  if (oursXls.ok && xlrdPlain.ok && xlrdFmt.ok)
    std::printf("  sneller (cpu): %.1f x (xlrd), %.1f x (xlrd met opmaak)   (klok): %.1f x, %.1f x\n",
                xlrdPlain.cpuSeconds / oursXls.cpuSeconds, xlrdFmt.cpuSeconds / oursXls.cpuSeconds,
                xlrdPlain.seconds / oursXls.seconds, xlrdFmt.seconds / oursXls.seconds);
  return 0;
}
