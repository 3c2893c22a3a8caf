#include "workbench/deletions_werkbank.h"

#include <QDateTime>
#include <optional>

#include "session/session.h"
#include "catalog/deletions.h"
#include "catalog/deletions_structures.h"
#include "catalog/erkenningen.h"
#include "catalog/gemeenten.h"
#include "catalog/instanties_stats.h"
#include "catalog/tafels.h"
#include "workbench/overview_rows.h"

namespace vudad {

namespace {

const QString kNotOpen = QStringLiteral("De databank is niet open. ");
const QString kNothingSelected = QStringLiteral("Er werden geen gegevens in de databank geselecteerd.");
const QString kNotRemoved = QStringLiteral("Fout met de databank. De gegevens konden niet worden verwijderd");
const QString kMessage = QStringLiteral("Fout met de databank. De opdracht kon niet worden uitgevoerd.");

// The checks and the question every removal of ticked units starts with. False: stop.
bool MayRemove(Session& s, const TGridSelections& selections, const QString& question) {
  UserPort& port = s.port();
  if (!s.DatabaseOpen()) {
    port.ShowErrorMessage(kNotOpen);
    return false;
  }
  if (selections.isEmpty()) {
    port.ShowErrorMessage(kNothingSelected);
    return false;
  }
  return port.Ask(question, Button::Yes | Button::No, Button::No) == Button::Yes;
}

// What the catalogs hold of statistics and counts, to put back when a unit is rolled back.
struct CatalogState {
  explicit CatalogState(const Catalogs& c) : instanties(c.instanties.FInstanties), tafels(c.tafels.Tafel) {}
  void Restore(Catalogs& c) const {
    c.instanties.FInstanties = instanties;
    c.tafels.Tafel = tafels;
  }
  QVector<TInstantie> instanties;
  QVector<TTafel> tafels;
};

// One removal from the work bench: busy state, timer and progress around it, and the
// transaction that holds all of it.
class Removal {
 public:
  Removal(Session& s, int steps) : s_(s) {
    s.port().SetBusy();
    s.port().StartTimer();
    s.port().SetProgressBar(0, steps);
    tx_.emplace(s.db().connection());
  }
  ~Removal() {
    tx_.reset();
    s_.port().SetProgressPos(0);
    s_.port().SetNotBusy();
    s_.port().StopTimer();
  }
  // False (reported, status 9) when the transaction could not begin.
  bool Begun(int& status) {
    if (tx_->ok()) return true;
    s_.port().Info(QStringLiteral("BEGIN"));
    s_.port().ShowErrorMessage(kMessage);
    status = kStatusCommandFailed;
    return false;
  }
  // Commits when the status is 0; otherwise, or when that fails, nothing of the removal
  // stays and the catalogs are read again so that they show what the file holds.
  void Finish(int& status) {
    if (status == 0 && tx_->Commit()) return;
    if (status == 0) {
      s_.port().Info(QStringLiteral("COMMIT"));
      s_.port().ShowErrorMessage(kMessage);
      status = kStatusCommandFailed;
    }
    tx_.reset();
    int reload = 0;
    LoadInstanties(s_.db(), s_.catalogs(), reload);
    LoadTafels(s_.db(), s_.catalogs().tafels, reload);
  }

 private:
  Session& s_;
  std::optional<Transaction> tx_;
};

// Runs one ticked unit as a whole: on failure its statements are rolled back, the catalogs
// put back, and the failure reported.
template <class Body>
void RunUnit(Session& s, int& status, Body body) {
  const CatalogState before(s.catalogs());
  {
    Transaction unit(s.db().connection());
    if (!unit.ok()) {
      s.port().Info(QStringLiteral("BEGIN"));
      status = kStatusCommandFailed;
    } else {
      body();
      if (status == 0 && !unit.Commit()) {
        s.port().Info(QStringLiteral("COMMIT"));
        status = kStatusCommandFailed;
      }
    }
  }
  if (status != 0) {
    before.Restore(s.catalogs());
    s.port().ShowErrorMessage(kNotRemoved);
    s.port().Info(QStringLiteral("Foutcode = %1").arg(status));
  }
}

}  // namespace

int RemoveSelectedAkten(Session& s, const TGridSelections& selections) {
  if (!MayRemove(s, selections, QStringLiteral("De geselecteerde gegevens uit de databank verwijderen?"))) return 0;
  Database& db = s.db();
  Catalogs& catalogs = s.catalogs();
  UserPort& port = s.port();
  const QDateTime when = QDateTime::currentDateTime();
  int status = 0;
  Removal removal(s, int(selections.size()));
  if (!removal.Begun(status)) return status;
  const int bronnen = db.CountRows(QStringLiteral("DBbronnen"));

  // The aktes of an instantie and type, then the tafels that held them.
  auto instantie = [&](const TGridSelection& sel, int& count) {
    count = DeleteAktenOfInstantie(db, catalogs, sel.ID, sel.qvzType, status, when);
    if (status == 0) DeleteTafelsOfInstantieType(db, sel.ID, sel.qvzType, status);
  };
  auto tafel = [&](const TGridSelection& sel, int& count) {
    count = DeleteAktenOfTafel(db, catalogs, sel.ID, catalogs.tafels.Type(sel.ID), status, when);
    if (status == 0) DeleteTafelRow(db, sel.ID, status);
  };

  for (int i = 0; i < selections.size(); ++i) {
    const TGridSelection& sel = selections[i];
    port.SetProgressPos(i);
    int count = 0;
    bool done = true;
    RunUnit(s, status, [&] {
      if (sel.gvType == gvGemeente && sel.idType == kIdGemeente)
        count = DeleteAktenOfGemeente(db, catalogs, sel.ID, sel.qvzType, status, when);
      else if (sel.gvType == gvGemeente && sel.idType == kIdInstantie)
        instantie(sel, count);
      else if (sel.gvType == gvVerzameling && sel.idType == kIdVerzameling) {
        port.Info(QStringLiteral("Fout: rechtstreeks verzameling verwijderen kan niet!"));
        done = false;
      } else if (sel.gvType == gvVerzameling && sel.idType == kIdInstantie)
        instantie(sel, count);
      else if ((sel.gvType == gvVerzameling || sel.gvType == gvTafel) && sel.idType == kIdTafel)
        tafel(sel, count);
      else
        done = false;
    });
    if (status != 0) break;
    if (done) port.Info(QStringLiteral("Akten verwijderd: %1").arg(count));
  }

  // The bookkeeping of what was removed, also after a failed unit.
  int step = 0;
  if (db.CountRows(QStringLiteral("DBbronnen")) != bronnen) PurgeErkenningen(db, step);
  if (step == 0) SaveInstantieStats(db, catalogs.instanties, step);
  if (step == 0) ReloadInstantieStats(db, catalogs.instanties, step);
  if (step == 0) SaveTafelCounts(db, catalogs.tafels, step);
  if (step == 0) LoadTafels(db, catalogs.tafels, step);
  removal.Finish(step);
  return status != 0 ? status : step;
}

int RemoveSelectedStructures(Session& s, const TGridSelections& selections) {
  if (!MayRemove(s, selections, QStringLiteral("De geselecteerde structuren uit de databank verwijderen?"))) return 0;
  Database& db = s.db();
  Catalogs& catalogs = s.catalogs();
  UserPort& port = s.port();
  int status = 0;
  Removal removal(s, int(selections.size()));
  if (!removal.Begun(status)) return status;

  bool collectionView = false;
  for (int i = 0; i < selections.size(); ++i) {
    const TGridSelection& sel = selections[i];
    port.SetProgressPos(i);
    if (sel.qvzType != -3) continue;
    collectionView = collectionView || sel.gvType == gvVerzameling;
    RunUnit(s, status, [&] {
      if ((sel.gvType == gvVerzameling || sel.gvType == gvGemeente) && sel.idType == kIdInstantie) {
        DeleteInstantie(db, sel.ID, status);
      } else if (sel.gvType == gvVerzameling && sel.idType == kIdVerzameling) {
        DeleteInstantiesOfVerzameling(db, sel.ID, status);
        if (status == 0) DeleteVerzameling(db, sel.ID, status);
      } else if (sel.gvType == gvGemeente && sel.idType == kIdGemeente) {
        DeleteInstantiesOfGemeente(db, sel.ID, status);
        if (status == 0) DeleteGemeente(db, sel.ID, status);
      }
    });
    if (status != 0) break;
  }

  int step = 0;
  LoadInstanties(db, catalogs, step);
  if (status == 0 && step == 0 && collectionView) {
    // Municipalities made only to hold a collection's series, now without any instantie.
    QList<TGemeente> unused;
    for (const TGemeente& g : catalogs.gemeenten.Lijst) {
      if (!IsProvisionalGemCode(g.gemCode)) continue;
      bool used = false;
      for (const TInstantie& ins : catalogs.instanties.FInstanties) used = used || ins.insGem == g.gemID;
      if (!used) unused.append(g);
    }
    for (const TGemeente& g : unused) {
      RunUnit(s, status, [&] { DeleteGemeente(db, g.gemID, status); });
      if (status != 0) break;
      port.Info(QStringLiteral("Gemeente %1 werd verwijderd").arg(g.gemNaam));
    }
    if (!unused.isEmpty()) LoadInstanties(db, catalogs, step);
  }
  if (step == 0) LoadTafels(db, catalogs.tafels, step);
  removal.Finish(step);
  return status != 0 ? status : step;
}

int RemoveEmptyTafels(Session& s) {
  Database& db = s.db();
  Catalogs& catalogs = s.catalogs();
  int removed = 0;
  {
    // Every tafel row goes whole or not at all; one that fails does not stop the others.
    Transaction tx(db.connection());
    if (tx.ok()) {
      for (const TTafel& t : catalogs.tafels.Tafel) {
        if (t.tflCurRecords != 0) continue;
        int rowStatus = 0;
        DeleteTafelRow(db, t.tflID, rowStatus);
        if (rowStatus == 0) ++removed;
      }
    }
    if (!tx.ok() || !tx.Commit()) {
      s.port().ShowErrorMessage(kMessage);
      removed = 0;
    }
  }
  int reload = 0;
  LoadTafels(db, catalogs.tafels, reload);
  s.port().Info(QStringLiteral("Er werden %1 lege tafels verwijderd").arg(removed));
  return removed;
}

}  // namespace vudad
