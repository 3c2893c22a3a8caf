// vudad-cli read-workbook FILE [--sheet N] [--debug]: shows what the workbook reader sees and
// what the import recognises in the sheet.
#include <QFileInfo>

#include "command.h"
#include "import/excel.h"
#include "import/excel_type.h"

namespace vudad::cli {
namespace {

// Formats the colour as "#" plus six upper-case hex digits, zero-padded on the left; for example
// 0xFF8000 gives "#FF8000" and 0xFF gives "#0000FF".
QString RgbText(Rgb c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')).toUpper(); }

// What the import recognised in the current sheet: where the column names and the data are,
// the record type and the meaning proposed for every column.
void PrintRecognition(TExcel& excel) {
  Out(QStringLiteral("Rij met kolomnamen: %1\n").arg(excel.NameRow()));
  // Each top header covers a span of columns, printed as its text with the first and last column
  // letters, for example "Doop (B-D)".
  if (excel.HasTopHeaders()) {
    QStringList tops;
    for (const THeaderField& h : excel.TopHeaders())
      tops << QStringLiteral("%1 (%2-%3)")
                  .arg(h.Content, ColumnName(h.FirstCol), ColumnName(h.LastCol));
    Out(QStringLiteral("Bovenhoofdingen in rij %1: %2\n")
            .arg(excel.TopHeaderRow())
            .arg(tops.join(QStringLiteral(", "))));
  } else {
    Out(QStringLiteral("Bovenhoofdingen: geen\n"));
  }
  Out(QStringLiteral("Gegevens: rij %1 tot %2 (%3 rijen)\n")
          .arg(excel.FirstRow())
          .arg(excel.LastRow())
          .arg(excel.RecordCount()));
  Out(QStringLiteral("Kolommen: %1 tot %2 (%3)\n")
          .arg(ColumnName(excel.FirstCol()), ColumnName(excel.LastCol()))
          .arg(excel.FieldCount()));
  // Shows both the readable name and the internal name of the recognised record type, so the
  // output can be matched against either.
  const int type = excel.ExcelType();
  Out(QStringLiteral("Type: %1 (%2)\n").arg(ExcelTypeDisplayName(type), ExcelTypeName(type)));
  // Called after the type is known and before the duplicate-meaning lines and per-column meanings
  // are read below; keep it ahead of them.
  excel.UpdateValueList();
  for (const QString& line : excel.DuplicateMeaningLines()) Out(line + u'\n');
  Out(QStringLiteral("Voorgestelde betekenis per kolom:\n"));
  // Field i belongs to sheet column FirstCol()+i, and FieldNames() and FieldHeaders() are indexed
  // by the same i.
  for (int i = 0; i < excel.FieldCount(); ++i) {
    const TExcelField f = excel.FieldContent(i);
    // FieldHeaders() is indexed only when the sheet has top headers; otherwise the bracketed part
    // stays empty.
    const QString top =
        excel.HasTopHeaders() ? QStringLiteral(" [%1]").arg(excel.FieldHeaders()[i]) : QString();
    Out(QStringLiteral("  %1\t%2%3\t%4 (%5)\n")
            .arg(ColumnName(excel.FirstCol() + i), excel.FieldNames()[i], top,
                 ExcelFieldDisplayName(f), ExcelFieldName(f)));
  }
}

// Exit code: 2 for a usage error, 1 when the file cannot be opened or the sheet does not exist,
// otherwise the status of the sheet recognition.
int Run(const QStringList& args, CliPort& port) {
  QString file;
  int sheetNr = 1;
  bool debug = false;
  bool usage = false;
  for (int i = 0; i < args.size(); ++i) {
    // The next argument is taken as the sheet number only when one follows; the loop index skips
    // past it.
    if (args[i] == u"--sheet" && i + 1 < args.size()) {
      bool ok = false;
      sheetNr = args[++i].toInt(&ok);
      // A value that is not a number becomes 0, which the check below rejects as a usage error.
      if (!ok) sheetNr = 0;
    } else if (args[i] == u"--debug") {
      debug = true;
    } else if (file.isEmpty()) {
      file = args[i];
    } else {
      usage = true;
    }
  }
  if (usage || file.isEmpty() || sheetNr < 1) {
    // Looks up this command's own registration so the usage line printed is the registered one; 2
    // is returned even if it is not found.
    for (const Command& c : Commands())
      if (c.name == u"read-workbook") return UsageError(c);
    return 2;
  }
  TExcel excel;
  excel.Debug = debug;
  if (excel.OpenWorkbookFile(file, port) != 0) return 1;
  const Workbook& wb = *excel.DiskFile();
  // int(wb.format) indexes this array directly, so its entries follow the order of the format
  // values and a new format needs an entry here.
  const char* formats[] = {"xlsx", "xls", "tekst"};
  Out(QStringLiteral("Bestand: %1 (%2, datumsysteem %3)\n")
          .arg(QFileInfo(file).fileName(), QString::fromLatin1(formats[int(wb.format)]),
               wb.Date1904() ? QStringLiteral("1904") : QStringLiteral("1900")));
  Out(QStringLiteral("Bladen: %1\n").arg(wb.SheetCount()));
  // Sheets are listed from 1, the same numbering that --sheet uses.
  for (int i = 1; i <= wb.SheetCount(); ++i)
    Out(QStringLiteral("  %1. %2\n").arg(i).arg(wb.SheetAt(i)->Name()));
  const Sheet* sheet = wb.SheetAt(sheetNr);
  // SheetAt gives null for a number past the last sheet, so a too-large --sheet is reported here
  // rather than as a usage error.
  if (!sheet) {
    port.ShowErrorMessage(QStringLiteral("Blad %1 bestaat niet in dit bestand.").arg(sheetNr));
    return 1;
  }
  Out(QStringLiteral("Blad %1: %2 rijen, %3 kolommen, laatste gebruikte rij %4\n")
          .arg(sheetNr)
          .arg(sheet->RowCount())
          .arg(sheet->ColCount())
          .arg(sheet->LastUsedRow()));
  // A failed recognition does not stop the listing: cells, merges and properties are still
  // printed, and the status becomes the exit code at the end.
  const int status = excel.SetSheet(sheetNr, port);
  if (status == 0)
    PrintRecognition(excel);
  else
    Out(QStringLiteral("Herkenning: mislukt\n"));
  Out(QStringLiteral("Cellen:\n"));
  // Only stored rows are visited; a row without stored cells prints nothing because any stays
  // false.
  for (std::size_t i = 0; i < sheet->StoredRowCount(); ++i) {
    const Sheet::RowRef r = sheet->StoredRow(i);
    // One slot per sheet column, placed by the zero-based col0, so empty slots keep every cell
    // under its own column in the tab-separated line.
    QStringList cells(sheet->ColCount());
    bool any = false;
    for (const StoredCell* c = r.begin; c != r.end; ++c) {
      QString text = sheet->CellText(*c);
      // Keeps each cell on one line and inside one column: tabs become spaces, line feeds the two
      // characters \n, carriage returns vanish; "a\tb\r\nc" prints as "a b\nc".
      text.replace(u'\t', u' ').replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QString());
      // A cell with a fill gets its colour after a space, for example "Jan #FFFF00".
      if (auto fill = sheet->Fill(*c)) text += u' ' + RgbText(*fill);
      cells[c->col0] = text;
      any = true;
    }
    if (any) Out(QStringLiteral("%1\t%2\n").arg(r.row).arg(cells.join(u'\t')));
  }
  if (!sheet->MergedRanges().empty()) {
    Out(QStringLiteral("Samengevoegde cellen:\n"));
    // Each range is printed as column letter plus row for its top-left and bottom-right corners,
    // like "A1:C2".
    for (const MergedRange& m : sheet->MergedRanges())
      Out(QStringLiteral("  %1%2:%3%4\n")
              .arg(ColumnName(m.left))
              .arg(m.top)
              .arg(ColumnName(m.right))
              .arg(m.bottom));
  }
  const struct {
    PropertyGroup g;
    const char* title;
  } groups[] = {{PropertyGroup::Summary, "Samenvatting"},
                {PropertyGroup::Document, "Document"},
                {PropertyGroup::UserDefined, "Eigen eigenschappen"}};
  for (const auto& g : groups) {
    const QStringList lines = wb.properties.Lines(g.g);
    // A property group with no lines prints no heading at all.
    if (lines.isEmpty()) continue;
    Out(QStringLiteral("%1:\n").arg(QString::fromLatin1(g.title)));
    for (const QString& l : lines) Out(QStringLiteral("  %1\n").arg(l));
  }
  // Returns the recognition status, so exit code 0 means the sheet was also recognised.
  return status;
}

// Built during static initialisation, which adds the command to Commands() before main runs; the
// lambda supplies the long text of help read-workbook.
const CommandRegistration reg(
    {QStringLiteral("read-workbook"), QStringLiteral("read-workbook FILE [--sheet N] [--debug]"),
     QStringLiteral("toont bladen, wat de import herkent (kolomnamen, gegevens, type, betekenis "
                    "per kolom), cellen (getoonde tekst en opvulkleur), samengevoegde cellen en "
                    "eigenschappen van een werkmap"),
     Run, [] {
       return QStringLiteral(
           "Toont wat in een werkmap staat en wat de import ervan zal maken: de bladen, de kolomnamen, het\n"
           "herkende type en de betekenis van elke kolom, de cellen met hun getoonde tekst en opvulkleur, de\n"
           "samengevoegde cellen en de eigenschappen van de werkmap. Zo kan men een werkboek nakijken voor\n"
           "het toegevoegd wordt.\n"
           "\n"
           "Opties:\n"
           "  --sheet N   het blad (vanaf 1) dat getoond wordt.   vb: vudad-cli read-workbook doop.xlsx --sheet 2\n"
           "  --debug     ook de regels die het venster met \"Debug\" in het logboek schrijft.\n"
           "              vb: vudad-cli read-workbook doop.xlsx --debug\n");
     }});

}  // namespace
}  // namespace vudad::cli
