/*
 * Checks an indexed workbook row by row before its records are converted, and adds to the database
 * what the record numbers need but the catalogs lack. The record number and municipality columns
 * are located first; without both the scan stops. Each record number is parsed against a copy of
 * the catalogs, and a blank or undecodable number stops the scan with an explanation. An unknown
 * instantie is created (after asking, unless automatic) and the instantie catalog reloaded; an
 * unknown prefix is added and copied into the local catalog. The caller receives the common
 * instantie of all rows, or 0.
 */
#include "import/prescan.h"

#include <algorithm>

#include "catalog/catalogs.h"
#include "sql/database.h"
#include "catalog/instantie_text.h"
#include "catalog/instanties_add.h"
#include "catalog/prefixes.h"
#include "import/import_catalog.h"
#include "import/import_options.h"
#include "import/import_source.h"
#include "import/parse_record_number.h"

namespace vudad {

namespace {

// Shown when the workbook lacks the record number column or the municipality column, so its kind
// of content cannot be recognised.
const QString kUnknownContent = QStringLiteral(
    "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens kunnen niet worden "
    "toegevoegd.");
// With an example of what is expected, so that the person sees what is wrong with the cell.
const QString kBlankCode = QStringLiteral(
    "De code voor deze gemeente of parochie is blanco, of het aktenummer kon niet worden ontcijferd. De "
    "gemeente kan niet worden toegevoegd. Een aktenummer wordt verwacht in de vorm \"GEN-1850-12\": de "
    "code van de gemeente, het jaar en het nummer van de akte.");

// Walks the columns left to right and returns the first whose field is any of `fields`, so column
// order decides and not the order of the list; -1 when no column matches.
int ColumnOf(const ImportSource& s, std::initializer_list<TExcelField> fields) {
  for (int c = 0; c < s.FieldCount(); ++c)
    for (const TExcelField f : fields)
      if (s.fields[c].Field == f) return c;
  return -1;
}

// One info line per column with its index and field name, so the person can see which meanings the
// workbook was read with.
void ListColumns(UserPort& port, const ImportSource& s) {
  for (int c = 0; c < s.FieldCount(); ++c)
    port.Info(QStringLiteral("PreScan. Veld %1 is van het type = %2").arg(c).arg(ExcelFieldName(s.fields[c].Field)));
}

}  // namespace

// One record number field per record type; a workbook holds one type, so at most one of these is
// expected to match.
int AkteColumn(const ImportSource& s) { return ColumnOf(s, {gtAkte, otAkte, htAkte, ptAkte, dtAkte, ttAkte, btAkte}); }

// The civil record types name a municipality, the parish types a parish; either serves as the
// place column for the scan.
int GemeenteColumn(const ImportSource& s) {
  return ColumnOf(s, {gtGemeente, otGemeente, htGemeente, ptGemeente, dtParochie, ttParochie, btParochie});
}

Status PreScan(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
               const ImportOptions& options, int& instantie, const std::function<void()>& beforeWrite) {
  // Reset first, so every early return leaves 0 rather than a value from the caller.
  instantie = 0;
  const int gemCol = GemeenteColumn(source);
  const int akteCol = AkteColumn(source);
  if (options.debug) ListColumns(port, source);
  if (gemCol < 0 || akteCol < 0) {
    port.Info(gemCol < 0 ? QStringLiteral("Gemeente veld niet gevonden.") : QStringLiteral("Akte veld niet gevonden."));
    // In debug mode the columns were already listed before the check, so they are listed here only
    // otherwise.
    if (!options.debug) ListColumns(port, source);
    return Status::Error(1, kUnknownContent).Report(port);
  }

  // A local copy: prefixes added during the scan are written back into it so later rows see them.
  RecordNumberCatalog catalog = ImportRecordNumberCatalog(catalogs);
  ImportRows rows(source);
  std::vector<QString> texts;
  std::vector<std::optional<Rgb>> fills;
  bool first = true;
  for (int i = 0; i < source.recordCount; ++i) {
    const int line = source.SheetRow(i);
    const QString text = rows.CellText(i, akteCol);
    // A blank record number is only an error when the row has other content and blank numbers are
    // not to be ignored.
    if (text.isEmpty()) {
      rows.Read(i, texts, fills);
      // A row without any content is skipped by the conversion as well.
      if (std::all_of(texts.cbegin(), texts.cend(), [](const QString& t) { return t.isEmpty(); })) continue;
      if (options.negeerBlancoAkteNr) {
        port.Info(QStringLiteral("Lijn %1 AkteNr is blanco. Genegeerd.").arg(line));
        continue;
      }
      port.Info(QStringLiteral("Lijn %1 AkteNr is blanco").arg(line));
      for (int c = 0; c < source.FieldCount(); ++c)
        port.Info(QStringLiteral("Veld %1 Inhoud = %2").arg(c).arg(texts[size_t(c)]));
      return Status::Error(1, kBlankCode).Report(port);
    }
    ParsedRecordNumber r = ParseRecordNumber(text, source.excelInstantie, catalog);
    // Such a row is passed over entirely and takes no part in choosing `instantie`.
    if (r.geenAkte) continue;  // a record without number: it names no instantie
    if (r.insCode.isEmpty()) {
      port.Info(QStringLiteral("Lijn %1 instantie code is blanco. AkteNr = [%2]").arg(line).arg(text));
      // How the number was taken apart is for the person who asked for debug lines only.
      if (options.debug) {
        port.Info(QStringLiteral("Het aktenummer werd verwacht in cell[%1, %2]. De inhoud van die cell is [%3]")
                      .arg(line)
                      .arg(source.firstCol + akteCol)
                      .arg(text));
        port.Info(QStringLiteral("dbFieldkAkteNr geeft [%1]").arg(text));
        port.Info(QStringLiteral("exNumber = %1, exLetter = %2, exYear = %3, exGem = %4, exInst = %5, exBook = %6, "
                                 "exGemCode = %7, exInstCode = %8")
                      .arg(r.number)
                      .arg(r.letter)
                      .arg(r.year)
                      .arg(r.gemID)
                      .arg(r.insID)
                      .arg(r.book)
                      .arg(r.gemCode, r.insCode));
        port.Info(QStringLiteral("De excelinstantie is van het type %1").arg(source.excelInstantie));
      }
      return Status::Error(1, kBlankCode).Report(port);
    }
    // Only checked when the caller names an instantie; for example with 12 required, a number
    // resolving to instantie 15 stops the scan at that row.
    if (options.requiredInstantie > 0 && r.insID != options.requiredInstantie) {
      const QString given = InstantieDescription(catalogs, options.requiredInstantie);
      return Status::Error(1, QStringLiteral("Lijn %1: het aktenummer \"%2\" hoort niet bij de gegeven instantie %3 (%4).")
                                  .arg(line)
                                  .arg(text)
                                  .arg(options.requiredInstantie)
                                  .arg(given))
          .Report(port);
    }
    // An insID of 0 with a non-empty code means the code names no known instantie, so one is
    // created for it.
    if (r.insID == 0) {
      const QString gemText = rows.CellText(i, gemCol);
      if (!options.addGemeenteAutomatisch) {
        const Button b = port.Ask(QStringLiteral("De gemeente %1 met code %2 bestaat nog niet. Toevoegen?")
                                      .arg(gemText, r.insCode.left(3).toUpper()),
                                  Button::Yes | Button::No | Button::Cancel, Button::Yes);
        // No and Cancel both end the scan; the refusal counts as already reported.
        if (b != Button::Yes) return Status::Reported();
      }
      if (beforeWrite) beforeWrite();
      const Result<int> insID = AddImportInstantie(port, db, catalogs, gemText, r.insCode, source.excelInstantie);
      if (!insID.ok()) return insID.status();
      // Reloads the instantie catalog after the addition.
      if (Status s = LoadInstanties(port, db, catalogs); !s.ok()) return s;
      r.insID = *insID;
    }
    // The first counted row sets `instantie`; any later row with another one sets it to 0, and it
    // stays 0. Rows naming 5, 5, 7 give 5, 5, then 0.
    if (first) {
      instantie = r.insID;
      first = false;
    } else if (r.insID != instantie) {
      instantie = 0;
    }
    if (!r.unknownPrefix.isEmpty()) {
      if (beforeWrite) beforeWrite();
      if (const Result<int> added = AddPrefix(port, db, catalogs.prefixes, r.unknownPrefix); !added.ok())
        return added.status();
      // Refreshes the local catalog so that later rows with the same prefix no longer report it
      // unknown.
      catalog.prefixes = catalogs.prefixes;
    }
  }
  return Status::Ok();
}

}  // namespace vudad
