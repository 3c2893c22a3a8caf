/*
 * Turns a grid selection into one readable line for dumps.
 */
#include "workbench/grid_selection.h"

#include "model/record_type.h"

namespace vudad {

QString GridSelectionText(const TGridSelection& s) {
  QString view;
  switch (s.gvType) {
    case 1: view = QStringLiteral("Gemeente overzicht"); break;
    case 2: view = QStringLiteral("Tafel overzicht"); break;
    case 4: view = QStringLiteral("Verzamelingen overzicht"); break;
    default: view = QString::number(s.gvType); break;
  }
  QString id;
  switch (s.idType) {
    case 2: id = QStringLiteral("gemID"); break;
    case 3: id = QStringLiteral("insID"); break;
    case 4: id = QStringLiteral("tflID"); break;
    case 5: id = QStringLiteral("vzmID"); break;
    default: id = QStringLiteral("Onbekend ID"); break;
  }
  // -99 is the unset default, shown as "Onbekend" without asking AkteTypeName.
  const QString type = s.qvzType == -99 ? QStringLiteral("Onbekend") : AkteTypeName(s.qvzType);
  // The first arg fills %1 and %2. The ID then fills %3 and the type %4. For example, {1, 3, 17,
  // ...} starts "Gemeente overzicht insID = 17".
  return QStringLiteral("%1 %2 = %3 %4").arg(view, id).arg(s.ID).arg(type);
}

}  // namespace vudad
