/*
 * Turns the rows of an import workbook into records handed to a RecordWriter, in one of two
 * routines. The standard routine maps each cell directly onto a column, a partner or a person, and
 * can replace older aktes found through a ReplaceIndex. The collection routine first deletes the
 * instantie's aktes when replacing, then gathers date parts, name halves, partner parts and page
 * or remark fragments over the row before writing them. Both share Run, which sets up the progress
 * bar, the writer and the column targets; from Run's making until Finish the database connection
 * belongs to the writer, so any lookups or deletions on it come first.
 */
#include "import/record_conversion.h"

#include <QHash>
#include <array>
#include <map>
#include <utility>

#include "sql/akte_ids.h"
#include "model/akte_number.h"
#include "catalog/catalogs.h"
#include "sql/database.h"
#include "catalog/deletions.h"
#include "model/indicators.h"
#include "catalog/instanties_stats.h"
#include "model/record_type.h"
#include "import/import_catalog.h"
#include "import/import_options.h"
#include "import/import_source.h"
#include "import/import_text.h"
#include "import/parse_age.h"
#include "import/parse_date.h"
#include "import/parse_name.h"
#include "import/parse_record_number.h"
#include "import/parse_sex.h"
#include "import/partner_status.h"
#include "import/person_halves.h"
#include "import/record_layout.h"
#include "import/record_writer.h"
#include "import/replace_index.h"
#include "import/row_problems.h"
#include "import/same_surname.h"
#include "import/text_cuts.h"
#include "workbook/workbook.h"

namespace vudad {

namespace {

const QString kFailed = QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd.");

// The "added" caption of a type.
QString AddedCaption(int type) {
  // An unknown type gives an empty caption, so the result line begins with the count alone.
  switch (type) {
    case etGeboorte: return QStringLiteral("BS Geboorten: ");
    case etHuwelijk: return QStringLiteral("BS Huwelijken: ");
    case etOverlijden: return QStringLiteral("BS Overlijdens: ");
    case etDoop: return QStringLiteral("PR Dopen: ");
    case etTrouw: return QStringLiteral("PR Trouwen: ");
    case etBegrafenis: return QStringLiteral("PR Begraven: ");
    case etRouwBrieven: return QStringLiteral("Rouwbrieven: ");
    case etBidprenten: return QStringLiteral("Bidprenten: ");
    default: return QString();
  }
}

bool IsInMemoriam(int type) { return type == etRouwBrieven || type == etBidprenten; }

// The In Memoriam types count documents, the others aktes; used in the collection routine's result
// lines.
QString Unit(int type) { return IsInMemoriam(type) ? QStringLiteral(" documenten") : QStringLiteral(" akten"); }

// Fields whose colour mark belongs on their partner or person row, not on the record.
bool MarksItsOwnRow(TExcelField f) {
  // For these the mark is passed on to the partner or person row the cell creates; every other
  // field's mark is stored on the record.
  switch (f) {
    case otPartner:
    case htExPartner:
    case dtLocoPeter:
    case dtLocoMeter:
    case dtErkend:
    case ttGetuige:
    case ttExPartner:
    case btPartner: return true;
    default: return false;
  }
}

// Reports a failed write: for an insert the engine's message and the statement, for the
// deletion of replaced aktes the message and the failed statement in red; then the error box.
Status ReportInsert(UserPort& port, const RecordWriter& w) {
  // A failed deletion of superseded aktes takes precedence over an insert error in the report.
  if (const Status& d = w.deletionFailure(); !d.ok()) {
    port.Info(d.message());
    port.Info(kFailed);
    port.RedInfo(d.detail());
  } else {
    port.Info(w.error());
    port.Info(QStringLiteral("Was executing:"));
    // Takes the text up to the first colon of the error: for an error "x: y" the line reads
    // "INSERT INTO x".
    port.Info(QStringLiteral("INSERT INTO ") + w.error().section(u':', 0, 0));
  }
  return Status::Error(1, kFailed).Report(port);
}

// The start of both routines: the progress bar and the writer. From its making until Finish
// the connection is lent to the writer's worker: the conversion itself only reads the
// workbook and keeps counters and catalogs in memory.
struct Run {
  // LayoutOfType is dereferenced unchecked, so the source's excelType must have a layout.
  Run(UserPort& p, Database& d, Catalogs& c, const ImportSource& s, const ImportOptions& o, int t)
      : port(p), db(d), catalogs(c), src(s), options(o), tafel(t), type(s.excelType),
        layout(*LayoutOfType(s.excelType)), writer(d, c, layout), rows(s), cuts(s.FieldCount()) {
    port.SetProgressBar(0, s.recordCount);
    targets.reserve(size_t(s.FieldCount()));
    // A meaning of another record type has no column in this table: it is not stored.
    for (const TExcelExtField& f : s.fields)
      targets.push_back(ExcelFieldRecordType(f.Field) == type ? TargetOfField(f.Field) : FieldTarget{});
  }
  // Hands the record over; false after a reported failure.
  bool Write(ConversionResult& r) {
    // `added` counts only records the writer accepted; dropped rows never get here.
    if (writer.Write()) {
      ++r.added;
      return true;
    }
    return Fail(r);
  }
  // Waits until everything handed over is stored; false after a reported failure.
  bool Finish(ConversionResult& r) { return writer.Finish() || Fail(r); }
  // Stores the reported status in `r` so the caller only has to return the result.
  bool Fail(ConversionResult& r) {
    r.status = ReportInsert(port, writer);
    return false;
  }
  // With listProblemCells, one result line per flagged cell of row `index`.
  void ListProblems(int index, ConversionResult& r) const {
    if (!options.listProblemCells) return;
    // Problems without a column (column -1) are listed with "?" and no field name.
    for (const RowProblems::Problem& p : problems.Problems()) {
      const int c = p.column;
      r.resultLines.append(QStringLiteral("Lijn %1, kolom %2 \"%3\": [%4] %5")
                               .arg(src.SheetRow(index))
                               .arg(c >= 0 ? ColumnName(src.firstCol + c) : QStringLiteral("?"),
                                    c >= 0 ? src.fieldNames.value(c) : QString(), p.text, ProblemKindText(p.kind)));
    }
  }
  void Progress(int index) {
    // Moves the bar only when the number of written records is a multiple of ten, which keeps
    // repainting cheap.
    if (writer.RecordsWritten() % 10 == 0) port.SetProgressPos(index);
  }
  // Every thousand rows the window may repaint and the person may stop the add: then nothing
  // of the workbook stays. False (reported) when stopped.
  bool GoOn(int index, ConversionResult& r) {
    // Rows 0, 1000, 2000 and so on are the only ones that look at the messages and the stop
    // request.
    if (index % 1000 != 0) return true;
    port.ProcessMessages();
    // An abort returns a reported status and no written total, so the caller's transaction can
    // take back the whole workbook.
    if (!port.MustAbort()) return true;
    port.Info(QStringLiteral("Excel bestand niet toegevoegd: de operatie werd afgebroken."));
    r.status = Status::Reported();
    return false;
  }

  UserPort& port;
  Database& db;
  Catalogs& catalogs;
  const ImportSource& src;
  const ImportOptions& options;
  // The table number written into every record's tafel column.
  int tafel;
  int type;
  const RecordLayout& layout;
  RecordWriter writer;
  ImportRows rows;
  // One target per workbook column, in column order, indexed by column in both routines.
  std::vector<FieldTarget> targets;
  std::vector<QString> texts;
  std::vector<std::optional<Rgb>> fills;
  RowProblems problems;
  // Collects texts longer than their columns allow, reported after the run through Lines.
  TextCuts cuts;
};

}  // namespace

// Red when red is above 128 and blue below 70% of it, blue the other way round, otherwise no mark;
// green is not looked at. For 0xC86464, r=200, b=100, and 100 < 140 gives red; for 0x9090A0,
// r=144, b=160, neither test holds and the result is 0.
int ColourMark(unsigned rgb) {
  const int r = int((rgb >> 16) & 0xFF), b = int(rgb & 0xFF);
  if (r > 128 && b < int(0.7 * r)) return kMarkRed;
  if (b > 128 && r < int(0.7 * b)) return kMarkBlue;
  return 0;
}

// --- the standard routine -------------------------------------------------------------------

ConversionResult ConvertStandard(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
                                 const ImportOptions& options, int tafel, ReplaceIndex* olderAktes,
                                 int workbookInstantie) {
  ConversionResult result;
  const int type = source.excelType;
  // Looked up before the writer lends the connection to its worker.
  ReplaceIndex own;
  ReplaceIndex& index = olderAktes ? *olderAktes : own;
  // Loading reads from the database, so it must happen before Run hands the connection to the
  // writer's worker.
  if (options.replace && !index.IsLoaded()) {
    if (Status s = index.Load(port, db, type); !s.ok()) {
      result.status = s;
      return result;
    }
    if (options.showHash) {
      port.Info(QStringLiteral("Index aangemaakt: %1 akten").arg(index.Count()));
      for (const QString& line : index.StatisticsLines()) port.Info(line);
    }
  }

  Run run(port, db, catalogs, source, options, tafel);
  RecordWriter& w = run.writer;
  if (!w.ok()) {
    result.status = ReportInsert(port, w);
    return result;
  }

  // The superseded aktes go in batches, deleted by the writer between the records.
  constexpr size_t kDeleteBatch = 4096;
  std::vector<int> superseded;
  const RecordNumberCatalog catalog = ImportRecordNumberCatalog(catalogs);
  const int fieldCount = source.FieldCount();
  for (int i = 0; i < source.recordCount; ++i) {
    if (!run.GoOn(i, result)) return result;
    run.rows.Read(i, run.texts, run.fills);
    // A new akte id is drawn for every row, before the row is known to be kept.
    const int akteID = NewAkteID(db.counters, type);
    run.problems.NewRow();
    w.NewRecord(akteID);
    int blanks = 0;
    bool akteNrEmpty = true;
    ParsedRecordNumber number;
    QString indexer;  // the source: named once the row is known to be kept
    for (int c = 0; c < fieldCount; ++c) {
      run.problems.SetColumn(c);
      const QString& text = run.texts[size_t(c)];
      // Blank cells convert to nothing; they only count towards the all-blank test below.
      if (text.isEmpty()) {
        ++blanks;
        continue;
      }
      const TExcelField field = source.fields[c].Field;
      const FieldTarget& t = run.targets[size_t(c)];
      int rowMark = 0;
      // Any coloured cell, whatever its field, raises the aiAanpassingen indicator on the record,
      // as long as its fill passes ColourMark.
      if (const std::optional<Rgb>& fill = run.fills[size_t(c)]) {
        if (const int mark = ColourMark(*fill)) {
          w.AddIndicators(aiAanpassingen);
          if (MarksItsOwnRow(field))
            rowMark = mark;
          else
            w.AddMark(type, field, akteID, mark);
        }
      }
      switch (t.conversion) {
        case Conversion::Source: indexer = text; break;
        case Conversion::AkteNr: {
          akteNrEmpty = false;
          number = ParseRecordNumber(text, source.excelInstantie, catalog);
          run.problems.Add(number.problemKind, number.status, text);
          // A number with an error in its status leaves the number column unset, but the parsed
          // instantie and municipality are still used below.
          if (!number.status.HitsErrorMask()) w.SetInt(run.layout.akteNrCol, number.code);
          break;
        }
        case Conversion::Blad:
        case Conversion::Text:
          run.cuts.Check(c, text);
          w.SetText(t.col, text);
          break;
        case Conversion::Date: {
          const ParsedDate d = ParseDate(text, DateOrder::Dmy, t.ageFallback);
          run.problems.Add(d.ProblemKind(), d.status, text);
          // A date parsed to 0 is not written, so the column stays unset rather than holding 0.
          if (d.value != 0) w.SetInt(t.col, d.value);
          break;
        }
        case Conversion::Sex: {
          const ParsedSex s = ParseSex(text);
          if (!s.status.HitsErrorMask()) w.SetInt(t.col, s.code);
          break;
        }
        case Conversion::Name: {
          const ParsedName n = SplitName(text);
          run.problems.Add(n.problemKind, n.status, text);
          run.cuts.Check(c, n.surname, n.firstNames);
          w.SetText(t.col, n.surname);
          w.SetText(t.col2, n.firstNames);
          break;
        }
        case Conversion::Remark: w.AddRemark(text); break;
        case Conversion::Partner: {
          const ParsedName n = SplitName(text);
          run.problems.Add(n.problemKind, n.status, text);
          run.cuts.Check(c, n.surname, n.firstNames);
          const int id = w.AddPartner(n.surname, n.firstNames);
          // The mark goes on the partner row only when the writer returned a non-zero id for it.
          if (rowMark && id) w.AddMark(kMarkOnPartner, 0, id, rowMark);
          break;
        }
        case Conversion::Person: {
          const ParsedName n = SplitName(text);
          run.problems.Add(n.problemKind, n.status, text);
          run.cuts.Check(c, n.surname, n.firstNames);
          const int id = w.AddPerson(t.personType, n.surname, n.firstNames);
          if (rowMark && id) w.AddMark(kMarkOnPerson, t.personType, id, rowMark);
          break;
        }
        default: break;
      }
    }
    // A row of blank cells, or with a blank record number when those are ignored, is dropped after
    // its cells were handed over, so nothing of it is stored.
    if (blanks == fieldCount || (akteNrEmpty && options.negeerBlancoAkteNr)) {
      w.Drop();
      continue;
    }
    // Only a kept row names its indexer: a skipped one leaves no text behind.
    if (!indexer.isEmpty()) w.AddSource(indexer);
    // "geen akte": a record without number, of the instantie the workbook's numbers name.
    if (number.geenAkte && number.insID == 0 && workbookInstantie > 0) {
      number.insID = workbookInstantie;
      number.gemID = catalogs.instanties.Gem(workbookInstantie);
    }
    w.SetInt(RecordLayout::kTafelCol, tafel);
    if (number.gemID != 0) w.SetInt(RecordLayout::kGemeenteCol, number.gemID);
    if (number.insID != 0) w.SetInt(RecordLayout::kInstantieCol, number.insID);
    w.AddIndicators(run.problems.Indicators());
    run.ListProblems(i, result);
    if (options.replace) {
      // Marks the older akte with this instantie and number in the index; superseded ids are added
      // to `superseded`. A number with an error is marked with code 0.
      index.Mark(number.insID, number.status.HitsErrorMask() ? 0 : number.code, &superseded);
      // std::exchange hands the full batch to the writer and leaves `superseded` empty for the
      // next batch.
      if (superseded.size() >= kDeleteBatch && !w.DeleteAktes(std::exchange(superseded, {}))) {
        run.Fail(result);
        return result;
      }
    }
    if (!run.Write(result)) return result;
    // Statistics are updated only after the record was accepted, by its instantie and the year of
    // the record number.
    UpdateInstantieStats(catalogs.instanties, type, number.insID, CodeOfYear(number.year), options.importStart);
    run.Progress(i);
  }
  // The last, partial batch goes before Finish, while the writer still holds the connection.
  if (options.replace && !w.DeleteAktes(std::exchange(superseded, {}))) {
    run.Fail(result);
    return result;
  }
  if (!run.Finish(result)) return result;
  result.resultLines.append(AddedCaption(type) + QString::number(result.added) + QStringLiteral(" akten toegevoegd"));
  result.resultLines.append(run.cuts.Lines(source));

  if (options.replace) {
    // The aktes the index marked as replaced; each is taken off the instantie and table
    // statistics.
    const QVector<TNumTriple> gone = index.Marked();
    for (const TNumTriple& e : gone)
      RemoveAkteFromStats(catalogs.instanties, catalogs.tafels, type, e.Idx3, e.Idx2, options.importStart);
    result.replaced = int(gone.size());
    result.resultLines.append(AkteTypeName(type) + QStringLiteral(": ") + QString::number(result.replaced) +
                              QStringLiteral(" akten verwijderd"));
  }
  return result;
}

// --- the collection routine -----------------------------------------------------------------

namespace {

// One person of a record (child, father, groom, ...), filled from one or more columns.
struct PersonSlot {
  // The field that created the slot; the same-surname rule and the writes below go by this field.
  TExcelField field = exUndefined;  // the first field seen for it
  int surnameCol = -1, firstCol = -1;
  QString surname, firstNames;
  PrefixSurnamePair split;
  // Set once a prefix or prefixed-surname column was read; the split's surname then stands in for
  // a missing plain surname.
  bool splitUsed = false;
};

// The In Memoriam partner: status, surname and first names, one person row per complete set.
struct PartnerParts {
  // The three flags note which columns were read, even blank; the person row is written only when
  // all three are set.
  bool status = false, surname = false, first = false;
  PartnerStatus value;
  QString surnameText, firstText;
  // Checked after each of the three columns, so with them in any order the row is written at the
  // last one.
  bool Complete() const { return status && surname && first; }
};

int PartIndex(TFieldDetails d, TFieldDetails first) {
  // The offset of the detail from `first`; offsets 0 to 2 are kept, anything else falls into slot
  // 0. A detail two past `first` gives 2.
  const int k = int(d) - int(first);
  return k >= 0 && k < 3 ? k : 0;
}

void AppendPart(std::array<QString, 3>& parts, int k, const QString& text) {
  // Several columns with the same part are joined with a single space, in column order.
  parts[size_t(k)] = parts[size_t(k)].isEmpty() ? text : parts[size_t(k)] + u' ' + text;
}

DateOrder OrderOf(TFieldDetails d) {
  // Any detail other than the two explicit orders reads day, month, year.
  return d == fdDate_ymd ? DateOrder::Ymd : d == fdDate_mdy ? DateOrder::Mdy : DateOrder::Dmy;
}

bool IsPartDetail(TFieldDetails d) { return d == fdDate_d || d == fdDate_m || d == fdDate_y; }

DatePart PartOf(TFieldDetails d) {
  return d == fdDate_d ? DatePart::Day : d == fdDate_m ? DatePart::Month : DatePart::Year;
}

// A name in the column's layout; `fallback` for a column defined without one.
ParsedName LayoutName(const QString& text, TFieldDetails d, TFieldDetails fallback, const TFormatDef& blank) {
  // A column's own name detail wins; otherwise the field's default layout is used.
  const TFieldDetails layout = IsNameDetail(d) ? d : fallback;
  return ParseNameLayout(text, layout, blank);
}

}  // namespace

ConversionResult ConvertCollection(UserPort& port, Database& db, Catalogs& catalogs, const ImportSource& source,
                                   const ImportOptions& options, int tafel, int instantie) {
  ConversionResult result;
  const int type = source.excelType;
  if (options.replace) {
    // Replacing here means deleting every akte of the instantie and type first, before the writer
    // takes the connection.
    int n = 0;
    if (Status s = DeleteAktenOfInstantie(port, db, catalogs, instantie, type, options.importStart, n); !s.ok()) {
      // The error box is shown here, so the status is passed on as already reported.
      port.ShowErrorMessage(kFailed);
      result.status = s.AsReported();
      return result;
    }
    result.replaced = n;
    result.resultLines.append(AkteTypeName(type) + QStringLiteral(": ") + QString::number(n) + Unit(type) +
                              QStringLiteral(" verwijderd"));
  }

  Run run(port, db, catalogs, source, options, tafel);
  RecordWriter& w = run.writer;
  if (!w.ok()) {
    result.status = ReportInsert(port, w);
    return result;
  }
  // Every record of the collection gets this municipality, derived from the one instantie.
  const int gemeente = catalogs.instanties.Gem(instantie);
  const TFormatDef& blank = source.formatDef;
  const int fieldCount = source.FieldCount();
  // The column of the first Blad target; all page parts are joined into it. -1 when the layout has
  // no Blad column.
  const int bladCol = [&] {
    for (const FieldTarget& t : run.targets)
      if (t.conversion == Conversion::Blad) return t.col;
    return -1;
  }();

  for (int i = 0; i < source.recordCount; ++i) {
    if (!run.GoOn(i, result)) return result;
    run.rows.Read(i, run.texts, run.fills);
    const int akteID = NewAkteID(db.counters, type);
    run.problems.NewRow();
    w.NewRecord(akteID);
    int blanks = 0;
    // Keyed by surname column, so the surname, first-names and prefix columns of one person fill
    // one slot.
    std::map<int, PersonSlot> persons;          // by surname column
    std::map<int, DatePartCollector> dates;     // by date column
    // Up to three fragments each for page and remark, joined at the end of the row.
    std::array<QString, 3> blad, opm;
    int bladFirstColumn = -1;
    PartnerParts partner;
    PersonHalves halves;
    std::vector<PersonHalves::Person> paired;
    // Persons completed from two half columns: a partner row or a person row of the field.
    auto addPaired = [&] {
      // The field of each completed person picks between a partner row and a person row of its
      // type.
      for (const PersonHalves::Person& p : paired) {
        const FieldTarget pt = TargetOfField(p.field);
        if (pt.conversion == Conversion::Partner)
          w.AddPartner(p.surname, p.firstNames);
        else
          w.AddPerson(pt.personType, p.surname, p.firstNames);
      }
      paired.clear();
    };
    auto finishPartner = [&] {
      if (!partner.Complete()) return;
      w.AddIndicators(partner.value.indicator);
      if (partner.value.personType != 0)
        w.AddPerson(partner.value.personType, partner.surnameText, partner.firstText);
      // Cleared after writing so that a further set of the three columns starts again from
      // nothing.
      partner = PartnerParts();
    };
    auto setDate = [&](int col, const ParsedDate& d, const QString& text) {
      run.problems.Add(d.ProblemKind(), d.status, text);
      if (d.value != 0) w.SetInt(col, d.value);
    };
    auto addPart = [&](int col, DatePart part, const QString& text) {
      DatePartCollector& collector = dates[col];
      // The date is written only once the collector's Add returns true, through setDate with its
      // result.
      if (collector.Add(part, text)) setDate(col, collector.Result(), text);
    };

    for (int c = 0; c < fieldCount; ++c) {
      run.problems.SetColumn(c);
      const QString& raw = run.texts[size_t(c)];
      // The format's explicit blank marker is treated like an empty cell.
      const bool empty = raw.isEmpty() || blank.IsExplicitBlank(raw);
      const QString text = empty ? QString() : raw;
      const TExcelField field = source.fields[c].Field;
      const TFieldDetails detail = source.fields[c].Details;
      const FieldTarget& t = run.targets[size_t(c)];
      if (empty) ++blanks;
      // Parts of a date, and the partner's three columns, count as read also when blank.
      if (t.conversion == Conversion::DatePart) {
        addPart(t.col, t.part, text);
        continue;
      }
      // A date column with a day, month or year detail is also treated as one part of a date.
      if (t.conversion == Conversion::Date && IsPartDetail(detail)) {
        addPart(t.col, PartOf(detail), text);
        continue;
      }
      if (t.conversion == Conversion::ParStatus) {
        partner.status = true;
        // A blank status column still counts as read, with a default PartnerStatus.
        partner.value = empty ? PartnerStatus{} : ParsePartnerStatus(text);
        finishPartner();
        continue;
      }
      // First names and surname of a partner or person in columns of their own: one person.
      if ((t.conversion == Conversion::Partner || t.conversion == Conversion::Person) &&
          PersonHalves::IsHalf(IsNameDetail(detail) ? detail : t.nameDetail)) {
        ParsedName n;
        if (!empty) {
          n = LayoutName(text, detail, t.nameDetail, blank);
          run.problems.Add(n.problemKind, n.status, text);
          run.cuts.Check(c, n.surname, n.firstNames);
        }
        // A blank half is passed with empty names so that it still pairs with its neighbour.
        halves.Add(field, IsNameDetail(detail) ? detail : t.nameDetail, n.surname, n.firstNames, paired);
        addPaired();
        continue;
      }
      if (t.conversion == Conversion::ParName) {
        const TFieldDetails layout = IsNameDetail(detail) ? detail : t.nameDetail;
        // A first-names layout gives first names only, a combined layout both, and every other
        // layout a surname; so fdName_f sets `first` but not `surname`.
        const bool first = layout == fdName_f || IsCombinedNameDetail(layout);
        const bool surname = layout != fdName_f;
        if (!empty) {
          const ParsedName n = ParseNameLayout(text, layout, blank);
          run.problems.Add(n.problemKind, n.status, text);
          run.cuts.Check(c, n.surname, n.firstNames);
          if (first) partner.firstText = n.firstNames;
          if (surname) partner.surnameText = n.surname;
        }
        partner.first = partner.first || first;
        partner.surname = partner.surname || surname;
        finishPartner();
        continue;
      }
      // From here on blank cells have nothing left to contribute.
      if (empty) continue;

      switch (t.conversion) {
        case Conversion::Source: w.AddSource(text); break;
        case Conversion::Blad:
          // Remembers the first page column for the length report of the assembled page text.
          if (bladFirstColumn < 0) bladFirstColumn = c;
          AppendPart(blad, PartIndex(detail, fdBlad_1), text);
          break;
        case Conversion::Remark: AppendPart(opm, PartIndex(detail, fdOpm_1), text); break;
        case Conversion::Text:
          run.cuts.Check(c, text);
          w.SetText(t.col, text);
          break;
        case Conversion::Date: {
          if (detail == fdDate_age) {
            const ParsedAge a = ParseAge(text);
            // Any error in the age is reported as a date problem.
            run.problems.Add(a.status.HitsErrorMask() ? kProblemDatum : 0, a.status, text);
            if (a.value != 0) w.SetInt(t.col, a.value);
          } else {
            setDate(t.col, ParseDate(text, OrderOf(detail), t.ageFallback), text);
          }
          break;
        }
        case Conversion::Sex: {
          const ParsedSex s = ParseSex(text);
          if (!s.status.HitsErrorMask()) w.SetInt(t.col, s.code);
          break;
        }
        case Conversion::Name: {
          PersonSlot& p = persons[t.col];
          // The first column seen for this surname column fixes the slot's field and its two
          // target columns.
          if (p.field == exUndefined) {
            p.field = field;
            p.surnameCol = t.col;
            p.firstCol = t.col2;
          }
          const TFieldDetails layout = IsNameDetail(detail) ? detail : t.nameDetail;
          const ParsedName n = ParseNameLayout(text, layout, blank);
          run.problems.Add(n.problemKind, n.status, text);
          run.cuts.Check(c, n.surname, n.firstNames);
          if (layout == fdName_p) {
            p.split.SetPrefix(n.surname);
            p.splitUsed = true;
          } else if (layout == fdName_snp) {
            p.split.SetSurname(n.surname);
            p.splitUsed = true;
          } else {
            // Empty parts do not overwrite what an earlier column of the same person gave.
            if (!n.surname.isEmpty()) p.surname = n.surname;
            if (!n.firstNames.isEmpty()) p.firstNames = n.firstNames;
          }
          break;
        }
        case Conversion::Partner:
        case Conversion::Person: {
          const ParsedName n = LayoutName(text, detail, t.nameDetail, blank);
          run.problems.Add(n.problemKind, n.status, text);
          run.cuts.Check(c, n.surname, n.firstNames);
          if (t.conversion == Conversion::Partner)
            w.AddPartner(n.surname, n.firstNames);
          else
            w.AddPerson(t.personType, n.surname, n.firstNames);
          break;
        }
        default: break;
      }
    }
    // The test follows the column loop, so an all-blank row is dropped together with anything the
    // loop already handed to the writer.
    if (blanks == fieldCount) {
      w.Drop();
      continue;
    }
    // Halves still waiting at the end of the row become persons of their own.
    halves.Flush(paired);
    addPaired();

    // The persons, with the same-surname option.
    QHash<TExcelField, PersonName> names;
    for (auto& [col, p] : persons) {
      // The split's surname is used only when no column gave the surname directly.
      if (p.splitUsed && p.surname.isEmpty()) p.surname = p.split.Surname();
      names.insert(p.field, {p.surname, p.firstNames});
    }
    // The rule may fill names in `names` from each other, so it works on all persons of the record
    // at once.
    if (source.sameSurname) ApplySameSurnameRule(names);
    for (const auto& [col, p] : persons) {
      const PersonName n = names.value(p.field);
      w.SetText(p.surnameCol, n.surname);
      w.SetText(p.firstCol, n.firstNames);
    }
    if (source.sameSurname) {
      // A father or child only named through the option has no column of its own in `persons`.
      for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // Only fields of this record type can have a column in this table.
        if (ExcelFieldRecordType(it.key()) != type) continue;
        const FieldTarget t = TargetOfField(it.key());
        if (t.conversion == Conversion::Name && persons.find(t.col) == persons.end()) {
          w.SetText(t.col, it->surname);
          w.SetText(t.col2, it->firstNames);
        }
      }
    }
    // Fragments are combined according to the workbook's page pattern; the page is then checked
    // against the length of the first page column.
    const QString page = AssembleParts(source.modBladText, blad);
    run.cuts.Check(bladFirstColumn, page);
    if (!page.isEmpty()) w.SetText(bladCol, page);
    const QString remark = AssembleParts(source.modOpmText, opm);
    if (!remark.isEmpty()) w.AddRemark(remark);

    w.SetInt(RecordLayout::kTafelCol, tafel);
    w.SetInt(RecordLayout::kGemeenteCol, gemeente);
    w.SetInt(RecordLayout::kInstantieCol, instantie);
    w.AddIndicators(run.problems.Indicators());
    run.ListProblems(i, result);
    if (!run.Write(result)) return result;
    // An unset event date counts as 0 and gives no year; a set one is divided by 10000, so
    // 18501203 gives year 1850.
    const long long event = w.IsSet(run.layout.eventDateCol) ? w.Int(run.layout.eventDateCol) : 0;
    UpdateInstantieStats(catalogs.instanties, type, instantie, event > 0 ? CodeOfYear(int(event / 10000)) : 0,
                         options.importStart);
    run.Progress(i);
  }
  if (!run.Finish(result)) return result;
  // Unlike the standard routine, the caption uses Unit, so In Memoriam types report documents.
  result.resultLines.append(AddedCaption(type) + QString::number(result.added) + Unit(type) +
                            QStringLiteral(" toegevoegd"));
  result.resultLines.append(run.cuts.Lines(source));
  return result;
}

}  // namespace vudad
