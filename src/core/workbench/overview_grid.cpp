/*
 * Holds the overview grid's state: view, sort column and direction, expansion flags and the tables
 * toggle. After each change it rebuilds every row from the catalogs with FillOverviewRows, then
 * reorders them with ApplySort. Header and cell clicks change that state. They also write Expanded
 * flags and, for the name order, each entry's Seq into the catalog lists. Selections and Menu read
 * the ticked rows of the last fill.
 */
#include "workbench/overview_grid.h"

#include <algorithm>

#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "sql/jet_text.h"
#include "model/record_type.h"

namespace vudad {

namespace {

const QString kOpenRowsMessage = QStringLiteral(
    "De gegevens van één of meerdere gemeenten zijn open. Ze zullen eerst gesloten worden.");

template <class T>
int Compare3(const T& a, const T& b) {
  // Needs only operator<. Equal means neither is less.
  return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareDates(const QDateTime& a, const QDateTime& b) {
  // An empty date sorts before any valid one, and two empty dates are equal.
  if (a.isValid() != b.isValid()) return a.isValid() ? 1 : -1;  // empty cells first
  return a.isValid() ? Compare3(a, b) : 0;
}

// The order of two rows on one column, before ties are broken.
int CompareOn(int column, int view, const OverviewRow& a, const OverviewRow& b) {
  switch (column) {
    case colID: return Compare3(a.id, b.id);
    case colName: return JetCompare(a.name, b.name);
    // In the tafel view the icon column orders by record type, elsewhere by the icon value.
    case colIcon: return view == gvTafel ? Compare3(a.recordType, b.recordType) : Compare3(a.icon, b.icon);
    case colBegin: return Compare3(a.beginValue, b.beginValue);
    case colEnd: return Compare3(a.endValue, b.endValue);
    case colCount:
      // In the tafel view the count column shows a date, so it compares countDate.
      return view == gvTafel ? CompareDates(a.countDate, b.countDate) : Compare3(a.countValue, b.countValue);
    case colDate: return CompareDates(a.dateValue, b.dateValue);
    default: return 0;
  }
}

// The three record types of an instantie type.
std::array<int, 3> TypesOf(int insType) {
  // Asks for kinds 1, 2 and 3 of the instantie type.
  return {RecordTypeOfKind(insType, 1), RecordTypeOfKind(insType, 2), RecordTypeOfKind(insType, 3)};
}

}  // namespace

OverviewGrid::OverviewGrid(Catalogs& catalogs) : catalogs_(catalogs) {}

bool OverviewGrid::allExpanded() const {
  // The tafel view has no expansion.
  return view_ == gvGemeente ? allExpandedGem_ : view_ == gvVerzameling ? allExpandedVzm_ : false;
}

void OverviewGrid::Fill() {
  // Every fill reapplies the grid sort to the new rows.
  data_ = FillOverviewRows(catalogs_, OverviewShape{view_, allExpanded(), showTables_});
  ApplySort();
}

void OverviewGrid::ShowOverview() {
  // A program call: the name order is ascending and the grid sort column is cleared.
  NameSort(false);
  Fill();
}

void OverviewGrid::SetView(int view) {
  // Any view other than tafel or verzameling falls back to gemeente.
  view_ = view == gvTafel || view == gvVerzameling ? view : gvGemeente;
  ShowOverview();
}

void OverviewGrid::NameSort(bool fromUser) {
  sortColumn_ = -1;
  sortDescending_ = false;
  // sortColumn_ is cleared here too, so a tafel view shows the rows as filled.
  if (view_ == gvTafel) return;  // the program's own call leaves the tafels in catalog order
  auto order = [&](auto& list, auto nameOf, auto idOf) {
    const int n = int(list.size());
    QVector<int> byName(n);
    for (int i = 0; i < n; ++i) byName[i] = i;
    std::sort(byName.begin(), byName.end(), [&](int a, int b) {
      const int c = JetCompare(nameOf(list[a]), nameOf(list[b]));
      // Equal names are ordered by ID, so the order is total.
      return c != 0 ? c < 0 : idOf(list[a]) < idOf(list[b]);
    });
    // Only a user click can descend, and only when the last name order was ascending. After
    // ShowOverview the mark is true, so clicks alternate descending, ascending, and so on. Any
    // grid sort clears the mark, so the next name click ascends.
    const bool descending = nameSortMark_ && fromUser;
    // Position i gets the list index of the entry at rank i. Names C, A, B ascending give Seq 1,
    // 2, 0.
    for (int i = 0; i < n; ++i) list[i].Seq = byName[descending ? n - 1 - i : i];
    nameSortMark_ = !descending;
  };
  if (view_ == gvGemeente)
    order(catalogs_.gemeenten.Lijst, [](const TGemeente& g) { return g.gemNaam; },
          [](const TGemeente& g) { return g.gemID; });
  else
    order(catalogs_.verzamelingen.Lijst, [](const TVerzameling& v) { return v.vzmNaam; },
          [](const TVerzameling& v) { return v.vzmID; });
}

void OverviewGrid::CloseAll() {
  if (view_ == gvGemeente) {
    for (TGemeente& g : catalogs_.gemeenten.Lijst) g.Expanded = false;
    allExpandedGem_ = false;
  } else if (view_ == gvVerzameling) {
    for (TVerzameling& v : catalogs_.verzamelingen.Lijst) v.Expanded = false;
    allExpandedVzm_ = false;
  }
}

void OverviewGrid::HeaderClick(int column, bool fromUser, UserPort& port) {
  // An empty grid ignores header clicks, the expand glyph included.
  if (data_.rows.isEmpty()) return;
  auto gridSort = [&] {
    // Program calls keep the sort state. A user click on the sorted column flips the direction,
    // and a new column starts ascending.
    if (!fromUser) return;
    nameSortMark_ = false;
    if (sortColumn_ == column) {
      sortDescending_ = !sortDescending_;
    } else {
      sortColumn_ = column;
      sortDescending_ = false;
    }
  };
  switch (column) {
    case colGlyph:
      // In the tafel view this toggles nothing, but the grid is still refilled.
      if (view_ == gvGemeente) {
        allExpandedGem_ = !allExpandedGem_;
        for (TGemeente& g : catalogs_.gemeenten.Lijst) g.Expanded = allExpandedGem_;
      } else if (view_ == gvVerzameling) {
        allExpandedVzm_ = !allExpandedVzm_;
        for (TVerzameling& v : catalogs_.verzamelingen.Lijst) v.Expanded = allExpandedVzm_;
      }
      break;
    case colName:
      if (view_ == gvTafel)
        gridSort();
      else
        NameSort(fromUser);
      break;
    case colID: gridSort(); break;
    case colIcon:
      // In the collection view the icon header toggles showTables_ instead of sorting.
      if (view_ == gvVerzameling) {
        showTables_ = !showTables_;
        break;
      }
      [[fallthrough]];
    case colBegin:
    case colEnd:
    case colCount:
    case colDate: {
      bool opened = false;
      if (view_ == gvGemeente)
        for (const TGemeente& g : catalogs_.gemeenten.Lijst) opened = opened || g.Expanded;
      if (view_ == gvVerzameling)
        for (const TVerzameling& v : catalogs_.verzamelingen.Lijst) opened = opened || v.Expanded;
      // Column sorts only move top rows. Open owners are told about, then collapsed, which also
      // clears the all-expanded flag.
      if (opened) {
        port.ShowInfoMessage(kOpenRowsMessage);
        CloseAll();
      }
      gridSort();
      break;
    }
    default: return;
  }
  // Handled columns all end in a refill. Unknown columns return before it.
  Fill();
}

void OverviewGrid::ApplySort() {
  // A negative column means the order FillOverviewRows gave.
  if (sortColumn_ < 0 || data_.rows.isEmpty()) return;
  // Children stay under their top row: the groups are sorted on their top rows.
  struct Group {
    int first;
    int size;
  };
  QVector<Group> groups;
  for (int i = 0; i < data_.rows.size(); ++i) {
    // Rows before the first top row still form a group, because a group is started whenever there
    // is none yet.
    if (data_.rows[i].level == RowLevel::Top || groups.isEmpty())
      groups.append({i, 1});
    else
      ++groups.last().size;
  }
  const QVector<OverviewRow>& rows = data_.rows;
  // Descending flips only the column's result. Ties then go by name, then ID, always ascending,
  // and stable_sort keeps any rest in fill order.
  std::stable_sort(groups.begin(), groups.end(), [&](const Group& ga, const Group& gb) {
    const OverviewRow& a = rows[ga.first];
    const OverviewRow& b = rows[gb.first];
    int c = CompareOn(sortColumn_, view_, a, b);
    if (sortDescending_) c = -c;
    if (c == 0) c = JetCompare(a.name, b.name);
    if (c == 0) c = Compare3(a.id, b.id);
    return c < 0;
  });
  QVector<OverviewRow> sorted;
  sorted.reserve(rows.size());
  for (const Group& g : groups)
    for (int i = 0; i < g.size; ++i) sorted.append(rows[g.first + i]);
  data_.rows = std::move(sorted);
}

bool OverviewGrid::CellClick(int row, int column) {
  // Only the glyph column of a row that shows a glyph can expand or collapse.
  if (column != colGlyph || row < 0 || row >= data_.rows.size()) return false;
  const OverviewRow& r = data_.rows[row];
  if (r.glyph.isEmpty()) return false;
  if (view_ == gvGemeente && r.idType == kIdGemeente) {
    const int p = catalogs_.gemeenten.Position(r.id);
    // An id no longer in the catalog changes nothing.
    if (p < 0) return false;
    catalogs_.gemeenten.Lijst[p].Expanded = !catalogs_.gemeenten.Lijst[p].Expanded;
  } else if (view_ == gvVerzameling && r.idType == kIdVerzameling) {
    const int p = catalogs_.verzamelingen.Position(r.id);
    if (p < 0) return false;
    catalogs_.verzamelingen.Lijst[p].Expanded = !catalogs_.verzamelingen.Lijst[p].Expanded;
  } else {
    return false;
  }
  // A true return means the rows were rebuilt.
  Fill();
  return true;
}

void OverviewGrid::SetTicked(int row, bool ticked) {
  // A row outside the grid is ignored.
  if (row >= 0 && row < data_.rows.size()) data_.rows[row].ticked = ticked;
}

int OverviewGrid::TickedCount() const {
  return int(std::count_if(data_.rows.begin(), data_.rows.end(), [](const OverviewRow& r) { return r.ticked; }));
}

TGridSelections OverviewGrid::Selections(bool expandTypes) const {
  TGridSelections out;
  const int gv = view_;
  auto addInstantie = [&](int insID, int code) {
    // A type row carries its code. A whole instantie (-99) gives its three types when expanding,
    // else one -3 entry.
    if (code != -99) {
      out.append({gv, kIdInstantie, insID, code});
    } else if (expandTypes) {
      for (int t : TypesOf(catalogs_.instanties.Type(insID))) out.append({gv, kIdInstantie, insID, t});
    } else {
      out.append({gv, kIdInstantie, insID, -3});
    }
  };
  auto addOwner = [&](int idType, int id, const QVector<int>& inst) {
    // Not expanding gives one -3 entry for the owner itself. Expanding gives three instantie
    // entries per instantie in `inst`, and none for an owner missing from its catalog.
    if (!expandTypes) {
      out.append({gv, idType, id, -3});
      return;
    }
    for (int p : inst) {
      const TInstantie& ins = catalogs_.instanties.At(p);
      for (int t : TypesOf(ins.insType)) out.append({gv, kIdInstantie, ins.insID, t});
    }
  };
  for (const OverviewRow& r : data_.rows) {
    if (!r.ticked) continue;
    switch (r.idType) {
      case kIdGemeente: {
        const int p = catalogs_.gemeenten.Position(r.id);
        addOwner(kIdGemeente, r.id, p < 0 ? QVector<int>{} : catalogs_.gemeenten.Lijst[p].Inst);
        break;
      }
      case kIdVerzameling: {
        const int p = catalogs_.verzamelingen.Position(r.id);
        addOwner(kIdVerzameling, r.id, p < 0 ? QVector<int>{} : catalogs_.verzamelingen.Lijst[p].Inst);
        break;
      }
      // Only type-level rows pass their record type. Other instantie rows take -99.
      case kIdInstantie: addInstantie(r.id, r.level == RowLevel::Type ? r.recordType : -99); break;
      // Tafel rows keep their own record type and are never expanded.
      case kIdTafel: out.append({gv, kIdTafel, r.id, r.recordType}); break;
      default: break;
    }
  }
  return out;
}

OverviewMenu OverviewGrid::Menu() const {
  OverviewMenu m;
  m.checkedView = view_;
  QVector<const OverviewRow*> ticked;
  for (const OverviewRow& r : data_.rows)
    if (r.ticked) ticked.append(&r);
  if (!ticked.isEmpty()) {
    bool allEmpty = true, sameKind = true;
    for (const OverviewRow* r : ticked) {
      // In the tafel view the end column holds the count shown, elsewhere the count column.
      const std::int64_t shown = view_ == gvTafel ? r->endValue : r->countValue;
      allEmpty = allEmpty && shown == 0;
      sameKind = sameKind && r->idType == ticked.first()->idType;
    }
    // All-zero rows of one kind offer a structure removal named after that kind. A mix, or any
    // data, offers data removal and export.
    if (allEmpty && sameKind) {
      const bool many = ticked.size() > 1;
      QString caption;
      switch (ticked.first()->idType) {
        case kIdGemeente: caption = many ? QStringLiteral("Gemeenten") : QStringLiteral("Gemeente"); break;
        case kIdInstantie: caption = many ? QStringLiteral("Reeksen") : QStringLiteral("Reeks"); break;
        case kIdTafel: caption = many ? QStringLiteral("Tafels") : QStringLiteral("Tafel"); break;
        default: caption = many ? QStringLiteral("Verzamelingen") : QStringLiteral("Verzameling"); break;
      }
      m.removeStructures = true;
      m.removeStructuresCaption = caption + QStringLiteral(" verwijderen");
    } else {
      m.removeData = true;
      m.exportData = true;
    }
    if (ticked.size() == 1) {
      const OverviewRow& r = *ticked.first();
      // Properties need exactly one ticked row: a tafel, a collection, or an instantie whose
      // Verzameling is above 0.
      m.properties = r.idType == kIdTafel || r.idType == kIdVerzameling ||
                     (r.idType == kIdInstantie && catalogs_.instanties.Verzameling(r.id) > 0);
    }
  }
  // This depends on the catalog's tafels, not on the ticks.
  if (view_ == gvTafel)
    m.removeEmptyTafels = std::any_of(catalogs_.tafels.Tafel.begin(), catalogs_.tafels.Tafel.end(),
                                      [](const TTafel& t) { return t.tflCurRecords == 0; });
  return m;
}

WerkbankActions OverviewGrid::Actions() const {
  const int n = TickedCount();
  // Both actions are enabled exactly when at least one row is ticked.
  return {n > 0, n > 0};
}

}  // namespace vudad
