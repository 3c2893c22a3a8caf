/*
 * Turns two kinds of input into an ExportPlan: ticked overview rows, resolved through the catalogs
 * down to instantie and tafel IDs, and plain akte IDs, grouped by the type each ID carries. Both
 * paths fill plan.types by record-type code and note each type they touch in typesNamed, which is
 * sorted at the end. SheetTypes then reads the filled filters in ExportedTypes order.
 */
#include "export/export_plan.h"

#include <algorithm>

#include "catalog/catalogs.h"
#include "model/record_type.h"
#include "export/export_layout.h"
#include "workbench/overview_rows.h"

namespace vudad {
namespace {

// A linear search keeps each ID once and in the order it was first seen. The cost of one call
// grows with the length of the list.
void AddUnique(QVector<int>& list, int id) {
  if (!list.contains(id)) list.append(id);
}

void AddInstantie(const Catalogs& catalogs, ExportPlan& plan, int insID, int type) {
  // A unit of every type fans out to the types of kinds 1..3 of the instantie's insType. An
  // instantie the catalog does not know adds nothing and gives no error.
  if (type == -3) {
    const int p = catalogs.instanties.Position(insID);
    if (p < 0) return;
    for (int kind = 1; kind <= 3; ++kind) {
      const int t = RecordTypeOfKind(catalogs.instanties.At(p).insType, kind);
      AddUnique(plan.types[size_t(t)].instanties, insID);
      if (!plan.typesNamed.contains(t)) plan.typesNamed.append(t);
    }
    return;
  }
  AddUnique(plan.types[size_t(type)].instanties, insID);
  if (!plan.typesNamed.contains(type)) plan.typesNamed.append(type);
}

}  // namespace

QVector<int> ExportPlan::SheetTypes() const {
  QVector<int> out;
  // A type that is only named, with an empty filter, gets no sheet; typesNamed is not consulted
  // here.
  for (int t : ExportedTypes())
    if (!types[size_t(t)].Empty()) out.append(t);
  return out;
}

Status PlanOfSelections(const Catalogs& catalogs, const TGridSelections& selections, ExportPlan& plan) {
  // Starts from an empty plan so a reused plan carries nothing over. On an error return the plan
  // holds whatever was added before the bad selection.
  plan = {};
  for (const TGridSelection& s : selections) {
    if (s.qvzType == -99) continue;
    // Only −3 and 1..10 pass. A qvzType of 0 or 11, for example, stops the whole plan with code 1.
    if (s.qvzType != -3 && (s.qvzType < 1 || s.qvzType > 10))
      return Status::Error(1, QStringLiteral("Fout met de databank. Het type akten (%1) is onbekend").arg(s.qvzType));
    switch (s.idType) {
      case kIdInstantie: AddInstantie(catalogs, plan, s.ID, s.qvzType); break;
      case kIdTafel: {
        int type = s.qvzType;
        // With −3 the type comes from the tafel itself. An unknown tafel, or a tafel whose type
        // lies outside 1..10, is silently dropped.
        if (type == -3) {
          const int p = catalogs.tafels.Position(s.ID);
          if (p < 0) break;
          type = catalogs.tafels.Tafel[p].tflType;
          if (type < 1 || type > 10) break;
        }
        AddUnique(plan.types[size_t(type)].tafels, s.ID);
        if (!plan.typesNamed.contains(type)) plan.typesNamed.append(type);
        break;
      }
      case kIdGemeente: {
        const int p = catalogs.gemeenten.Position(s.ID);
        if (p < 0) break;
        // Inst holds positions in the instanties catalog; they are turned back into IDs. qvzType
        // is passed on unchanged, so −3 still fans out per instantie.
        for (int i : catalogs.gemeenten.Lijst[p].Inst) AddInstantie(catalogs, plan, catalogs.instanties.At(i).insID, s.qvzType);
        break;
      }
      case kIdVerzameling: {
        const int p = catalogs.verzamelingen.Position(s.ID);
        if (p < 0) break;
        for (int i : catalogs.verzamelingen.Lijst[p].Inst)
          AddInstantie(catalogs, plan, catalogs.instanties.At(i).insID, s.qvzType);
        break;
      }
      // Any other idType adds nothing.
      default: break;
    }
  }
  std::sort(plan.typesNamed.begin(), plan.typesNamed.end());
  return Status::Ok();
}

ExportPlan PlanOfAkteIDs(const QVector<int>& ids) {
  ExportPlan plan;
  for (int id : ids) {
    // The type is derived from the ID alone, and an ID of no type in 1..10 is dropped. akte IDs
    // are appended without AddUnique, so a repeated ID is appended again.
    const int t = AkteTypeOfID(id);
    if (t < 1 || t > 10) continue;
    plan.types[size_t(t)].aktes.append(id);
    if (!plan.typesNamed.contains(t)) plan.typesNamed.append(t);
  }
  std::sort(plan.typesNamed.begin(), plan.typesNamed.end());
  return plan;
}

}  // namespace vudad
