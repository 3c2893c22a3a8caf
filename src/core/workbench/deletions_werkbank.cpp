#include "workbench/deletions_werkbank.h"

#include <QDateTime>
#include <optional>

#include "base/messages.h"
#include "base/user_port.h"
#include "session/session.h"
#include "sql/write_unit.h"
#include "catalog/deletions.h"
#include "catalog/deletions_structures.h"
#include "catalog/erkenningen.h"
#include "catalog/gemeenten.h"
#include "catalog/instanties_stats.h"
#include "catalog/tafels.h"
#include "workbench/overview_rows.h"

namespace vudad {

namespace {

const QString kNothingSelected = QStringLiteral("Er werden geen gegevens in de databank geselecteerd.");
const QString kNotRemoved = QStringLiteral("Fout met de databank. De gegevens konden niet worden verwijderd");

// The checks and the question every removal of ticked units starts with. False: stop.
bool MayRemove(UserPort& port, Session& s, const TGridSelections& selections, const QString& question) {
  if (!s.DatabaseOpen()) {
    port.ShowErrorMessage(msg::DatabaseNotOpen());
    return false;
  }
  if (selections.isEmpty()) {
    port.ShowErrorMessage(kNothingSelected);
    return false;
  }
  return port.Ask(question, Button::Yes | Button::No, Button::No) == Button::Yes;
}

// One removal from the work bench: busy state, timer and progress around it, and the write
// unit that holds all of it. When it does not land, the catalogs are read again so that they
// show what the file holds.
class Removal {
 public:
  Removal(UserPort& port, Session& s, int steps) : port_(port), s_(s) {
    port.SetBusy();
    port.StartTimer();
    port.SetProgressBar(0, steps);
    unit_.emplace(port, s.db());
  }
  ~Removal() {
    unit_.reset();
    port_.SetProgressPos(0);
    port_.SetNotBusy();
    port_.StopTimer();
  }
  // The reported failure when the unit could not begin.
  Status Begun() const { return unit_->ok() ? Status::Ok() : unit_->status().Report(port_); }
  // Commits when `status` is a success; otherwise, or when that fails, nothing of the removal
  // stays.
  Status Finish(Status status) {
    if (status.ok()) status = unit_->Commit(false).Report(port_);
    if (status.ok()) return status;
    unit_.reset();
    (void)LoadInstanties(port_, s_.db(), s_.catalogs());
    (void)LoadTafels(port_, s_.db(), s_.catalogs().tafels);
    return status;
  }

 private:
  UserPort& port_;
  Session& s_;
  std::optional<WriteUnit> unit_;
};

// Runs one ticked unit as a whole: on failure its statements are rolled back, the catalogs
// put back, and the failure reported.
template <class Body>
Status RunUnit(UserPort& port, Session& s, Body body) {
  Status status;
  {
    WriteUnit unit(port, s.db());
    unit.Keep(s.catalogs().instanties.FInstanties);
    unit.Keep(s.catalogs().tafels.Tafel);
    status = unit.ok() ? body() : unit.status();
    if (status.ok()) status = unit.Commit(false);
    if (!status.ok()) (void)unit.Abandon();
  }
  if (!status.ok()) {
    port.ShowErrorMessage(kNotRemoved);
    port.Info(QStringLiteral("Foutcode = %1").arg(status.code()));
    status = status.AsReported();
  }
  return status;
}

}  // namespace

Status RemoveSelectedAkten(UserPort& port, Session& s, const TGridSelections& selections) {
  if (!MayRemove(port, s, selections, QStringLiteral("De geselecteerde gegevens uit de databank verwijderen?")))
    return Status::Ok();
  Database& db = s.db();
  Catalogs& catalogs = s.catalogs();
  const QDateTime when = QDateTime::currentDateTime();
  Removal removal(port, s, int(selections.size()));
  if (Status s0 = removal.Begun(); !s0.ok()) return s0;
  const int bronnen = db.CountRows(port, QStringLiteral("DBbronnen"));

  // The aktes of an instantie and type, then the tafels that held them.
  auto instantie = [&](const TGridSelection& sel, int& count) {
    Status st = DeleteAktenOfInstantie(port, db, catalogs, sel.ID, sel.qvzType, when, count);
    return st.ok() ? DeleteTafelsOfInstantieType(port, db, sel.ID, sel.qvzType) : st;
  };
  auto tafel = [&](const TGridSelection& sel, int& count) {
    Status st = DeleteAktenOfTafel(port, db, catalogs, sel.ID, catalogs.tafels.Type(sel.ID), when, count);
    return st.ok() ? DeleteTafelRow(port, db, sel.ID) : st;
  };

  Status status;
  for (int i = 0; i < selections.size(); ++i) {
    const TGridSelection& sel = selections[i];
    port.SetProgressPos(i);
    int count = 0;
    bool done = true;
    status = RunUnit(port, s, [&]() -> Status {
      if (sel.gvType == gvGemeente && sel.idType == kIdGemeente)
        return DeleteAktenOfGemeente(port, db, catalogs, sel.ID, sel.qvzType, when, count);
      if (sel.gvType == gvGemeente && sel.idType == kIdInstantie) return instantie(sel, count);
      if (sel.gvType == gvVerzameling && sel.idType == kIdVerzameling) {
        port.Info(QStringLiteral("Fout: rechtstreeks verzameling verwijderen kan niet!"));
        done = false;
        return Status::Ok();
      }
      if (sel.gvType == gvVerzameling && sel.idType == kIdInstantie) return instantie(sel, count);
      if ((sel.gvType == gvVerzameling || sel.gvType == gvTafel) && sel.idType == kIdTafel)
        return tafel(sel, count);
      done = false;
      return Status::Ok();
    });
    if (!status.ok()) break;
    if (done) port.Info(QStringLiteral("Akten verwijderd: %1").arg(count));
  }

  // The bookkeeping of what was removed, also after a failed unit.
  Status step;
  if (db.CountRows(port, QStringLiteral("DBbronnen")) != bronnen) step = PurgeErkenningen(port, db);
  if (step.ok()) step = SaveInstantieStats(port, db, catalogs.instanties);
  if (step.ok()) step = ReloadInstantieStats(port, db, catalogs.instanties);
  if (step.ok()) step = SaveTafelCounts(port, db, catalogs.tafels);
  if (step.ok()) step = LoadTafels(port, db, catalogs.tafels);
  step = removal.Finish(step);
  return !status.ok() ? status : step;
}

Status RemoveSelectedStructures(UserPort& port, Session& s, const TGridSelections& selections) {
  if (!MayRemove(port, s, selections, QStringLiteral("De geselecteerde structuren uit de databank verwijderen?")))
    return Status::Ok();
  Database& db = s.db();
  Catalogs& catalogs = s.catalogs();
  Removal removal(port, s, int(selections.size()));
  if (Status s0 = removal.Begun(); !s0.ok()) return s0;

  Status status;
  bool collectionView = false;
  for (int i = 0; i < selections.size(); ++i) {
    const TGridSelection& sel = selections[i];
    port.SetProgressPos(i);
    if (sel.qvzType != -3) continue;
    collectionView = collectionView || sel.gvType == gvVerzameling;
    status = RunUnit(port, s, [&]() -> Status {
      if ((sel.gvType == gvVerzameling || sel.gvType == gvGemeente) && sel.idType == kIdInstantie)
        return DeleteInstantie(port, db, sel.ID);
      if (sel.gvType == gvVerzameling && sel.idType == kIdVerzameling) {
        Status st = DeleteInstantiesOfVerzameling(port, db, sel.ID);
        return st.ok() ? DeleteVerzameling(port, db, sel.ID) : st;
      }
      if (sel.gvType == gvGemeente && sel.idType == kIdGemeente) {
        Status st = DeleteInstantiesOfGemeente(port, db, sel.ID);
        return st.ok() ? DeleteGemeente(port, db, sel.ID) : st;
      }
      return Status::Ok();
    });
    if (!status.ok()) break;
  }

  Status step = LoadInstanties(port, db, catalogs);
  if (status.ok() && step.ok() && collectionView) {
    // Municipalities made only to hold a collection's series, now without any instantie.
    QList<TGemeente> unused;
    for (const TGemeente& g : catalogs.gemeenten.Lijst) {
      if (!IsProvisionalGemCode(g.gemCode)) continue;
      bool used = false;
      for (const TInstantie& ins : catalogs.instanties.FInstanties) used = used || ins.insGem == g.gemID;
      if (!used) unused.append(g);
    }
    for (const TGemeente& g : unused) {
      status = RunUnit(port, s, [&] { return DeleteGemeente(port, db, g.gemID); });
      if (!status.ok()) break;
      port.Info(QStringLiteral("Gemeente %1 werd verwijderd").arg(g.gemNaam));
    }
    if (!unused.isEmpty()) step = LoadInstanties(port, db, catalogs);
  }
  if (step.ok()) step = LoadTafels(port, db, catalogs.tafels);
  step = removal.Finish(step);
  return !status.ok() ? status : step;
}

int RemoveEmptyTafels(UserPort& port, Session& s) {
  Database& db = s.db();
  Catalogs& catalogs = s.catalogs();
  int removed = 0;
  {
    // Every tafel row goes whole or not at all; one that fails does not stop the others.
    WriteUnit unit(port, db);
    if (unit.ok()) {
      for (const TTafel& t : catalogs.tafels.Tafel) {
        if (t.tflCurRecords != 0) continue;
        if (DeleteTafelRow(port, db, t.tflID).ok()) ++removed;
      }
    }
    if (!unit.ok() || !unit.Commit(false).ok()) {
      port.ShowErrorMessage(msg::CommandFailed());
      removed = 0;
    }
  }
  (void)LoadTafels(port, db, catalogs.tafels);
  port.Info(QStringLiteral("Er werden %1 lege tafels verwijderd").arg(removed));
  return removed;
}

}  // namespace vudad
