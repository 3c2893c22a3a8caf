#pragma once
// A ticked unit of the overview grid, as export, deletion and the property dialogs receive it.

#include <QString>
#include <QVector>

namespace vudad {

struct TGridSelection {
  int gvType = -1;    // the view it was ticked in: 1 gemeente, 2 tafel, 4 verzameling
  int idType = -1;    // what ID identifies: 2 gemID, 3 insID, 4 tflID, 5 vzmID
  int ID = -1;
  int qvzType = -99;  // record-type code 1..10, or −3 for every type of the unit
};
using TGridSelections = QVector<TGridSelection>;

inline bool operator==(const TGridSelection& a, const TGridSelection& b) {
  return a.gvType == b.gvType && a.idType == b.idType && a.ID == b.ID && a.qvzType == b.qvzType;
}

// One line naming the four values ("Gemeente overzicht", "insID", "BS Geboorten", ...), for
// debugging dumps.
QString GridSelectionText(const TGridSelection& s);

}  // namespace vudad
