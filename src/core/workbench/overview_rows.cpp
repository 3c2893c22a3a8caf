/*
 * Builds the rows, headers, footers and footer hints of the three grid views from the catalogs.
 * FillOverviewRows picks a filler by view; each filler sets the headers, walks its catalog in
 * display order, appends a top row per unit and, under an expanded unit, its instantie, type and
 * tafel rows. Year ranges, akte counts and the latest change are gathered in a Totals aggregate
 * per row and in a grand aggregate for the footers. The free helpers for years, dates, record-type
 * codes and icons are also used by the tree builder.
 */
#include "workbench/overview_rows.h"

#include <QHash>
#include <algorithm>

#include "catalog/catalogs.h"
#include "model/record_type.h"

namespace vudad {

namespace {

// An aggregate of first year, last year, count and latest change.
struct Totals {
  // The sentinels lose to any real year in min/max, so the first Add replaces both.
  int first = 9999;
  int last = -9999;
  std::int64_t count = 0;
  QDateTime latest;

  // Years are merged even when n is zero; PutTotals only shows them when the summed count is
  // non-zero. Example: Add(3, 10, 5) then Add(1, 8, 2) gives first 1, last 10, count 7.
  void Add(int f, int l, std::int64_t n) {
    first = std::min(first, f);
    last = std::max(last, l);
    count += n;
  }
  // Invalid dates are ignored, so an aggregate with no valid stamp keeps an invalid latest and
  // shows an empty date.
  void Stamp(const QDateTime& when) {
    if (when.isValid() && (!latest.isValid() || when > latest)) latest = when;
  }
  // Merging an untouched aggregate leaves first and last unchanged, because its sentinels never
  // beat real years.
  void Add(const Totals& t) {
    Add(t.first, t.last, t.count);
    Stamp(t.latest);
  }
};

// Sums every entry of insAkten and stamps the instantie's own date; the row and footer totals of
// both views are built from this.
Totals InstantieTotals(const TInstantie& ins) {
  Totals t;
  for (const TAkteDetails& d : ins.insAkten) t.Add(d.begJaar, d.endJaar, d.Aantal);
  t.Stamp(ins.insDatum);
  return t;
}

// Columns 5..8 of a row from an aggregate; years only when there are aktes.
void PutTotals(OverviewRow& row, const Totals& t, bool withDate) {
  // The count is always written, so an empty unit shows "0" while its year cells stay blank.
  row.count = QString::number(t.count);
  row.countValue = t.count;
  if (t.count != 0) {
    row.beginValue = OverviewYear(t.first);
    row.endValue = OverviewYear(t.last);
    row.begin = QString::number(row.beginValue);
    row.end = QString::number(row.endValue);
  }
  // Type rows pass false and so keep an empty date cell and an invalid date sort value.
  if (withDate) {
    row.dateValue = t.latest;
    row.date = OverviewDate(t.latest);
  }
}

// Footers of the municipality and collection views.
void PutFooters(OverviewRows& out, int units, const Totals& grand) {
  // The unit count is the catalog's Count, including any entries the Seq check skipped.
  out.footers[colName] = QString::number(units);
  out.footers[colCount] = QString::number(grand.count);
  if (grand.count != 0) {
    out.footers[colBegin] = QString::number(OverviewYear(grand.first));
    out.footers[colEnd] = QString::number(OverviewYear(grand.last));
  }
  out.footers[colDate] = OverviewDate(grand.latest);
}

// An empty icon name stays empty, so "none" is never turned into a "_black" name.
QString Black(const QString& icon, bool black) {
  return black && !icon.isEmpty() ? icon + QStringLiteral("_black") : icon;
}

// A type row for kind k (1..3) of an instantie.
OverviewRow TypeRow(const TInstantie& ins, int kind) {
  // Indexes insAkten by kind − 1, so kind must be 1..3.
  const TAkteDetails& d = ins.insAkten[size_t(kind - 1)];
  OverviewRow row;
  // A type row carries its instantie's ID and idType; only recordType tells the type rows of one
  // instantie apart.
  row.id = ins.insID;
  row.idType = kIdInstantie;
  row.level = RowLevel::Type;
  row.recordType = RecordTypeOfKind(ins.insType, kind);
  row.name = AkteTypeName(row.recordType);
  Totals t;
  t.Add(d.begJaar, d.endJaar, d.Aantal);
  PutTotals(row, t, false);
  return row;
}

// The table icon of column 2.
QString TafelIcon(const Catalogs& c, const TTafel& t) {
  // A tafel without a positive instantie gets "Tables"; otherwise the icon depends on whether that
  // instantie belongs to a collection (Verzameling greater than 0).
  if (t.tflInstantie <= 0) return QStringLiteral("Tables");
  return c.instanties.Verzameling(t.tflInstantie) > 0 ? QStringLiteral("tafel-Verzameling")
                                                       : QStringLiteral("tafel-index");
}

void CommonHeaders(OverviewRows& out, const QString& nameHeader) {
  // The headers keep their trailing blanks; the text export trims them.
  out.headers = {QString(), QStringLiteral("ID"), QString(), nameHeader, QString(),
                 QStringLiteral("Begin "), QStringLiteral("Einde "), QStringLiteral("Akten "),
                 QStringLiteral("Laatste wijziging  "), QString()};
  out.rightAligned[colBegin] = true;
  out.rightAligned[colCount] = true;
}

// The label of an instantie row under a municipality.
QString InstantieLabel(const Catalogs& c, const TInstantie& ins) {
  // Appends ": " and the part name only when that name is non-empty.
  auto withPart = [&](const QString& head) {
    return ins.insParNaam.isEmpty() ? head : head + QStringLiteral(": ") + ins.insParNaam;
  };
  switch (ins.insType) {
    case kInsBurgerlijkeStand: return withPart(QStringLiteral("Burgerlijke stand"));
    case kInsParochieregisters: return withPart(QStringLiteral("Parochie"));
    case kInsInMemoriam: {
      // A name containing ':' takes the part name, any other the name of the instantie's
      // collection; bit 2 of insIndicators adds the "Verzameling: " prefix.
      const QString text = ins.insNaam.contains(QLatin1Char(':')) ? ins.insParNaam
                                                                   : c.verzamelingen.Naam(ins.insVerzameling);
      return (ins.insIndicators & 2) ? QStringLiteral("Verzameling: ") + text : text;
    }
    // Any type other than the three named ones is labelled by its type name, with the part name
    // when present.
    default: return withPart(InsTypeName(ins.insType));
  }
}

void FillGemeenteView(const Catalogs& c, const OverviewShape& shape, OverviewRows& out) {
  CommonHeaders(out, QStringLiteral("Gemeente"));
  out.footerHints[colName] = QStringLiteral("Aantal gemeenten");
  out.footerHints[colBegin] = QStringLiteral("Oudste jaartal");
  out.footerHints[colEnd] = QStringLiteral("Jongste jaartal");
  out.footerHints[colCount] = QStringLiteral("Totaal aantal akten");
  out.footerHints[colDate] = QStringLiteral("Laatste wijziging van databank");
  out.glyphHeader = shape.allExpanded ? QStringLiteral("Collaps16") : QStringLiteral("Expand16");

  Totals grand;
  const TGemeenten& gem = c.gemeenten;
  for (int i = 0; i < gem.Count(); ++i) {
    // Row i shows the entry at position Lijst[i].Seq; a Seq outside the list is skipped without a
    // row.
    const int index = gem.Lijst[i].Seq;
    if (index < 0 || index >= gem.Count()) continue;
    const TGemeente& g = gem.Lijst[index];
    Totals t;
    // A municipality's totals cover all its instanties, whether the row is opened or not, and each
    // is added to the grand total.
    for (int p : g.Inst) t.Add(InstantieTotals(c.instanties.At(p)));
    grand.Add(t);

    OverviewRow row;
    row.id = g.gemID;
    row.idType = kIdGemeente;
    row.glyph = g.Expanded ? QStringLiteral("collaps16") : QStringLiteral("expand16");
    row.name = g.gemNaam;
    row.bold = g.Expanded;
    PutTotals(row, t, true);
    out.rows.append(row);
    // Closed municipalities get no child rows.
    if (!g.Expanded) continue;

    // Instanties by type, equal types in catalog order.
    QVector<int> inst = g.Inst;
    // stable_sort keeps instanties of equal type in their catalog order.
    std::stable_sort(inst.begin(), inst.end(), [&](int a, int b) {
      return c.instanties.At(a).insType < c.instanties.At(b).insType;
    });
    QVector<int> types;
    int inCollection = 0;
    for (int p : inst) {
      const TInstantie& ins = c.instanties.At(p);
      if (!types.contains(ins.insType)) types.append(ins.insType);
      if (ins.insVerzameling > 0) ++inCollection;
    }
    // Instantie rows appear only when the children are not a single, collection-free group.
    // Example: one civil-registry instantie with insVerzameling 0 gives 1 + 0 = 1, so its type
    // rows sit directly under the municipality; if it belonged to a collection, 1 + 1 = 2 adds its
    // instantie row.
    const bool split = types.size() + inCollection > 1;
    for (int p : inst) {
      const TInstantie& ins = c.instanties.At(p);
      if (split) {
        OverviewRow ir;
        ir.id = ins.insID;
        ir.idType = kIdInstantie;
        ir.level = RowLevel::Instantie;
        ir.name = InstantieLabel(c, ins);
        PutTotals(ir, InstantieTotals(ins), true);
        out.rows.append(ir);
      }
      // Kinds without aktes get no type row.
      for (int k = 1; k <= 3; ++k)
        if (ins.insAkten[size_t(k - 1)].Aantal > 0) out.rows.append(TypeRow(ins, k));
    }
  }
  PutFooters(out, gem.Count(), grand);
}

void FillTafelView(const Catalogs& c, OverviewRows& out) {
  // The tafel view reuses columns 5 and 6 for the records read and the records now in the
  // database, and column 7 for the date the tafel was added.
  out.headers = {QString(), QStringLiteral("ID"), QString(), QStringLiteral("Bestand "), QString(),
                 QStringLiteral("Ingelezen "), QStringLiteral("Toegevoegd "), QStringLiteral("Datum "),
                 QStringLiteral("Laatste wijziging  "), QString()};
  out.rightAligned[colCount] = true;
  out.footerHints[colName] = QStringLiteral("Aantal tafels");
  out.footerHints[colBegin] = QStringLiteral("Totaal aantal akten ingelezen");
  out.footerHints[colEnd] = QStringLiteral("Totaal aantal akten toegevoegd aan de databank");
  out.footerHints[colDate] = QStringLiteral("Laatste wijziging van databank");
  std::int64_t read = 0, current = 0;
  // Only the latest-change stamp of this aggregate is used, for the date footer.
  Totals latest;
  for (const TTafel& t : c.tafels.Tafel) {
    OverviewRow row;
    row.id = t.tflID;
    row.idType = kIdTafel;
    row.recordType = t.tflType;
    row.glyph = TafelIcon(c, t);
    row.name = t.tflFileName;
    row.icon = RecordTypeIcon(t.tflType);
    row.begin = QString::number(t.tflRecords);
    row.beginValue = t.tflRecords;
    row.end = QString::number(t.tflCurRecords);
    row.endValue = t.tflCurRecords;
    // Column 7 holds a date here: its text comes from tflDate and it sorts on countDate, while
    // countValue stays kNoNumber.
    row.count = OverviewDate(t.tflDate);
    row.countDate = t.tflDate;
    row.date = OverviewDate(t.tflUpdate);
    row.dateValue = t.tflUpdate;
    out.rows.append(row);
    read += t.tflRecords;
    current += t.tflCurRecords;
    latest.Stamp(t.tflUpdate);
  }
  // No footer is set for column 7 in this view.
  out.footers[colName] = QString::number(c.tafels.Count());
  out.footers[colBegin] = QString::number(read);
  out.footers[colEnd] = QString::number(current);
  out.footers[colDate] = OverviewDate(latest.latest);
}

void FillVerzamelingView(const Catalogs& c, const OverviewShape& shape, OverviewRows& out) {
  CommonHeaders(out, QStringLiteral("Verzameling"));
  out.footerHints[colName] = QStringLiteral("Aantal verzamelingen");
  out.footerHints[colBegin] = QStringLiteral("Oudste jaartal");
  out.footerHints[colEnd] = QStringLiteral("Jongste jaartal");
  out.footerHints[colCount] = QStringLiteral("Totaal aantal documenten");
  out.footerHints[colDate] = QStringLiteral("Laatste wijziging van databank");
  out.glyphHeader = shape.allExpanded ? QStringLiteral("Collaps16") : QStringLiteral("Expand16");
  // The column-4 header image appears only in the all-expanded state; its name follows the
  // show-tables flag.
  if (shape.allExpanded)
    out.iconHeader = shape.showTables ? QStringLiteral("menu-up-large") : QStringLiteral("menu-down-large");

  // The tafels of each instantie, in catalog order, for the tafel rows.
  QHash<int, QVector<int>> tafelsOf;
  // Built only when tafel rows will be shown; each instantie ID maps to indexes into the tafel
  // list, in catalog order.
  if (shape.showTables)
    for (int t = 0; t < c.tafels.Count(); ++t) tafelsOf[c.tafels.Tafel[t].tflInstantie].append(t);

  Totals grand;
  const TVerzamelingen& vz = c.verzamelingen;
  for (int i = 0; i < vz.Count(); ++i) {
    // Same Seq indirection and skipping as the municipality view.
    const int index = vz.Lijst[i].Seq;
    if (index < 0 || index >= vz.Count()) continue;
    const TVerzameling& v = vz.Lijst[index];
    Totals t;
    for (int p : v.Inst) t.Add(InstantieTotals(c.instanties.At(p)));
    grand.Add(t);

    OverviewRow row;
    row.id = v.vzmID;
    row.idType = kIdVerzameling;
    row.glyph = Black(v.Expanded ? QStringLiteral("collaps16") : QStringLiteral("expand16"), true);
    row.name = v.vzmNaam;
    row.bold = v.Expanded;
    PutTotals(row, t, true);
    out.rows.append(row);
    if (!v.Expanded) continue;

    // Unlike the municipality view, every instantie of an opened collection always gets its own
    // row.
    for (int p : v.Inst) {
      const TInstantie& ins = c.instanties.At(p);
      OverviewRow ir;
      ir.id = ins.insID;
      ir.idType = kIdInstantie;
      ir.level = RowLevel::Instantie;
      const int g = c.gemeenten.Position(ins.insGem);
      // The municipality's name when the instantie has one in the catalog, otherwise the part
      // name; "$Blanco$" is then shown as "(blanco)" in any case.
      ir.name = g >= 0 ? c.gemeenten.Lijst[g].gemNaam : ins.insParNaam;
      ir.name.replace(QStringLiteral("$Blanco$"), QStringLiteral("(blanco)"), Qt::CaseInsensitive);
      ir.icon = Black(g >= 0 ? QStringLiteral("tower") : QStringLiteral("folder-outline"), true);
      PutTotals(ir, InstantieTotals(ins), true);
      out.rows.append(ir);
      for (int k = 1; k <= 3; ++k) {
        if (ins.insAkten[size_t(k - 1)].Aantal <= 0) continue;
        const OverviewRow type = TypeRow(ins, k);
        out.rows.append(type);
        if (!shape.showTables) continue;
        for (int tp : tafelsOf.value(ins.insID)) {
          const TTafel& tf = c.tafels.Tafel[tp];
          // A tafel row appears under the type row of its own record type, and only while it still
          // has current records.
          if (tf.tflType != type.recordType || tf.tflCurRecords <= 0) continue;
          OverviewRow tr;
          tr.id = tf.tflID;
          tr.idType = kIdTafel;
          tr.level = RowLevel::Tafel;
          tr.recordType = tf.tflType;
          tr.glyph = Black(TafelIcon(c, tf), true);
          tr.name = tf.tflFileName;
          tr.icon = Black(RecordTypeIcon(tf.tflType), true);
          tr.count = QString::number(tf.tflCurRecords);
          tr.countValue = tf.tflCurRecords;
          tr.date = OverviewDate(tf.tflUpdate);
          tr.dateValue = tf.tflUpdate;
          // Tafel dates feed only the footer's latest change; the collection and instantie rows
          // keep the dates of their instanties.
          grand.Stamp(tf.tflUpdate);
          out.rows.append(tr);
        }
      }
    }
  }
  PutFooters(out, vz.Count(), grand);
}

}  // namespace

// Codes outside 0..511 show the base year. Example: 10 gives 1544, −1 and 600 give 1534.
int OverviewYear(int yearCode) { return yearCode >= 0 && yearCode < 512 ? 1534 + yearCode : 1534; }

// An invalid date gives an empty string, so its cell or footer stays blank.
QString OverviewDate(const QDateTime& when) { return when.isValid() ? LogDateTime(when) : QString(); }

// The kind is not range-checked. Example: parish kind 2 gives 5, In Memoriam kind 2 gives 9,
// civil-registry kind 2 gives 2.
int RecordTypeOfKind(int insType, int kind) {
  switch (insType) {
    case kInsBurgerlijkeStand: return kind;
    case kInsInMemoriam: return kind + 7;
    default: return kind + 3;
  }
}

QString RecordTypeIcon(int recordType) {
  switch (recordType) {
    case 1: case 4: return QStringLiteral("Baby-carriage");
    case 2: case 5: case 7: return QStringLiteral("Human-male-female");
    case 3: case 6: return QStringLiteral("Coffin");
    case 9: return QStringLiteral("rouwbrief");
    case 10: return QStringLiteral("bidprentje");
    // Codes 8 and any unlisted code have no icon, so their column-4 cell stays empty.
    default: return {};
  }
}

std::optional<Rgb> RowBackground(RowLevel level, bool dark) {
  // Light and dark theme colours of the instantie, type and tafel rows.
  switch (level) {
    case RowLevel::Instantie: return dark ? 0x718794 : 0xCCCCCC;
    case RowLevel::Type: return dark ? 0x829CAA : 0xEEEEEE;
    case RowLevel::Tafel: return dark ? 0x95B3C3 : 0xFFFFFF;
    case RowLevel::Top: break;
  }
  // Top rows get no background of their own.
  return std::nullopt;
}

OverviewRows FillOverviewRows(const Catalogs& catalogs, const OverviewShape& shape) {
  OverviewRows out;
  // The filler's result records which view it filled.
  out.view = shape.view;
  switch (shape.view) {
    case gvTafel: FillTafelView(catalogs, out); break;
    case gvVerzameling: FillVerzamelingView(catalogs, shape, out); break;
    default:
      // Any view other than 2 and 4 is filled as the municipality view, and out.view is set to 1
      // so callers see the view actually shown.
      out.view = gvGemeente;
      FillGemeenteView(catalogs, shape, out);
      break;
  }
  return out;
}

}  // namespace vudad
