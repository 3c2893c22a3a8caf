#pragma once
// Removing aktes with the rows that hang on them (partners, persons, remarks, corrections,
// sources), and keeping the statistics of their instanties and the current counts of their
// tafels up to date in the catalogs. Each call lands whole or not at all: its statements run
// in one transaction, and the catalogs change only when it committed. The caller writes the
// statistics and counts back (SaveInstantieStats, SaveTafelCounts).

#include <QDateTime>
#include <QString>
#include <QVector>
#include <vector>

#include "base/status.h"
#include "catalog/catalog_index.h"

namespace vudad {

class Catalogs;
class Connection;
class Database;
class UserPort;

// Record type that stands for every type in DeleteAkten.
inline constexpr int kAllRecordTypes = -99;

// How DeleteAkten selects: all aktes of a tafel, or of an instantie.
enum class DeleteBy { Tafel = 1, Instantie = 2 };

// Deletes every akte of `type` (or of every type with kAllRecordTypes) whose tafel or
// instantie is `id`, with its dependent rows. With `update` the aktes are counted into
// `count` and forgotten in the statistics of their instantie and tafel (stamped `when`).
// Success, or the failure 8/9, logged and passed on as reported (then nothing was deleted
// and count is 0).
Status DeleteAkten(UserPort& port, Database& db, Catalogs& catalogs, DeleteBy by, int type, int id,
                   int& count, bool update, const QDateTime& when);

// DeleteAkten of a tafel, resp. of an instantie, with the bookkeeping on; `count` is the count.
Status DeleteAktenOfTafel(UserPort& port, Database& db, Catalogs& catalogs, int tflID, int type,
                          const QDateTime& when, int& count);
Status DeleteAktenOfInstantie(UserPort& port, Database& db, Catalogs& catalogs, int insID, int type,
                              const QDateTime& when, int& count);
// DeleteAktenOfInstantie for every instantie of a municipality, summing the counts; stops at
// the first failure.
Status DeleteAktenOfGemeente(UserPort& port, Database& db, Catalogs& catalogs, int gemID, int type,
                             const QDateTime& when, int& count);

// Deletes the aktes of `type` whose IDs are in `ids` with the rows of every side table that
// point to them; no bookkeeping, no transaction and no port of its own, so that a worker owning
// the connection can run it inside the caller's transaction. `withCorrections` says whether the
// file has a table of correction marks. A failure carries the engine's message and, as its
// detail, the statement; nobody has been told yet.
Status DeleteAkteRows(Connection& connection, int type, const std::vector<int>& ids,
                      bool withCorrections);

// Deletes the aktes of `type` in `list` — (akte ID, tafel ID, instantie ID) triples — with
// their dependent rows, in one transaction; then forgets every entry in the statistics of its
// instantie and tafel. An empty list does nothing. Success, or 9 after a logged failure
// (nothing deleted, catalogs unchanged).
Status DeleteAktenByIDs(UserPort& port, Database& db, Catalogs& catalogs, int type,
                        const QVector<TNumTriple>& list, const QDateTime& when);

}  // namespace vudad
