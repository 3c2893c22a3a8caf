#pragma once
// The rows of "Nieuwe resultaten" and the results counted per municipality: what a search
// fills and the window shows. Columns are addressed by position as in the grid.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace vudad {

class Catalogs;
class Query;

// Column positions of the result grids.
enum TResultColumn : int {
  rcID = 0,
  rcTafel = 1,
  rcSel = 2,
  rcGemeente = 3,
  rcSoort = 4,
  rcNaam1 = 5,
  rcVoornaam1 = 6,
  rcNaam2 = 7,
  rcVoornaam2 = 8,
  rcDatum = 9,
  rcGevondenAls = 10,  // "Klinkt als": the spellings in the akte that sound like the names typed
};
inline constexpr int kResultColumnCount = 11;
// The header of a column ("ID", "Tafel", "", "Gemeente", "Soort akte", "Naam", ...).
QString ResultColumnHeader(int column);

struct SearchResultRow {
  int id = 0;
  QString blad;       // BladNr as text
  bool sel = false;   // the mark
  QString gemeente;   // municipality of the registry office, or its collection
  QString soort;      // record-type name
  QString naam1, voornaam1;
  QString naam2, voornaam2;  // marriages: the bride
  int datum = 0;      // yyyymmdd (In Memoriam: the death date)
  QString gevondenAls;  // with "Klinkt als": the spellings that matched ("Pieters, Peters")

  // The text of a column as the grid shows it (the mark as "1"/"0").
  QString Text(int column) const;
};

// Results per municipality: births and baptisms, marriages, deaths, burials and In Memoriam.
using TResultCount = std::array<int, 3>;

// The counting category 0..2 of a record type (1, 4 → 0; 2, 5 → 1; 3, 6, 9, 10 → 2); -1
// for the others.
int ResultCategory(int type);

class SearchResults {
 public:
  QList<SearchResultRow> rows;
  // Entry per gemID from 0 to the highest; only filled while `counting`.
  QVector<TResultCount> counts;
  bool counting = true;

  // Empties the grid.
  void Clear() { rows.clear(); }
  // Zeroes the counters for municipalities 0..maxGemID.
  void ResetCounters(int maxGemID);
  // Appends every row of `q` (ID, Instantie, BladNr, date, then two or, with `marriage`,
  // four name columns) and counts it; returns the number of rows appended.
  int FillSearchGrid(const Query& q, bool marriage, const Catalogs& catalogs);
  // Moves the rows from position `from` on that show one of the names exactly as given
  // (case aside) before the others, the rows with more such names first, keeping the order
  // otherwise: with "Klinkt als" the spelling typed comes before its variants.
  void PutExactSpellingsFirst(int from, const QStringList& surnames, const QStringList& firstNames);
  // True when a row shows the spellings found by "Klinkt als".
  bool HasMatchedSpellings() const;
  // "Nieuwe resultaten (n)", or "Nieuwe resultaten" without rows.
  QString TabCaption() const;
};

// The caption of the results tab for a number of rows.
QString NewResultsCaption(int count);

}  // namespace vudad
