#pragma once
// Showing why a row was found by "Klinkt als": the spellings in its akte (record and side
// rows) that sound like the names typed, so that a person searching "Peeters" sees that the
// akte holds "Pieters". Shown in the grid's column "Gevonden als".

#include <QList>
#include <QSet>
#include <functional>
#include <QString>
#include <QStringList>

#include "base/status.h"

namespace vudad {

class Query;
struct SearchResultRow;
struct SearchTable;

// The keys of the names compared by "Klinkt als" in one search.
class SoundsLike {
 public:
  // `core`: surnames compare without their particles ("Velde" also finds Van de Velde).
  SoundsLike(const QStringList& surnames, const QStringList& firstNames, bool core);

  bool IsEmpty() const { return surnameKeys_.isEmpty() && givenKeys_.isEmpty(); }

  // True when a value of `column` sounds like one of the names: a surname column by its key,
  // a first-name column ("...Voornaam...") when one of its given names has the key of a given
  // name typed, a column of families ("|Peeters|Maes|") when one of its names does.
  bool Matches(const QString& column, const QString& value) const;

 private:
  bool SurnameMatches(const QString& name) const;

  QSet<QString> surnameKeys_;
  QSet<QString> givenKeys_;
  bool core_ = false;
};

// Runs one SELECT into a query, with the search's messages and interruption.
using RunSelect = std::function<Status(const QString& sql, Query& q)>;

// Fills `gevondenAls` of rows [from, end) of `rows`, all found in `table`: the distinct
// spellings of the akte and of its side rows that sound like the names, joined by ", ".
// Reads the aktes by their IDs, some hundreds at a time, through `run`; its failure is
// returned.
Status FillMatchedSpellings(const RunSelect& run, const SearchTable& table, const SoundsLike& names,
                            QList<SearchResultRow>& rows, int from);

}  // namespace vudad
