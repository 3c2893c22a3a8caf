/*
 * Writes one export sheet for one record type by streaming a single joined query through
 * SheetFiller. WriteAkteSheet counts the matching aktes and adds the sheet. It then computes
 * number widths per run and the erkenning texts, and feeds each result row to SheetFiller::Add
 * through a Row that finds columns by name via Columns. The query orders rows by akte, so only one
 * SheetRow is built at a time; it is flushed when the ID changes. The title row is row 0, so aktes
 * start at row 1.
 */
#include "export/akte_sheet.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "export/export_keys.h"
#include "export/export_layout.h"
#include "export/export_texts.h"
#include "model/akte_number.h"
#include "model/datum.h"
#include "model/record_type.h"
#include "model/tables.h"
#include "session/session.h"
#include "sql/database.h"
#include "workbook/workbook_writer.h"

namespace vudad {
namespace {

// Columns of the joined query, found by name once.
class Columns {
 public:
  explicit Columns(const Statement& st) {
    // Names are lowercased, so lookups ignore case. If two columns share a name, the later index
    // replaces the earlier one.
    for (int i = 0; i < st.ColumnCount(); ++i) index_.insert(st.ColumnName(i).toLower(), i);
  }
  // -1 means the query has no such column.
  int operator()(const QString& name) const { return index_.value(name.toLower(), -1); }

 private:
  QHash<QString, int> index_;
};

// The values of the current result row. Columns are named by literal texts, whose positions
// are looked up once and then remembered by the text's address.
class Row {
 public:
  // Row keeps references only and reads the statement's current row at call time. One Row
  // therefore serves every step, but the statement and Columns must outlive it.
  Row(const Statement& st, const Columns& cols, const QString& prefix) : st_(st), cols_(cols), p_(prefix) {}
  // Columns of the side tables, by their full name.
  bool Null(const char* name) const {
    const int i = Index(name, false);
    // A missing column reads as null; Int reads it as 0 and Text as an empty string.
    return i < 0 || st_.IsNull(i);
  }
  qint64 Int(const char* name) const {
    const int i = Index(name, false);
    return i < 0 ? 0 : st_.Int(i);
  }
  QString Text(const char* name) const { return TextAt(Index(name, false)); }
  // Columns of the record table: the prefix and the rest of the name.
  bool PNull(const char* rest) const {
    const int i = Index(rest, true);
    return i < 0 || st_.IsNull(i);
  }
  qint64 P(const char* rest) const {
    const int i = Index(rest, true);
    return i < 0 ? 0 : st_.Int(i);
  }
  QString PText(const char* rest) const { return TextAt(Index(rest, true)); }
  QString PName(const char* surname, const char* first) const { return ExportNameText(PText(surname), PText(first)); }

 private:
  int Index(const char* name, bool prefixed) const {
    // The cache key is the pointer, not the text, so this relies on literals with a fixed address.
    // A miss (-1) is cached as well.
    QHash<const char*, int>& cache = prefixed ? prefixed_ : plain_;
    auto it = cache.constFind(name);
    if (it != cache.constEnd()) return *it;
    // A prefixed name is the table prefix followed by the rest: prefix P with "AkteNr" gives
    // "PAkteNr".
    const int i = cols_(prefixed ? p_ + QLatin1String(name) : QString::fromLatin1(name));
    cache.insert(name, i);
    return i;
  }
  QString TextAt(int i) const { return i < 0 || st_.IsNull(i) ? QString() : st_.Text(i); }

  const Statement& st_;
  const Columns& cols_;
  QString p_;
  mutable QHash<const char*, int> plain_, prefixed_;
};

// Puts the driver detail in the log, shows the general message, and returns a status marked as
// reported with kStatusQueryFailed.
Status QueryFailed(UserPort& port, const QString& detail) {
  port.Info(detail);
  port.ShowErrorMessage(msg::QueryFailed());
  return Status::Reported(kStatusQueryFailed, msg::QueryFailed());
}

// The main query of a type: the record with its remarks, sources, partners or persons and
// correction marks, ordered by instantie and akte number (In Memoriam: ID), one akte's rows
// together.
QString SheetQuery(int type, const QString& table, const QString& p, const QString& where, bool corrections) {
  // Huwelijk and Overlijden join partners, Geboorte joins no person table, and every other type
  // joins persons. Rouwbrieven and Bidprenten get no sources and are ordered by ID instead of akte
  // number.
  const bool partners = type == etHuwelijk || type == etOverlijden;
  const bool im = type == etRouwBrieven || type == etBidprenten;
  QString select = QStringLiteral("SELECT t.*, o.opmOpmerking");
  QString from = QStringLiteral(" FROM %1 t LEFT JOIN DBopmerkingen o ON o.opmRef = t.%2ID").arg(table, p);
  QString order = im ? QStringLiteral(" ORDER BY t.%1Instantie, t.%1ID").arg(p)
                     : QStringLiteral(" ORDER BY t.%1Instantie, t.%1AkteNr, t.%1ID").arg(p);
  if (!im) {
    select += QStringLiteral(", b.brnBron, b.brnErkenning");
    from += QStringLiteral(" LEFT JOIN DBbronnen b ON b.brnRef = t.%1ID").arg(p);
  }
  if (partners) {
    select += QStringLiteral(", x.parID, x.parNaam, x.parVoornaam");
    from += QStringLiteral(" LEFT JOIN DBpartners x ON x.parRef = t.%1ID").arg(p);
    // The joins multiply rows: an akte with 2 remarks and 3 persons gives 6 rows. Ordering by
    // person ID after the akte keeps each akte's rows adjacent. SheetFiller skips persons it has
    // already seen and lets later remarks overwrite earlier ones.
    order += QStringLiteral(", x.parID");
  } else if (type != etGeboorte) {
    select += QStringLiteral(", x.prsID, x.prsType, x.prsNaam, x.prsVoornaam");
    from += QStringLiteral(" LEFT JOIN DBpersonen x ON x.prsRef = t.%1ID").arg(p);
    order += QStringLiteral(", x.prsID");
  }
  order += QStringLiteral(", o.opmID");
  if (!im) order += QStringLiteral(", b.brnID");
  if (corrections) {
    select += QStringLiteral(", a.aanTable, a.aanField, a.aanRef, a.aanProp");
    from += QStringLiteral(" LEFT JOIN DBaanpassingen a ON a.aanRefAkte = t.%1ID").arg(p);
    order += QStringLiteral(", a.aanID");
  }
  // `where` is inserted as it stands and must refer to the record table through alias t.
  return select + from + QStringLiteral(" WHERE ") + where + order;
}

// One sheet row being built from the result rows of its akte.
struct SheetRow {
  qint64 id = 0;
  QString key;  // the akte's key text, for log lines
  std::vector<QString> cells;
  std::vector<CellColor> marks;
  // A group with no entry here still starts at its first column.
  QHash<int, int> nextInGroup;   // first column of a group -> next free column
  // A value of -1 means the person was seen but found no free column.
  QHash<qint64, int> placed;     // partner or person ID -> its column
};

class SheetFiller {
 public:
  // widths_ has one entry per column and holds the longest text length written there so far.
  SheetFiller(UserPort& port, const Catalogs& catalogs, const ExportLayout& layout, WorkbookWriter& writer,
              int notation, QHash<qint64, int> numberWidths, QHash<qint64, QString> erkenningen)
      : port_(port), catalogs_(catalogs), layout_(layout), writer_(writer), notation_(notation),
        numberWidths_(std::move(numberWidths)), erkenningen_(std::move(erkenningen)),
        widths_(size_t(layout.lastColumn + 1), 0) {}

  void WriteTitles() {
    for (int c = 0; c <= layout_.lastColumn; ++c) {
      const QString& title = layout_.titles.value(c);
      CellLook look = LookOf(c, true);
      look.title = true;
      if (title.isEmpty()) writer_.WriteBlank(0, c, look);
      else writer_.WriteText(0, c, title, look);
      // Titles are measured too, so a column is never narrower than its title.
      Measure(c, title);
    }
  }

  // Folds one result row into the sheet; a status on a damaged row.
  Status Add(const Row& r) {
    // An akte without ID stops the whole sheet with status 10.
    if (r.PNull("ID")) return Status::Error(kStatusAkteWithoutID, kIncorrectIDMessage());
    const qint64 id = r.P("ID");
    // A new ID flushes the previous akte's row and starts the next. The query's ordering keeps an
    // akte's rows contiguous; otherwise one akte would yield several sheet rows.
    if (!started_ || id != row_.id) {
      if (started_) Flush(false);
      Start(r, id);
    }
    // A later remark or source replaces an earlier one, as the row is filled again.
    if (!r.Null("opmOpmerking")) Set(RemarkColumn(), r.Text("opmOpmerking"));
    if (layout_.hasAkteNr && (!r.Null("brnBron") || !r.Null("brnErkenning"))) {
      QString source = r.Text("brnBron");
      // When the source text is empty, the text of the erkenning ID is used instead. An unknown ID
      // gives an empty text, which sets nothing.
      if (source.isEmpty()) source = erkenningen_.value(r.Int("brnErkenning"));
      if (!source.isEmpty()) Set(IndexerColumn(), source);
    }
    // Correction marks are read only from rows that Person accepted.
    if (!Person(r)) return Status::Ok();
    if (layout_.hasCorrections) return Mark(r);
    return Status::Ok();
  }

  // Writes the last row with the bottom border of the sheet, and the column widths.
  void Finish() {
    if (started_) Flush(true);
    // The width is the widest text plus 3, at least 2, times 259. For example, a widest text of 10
    // characters gives 13 × 259 = 3367.
    for (int c = 0; c <= layout_.lastColumn; ++c) writer_.SetColumnWidth(c, std::max(widths_[size_t(c)] + 3, 2) * 259);
  }

  int rows() const { return rowNr_; }

 private:
  int RemarkColumn() const { return ColumnOfExcelFieldByRole(kRemark); }
  int IndexerColumn() const { return ColumnOfExcelFieldByRole(kIndexer); }

  enum Role { kRemark, kIndexer };
  // Each type has a fixed column for its remark and its indexer. -1 makes Set ignore the value, as
  // for the missing indexer column of Rouwbrieven and Bidprenten.
  int ColumnOfExcelFieldByRole(Role role) const {
    switch (layout_.type) {
      case etGeboorte: return role == kRemark ? 9 : 10;
      case etHuwelijk: return role == kRemark ? 4 : 19;
      case etOverlijden: return role == kRemark ? 10 : 15;
      case etDoop: return role == kRemark ? 17 : 18;
      case etTrouw: return role == kRemark ? 5 : 18;
      case etBegrafenis: return role == kRemark ? 12 : 17;
      case etRouwBrieven: return role == kRemark ? 13 : -1;
      case etBidprenten: return role == kRemark ? 12 : -1;
      default: return -1;
    }
  }

  void Set(int c, const QString& text) {
    // Columns outside the layout are dropped without notice.
    if (c >= 0 && c <= layout_.lastColumn) row_.cells[size_t(c)] = text;
  }

  void Start(const Row& r, qint64 id) {
    started_ = true;
    // rowNr_ is raised before anything is written, so the first akte goes to row 1 under the
    // titles.
    ++rowNr_;
    row_.id = id;
    row_.cells.assign(size_t(layout_.lastColumn + 1), QString());
    row_.marks.assign(size_t(layout_.lastColumn + 1), CellColor::Black);
    row_.nextInGroup.clear();
    row_.placed.clear();
    const int ins = int(r.P("Instantie"));
    Set(0, ExportInstantieText(catalogs_, ins));
    QString number;
    if (layout_.hasAkteNr) {
      const PackedAkteNr nr = r.P("AkteNr");
      if (nr > 0) {
        // The key holds the instantie in the high 32 bits and the number shifted right by
        // kAktePrefixShift in the low ones. WriteAkteSheet builds the same key from its GROUP BY;
        // a run not found there gets width 0.
        const int width = numberWidths_.value((qint64(ins) << 32) | (nr >> kAktePrefixShift), 0);
        number = catalogs_.AkteNrText(ins, nr, width);
      }
      Set(1, number);
    }
    // Log lines name the akte by its number text, or by "ID 42" when it has none.
    row_.key = number.isEmpty() ? QStringLiteral("ID %1").arg(id) : number;
    auto date = [&](const char* rest) { return DatumText(int(r.P(rest)), notation_); };
    // The column positions per type must match the layout's titles. The gaps are filled by the
    // remark and indexer columns or by the person groups.
    switch (layout_.type) {
      case etGeboorte:
        Set(2, r.PText("BladNr"));
        Set(3, date("Datum"));
        Set(4, ExportSexText(int(r.P("Geslacht"))));
        Set(5, r.PName("Naam", "Voornaam"));
        Set(6, r.PName("NaamVader", "VoornaamVader"));
        Set(7, r.PName("NaamMoeder", "VoornaamMoeder"));
        Set(8, r.PName("NaamErkend", "VoornaamErkend"));
        Set(11, r.PText("Lokaliteit"));
        break;
      case etHuwelijk:
        Set(2, r.PText("BladNr"));
        Set(3, date("Datum"));
        Set(5, r.PName("NaamMan", "VoornaamMan"));
        Set(6, r.PText("GebPlaatsMan"));
        Set(7, date("GebDatumMan"));
        Set(8, r.PName("NaamVaderMan", "VoornaamVaderMan"));
        Set(9, r.PName("NaamMoederMan", "VoornaamMoederMan"));
        Set(10, r.PName("NaamVrouw", "VoornaamVrouw"));
        Set(11, r.PText("GebPlaatsVrouw"));
        Set(12, date("GebDatumVrouw"));
        Set(13, r.PName("NaamVaderVrouw", "VoornaamVaderVrouw"));
        Set(14, r.PName("NaamMoederVrouw", "VoornaamMoederVrouw"));
        Set(20, r.PText("Lokaliteit"));
        break;
      case etOverlijden:
        Set(2, r.PText("BladNr"));
        Set(3, date("Datum"));
        Set(4, ExportSexText(int(r.P("Geslacht"))));
        Set(5, r.PName("Naam", "Voornaam"));
        Set(6, r.PText("GebPlaats"));
        Set(7, date("GebDatum"));
        Set(8, r.PName("NaamVader", "VoornaamVader"));
        Set(9, r.PName("NaamMoeder", "VoornaamMoeder"));
        Set(16, r.PText("Lokaliteit"));
        break;
      case etDoop:
        Set(2, r.PText("BladNr"));
        Set(3, r.PText("Gehucht"));
        Set(4, date("GebDatum"));
        Set(5, date("Datum"));
        Set(6, ExportSexText(int(r.P("Geslacht"))));
        Set(7, r.PName("Naam", "Voornaam"));
        Set(8, r.PName("NaamVader", "VoornaamVader"));
        Set(9, r.PText("GebPlaatsVader"));
        Set(10, r.PName("NaamMoeder", "VoornaamMoeder"));
        Set(11, r.PText("GebPlaatsMoeder"));
        Set(12, r.PName("NaamPeter", "VoornaamPeter"));
        Set(14, r.PName("NaamMeter", "VoornaamMeter"));
        break;
      case etTrouw:
        Set(2, r.PText("BladNr"));
        Set(3, r.PText("Gehucht"));
        Set(4, date("Datum"));
        Set(6, r.PName("NaamMan", "VoornaamMan"));
        Set(7, r.PText("GebPlaatsMan"));
        Set(8, r.PName("NaamVrouw", "VoornaamVrouw"));
        Set(9, r.PText("GebPlaatsVrouw"));
        break;
      case etBegrafenis:
        Set(2, r.PText("BladNr"));
        Set(3, r.PText("Gehucht"));
        Set(4, date("OvlDatum"));
        Set(5, date("Datum"));
        Set(6, ExportSexText(int(r.P("Geslacht"))));
        Set(7, r.PName("Naam", "Voornaam"));
        Set(8, r.PText("GebPlaats"));
        Set(9, date("GebDatum"));
        Set(10, r.PName("NaamVader", "VoornaamVader"));
        Set(11, r.PName("NaamMoeder", "VoornaamMoeder"));
        break;
      case etRouwBrieven:
      case etBidprenten:
        Set(1, r.PText("BladNr"));
        Set(2, r.PName("Naam", "Voornaam"));
        Set(3, ExportSexText(int(r.P("Geslacht"))));
        Set(4, r.PText("Beroep"));
        Set(5, date("GebDatum"));
        Set(6, r.PText("GebPlaats"));
        Set(7, date("OvlDatum"));
        Set(8, r.PText("OvlPlaats"));
        Set(9, date("BegDatum"));
        Set(10, r.PText("BegPlaats"));
        Set(11, ExportFamiliesText(r.PText("Families")));
        if (layout_.type == etRouwBrieven) Set(12, r.PText("RouwDienst"));
        break;
      default: break;
    }
  }

  // Places the partner or person of the row; false when the row is not used further (a
  // person of a type the sheet has no place for).
  bool Person(const Row& r) {
    const bool partners = layout_.type == etHuwelijk || layout_.type == etOverlijden;
    // Geboorte joins no person table, so each of its rows passes.
    if (layout_.type == etGeboorte) return true;
    const char* idColumn = partners ? "parID" : "prsID";
    if (r.Null(idColumn)) {
      // Without akte numbers, a row without a person puts its indicator status text in the first
      // column of the group PersonGroupOf returns for 16.
      if (!layout_.hasAkteNr) {
        PersonGroup g;
        PersonGroupOf(layout_.type, 16, g);
        const QString status = ExportIndicatorStatusText(int(r.P("Indicators")));
        if (!status.isEmpty()) Set(g.first, status);
      }
      return true;
    }
    const qint64 personID = r.Int(idColumn);
    const int prsType = partners ? -1 : int(r.Int("prsType"));
    // The same person comes back on every row that the remark, source and mark joins repeat.
    if (row_.placed.contains(personID)) return true;  // its row only brings its correction mark
    PersonGroup g;
    if (!PersonGroupOf(layout_.type, prsType, g)) {
      port_.Info(QStringLiteral("Onbekende persoon"));
      return false;
    }
    const QString name = partners ? ExportNameText(r.Text("parNaam"), r.Text("parVoornaam"))
                                  : ExportNameText(r.Text("prsNaam"), r.Text("prsVoornaam"));
    const int column = row_.nextInGroup.value(g.first, g.first);
    // A paired group uses two columns per person, the partner status followed by the name.
    const int width = g.pairs ? 2 : 1;
    // Example: a paired group spanning columns 12 to 15 places persons at 12 and 14. A third would
    // need 16 to 17, beyond 15, so it is logged and skipped.
    if (column + width - 1 > g.last) {
      // The group is full: the next group's columns are not this person's.
      port_.Info(QStringLiteral("Akte %1: geen kolom \"%2\" meer vrij voor %3; deze persoon werd niet geëxporteerd.")
                     .arg(row_.key, layout_.titles.value(g.first + width - 1), name));
      // Recording -1 stops later rows of this person from logging again. Mark then finds -1 and
      // colours nothing.
      row_.placed.insert(personID, -1);
      return true;
    }
    row_.nextInGroup.insert(g.first, column + width);
    if (g.pairs) {
      Set(column, ExportPartnerStatusText(prsType));
      Set(column + 1, name);
      row_.placed.insert(personID, column + 1);
    } else {
      Set(column, name);
      row_.placed.insert(personID, column);
    }
    return true;
  }

  Status Mark(const Row& r) {
    if (r.Null("aanTable")) return Status::Ok();
    const int table = int(r.Int("aanTable"));
    const qint64 ref = r.Int("aanRef");
    const int prop = int(r.Int("aanProp"));
    // aanProp 1 gives red, 2 gives blue, and any other value gives black.
    const CellColor color = prop == 1 ? CellColor::Red : prop == 2 ? CellColor::Blue : CellColor::Black;
    int column = -1;
    // A mark whose aanTable is 11 or 15 names a partner or person by ID. It colours that person's
    // column only on the row that carries that same person, since the join pairs every mark with
    // every person row.
    if (table == 11 || table == 15) {
      const char* idColumn = table == 11 ? "parID" : "prsID";
      if (!r.Null(idColumn) && r.Int(idColumn) == ref) column = row_.placed.value(ref, -1);
    } else {
      const int field = int(r.Int("aanField"));
      // A field number beyond kLastExcelField stops the sheet with status 11.
      if (field > kLastExcelField) return Status::Error(kStatusBadCorrectionMark, kIncorrectIDMessage());
      // Any other mark counts only when it refers to this akte's own ID.
      if (ref == row_.id) column = ColumnOfExcelField(layout_.type, field);
    }
    if (column >= 0 && column <= layout_.lastColumn) row_.marks[size_t(column)] = color;
    return Status::Ok();
  }

  CellLook LookOf(int c, bool bottom) const {
    CellLook look;
    // The last column and every group end get a medium right border.
    look.rightMedium = c == layout_.lastColumn ||
                       std::find(layout_.groupEnds.begin(), layout_.groupEnds.end(), c) != layout_.groupEnds.end();
    look.bottomMedium = bottom;
    return look;
  }

  void Measure(int c, const QString& text) {
    int& w = widths_[size_t(c)];
    w = std::max(w, int(text.size()));
  }

  void Flush(bool last) {
    for (int c = 0; c <= layout_.lastColumn; ++c) {
      CellLook look = LookOf(c, last);
      look.color = row_.marks[size_t(c)];
      const QString& text = row_.cells[size_t(c)];
      if (text.isEmpty()) {
        writer_.WriteBlank(rowNr_, c, look);
      } else {
        // Overlong text is only logged here; the writer is given the text as it is, and its full
        // length is measured.
        if (text.size() > kMaxCellText)
          port_.Info(QStringLiteral("Akte %1: de tekst in kolom \"%2\" werd ingekort tot %3 tekens.")
                         .arg(row_.key, layout_.titles.value(c)).arg(kMaxCellText));
        writer_.WriteText(rowNr_, c, text, look);
      }
      Measure(c, text);
    }
  }

  UserPort& port_;
  const Catalogs& catalogs_;
  const ExportLayout& layout_;
  WorkbookWriter& writer_;
  int notation_;
  QHash<qint64, int> numberWidths_;
  QHash<qint64, QString> erkenningen_;
  std::vector<int> widths_;
  SheetRow row_;
  bool started_ = false;
  int rowNr_ = 0;
};

}  // namespace

Status WriteAkteSheet(UserPort& port, Session& session, ExportKeys& keys, WorkbookWriter& writer, int type,
                      const AkteFilter& filter, int notation, const QString& sheetName, AkteSheetResult* result) {
  AkteSheetResult local;
  // result may be null; in that case the local object takes the writes.
  AkteSheetResult& out = result ? *result : local;
  out = {};
  const ExportLayout* layout = ExportLayoutOf(type);
  // A type without a layout writes nothing and succeeds.
  if (!layout) return Status::Ok();
  Database& db = session.db();
  Connection& c = db.connection();
  const TDBTables table = AkteTableOfType(type);
  const QString name = TableName(table), p = TablePrefix(table);

  // Loading the filter into the key table must come before Where, which refers to that table.
  if (Status s = keys.Load(port, filter); !s.ok()) return s;
  const QString where = keys.Where(p);

  Statement count = c.Prepare(QStringLiteral("SELECT COUNT(*) FROM %1 t WHERE %2").arg(name, where));
  if (count.Next() != Statement::Step::Row) return QueryFailed(port, count.error());
  const qint64 aktes = count.Int(0);
  // Assigning an empty Statement releases the count query before the next queries are prepared.
  count = Statement();
  // With no aktes, no sheet is added.
  if (aktes == 0) {
    port.Info(QStringLiteral("De gevraagde gegevens zijn niet in de databank aanwezig."));
    return Status::Ok();
  }
  if (!writer.AddSheet(sheetName)) return Status::Error(1, writer.error());
  out.sheet = true;
  // The +1 is for the title row: a MaxRows of 65536 allows 65535 aktes. The sheet is already added
  // here and stays empty, and the status is still Ok.
  if (aktes + 1 > writer.MaxRows()) {
    port.ShowErrorMessage(QStringLiteral("Er zijn te veel gegevens voor dit MS Excel bestand. Gebruik het 2007 XLSX formaat."));
    out.tooMany = true;
    return Status::Ok();
  }

  // The highest number of each register year and prefix of an instantie sets the width to
  // which the numbers of that run are padded.
  QHash<qint64, int> widths;
  if (layout->hasAkteNr) {
    Statement st = c.Prepare(QStringLiteral("SELECT t.%1Instantie, t.%1AkteNr >> %3, MAX(t.%1AkteNr) FROM %2 t "
                                            "WHERE %4 AND t.%1AkteNr > 0 GROUP BY 1, 2")
                                 .arg(p, name)
                                 .arg(kAktePrefixShift)
                                 .arg(where));
    Statement::Step step;
    while ((step = st.Next()) == Statement::Step::Row)
      widths.insert((st.Int(0) << 32) | st.Int(1), ExportNumberWidth(AkteNrNumber(st.Int(2))));
    if (step == Statement::Step::Error) return QueryFailed(port, st.error());
  }
  QHash<qint64, QString> erkenningen;
  // Erkenning texts are read only when that table exists; otherwise the fallback finds nothing.
  if (layout->hasAkteNr && db.TableExists(QStringLiteral("DBErkenningen"))) {
    Statement st = c.Prepare(QStringLiteral("SELECT erkID, erkDetails FROM DBErkenningen ORDER BY erkID"));
    Statement::Step step;
    while ((step = st.Next()) == Statement::Step::Row) erkenningen.insert(st.Int(0), st.Text(1));
    if (step == Statement::Step::Error) return QueryFailed(port, st.error());
  }

  const bool corrections = layout->hasCorrections && db.correctionsTablePresent;
  // The layout is copied so that corrections are switched off when the database lacks the table,
  // even if the layout asks for them.
  ExportLayout effective = *layout;
  effective.hasCorrections = corrections;
  Statement st = c.Prepare(SheetQuery(type, name, p, where, corrections));
  if (!st.ok()) return QueryFailed(port, st.error());
  const Columns cols(st);
  const Row row(st, cols, p);

  SheetFiller filler(port, session.catalogs(), effective, writer, notation, std::move(widths), std::move(erkenningen));
  filler.WriteTitles();
  // The bar moves in tenths. For example, 250 aktes give a step of 25 and a range of 0 to 10,
  // while 7 aktes give a step of 1 and a range of 0 to 7.
  const int step = std::max<int>(1, int(aktes / 10));
  port.SetProgressBar(0, int(aktes / step));
  int lastRow = 0;
  for (;;) {
    const Statement::Step s = st.Next();
    if (s == Statement::Step::Error) return QueryFailed(port, st.error());
    if (s == Statement::Step::Done) break;
    if (Status a = filler.Add(row); !a.ok()) return a;
    // The bar moves only when a new sheet row starts, not for each joined result row.
    if (filler.rows() != lastRow) {
      lastRow = filler.rows();
      if (lastRow % step == 0) {
        port.SetProgressPos(lastRow / step);
        port.ProcessMessages();
      }
    }
  }
  filler.Finish();
  out.aktes = filler.rows();
  return Status::Ok();
}

}  // namespace vudad
