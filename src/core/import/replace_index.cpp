/*
 * Builds and queries the replace index. Load reads the ID, tafel, instantie and record number of
 * every numbered akte of one type into entries_, then threads the entries into chains that hang
 * from heads_, a table of slots sized to a prime. Slot hashes instantie plus record number, so
 * Mark walks only one chain and flags each matching entry that is not yet marked, collecting the
 * newly marked IDs for the caller. Marked then lists the flagged entries in load order, and
 * StatisticsLines reports how evenly the chains fill the slots. Load must come first: while
 * nothing is loaded heads_ is empty and Mark returns at once.
 */
#include "import/replace_index.h"

#include "base/messages.h"
#include "base/user_port.h"

#include <algorithm>

#include "sql/connection.h"
#include "sql/database.h"
#include "model/record_type.h"

namespace vudad {

// Taking the first prime at least twice the count keeps the load at or under one half. For
// example, a count of 30 needs 60, so the result is 97, because 53 is too small, and a count of 0
// gives 53. Counts above 6291458 all get the last prime, so the load can then pass one half.
int ReplaceIndexSize(int count) {
  static constexpr int kPrimes[] = {53,     97,     193,     389,     769,     1543,    3079,
                                    6151,   12289,  24593,   49157,   98317,   196613,  393241,
                                    786433, 1572869, 3145739, 6291469, 12582917};
  // The widening to qint64 keeps 2 × count from overflowing int when the count is near its limit.
  for (const int p : kPrimes)
    if (p >= 2 * qint64(count)) return p;
  return kPrimes[std::size(kPrimes) - 1];
}

// Each shift, multiply and xor spreads input bits over the low 32 bits that are kept. The type is
// unsigned, so every step wraps modulo 2^64.
std::uint32_t Hash64To32(std::uint64_t key) {
  key = (~key) + (key << 18);
  key = key ^ (key >> 31);
  key = key * 21;
  key = key ^ (key >> 11);
  key = key + (key << 6);
  key = key ^ (key >> 22);
  return std::uint32_t(key);
}

std::uint32_t ReplaceIndex::Slot(int insID, PackedAkteNr code) const {
  // The key is the sum of instantie ID and packed record number, so two different pairs with the
  // same sum share a slot. Mark compares both fields, so such a collision only lengthens the walk.
  // A negative sum is sign-extended through int64 before it wraps to unsigned.
  const std::uint64_t sum = std::uint64_t(std::int64_t(insID) + std::int64_t(code));
  return Hash64To32(sum) % std::uint32_t(heads_.size());
}

// Both tables are rebuilt from nothing. When the statement fails they stay empty, so IsLoaded() is
// false afterwards.
Status ReplaceIndex::Load(Connection& connection, int type) {
  entries_.clear();
  heads_.clear();
  const TDBTables table = AkteTableOfType(type);
  const QString p = TablePrefix(table);
  const QString sql = QStringLiteral("SELECT %1ID, %1Tafel, %1Instantie, %1AkteNr FROM %2 WHERE %1AkteNr <> 0")
                          .arg(p, TableName(table));
  Statement st = connection.Prepare(sql);
  // Starting at Error sends a statement that could not be prepared into the failure branch below.
  Statement::Step step = Statement::Step::Error;
  if (st.ok())
    while ((step = st.Next()) == Statement::Step::Row)
      entries_.push_back({int(st.Int(0)), int(st.Int(1)), int(st.Int(2)), PackedAkteNr(st.Int(3)), -1, false});
  // This also catches an error part way through the rows, and drops the rows already read, so a
  // partial index is never kept.
  if (step != Statement::Step::Done) {
    entries_.clear();
    return Status::Error(kStatusQueryFailed, st.error() + u'\n' + sql);
  }
  heads_.assign(size_t(ReplaceIndexSize(int(entries_.size()))), -1);
  // Chained from the back, so that every chain lists its entries in load order.
  for (int i = int(entries_.size()) - 1; i >= 0; --i) {
    Entry& e = entries_[size_t(i)];
    // Each entry is pushed onto the front of its slot's chain. Because the loop walks from the
    // last entry back, entry 0 ends up first in its chain.
    int& head = heads_[Slot(e.instantie, e.code)];
    e.next = head;
    head = i;
  }
  return Status::Ok();
}

Status ReplaceIndex::Load(UserPort& port, Database& db, int type) {
  const Status loaded = Load(db.connection(), type);
  // The connection variant puts the engine's reason and the statement in one message, separated by
  // a line break. Each line goes out as an info line before the short search-failed message is
  // reported.
  if (loaded.ok()) return loaded;
  for (const QString& line : loaded.message().split(u'\n')) port.Info(line);
  return Status::Error(kStatusQueryFailed, msg::SearchFailed()).Report(port);
}

void ReplaceIndex::Mark(int insID, PackedAkteNr code, std::vector<int>* newlyMarked) {
  // Load skips record number 0, so 0 can never match. The empty check also keeps Slot from taking
  // a modulo by a size of zero.
  if (code == 0 || heads_.empty()) return;
  for (int i = heads_[Slot(insID, code)]; i >= 0; i = entries_[size_t(i)].next) {
    Entry& e = entries_[size_t(i)];
    // Skipping entries that are already marked keeps a repeated Mark from appending the same ID
    // twice.
    if (e.instantie != insID || e.code != code || e.marked) continue;
    e.marked = true;
    if (newlyMarked) newlyMarked->push_back(e.akteID);
  }
}

QVector<TNumTriple> ReplaceIndex::Marked() const {
  QVector<TNumTriple> out;
  for (const Entry& e : entries_)
    if (e.marked) out.append({e.akteID, e.tafel, e.instantie});
  return out;
}

// For example, 3 entries that all fall in one slot of 53 give 1 used slot, 52 empty, 2 extra, a
// longest chain of 3 and an average of 3.00. The load is 3·100/53 = 5 and the score is 1·100/3 =
// 33.
QStringList ReplaceIndex::StatisticsLines() const {
  int used = 0, longest = 0, extra = 0;
  for (const int head : heads_) {
    if (head < 0) continue;
    ++used;
    int length = 0;
    for (int i = head; i >= 0; i = entries_[size_t(i)].next) ++length;
    longest = std::max(longest, length);
    extra += length - 1;
  }
  const int size = int(heads_.size());
  const double average = used > 0 ? double(Count()) / used : 0.0;
  const int load = size > 0 ? int(qint64(Count()) * 100 / size) : 0;
  // The share of aktes found at the first look.
  const int score = Count() > 0 ? int(qint64(used) * 100 / Count()) : 100;
  const QString percent = QStringLiteral("%");
  return {QString::asprintf("Slots(bezet, leeg): %d, %d. Buckets(extra, max, gem): %d, %d, %5.2f", used,
                            size - used, extra, longest, average),
          QStringLiteral("Load: %1%2, Score: %3%4").arg(load).arg(percent).arg(score).arg(percent)};
}

}  // namespace vudad
