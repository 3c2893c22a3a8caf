/*
 * Keeps the two catalog indexes: a vector of (ID, position) pairs ordered on Idx1 and searched by
 * binary search, and a CodeList whose QHash maps each case-folded code to the first position
 * holding it. After a bulk fill, SortNumPairs must run before FindNumPair or PositionOfID give
 * correct answers, while InsertNumPair keeps the order for single additions. Set rebuilds the
 * whole hash, because the replaced code may have been the first of its key or a later duplicate
 * may now become first.
 */
#include "catalog/catalog_index.h"

#include <algorithm>

namespace vudad {

void SortNumPairs(TNumPairArr& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const TNumPair& a, const TNumPair& b) { return a.Idx1 < b.Idx1; });
}

// lower_bound gives the first pair with Idx1 >= id, so with duplicate IDs the earliest wins; e.g.
// Idx1 values 3,5,5,9 and id 5 give index 1, while id 6 lands on 9 and yields -1.
int FindNumPair(const TNumPairArr& pairs, std::int32_t id) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), id,
                             [](const TNumPair& p, std::int32_t v) { return p.Idx1 < v; });
  if (it == pairs.end() || it->Idx1 != id) return -1;
  return int(it - pairs.begin());
}

int PositionOfID(const TNumPairArr& pairs, std::int32_t id) {
  const int i = FindNumPair(pairs, id);
  return i < 0 ? -1 : pairs[size_t(i)].Idx2;
}

void InsertNumPair(TNumPairArr& pairs, std::int32_t id, std::int32_t position) {
  // upper_bound puts the new pair after any pairs with the same ID, so FindNumPair keeps returning
  // the older one; each insert shifts the later elements.
  auto it = std::upper_bound(pairs.begin(), pairs.end(), id,
                             [](std::int32_t v, const TNumPair& p) { return v < p.Idx1; });
  TNumPair p;
  p.AddValues(id, position);
  pairs.insert(it, p);
}

void CodeList::Clear() {
  codes_.clear();
  first_.clear();
}

int CodeList::Add(const QString& code) {
  const int position = int(codes_.size());
  codes_.append(code);
  const QString key = code.toCaseFolded();
  if (!first_.contains(key)) first_.insert(key, position);  // an earlier equal code keeps its place
  return position;
}

void CodeList::Set(int position, const QString& code) {
  if (position < 0 || position >= codes_.size()) return;
  codes_[position] = code;
  Rehash();
}

int CodeList::IndexOf(const QString& code) const { return first_.value(code.toCaseFolded(), -1); }

void CodeList::Rehash() {
  first_.clear();
  for (int i = 0; i < codes_.size(); ++i) {
    const QString key = codes_[i].toCaseFolded();
    if (!first_.contains(key)) first_.insert(key, i);
  }
}

}  // namespace vudad
