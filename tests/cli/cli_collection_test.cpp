// vudad-cli collection: collections and series made with the wizard's rules, each in one
// transaction.
#include "cli/cli_support.h"

using namespace vudad::test;

namespace {

// Makes a simple collection with an owner, a series collection with a named series, and then adds
// a municipality series to it with --yes.
TEST(CliCollection, MakesCollectionsAndSeriesAndListsThem) {
  TempDir dir;
  const QString db = NewDatabase(dir);
  CliRun r = Cli({"collection", "add", db, "Bidprentjes Heemkring", "--soort", "im", "--eenvoudig", "--eigenaar",
                  "Heemkring De Souvereine", "--beschrijving", "Bidprentjes 1880-1960"});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.out.contains("Reeks 1: de reeks \"(blanco)\" van de verzameling \"Bidprentjes Heemkring\" (In Memoriam)"))
      << r.Said();

  r = Cli({"collection", "add", db, "Doodsbrieven", "--soort", "im", "--reeks", "Parochie Sint-Jan",
           "--zoek-geboorteplaats"});
  ASSERT_EQ(r.code, 0) << r.Said();
  r = Cli({"collection", "series-add", db, "Doodsbrieven", "--soort", "im", "--gemeente", "Zele", "--yes"});
  ASSERT_EQ(r.code, 0) << r.Said();

  // Indicators are 0 for the simple collection and 1 for the series collection; only the first has
  // an owner, so the second row ends with an empty field.
  EXPECT_EQ(Column(db, "SELECT vzmNaam || ':' || vzmIndicators || ':' || vzmEigenaar FROM DBverzamelingen ORDER BY vzmID"),
            (QStringList{"Bidprentjes Heemkring:0:Heemkring De Souvereine", "Doodsbrieven:1:"}));
  // Series: the blank one, a named one that also searches the birth place (1+4+8), and one
  // linked to Zele with the word "Verzameling" before it (1+2).
  EXPECT_EQ(Column(db, "SELECT insNaam || ':' || insType || ':' || insGem || ':' || insIndicators FROM DBinstanties "
                       "ORDER BY insID"),
            (QStringList{"Bidprentjes Heemkring:$Blanco$:5:-1:9", "Doodsbrieven:Parochie Sint-Jan:5:-1:13",
                         "Zele:Doodsbrieven:5:1:3"}));

  // The list output is tab-separated: collection, kind, municipality ("-" for none), series name
  // and a trailing count.
  r = Cli({"collection", "list", db});
  ASSERT_EQ(r.code, 0) << r.Said();
  EXPECT_TRUE(r.out.contains("Doodsbrieven\treeksen")) << r.Said();
  EXPECT_TRUE(r.out.contains("\tBidprentjes Heemkring\tIn Memoriam\t-\t(blanco)\t0")) << r.Said();
  EXPECT_TRUE(r.out.contains("\tDoodsbrieven\tIn Memoriam\tZele\tDoodsbrieven\t0")) << r.Said();
}

// Each case runs against a database holding only the simple collection "Kaartjes"; the full dump
// before and after must match, so a refused command writes nothing at all.
TEST(CliCollection, RefusalsLeaveNeitherCollectionNorSeries) {
  TempDir dir;
  const QString db = NewDatabase(dir);
  ASSERT_EQ(Cli({"collection", "add", db, "Kaartjes", "--soort", "im", "--eenvoudig"}).code, 0);
  struct Case {
    const char* what;
    QStringList args;
    QString said;
  };
  // Several cases reuse the name "Geboorten", which only works because each refusal leaves nothing
  // behind.
  const Case cases[] = {
      {"a name that exists", {"add", db, "Kaartjes", "--soort", "im", "--eenvoudig"},
       "VRAAG: Er bestaat alreeds een verzameling met deze naam. Doorgaan? -> Nee"},
      {"a simple collection of civil data", {"add", db, "Geboorten", "--soort", "bs", "--eenvoudig"},
       "FOUT: Een eenvoudige verzameling kan enkel In Memoriam gegevens bevatten (--soort im)."},
      {"a blank name", {"add", db, " ", "--soort", "im", "--eenvoudig"},
       "FOUT: De verzameling kan niet worden toegevoegd. De naam is blanco. "},
      // The new collection and the new municipality of its series land together, or not at all.
      {"a new municipality without --yes", {"add", db, "Geboorten", "--soort", "bs", "--gemeente", "Zele"},
       "VRAAG: De gemeente Zele met code"},
      {"a series collection without a series", {"add", db, "Geboorten", "--soort", "bs"},
       "FOUT: Deze verzameling houdt haar gegevens in reeksen: geef een gemeente"},
      {"a named series of civil data", {"add", db, "Geboorten", "--soort", "bs", "--reeks", "Boek 1"},
       "FOUT: Een reeks zonder gemeente (--reeks) kan enkel"},
      {"a collection that does not exist", {"series-add", db, "Rouwbrieven", "--reeks", "A"},
       "FOUT: De verzameling \"Rouwbrieven\" bestaat niet"},
      {"a municipality for a simple collection", {"series-add", db, "Kaartjes", "--gemeente", "Zele", "--yes"},
       "FOUT: Een eenvoudige verzameling heeft één blanco reeks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList before = Dump(db);
    // The "collection" command word is prepended, so the cases list only its subcommand and
    // arguments.
    const CliRun r = Cli(QStringList{"collection"} + c.args);
    EXPECT_NE(r.code, 0) << r.Said();
    // Each message is matched as a substring of the error output, so a case may give only the
    // start of a longer message.
    EXPECT_TRUE(r.errors.contains(c.said)) << c.said.toStdString() << "\n" << r.Said();
    EXPECT_EQ(Dump(db), before);
  }
  // A missing collection name and --eenvoudig combined with --reeks must end with exactly code 2,
  // not just any nonzero code.
  EXPECT_EQ(Cli({"collection", "add", db}).code, 2);
  EXPECT_EQ(Cli({"collection", "add", db, "X", "--eenvoudig", "--reeks", "Y"}).code, 2);
}

}  // namespace
