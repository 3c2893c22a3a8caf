#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "catalog/gemeenten.h"
#include "results/result_grids.h"
#include "results/result_sort.h"
#include "results/results_export.h"
#include "search/search_request.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

SearchResultRow Row(int id, const QString& gemeente, const QString& naam, const QString& voornaam, int datum = 0,
                    bool sel = false) {
  SearchResultRow r;
  r.id = id;
  r.gemeente = gemeente;
  r.naam1 = naam;
  r.voornaam1 = voornaam;
  r.datum = datum;
  r.sel = sel;
  return r;
}

QList<int> Ids(const QList<SearchResultRow>& rows) {
  QList<int> ids;
  for (const SearchResultRow& r : rows) ids.append(r.id);
  return ids;
}

QList<bool> Marks(const QList<SearchResultRow>& rows) {
  QList<bool> m;
  for (const SearchResultRow& r : rows) m.append(r.sel);
  return m;
}

TEST(ResultGrids, MarksByClickEnterAndHeader) {
  QList<SearchResultRow> rows = {Row(1, "A", "a", "x"), Row(2, "A", "b", "x"), Row(3, "A", "c", "x")};
  ToggleMark(rows, 1);
  EXPECT_EQ(Marks(rows), QList<bool>({false, true, false}));
  ToggleMark(rows, 1);
  ToggleMark(rows, 7);  // no such row
  EXPECT_EQ(MarkedCount(rows), 0);
  // The header of the mark column: the first row's mark inverted, every row the same.
  rows[1].sel = true;
  MarkAllLikeFirst(rows);
  EXPECT_EQ(Marks(rows), QList<bool>({true, true, true}));
  MarkAllLikeFirst(rows);
  EXPECT_EQ(Marks(rows), QList<bool>({false, false, false}));
}

TEST(ResultGrids, KeepingClearingAndCaptions) {
  RecordingPort port;
  ResultGrids g;
  // An empty results grid keeps nothing and logs nothing.
  EXPECT_EQ(KeepSelections(port, g), 0);
  EXPECT_TRUE(port.lines.isEmpty());

  g.search.results.rows = {Row(1, "A", "a", "x"), Row(2, "A", "b", "x"), Row(3, "A", "c", "x")};
  // None marked: every row is kept.
  EXPECT_EQ(KeepSelections(port, g), 3);
  EXPECT_EQ(Ids(g.kept), QList<int>({1, 2, 3}));
  EXPECT_EQ(Marks(g.kept), QList<bool>({true, true, true}));
  EXPECT_EQ(port.texts(), QStringList({"Er werden 3 resultaten opgeborgen"}));
  EXPECT_EQ(KeptCaption(int(g.kept.size())), "Opgeborgen selecties (3)");
  // Some marked: those rows are added, and the results grid is unmarked.
  g.results()[2].sel = true;
  EXPECT_EQ(KeepSelections(port, g), 1);
  EXPECT_EQ(Ids(g.kept), QList<int>({1, 2, 3, 3}));
  EXPECT_EQ(MarkedCount(g.results()), 0);
  EXPECT_TRUE(port.logged("Er werden 1 resultaten opgeborgen"));

  g.results()[0].sel = true;
  ClearSelections(g);
  EXPECT_TRUE(g.kept.isEmpty());
  EXPECT_EQ(g.results().size(), 3);
  EXPECT_EQ(MarkedCount(g.results()), 0);
  EXPECT_EQ(KeptCaption(0), "Opgeborgen selecties");

  KeepSelections(port, g);
  g.search.results.ResetCounters(3);
  g.search.results.counts[2] = {1, 2, 3};
  ClearResults(g);
  EXPECT_TRUE(g.results().isEmpty());
  EXPECT_TRUE(g.kept.isEmpty());
  ASSERT_EQ(g.search.results.counts.size(), 4);
  EXPECT_EQ(g.search.results.counts[2], (TResultCount{0, 0, 0}));
  EXPECT_EQ(g.search.results.TabCaption(), "Nieuwe resultaten");
}

TEST(ResultGrids, ChartBarsPerMunicipalityInNameOrder) {
  TGemeenten gemeenten;
  gemeenten.Append(1, "Zele", "ZEL");
  gemeenten.Append(2, "aalst", "AAL");
  gemeenten.Append(3, "Gent", "GEN");
  gemeenten.BuildNameOrder();
  SearchResults results;
  results.ResetCounters(3);
  results.counts[1] = {1, 0, 2};
  results.counts[2] = {0, 4, 0};
  const QList<ResultBar> bars = ResultChartBars(results, gemeenten);
  ASSERT_EQ(bars.size(), 2);  // Gent has no results
  EXPECT_EQ(bars[0].gemeente, "aalst");
  EXPECT_EQ(bars[0].marriages, 4);
  EXPECT_EQ(bars[1].gemeente, "Zele");
  EXPECT_EQ(QList<int>({bars[1].births, bars[1].marriages, bars[1].deaths}), QList<int>({1, 0, 2}));
}

TEST(ResultSort, OneColumnAsItsKindSorts) {
  QList<SearchResultRow> rows = {Row(17, "Gent", "peeters", "Jan", 18600101), Row(-10, "aalst", "Maes", "Anna", 9000101),
                                 Row(9, "Aalst", "Peeters", "an", 18500312, true)};
  SortOnColumn(rows, rcID, true, true);
  EXPECT_EQ(Ids(rows), QList<int>({-10, 9, 17}));
  // Text without regard to case, equal texts in their order.
  SortOnColumn(rows, rcGemeente, true, true);
  EXPECT_EQ(Ids(rows), QList<int>({-10, 9, 17}));
  SortOnColumn(rows, rcNaam1, false, true);
  EXPECT_EQ(Ids(rows), QList<int>({9, 17, -10}));
  // The date as a number in the results grid, as text in the kept grid.
  SortOnColumn(rows, rcDatum, true, true);
  EXPECT_EQ(Ids(rows), QList<int>({-10, 9, 17}));
  SortOnColumn(rows, rcDatum, true, false);
  EXPECT_EQ(Ids(rows), QList<int>({9, 17, -10}));
  SortOnColumn(rows, rcSel, false, true);
  EXPECT_EQ(rows.front().id, 9);
}

TEST(ResultSort, RankedKeysSortOnce) {
  SortKeys keys;
  EXPECT_FALSE(keys.Add(rcSel));
  EXPECT_FALSE(keys.Add(rcID));
  ASSERT_TRUE(keys.Add(rcNaam1));
  ASSERT_TRUE(keys.Add(rcVoornaam1));
  ASSERT_TRUE(keys.Add(rcGemeente));
  EXPECT_EQ(keys.Header(rcNaam1), "Naam (1)");
  EXPECT_EQ(keys.Header(rcGemeente), "Gemeente (3)");
  EXPECT_EQ(keys.Header(rcSoort), "Soort akte");

  // Three keys: surname, first name, municipality. A pass per key over runs of the previous
  // key would let the third key reorder the first; one sort over the ranked keys does not.
  QList<SearchResultRow> rows = {
      Row(1, "Gent", "Peeters", "Jan"),  Row(2, "Aalst", "Peeters", "Jan"), Row(3, "Aalst", "Maes", "Jan"),
      Row(4, "Brugge", "Peeters", "Anna"), Row(5, "Aalst", "Maes", "Anna"), Row(6, "Zele", "Claes", "Zoë"),
      Row(7, "Aalst", "peeters", "Jan")};
  SortOnKeys(rows, keys);
  // Ordinal: "P" (0x50) before "p" (0x70).
  EXPECT_EQ(Ids(rows), QList<int>({6, 5, 3, 4, 2, 1, 7}));

  // A column that is a key already starts the keys anew.
  keys.Add(rcVoornaam1);
  EXPECT_EQ(keys.Columns(), QList<int>({int(rcVoornaam1)}));
  EXPECT_EQ(keys.Header(rcNaam1), "Naam");
  keys.Clear();
  EXPECT_EQ(keys.Count(), 0);
  SortOnKeys(rows, keys);  // nothing to sort on
  EXPECT_EQ(Ids(rows), QList<int>({6, 5, 3, 4, 2, 1, 7}));
}

TEST(ResultsExport, TheGridAndTheAktesToExport) {
  RecordingPort port;
  ResultGrids g;
  EXPECT_EQ(SelectSearchGrid(port, g), ExportGrid::None);
  EXPECT_EQ(port.errors, QStringList({"Er zijn geen resultaten om op te slaan."}));

  g.search.results.rows = {Row(1, "A", "a", "x"), Row(2, "A", "b", "x", 0, true), Row(3, "A", "c", "x")};
  EXPECT_EQ(SelectSearchGrid(port, g), ExportGrid::New);
  EXPECT_TRUE(port.questions.isEmpty());

  // The kept grid has rows and new ones are marked: Yes keeps them first.
  g.kept = {Row(9, "A", "k", "x", 0, true)};
  port.answers = {Button::No};
  EXPECT_EQ(SelectSearchGrid(port, g), ExportGrid::Kept);
  EXPECT_EQ(port.questions, QStringList({"De nieuwe geselecteerde akten toevoegen aan de alreeds opgeborgen selecties?"}));
  EXPECT_EQ(Ids(g.kept), QList<int>({9}));
  port.answers = {Button::Yes};
  EXPECT_EQ(SelectSearchGrid(port, g), ExportGrid::Kept);
  EXPECT_EQ(Ids(g.kept), QList<int>({9, 2}));

  // None marked or all marked: every row, no question. Some marked: Yes the marked, No all,
  // Cancel nothing.
  const QString question = "Niet alle gegevens werden geselecteerd. Slechts de geselecteerde gegevens exporteren?";
  QList<SearchResultRow> rows = {Row(1, "A", "a", "x"), Row(2, "A", "b", "x"), Row(3, "A", "c", "x")};
  port.questions.clear();
  QList<int> ids;
  ASSERT_TRUE(ExportIds(port, rows, ids));
  EXPECT_EQ(ids, QList<int>({1, 2, 3}));
  MarkAllLikeFirst(rows);
  ASSERT_TRUE(ExportIds(port, rows, ids));
  EXPECT_EQ(ids, QList<int>({1, 2, 3}));
  EXPECT_TRUE(port.questions.isEmpty());
  rows[0].sel = false;
  port.answers = {Button::Yes, Button::No, Button::Cancel};
  ASSERT_TRUE(ExportIds(port, rows, ids));
  EXPECT_EQ(ids, QList<int>({2, 3}));
  ASSERT_TRUE(ExportIds(port, rows, ids));
  EXPECT_EQ(ids, QList<int>({1, 2, 3}));
  EXPECT_FALSE(ExportIds(port, rows, ids));
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(port.questions, QStringList({question, question, question}));
}

TEST(ResultsExport, DocumentPropertiesFromTheSearchPage) {
  SearchRequest r;
  r.person1 = {"Peeters", "Jan", noGelijkAan, noBevat, 7};
  r.person2 = {"Maes", "", noBegintMet, noBevat, 0};
  const DocumentProperties p = ResultsExportProperties(r, "BS Huwelijken", "Aalst");
  EXPECT_EQ(p.Lines(PropertyGroup::Summary),
            QStringList({"Title=Merovald databank", "Subject=Resultaten zoekopdracht", "Author=Werkgroep Merovald",
                         "AppName=DAVez 4i6"}));
  EXPECT_EQ(p.Lines(PropertyGroup::UserDefined),
            QStringList({"Type akten=BS Huwelijken", "Gemeente=Aalst", "Familienaam-1=Gelijk aan: Peeters",
                         "Voornaam-1=Bevat: Jan", "Rol in akte-1=Bruidegom", "Familienaam-2=Begint met: Maes",
                         "Voornaam-2=Bevat: ", "Rol in akte-2=Eender welke persoon"}));
}

TEST(ResultsExport, DateNotationChoiceIsStored) {
  Settings s;
  ASSERT_TRUE(IsOk(StoreDateNotation(s, TDateFormats::dtISO8601, true, QString())));
  EXPECT_EQ(s.datumFormaat, TDateFormats::dtISO8601);
  EXPECT_FALSE(s.formaatVragen);
}

}  // namespace
