// vudad-cli read-workbook FILE [--sheet N]: shows what the workbook reader sees.
#include <QFileInfo>

#include "command.h"
#include "workbook/open_workbook.h"

namespace vudad::cli {
namespace {

QString RgbText(Rgb c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')).toUpper(); }

int Run(const QStringList& args, CliPort& port) {
  static const Command* self = nullptr;
  QString file;
  int sheetNr = 1;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == u"--sheet" && i + 1 < args.size()) {
      bool ok = false;
      sheetNr = args[++i].toInt(&ok);
      if (!ok) sheetNr = 0;
    } else if (file.isEmpty()) {
      file = args[i];
    } else {
      file.clear();
      break;
    }
  }
  if (file.isEmpty() || sheetNr < 1) {
    for (const Command& c : Commands())
      if (c.name == u"read-workbook") self = &c;
    return self ? UsageError(*self) : 2;
  }
  Workbook wb;
  if (OpenWorkbook(file, port, wb) != 0) return 1;
  const char* formats[] = {"xlsx", "xls", "tekst"};
  Out(QStringLiteral("Bestand: %1 (%2, datumsysteem %3)\n")
          .arg(QFileInfo(file).fileName(), QString::fromLatin1(formats[int(wb.format)]),
               wb.Date1904() ? QStringLiteral("1904") : QStringLiteral("1900")));
  Out(QStringLiteral("Bladen: %1\n").arg(wb.SheetCount()));
  for (int i = 1; i <= wb.SheetCount(); ++i) Out(QStringLiteral("  %1. %2\n").arg(i).arg(wb.SheetAt(i)->Name()));
  const Sheet* sheet = wb.SheetAt(sheetNr);
  if (!sheet) {
    port.ShowErrorMessage(QStringLiteral("Blad %1 bestaat niet in dit bestand.").arg(sheetNr));
    return 1;
  }
  Out(QStringLiteral("Blad %1: %2 rijen, %3 kolommen, laatste gebruikte rij %4\n")
          .arg(sheetNr)
          .arg(sheet->RowCount())
          .arg(sheet->ColCount())
          .arg(sheet->LastUsedRow()));
  for (std::size_t i = 0; i < sheet->StoredRowCount(); ++i) {
    const Sheet::RowRef r = sheet->StoredRow(i);
    QStringList cells(sheet->ColCount());
    bool any = false;
    for (const StoredCell* c = r.begin; c != r.end; ++c) {
      QString text = sheet->CellText(*c);
      text.replace(u'\t', u' ').replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QString());
      if (auto fill = sheet->Fill(*c)) text += u' ' + RgbText(*fill);
      cells[c->col0] = text;
      any = true;
    }
    if (any) Out(QStringLiteral("%1\t%2\n").arg(r.row).arg(cells.join(u'\t')));
  }
  if (!sheet->MergedRanges().empty()) {
    Out(QStringLiteral("Samengevoegde cellen:\n"));
    for (const MergedRange& m : sheet->MergedRanges())
      Out(QStringLiteral("  %1%2:%3%4\n").arg(ColumnName(m.left)).arg(m.top).arg(ColumnName(m.right)).arg(m.bottom));
  }
  const struct { PropertyGroup g; const char* title; } groups[] = {
      {PropertyGroup::Summary, "Samenvatting"}, {PropertyGroup::Document, "Document"}, {PropertyGroup::UserDefined, "Eigen eigenschappen"}};
  for (const auto& g : groups) {
    const QStringList lines = wb.properties.Lines(g.g);
    if (lines.isEmpty()) continue;
    Out(QStringLiteral("%1:\n").arg(QString::fromLatin1(g.title)));
    for (const QString& l : lines) Out(QStringLiteral("  %1\n").arg(l));
  }
  return 0;
}

const CommandRegistration reg({QStringLiteral("read-workbook"), QStringLiteral("read-workbook FILE [--sheet N]"),
                               QStringLiteral("toont bladen, cellen (getoonde tekst en opvulkleur), samengevoegde cellen en eigenschappen van een werkmap"),
                               Run});

}  // namespace
}  // namespace vudad::cli
