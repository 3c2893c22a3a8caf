/*
 * Checks that collection, series and tafel properties are loaded from a grid selection row,
 * edited, saved and reflected both in the stored columns and in the in-memory catalogs. The
 * fixture fills a catalog database and then opens it into `catalogs`. Each case follows the same
 * path: it calls `LoadVerzProps` or `LoadTafelProps` on a selection row, changes fields on the
 * returned value, and calls `SaveVerzProps` or `SaveTafelProps` with the recording port. It then
 * compares the raw column read through `Value` with the catalog's own answer, while user messages
 * collect in `port.errors`.
 */
#include <gtest/gtest.h>

#include "collections/collection_properties.h"
#include "collections/tafel_properties.h"
#include "workbench/grid_selection.h"
#include "workbench/overview_rows.h"
#include "support/catalog_db.h"

using namespace vudad;

namespace {

class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file.Gemeente(1, "Aalst", "AAL");
    file.Verzameling(1, "Rouwbrieven", "V$ROU", 1);
    file.Verzameling(2, "Doos", "V$DOO", 0);
    file.Instantie(10, 5, "Aalst:Kist 1", "AAL_IAAA%V$ROU", 1, {}, "2020-01-01 00:00:00", 1, 1);
    file.Instantie(11, 5, "Aalst:Kist 2", "AAL_IBBB%V$ROU", 1, {}, "2020-01-01 00:00:00", 1, 3);
    file.Instantie(12, 5, "Rouwbrieven:Pastorij", "V$ROU%CCC", -1, {}, "2020-01-01 00:00:00", 1, 1 + 4);
    file.Instantie(13, 5, "Doos:$Blanco$", "V$DOO%DDD", -1, {}, "2020-01-01 00:00:00", 2, 1 + 8);
    file.Instantie(14, 1, "Aalst:Register", "AAL_BEEE%V$ROU", 1, {}, "2020-01-01 00:00:00", 1, 3);
    file.Tafel(1, 12, 4, "dopen.xlsx", 3, 3);
    file.Tafel(2, 12, 5, "trouw.xlsx", 3, 3);
    // Tafel 2 starts with addIndicators 1, so the marriage case later reads partners as off and
    // setting it stores 1 + 2.
    file.Exec("UPDATE DBadded SET addIndicators=1 WHERE addID=2");
    file.Open(port, db, catalogs);
  }
  // Builds a selection in the collections view; idType decides which kind of record the id names,
  // so the same id can address a collection, a series or a tafel.
  static TGridSelection Row(int idType, int id) { return {gvVerzameling, idType, id, -3}; }
  // Reads one value straight from the file, bypassing the catalogs, so a check sees what was
  // really stored.
  QVariant Value(const QString& sql) { return file.Value(sql); }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
};

TEST_F(PropertiesTest, ACollectionsFieldsAreEditedAndQuotesSurvive) {
  VerzProps p = LoadVerzProps(catalogs, Row(kIdVerzameling, 2));
  ASSERT_EQ(p.page, VerzPropPage::Verz);
  EXPECT_EQ(p.naam, "Doos");
  // Neither text is given in SetUp; they are what the fixture's Verzameling helper stores by
  // default.
  EXPECT_EQ(p.eigenaar, "eigenaar");
  EXPECT_EQ(p.descr, "beschrijving");
  p.naam = " Doos van \"oma\" ";
  p.adres = "Kerkstraat 1, 's-Gravenwezel";
  EXPECT_TRUE(SaveVerzProps(port, db, catalogs, p));
  EXPECT_EQ(Value("SELECT vzmNaam FROM DBverzamelingen WHERE vzmID=2").toString(), "Doos van \"oma\"");
  EXPECT_EQ(Value("SELECT vzmAdres FROM DBverzamelingen WHERE vzmID=2").toString(), "Kerkstraat 1, 's-Gravenwezel");
  EXPECT_EQ(catalogs.verzamelingen.Naam(2), "Doos van \"oma\"");
  EXPECT_TRUE(port.errors.isEmpty());
}

// A municipality series shows its name split: "Aalst:Kist 2" loads as gemeenteNaam "Aalst" and
// identificatie "Kist 2"; the stored indicators 3 load as prefix on.
TEST_F(PropertiesTest, AMunicipalitySeriesCannotTakeTheNameOfAnotherOne) {
  VerzProps p = LoadVerzProps(catalogs, Row(kIdInstantie, 11));
  ASSERT_EQ(p.page, VerzPropPage::Gem);
  EXPECT_EQ(p.gemeenteNaam, "Aalst");
  EXPECT_EQ(p.verzamelingNaam, "Rouwbrieven");
  EXPECT_EQ(p.identificatie, "Kist 2");
  EXPECT_TRUE(p.prefixEnabled);
  EXPECT_TRUE(p.prefix);

  p.identificatie = "kist 1";  // the name of series 10, ignoring case
  // "kist 1" matches series 10 of the same municipality regardless of case, so the save is refused
  // and nothing is written.
  EXPECT_FALSE(SaveVerzProps(port, db, catalogs, p));
  EXPECT_EQ(port.errors.value(0), "Er bestaat alreeds een reeks met deze naam die gekoppeld is aan deze gemeente.");
  // On refusal the edited field is put back to the stored value rather than left as typed.
  EXPECT_EQ(p.identificatie, "Kist 2");
  EXPECT_EQ(Value("SELECT insNaam FROM DBinstanties WHERE insID=11").toString(), "Aalst:Kist 2");

  // Surrounding spaces are trimmed and the stored name is rebuilt as municipality, colon,
  // identificatie: "Aalst:Kist 3".
  p.identificatie = " Kist 3 ";
  p.prefix = false;
  EXPECT_TRUE(SaveVerzProps(port, db, catalogs, p));
  EXPECT_EQ(Value("SELECT insNaam FROM DBinstanties WHERE insID=11").toString(), "Aalst:Kist 3");
  // Clearing prefix turns the stored 3 into 1.
  EXPECT_EQ(Value("SELECT insIndicators FROM DBinstanties WHERE insID=11").toInt(), 1);
  EXPECT_EQ(catalogs.instanties.Naam(11), "Aalst:Kist 3");

  // A civil series offers no prefix and keeps its flag.
  VerzProps civil = LoadVerzProps(catalogs, Row(kIdInstantie, 14));
  EXPECT_FALSE(civil.prefixEnabled);
  EXPECT_FALSE(civil.prefix);
  // With prefixEnabled false the prefix field is not applied, so indicators 3 survive although
  // civil.prefix reads false.
  EXPECT_TRUE(SaveVerzProps(port, db, catalogs, civil));
  EXPECT_EQ(Value("SELECT insIndicators FROM DBinstanties WHERE insID=14").toInt(), 3);
}

TEST_F(PropertiesTest, NamedSeriesKeepTheirNameInASimpleCollectionAndChangeTheSearchFlags) {
  // Series 13 is the blank series "Doos:$Blanco$" stored with indicators 1 + 8; it loads as
  // zoekInGeb false and zoekInOvl true.
  VerzProps blanco = LoadVerzProps(catalogs, Row(kIdInstantie, 13));
  ASSERT_EQ(blanco.page, VerzPropPage::Reeks);
  EXPECT_EQ(blanco.reeksNaam, "(blanco)");
  EXPECT_FALSE(blanco.reeksNaamEditable);
  EXPECT_FALSE(blanco.zoekInGeb);
  EXPECT_TRUE(blanco.zoekInOvl);
  blanco.reeksNaam = "iets anders";
  blanco.zoekInGeb = true;
  blanco.zoekInOvl = false;
  // The name edit is ignored because reeksNaamEditable is false, while the flipped search flags
  // turn 1 + 8 into 1 + 4.
  EXPECT_TRUE(SaveVerzProps(port, db, catalogs, blanco));
  EXPECT_EQ(Value("SELECT insNaam FROM DBinstanties WHERE insID=13").toString(), "Doos:$Blanco$");
  EXPECT_EQ(Value("SELECT insIndicators FROM DBinstanties WHERE insID=13").toInt(), 1 + 4);

  VerzProps named = LoadVerzProps(catalogs, Row(kIdInstantie, 12));
  EXPECT_TRUE(named.reeksNaamEditable);
  EXPECT_EQ(named.reeksNaam, "Pastorij");
  // For a named series reeksNaam is the part after the collection prefix; it is trimmed and
  // re-prefixed on save.
  named.reeksNaam = " Pastorij oud ";
  EXPECT_TRUE(SaveVerzProps(port, db, catalogs, named));
  EXPECT_EQ(Value("SELECT insNaam FROM DBinstanties WHERE insID=12").toString(), "Rouwbrieven:Pastorij oud");

  // A row that is neither a collection nor a series shows nothing and writes nothing.
  VerzProps none = LoadVerzProps(catalogs, Row(kIdGemeente, 1));
  EXPECT_EQ(none.page, VerzPropPage::None);
  // Saving a None page writes nothing and still reports success.
  EXPECT_TRUE(SaveVerzProps(port, db, catalogs, none));
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST_F(PropertiesTest, ADatabaseErrorIsShownTheDialogStaysAndTheCatalogShowsTheStoredState) {
  // The trigger makes every update of DBinstanties fail.
  file.Exec("CREATE TRIGGER weiger BEFORE UPDATE ON DBinstanties BEGIN SELECT RAISE(FAIL, 'nee'); END");
  VerzProps p = LoadVerzProps(catalogs, Row(kIdInstantie, 12));
  p.reeksNaam = "Nieuw";
  // Not closed as if it had worked: the error is shown and the edits stay in the dialog.
  EXPECT_FALSE(SaveVerzProps(port, db, catalogs, p));
  EXPECT_EQ(p.reeksNaam, "Nieuw");
  EXPECT_TRUE(port.logged("Fout met de databank. De gemeente kan niet worden toegevoegd. "));
  EXPECT_EQ(port.errors, QStringList{"Fout met de databank. De gemeente kan niet worden toegevoegd. "});
  EXPECT_EQ(catalogs.instanties.Naam(12), "Rouwbrieven:Pastorij");

  // The same for a tafel's properties.
  port = RecordingPort();
  file.Exec("CREATE TRIGGER weiger2 BEFORE UPDATE ON DBadded BEGIN SELECT RAISE(FAIL, 'nee'); END");
  std::optional<TafelProps> dopen = LoadTafelProps(catalogs, Row(kIdTafel, 1));
  ASSERT_TRUE(dopen.has_value());
  dopen->lokaliteit = "Wijk";
  EXPECT_FALSE(SaveTafelProps(port, db, catalogs, *dopen).ok());
  EXPECT_EQ(port.errors.size(), 1);
  // "Plaats" is the fixture's default lokaliteit; the catalog is not changed by the failed save.
  EXPECT_EQ(catalogs.tafels.Lokaliteit(1), "Plaats");
}

TEST_F(PropertiesTest, TafelPropertiesOfferThePartnerChoiceOnlyForMarriages) {
  // A baptism tafel: no marriage choice, addIndicators untouched.
  file.Exec("UPDATE DBadded SET addIndicators=2 WHERE addID=1");
  Status status = LoadTafels(port, db, catalogs.tafels);
  std::optional<TafelProps> dopen = LoadTafelProps(catalogs, Row(kIdTafel, 1));
  ASSERT_TRUE(dopen.has_value());
  EXPECT_FALSE(dopen->marriageEnabled);
  EXPECT_FALSE(dopen->partners);
  EXPECT_EQ(dopen->lokaliteit, "Plaats");
  dopen->lokaliteit = " Wijk ";
  dopen->partners = false;
  // partners false on a tafel without the marriage choice leaves addIndicators at 2, and
  // lokaliteit is trimmed to "Wijk".
  ASSERT_TRUE(SaveTafelProps(port, db, catalogs, *dopen).ok());
  EXPECT_EQ(Value("SELECT addLokaliteit FROM DBadded WHERE addID=1").toString(), "Wijk");
  EXPECT_EQ(Value("SELECT addIndicators FROM DBadded WHERE addID=1").toInt(), 2);
  EXPECT_EQ(catalogs.tafels.Lokaliteit(1), "Wijk");

  std::optional<TafelProps> trouw = LoadTafelProps(catalogs, Row(kIdTafel, 2));
  ASSERT_TRUE(trouw.has_value());
  EXPECT_TRUE(trouw->marriageEnabled);
  EXPECT_FALSE(trouw->partners);
  trouw->partners = true;
  ASSERT_TRUE(SaveTafelProps(port, db, catalogs, *trouw).ok());
  // Setting partners on a stored 1 gives 1 + 2, and clearing it again gives back 1.
  EXPECT_EQ(Value("SELECT addIndicators FROM DBadded WHERE addID=2").toInt(), 1 + 2);
  // Reloading from the catalog shows the saved flag, so the save also updates the catalog.
  trouw = LoadTafelProps(catalogs, Row(kIdTafel, 2));
  EXPECT_TRUE(trouw->partners);
  trouw->partners = false;
  ASSERT_TRUE(SaveTafelProps(port, db, catalogs, *trouw).ok());
  EXPECT_EQ(Value("SELECT addIndicators FROM DBadded WHERE addID=2").toInt(), 1);

  // An unknown tafel id and a row that names a series both give no properties.
  EXPECT_FALSE(LoadTafelProps(catalogs, Row(kIdTafel, 99)).has_value());
  EXPECT_FALSE(LoadTafelProps(catalogs, Row(kIdInstantie, 12)).has_value());
}

}  // namespace
