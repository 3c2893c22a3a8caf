#pragma once
// The two indexes every catalog keeps: a sorted array of (database ID, position) pairs for
// look-ups by ID, and a hashed list of codes whose position k holds the code of record k.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace vudad {

// Two integers; in an ID index Idx1 is the database ID and Idx2 the record's position.
struct TNumPair {
  std::int32_t Idx1 = 0;
  std::int32_t Idx2 = 0;
  void AddValues(std::int32_t aIdx1, std::int32_t aIdx2) {
    Idx1 = aIdx1;
    Idx2 = aIdx2;
  }
};
using TNumPairArr = std::vector<TNumPair>;

// The three-value variant, used to hand over (ID, ID, ID) triples.
struct TNumTriple {
  std::int32_t Idx1 = 0;
  std::int32_t Idx2 = 0;
  std::int32_t Idx3 = 0;
  void AddValues(std::int32_t aIdx1, std::int32_t aIdx2, std::int32_t aIdx3) {
    Idx1 = aIdx1;
    Idx2 = aIdx2;
    Idx3 = aIdx3;
  }
};

// Sorts an ID index ascending on Idx1 (equal IDs keep their Idx2 order).
void SortNumPairs(TNumPairArr& pairs);
// Binary search on Idx1 of a sorted index: the pair's place in the index, or −1.
int FindNumPair(const TNumPairArr& pairs, std::int32_t id);
// The record position (Idx2) stored for `id`, or −1 when the ID is not in the index.
int PositionOfID(const TNumPairArr& pairs, std::int32_t id);
// Inserts (id, position) at its sorted place.
void InsertNumPair(TNumPairArr& pairs, std::int32_t id, std::int32_t position);

// An unsorted list of codes with a case-insensitive hashed look-up.
class CodeList {
 public:
  void Clear();
  // Appends a code and returns its position.
  int Add(const QString& code);
  // Replaces the code at `position`.
  void Set(int position, const QString& code);
  // The first position holding `code` (any case), or −1.
  int IndexOf(const QString& code) const;
  bool Contains(const QString& code) const { return IndexOf(code) >= 0; }
  int Count() const { return int(codes_.size()); }
  const QString& At(int position) const { return codes_.at(position); }

 private:
  void Rehash();
  QStringList codes_;
  QHash<QString, int> first_;  // case-folded code -> first position
};

}  // namespace vudad
