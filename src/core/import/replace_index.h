#pragma once
// The aktes of one record type that an import with "Bestaande akten vervangen" may replace,
// found by instantie and record number. A hash table sized to a prime of at least twice the
// number of aktes, with chained buckets; an akte without record number (0 or NULL) is never
// replaced.
//
// Thread contract: a plain value, used by one thread at a time; the thread that loads it
// hands it over by ending (the import joins its look-up before it reads the index).

#include <QStringList>
#include <QVector>
#include <vector>

#include "base/status.h"
#include "catalog/catalog_index.h"
#include "model/akte_number.h"

namespace vudad {

class Connection;
class Database;
class UserPort;

class ReplaceIndex {
 public:
  // Loads every akte of `type` that has a record number. Success, or the reported status 8.
  Status Load(UserPort& port, Database& db, int type);
  // The same through any connection (another thread's), without reporting: on failure
  // (code 8) the message is the engine's reason, a line break and the statement.
  Status Load(Connection& connection, int type);
  bool IsLoaded() const { return !heads_.empty(); }
  int Count() const { return int(entries_.size()); }

  // Marks every loaded akte of this instantie with this record number as superseded, and
  // appends the IDs of those not marked before to `newlyMarked` when given.
  void Mark(int insID, PackedAkteNr code, std::vector<int>* newlyMarked = nullptr);
  // The marked aktes as (akte ID, tafel ID, instantie ID), in the order they were loaded.
  QVector<TNumTriple> Marked() const;

  // The log lines of "show_hash": "Slots(bezet, leeg): ..." and "Load: ..., Score: ...".
  QStringList StatisticsLines() const;

 private:
  struct Entry {
    int akteID, tafel, instantie;
    PackedAkteNr code;
    int next;  // next entry of the same slot, −1 at the end
    bool marked;
  };
  std::uint32_t Slot(int insID, PackedAkteNr code) const;

  std::vector<Entry> entries_;
  std::vector<int> heads_;  // first entry of each slot, −1 when empty
};

// The hash size for `count` entries: the first of 53, 97, 193, ... 12582917 that is at least
// twice the count.
int ReplaceIndexSize(int count);
// Thomas Wang's 64-to-32-bit integer hash.
std::uint32_t Hash64To32(std::uint64_t key);

}  // namespace vudad
