/*
 * Drives the collection wizard through its pages against a filled catalog database. `SetTypes`
 * followed by `Show` resets the wizard for a record type and data kind. `Next` and `Previous` move
 * between pages 1 to 3, and the Click, Select and Set calls change choices. `state()` exposes what
 * each control shows and whether it is enabled. `Ok(port)` validates the choices, asks or reports
 * through the port, writes a new collection when one is chosen, and fills `result()`. The cases
 * observe Action as 0 after a finished Ok, 1 while the dialog stays open and 2 after Cancel.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "collections/collections_wizard.h"
#include "model/record_type.h"
#include "support/catalog_db.h"

using namespace vudad;
using test::Stat;

namespace {

class WizardTest : public ::testing::Test {
 protected:
  // Two municipalities; a series collection with one named series and two series linked to
  // municipalities; a simple collection with its blank series holding two tafels.
  void FillCollections() {
    file.Gemeente(1, "Aalst", "AAL");
    file.Gemeente(2, "Zele", "ZEL");
    file.Verzameling(1, "Rouwbrieven Dendermonde", "V$RBD", 1);
    file.Verzameling(2, "Doos", "V$DOO", 0);
    file.Instantie(10, 5, "Rouwbrieven Dendermonde:Pastorij", "V$RBD%AAA", -1, {}, "2020-01-01 00:00:00", 1, 1 + 4);
    file.Instantie(11, 5, "Zele:Kist 1", "ZEL_IAAA%V$RBD", 2, {}, "2020-01-01 00:00:00", 1, 3);
    file.Instantie(12, 5, "Aalst:Kist 2", "AAL_IBBB%V$RBD", 1, {}, "2020-01-01 00:00:00", 1, 1);
    file.Instantie(13, 5, "Doos:$Blanco$", "V$DOO%CCC", -1, {}, "2020-01-01 00:00:00", 2, 9);
    file.Tafel(1, 13, 9, "a.xlsx", 10, 7);
    file.Tafel(2, 13, 9, "b.xlsx", 5, 0);
    file.Tafel(3, 13, 10, "c.xlsx", 4, 4);
    file.Counter("cntGemeenten", 2);
    file.Counter("cntInstanties", 13);
    file.Counter("cntVerzamelingen", 2);
    file.Counter("cntAdded", 3);
  }
  // Must follow FillCollections, since the catalogs only see rows present when the file is opened.
  void Open() { file.Open(port, db, catalogs); }
  TCollectionWizard& Start(int type, int instType) {
    wizard.SetTypes(type, instType);
    wizard.Show();
    return wizard;
  }
  int Rows(const QString& table) { return file.Value("SELECT COUNT(*) FROM " + table).toInt(); }

  test::CatalogDb file;
  RecordingPort port;
  Database db;
  Catalogs catalogs;
  // Declared after db and catalogs, so both are constructed before the wizard that receives them.
  TCollectionWizard wizard{db, catalogs};
};

TEST_F(WizardTest, WithoutCollectionsANewOneIsProposedAndTheFirstChosenMunicipalityStays) {
  file.Gemeente(1, "Aalst", "AAL");
  file.Gemeente(2, "Zele", "ZEL");
  file.Counter("cntGemeenten", 2);
  Open();
  const auto& s = Start(etGeboorte, kInsBurgerlijkeStand).state();
  EXPECT_EQ(s.caption, "BS Geboorten toevoegen aan verzameling");
  // With no collections the new-collection choice is forced and the existing one disabled.
  EXPECT_TRUE(s.newRadio);
  EXPECT_FALSE(s.existRadio);
  EXPECT_FALSE(s.existEnabled);
  EXPECT_FALSE(s.collectionBoxEnabled);
  EXPECT_TRUE(s.collections.isEmpty());
  EXPECT_EQ(s.page, 1);
  EXPECT_FALSE(s.okEnabled);
  EXPECT_FALSE(s.prevEnabled);
  // Civil data: a new collection is always a series collection.
  EXPECT_TRUE(s.orgGroupEnabled);
  EXPECT_TRUE(s.seriesCheck);
  EXPECT_FALSE(s.simpleCheckEnabled);

  // Page 2 proposes "Mijn verzameling"; the name set next is trimmed, as the names list on page 3
  // shows.
  wizard.Next();
  EXPECT_EQ(s.page, 2);
  EXPECT_EQ(s.naam, "Mijn verzameling");
  wizard.SetNaam("  Akten Zele ");
  wizard.Next();
  ASSERT_EQ(s.page, 3);
  EXPECT_TRUE(s.okEnabled);
  EXPECT_FALSE(s.nextEnabled);
  EXPECT_TRUE(s.gemRadioEnabled);
  EXPECT_FALSE(s.vzmRadioEnabled);
  EXPECT_TRUE(s.gemBoxEnabled);
  EXPECT_FALSE(s.addVzmPrefixEnabled);
  EXPECT_FALSE(s.zoekEnabled);
  EXPECT_EQ(s.gemeenten, (QVector<WizardItem>{{"Aalst", 1}, {"Zele", 2}}));
  EXPECT_EQ(s.gemText, "Aalst");
  // The new collection's name is offered with id 0, since it has no row yet.
  EXPECT_EQ(s.names, (QVector<WizardItem>{{"Akten Zele", 0}}));

  // The municipality the person chose survives going back and forth.
  wizard.SelectGemeente(1);
  wizard.Previous();
  EXPECT_EQ(s.page, 2);
  wizard.Next();
  EXPECT_EQ(s.gemText, "Zele");
  wizard.SetNameText("Register 1");

  ASSERT_TRUE(wizard.Ok(port));
  EXPECT_EQ(wizard.Action, 0);
  EXPECT_TRUE(port.errors.isEmpty());
  const CollectionWizardResult& r = wizard.result();
  EXPECT_GT(r.vzmID, 0);
  EXPECT_EQ(r.naam, "Register 1");
  EXPECT_EQ(r.gemeente, "Zele");
  // The result carries the series name typed on page 3, the chosen municipality and indicators 1
  // for a municipality series.
  EXPECT_EQ(r.indicators, 1);
  EXPECT_TRUE(r.isGemeente);
  // The collection is written with its series flag and a fresh code.
  EXPECT_EQ(file.Value("SELECT vzmNaam FROM DBverzamelingen").toString(), "Akten Zele");
  EXPECT_EQ(file.Value("SELECT vzmIndicators FROM DBverzamelingen").toInt(), 1);
  // A new code is V$ followed by three capitals.
  EXPECT_TRUE(file.Value("SELECT vzmCode FROM DBverzamelingen").toString().contains(QRegularExpression("^V\\$[A-Z]{3}$")));
  EXPECT_EQ(catalogs.verzamelingen.Naam(r.vzmID), "Akten Zele");
}

TEST_F(WizardTest, ANewSimpleInMemoriamCollectionHoldsOneBlankSeries) {
  FillCollections();
  Open();
  const auto& s = Start(etRouwBrieven, kInsInMemoriam).state();
  EXPECT_EQ(s.caption, "IM Rouwbrieven toevoegen aan verzameling");
  // Existing collections make "existing" the default, so the organisation group stays disabled
  // until the new radio is clicked.
  EXPECT_TRUE(s.existRadio);
  EXPECT_FALSE(s.orgGroupEnabled);
  wizard.ClickNewRadio();
  EXPECT_TRUE(s.orgGroupEnabled);
  EXPECT_TRUE(s.simpleCheckEnabled);
  EXPECT_FALSE(s.collectionBoxEnabled);
  wizard.ClickSimpleCheck();
  EXPECT_FALSE(s.seriesCheck);
  wizard.Next();
  wizard.SetNaam("Bidprentjes van oma");
  wizard.SetEigenaar(" Jan ");
  wizard.Next();
  ASSERT_EQ(s.page, 3);
  EXPECT_FALSE(s.gemRadioEnabled);
  EXPECT_FALSE(s.vzmRadioEnabled);
  EXPECT_FALSE(s.gemBoxEnabled);
  // A simple collection has only its blank series, so on page 3 only the search flags remain
  // active, starting with geb off and ovl on.
  EXPECT_FALSE(s.nameBoxEnabled);
  EXPECT_FALSE(s.reeksBoxEnabled);
  EXPECT_TRUE(s.zoekEnabled);
  EXPECT_FALSE(s.zoekInGeb);
  EXPECT_TRUE(s.zoekInOvl);
  // A new collection gets no series of the collection that happens to be selected.
  EXPECT_EQ(s.reeksen.size(), 1);
  wizard.SetZoekInGeb(true);

  ASSERT_TRUE(wizard.Ok(port));
  const CollectionWizardResult& r = wizard.result();
  EXPECT_EQ(r.vzmID, 3);
  EXPECT_EQ(r.naam, "Bidprentjes van oma");
  EXPECT_EQ(r.gemeente, "$Blanco$");
  EXPECT_EQ(r.indicators, 1 + 4 + 8);
  EXPECT_FALSE(r.isGemeente);
  // A simple collection is stored with vzmIndicators 0 and the owner trimmed from " Jan ".
  EXPECT_EQ(file.Value("SELECT vzmIndicators FROM DBverzamelingen WHERE vzmID=3").toInt(), 0);
  EXPECT_EQ(file.Value("SELECT vzmEigenaar FROM DBverzamelingen WHERE vzmID=3").toString(), "Jan");
  EXPECT_EQ(file.Value("SELECT cntVerzamelingen FROM DBCounters").toInt(), 3);
}

TEST_F(WizardTest, TheDescriptionCountsSeriesAndDocuments) {
  FillCollections();
  Open();
  const CollectionDescription series = DescribeCollection(catalogs, 1);
  EXPECT_EQ(series.line1, "beschrijving");
  EXPECT_EQ(series.line2, "Deze verzameling bevat benoemde reeksen en/of gegevens gekoppeld aan gemeenten.");
  EXPECT_EQ(series.line3, "De verzameling bevat 1 benoemde reeks en is gekoppeld aan 2 gemeenten.");
  const CollectionDescription simple = DescribeCollection(catalogs, 2);
  EXPECT_EQ(simple.line2, "Dit is een eenvoudige verzameling met één blanco reeks.");
  EXPECT_EQ(simple.line3, "De verzameling bevat 11 documenten in 2 tafels.");
  EXPECT_EQ(DescribeCollection(catalogs, 99).line2, "");

  // The wizard shows the selected collection's description and follows the box.
  const auto& s = Start(etBidprenten, kInsInMemoriam).state();
  // The wizard starts on the first collection and shows its counts; SelectCollection takes an
  // index, so 1 is Doos.
  EXPECT_EQ(s.collections, (QVector<WizardItem>{{"Rouwbrieven Dendermonde", 1}, {"Doos", 2}}));
  EXPECT_EQ(s.descr3, series.line3);
  wizard.SelectCollection(1);
  EXPECT_EQ(s.descr3, simple.line3);
}

TEST_F(WizardTest, AnExistingSeriesCollectionProposesItsSeriesAndCopiesTheSearchFlags) {
  FillCollections();
  Open();
  const auto& s = Start(etRouwBrieven, kInsInMemoriam).state();
  wizard.Next();
  ASSERT_EQ(s.page, 3);
  // The first series of this type linked to a municipality proposes municipality and name.
  EXPECT_EQ(s.gemText, "Zele");
  EXPECT_EQ(s.names, (QVector<WizardItem>{{"Kist 1", 11}}));
  EXPECT_TRUE(s.addVzmPrefixEnabled);
  EXPECT_TRUE(s.addVzmPrefix);
  // The series box starts with the "-Tik een naam-" entry, id 0, followed by the named series of
  // the collection.
  EXPECT_EQ(s.reeksen, (QVector<WizardItem>{{"-Tik een naam-", 0}, {"Pastorij", 10}}));
  // Another municipality proposes its own series.
  wizard.SelectGemeente(0);
  EXPECT_EQ(s.names, (QVector<WizardItem>{{"Kist 2", 12}}));

  // Choosing named series disables the municipality box and enables the series box and search
  // flags.
  wizard.ClickVzmRadio();
  EXPECT_FALSE(s.gemBoxEnabled);
  EXPECT_TRUE(s.reeksBoxEnabled);
  EXPECT_TRUE(s.zoekEnabled);
  // Selecting Pastorij copies its indicators 1 + 4, which show as geb on and ovl off.
  wizard.SelectReeks(1);
  EXPECT_TRUE(s.zoekInGeb);
  EXPECT_FALSE(s.zoekInOvl);
  wizard.ClickReplace(ReplaceChoice::AddAll);
  ASSERT_TRUE(wizard.Ok(port));
  int id = 0, ind = 0;
  QString naam, gemeente;
  bool isGem = true;
  wizard.InstantieInfo(id, naam, gemeente, ind, isGem);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(naam, "Rouwbrieven Dendermonde");
  EXPECT_EQ(gemeente, "Pastorij");
  EXPECT_EQ(ind, 1 + 4);
  EXPECT_FALSE(isGem);
  EXPECT_EQ(s.replace, ReplaceChoice::AddAll);
  EXPECT_EQ(Rows("DBverzamelingen"), 2);
}

TEST_F(WizardTest, OkRefusesBlankNamesAndThePlaceholderAndAsksAboutDuplicates) {
  FillCollections();
  Open();
  const auto& s = Start(etRouwBrieven, kInsInMemoriam).state();

  // The placeholder of the series box is no series name.
  wizard.Next();
  wizard.ClickVzmRadio();
  // Choosing named series without picking one leaves the placeholder, which Ok refuses as a blank
  // name; the wizard stays on page 3 and open.
  EXPECT_FALSE(wizard.Ok(port));
  EXPECT_EQ(port.errors.value(0), "De instantie kan niet worden toegevoegd. De naam is blanco. ");
  EXPECT_EQ(s.page, 3);
  EXPECT_EQ(wizard.Action, 1);
  EXPECT_FALSE(wizard.Closed());

  // A blank new name goes back to page 2.
  wizard.Previous();
  wizard.ClickNewRadio();
  wizard.Next();
  // Spaces only count as blank, and Ok then returns to page 2 to fix the name.
  wizard.SetNaam("   ");
  wizard.Next();
  EXPECT_FALSE(wizard.Ok(port));
  EXPECT_EQ(port.errors.value(1), "De verzameling kan niet worden toegevoegd. De naam is blanco. ");
  EXPECT_EQ(s.page, 2);

  // A name in use: No keeps the dialog open on page 2, Yes creates a second one.
  wizard.SetNaam(" Doos ");
  wizard.Next();
  wizard.ClickGemRadio();
  port.answers = {Button::No};
  // No returns to page 2 without writing; Yes after Next writes a second "Doos" with id 3.
  EXPECT_FALSE(wizard.Ok(port));
  EXPECT_EQ(port.questions.value(0), "Er bestaat alreeds een verzameling met deze naam. Doorgaan?");
  EXPECT_EQ(s.page, 2);
  EXPECT_EQ(Rows("DBverzamelingen"), 2);
  wizard.Next();
  port.answers = {Button::Yes};
  EXPECT_TRUE(wizard.Ok(port));
  EXPECT_EQ(Rows("DBverzamelingen"), 3);
  EXPECT_EQ(wizard.result().vzmID, 3);
  // The duplicate path adds questions only; the two errors are the blank-name ones.
  EXPECT_EQ(port.errors.size(), 2);
}

TEST_F(WizardTest, AFailedNewCollectionLeavesTheUnknownResult) {
  FillCollections();
  Open();
  file.Exec("CREATE TRIGGER weiger BEFORE INSERT ON DBverzamelingen BEGIN SELECT RAISE(FAIL, 'nee'); END");
  Start(etBidprenten, kInsInMemoriam);
  wizard.ClickNewRadio();
  // Two Next calls keep the default name, so only the failing insert can stop the write.
  wizard.Next();
  wizard.Next();
  // Ok still returns true and closes with Action 0, but vzmID stays -1, the error names the series
  // as "<onbekend>" and neither catalog nor counter moves.
  EXPECT_TRUE(wizard.Ok(port));
  EXPECT_EQ(wizard.Action, 0);
  EXPECT_EQ(wizard.result().vzmID, -1);
  EXPECT_TRUE(port.errors.contains("De instantie kan niet worden toegevoegd.  De naam is <onbekend>"));
  EXPECT_EQ(catalogs.verzamelingen.Count(), 2);
  EXPECT_EQ(file.Value("SELECT cntVerzamelingen FROM DBCounters").toInt(), 2);
}

TEST_F(WizardTest, CancelAndNavigation) {
  FillCollections();
  Open();
  const auto& s = Start(etDoop, kInsParochieregisters).state();
  // Existing collection: page 1 goes straight to page 3 and back.
  wizard.Next();
  EXPECT_EQ(s.page, 3);
  wizard.Previous();
  EXPECT_EQ(s.page, 1);
  wizard.Previous();
  EXPECT_EQ(s.page, 1);
  wizard.ClickNewRadio();
  wizard.Next();
  EXPECT_EQ(s.page, 2);
  wizard.Next();
  wizard.Previous();
  EXPECT_EQ(s.page, 2);
  wizard.Cancel();
  // Cancel closes with Action 2 and writes nothing.
  EXPECT_EQ(wizard.Action, 2);
  EXPECT_TRUE(wizard.Closed());
  EXPECT_EQ(Rows("DBverzamelingen"), 2);

  // Showing again starts afresh.
  wizard.Show();
  EXPECT_EQ(wizard.Action, 1);
  EXPECT_EQ(s.page, 1);
  EXPECT_TRUE(s.existRadio);
  EXPECT_EQ(s.replace, ReplaceChoice::ReplExist);
  EXPECT_EQ(wizard.result().naam, "<onbekend>");
}

}  // namespace
