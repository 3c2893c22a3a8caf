/*
 * Opens an inspector test database in a fixture and checks the rows AkteInfo builds for each
 * record type: captions and values in order, pictures, colours, links, notes, corrections and the
 * film images a page text points to. Each test reads through the fixture's Show helper or calls
 * AkteInfo and AkteInfoByNumber directly, and several tests change the database with Exec first to
 * show how the view reacts. Errors go to the RecordingPort, whose collected messages the tests
 * compare. The fixture opens the database in SetUp, so each test starts from the same file.
 */
#include "inspector/akte_inspector.h"

#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "inspector/image_links.h"
#include "session/session.h"
#include "support/inspector_fixture.h"

using namespace vudad;
using test::CutRemark;
using test::LongRemark;

namespace {

using Rows = QList<QPair<QString, QString>>;

// Caption and value of every row.
Rows CaptionsAndValues(const AkteView& view) {
  // Only caption and value are kept, so the expected tables can be written as plain string pairs.
  Rows rows;
  for (const InspectorRow& r : view.rows) rows.append({r.caption, r.value});
  return rows;
}

class Inspector : public ::testing::Test {
 protected:
  // ASSERT ends the test at once when the database cannot be opened, so no test body runs against
  // a closed session.
  void SetUp() override { ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok()); }

  // Wraps AkteInfo with the selection argument false; a failed read is reported as a non-fatal
  // failure and the partly filled view is still returned.
  AkteView Show(int id, InspectorOptions options = {}) {
    AkteView view;
    const Status s = AkteInfo(port, session, id, false, options, view);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    return view;
  }
  // The row showing `field` with this caption.
  static const InspectorRow& RowOf(const AkteView& view, const QString& caption, int nth = 0) {
    static const InspectorRow none;
    // nth counts down on each caption match, so nth 1 returns the second row with that caption.
    for (const InspectorRow& r : view.rows)
      if (r.caption == caption && nth-- == 0) return r;
    // On a miss a static empty row is returned so the caller can keep reading fields after the
    // reported failure.
    ADD_FAILURE() << "no row " << caption.toStdString();
    return none;
  }

  // Declared before port and session, so it is built first and destroyed last, after the session
  // that uses its path.
  test::InspectorDb file;
  RecordingPort port;
  Session session;
};

// An empty caption and value in the expected tables mark the rows that separate the sections of
// the view.
const QString kSep;
// Every first-names row carries a caption of one blank under the row with the surname.
const QString kFirst = QStringLiteral(" ");

// A named case: the akte ID in the fixture database and every row the view must show, in order.
struct Case {
  const char* name;
  int id;
  Rows rows;
};

// Index 6 of the first case is its first separator row, and the last test compares a rebuilt table
// against this whole case.
const Case kCases[] = {
    {"geboorte",
     test::kGeboorte,
     {{"Geboorteakte", ""},
      {"Burgerlijke Stand", "Antwerpen"},
      {"Aktenummer", "ANT-1850-12"},
      {"Bladnummer", "ANT 12 fs 3=5 7"},
      {"Geïndexeerd door", "Jan Peeters"},
      {"Wijk", "Kiel"},
      {kSep, kSep},
      {"Kind", "Peeters"},
      {kFirst, "Jan Karel"},
      {"Geboortedatum", "5 maart 1850"},
      {"Geboorteplaats", "Antwerpen"},
      {"Vader", "Peeters"},
      {kFirst, "Karel"},
      {"Moeder", "Janssens"},
      {kFirst, "Maria"},
      {"Opmerking", "wettiging bij huwelijk"},
      {"Opmerking", CutRemark() + "... -max. 255 tekens-"},
      {"Opmerking", LongRemark()},
      {kSep, kSep},
      {"Overlijden", "ANT-1920-7"},
      {"Huwelijk", "ANT-1875-40"},
      {"Erkenning kind", "ANT-1850-13"}}},
    {"geboorte erkend",
     test::kGeboorteErkend,
     {{"Geboorteakte", ""},
      {"Burgerlijke Stand", "Antwerpen"},
      {"Aktenummer", "ANT-1850-13"},
      {"Bladnummer", "ANT 12 xx 3"},
      {kSep, kSep},
      {"Kind", "Maes"},
      {kFirst, "Anna"},
      {"Geboortedatum", "maart 1850"},
      {"Geboorteplaats", "Antwerpen"},
      {"Vader", ""},
      {kFirst, ""},
      {"Moeder", "Maes"},
      {kFirst, "Rosalie"},
      {"Erkend door", "Wouters"},
      {kFirst, "Petrus"},
      {kSep, kSep},
      {"Erkenning kind", "ANT-1850-12"}}},
    {"huwelijk",
     test::kHuwelijk,
     {{"Huwelijksakte", ""},
      {"Burgerlijke Stand", "Antwerpen"},
      {"Aktenummer", "ANT-1875-40"},
      {"Geïndexeerd door", "Werkgroep Merovald"},
      {kSep, kSep},
      {"Huwelijksdatum", "12 juni 1875"},
      {"Bruidegom", "Peeters"},
      {kFirst, "Jan Karel"},
      {"Ouderdom", "25 jaren"},
      {"Geboorteplaats", "Antwerpen"},
      {"Vader", "Peeters"},
      {kFirst, "Karel"},
      {"Moeder", "Janssens"},
      {kFirst, "Maria"},
      {"Bruid", "De Smet"},
      {kFirst, "Elisa"},
      {"Geboortedatum", "januari 1852"},
      {"Geboorteplaats", "Gent"},
      {"Vader", "De Smet"},
      {kFirst, "Pieter"},
      {"Moeder", "Claes"},
      {kFirst, "Sofie"},
      {kSep, kSep},
      {"Vorige partner", "Verhoeven"},
      {kFirst, "Lucia"},
      {"Vorige partner", "Hermans"},
      {kFirst, ""},
      {kSep, kSep},
      {"Geboorte bruidegom", "ANT-1850-12"}}},
    {"overlijden",
     test::kOverlijden,
     {{"Overlijdensakte", ""},
      {"Burgerlijke Stand", "Antwerpen"},
      {"Aktenummer", "ANT-1920-7"},
      {"Geïndexeerd door", "C:\\bronnen\\http\\akte.txt"},
      {"Woonplaats", "Berchem"},
      {kSep, kSep},
      {"Overlijdensdatum", "2 januari 1920"},
      {"Overledene", "Peeters"},
      {kFirst, "Jan Karel"},
      {"Geboortedatum", "5 maart 1850"},
      {"Geboorteplaats", "Antwerpen"},
      {"Vader", "Peeters"},
      {kFirst, "Karel"},
      {"Moeder", "Janssens"},
      {kFirst, "Maria"},
      {kSep, kSep},
      {"Notitie", "zie ook kerkregister"},
      {"Notitie", "Genoteerd 1/02/2024"},
      {kSep, kSep},
      {"Geboorte", "ANT-1850-12"}}},
    {"doop",
     test::kDoop,
     {{"Doopakte", ""},
      {"Parochieregisters", "Antwerpen"},
      {"Parochie", "Sint-Jacob"},
      {"Aktenummer", "ANT-1790-3"},
      {"Bladnummer", "f 12"},
      {"Gehucht", "Kiel"},
      {kSep, kSep},
      {"Doopdatum", "2 april 1790"},
      {"Kind", "Wouters"},
      {kFirst, "Maria"},
      {"Geboortedatum", "1 april 1790"},
      {"Vader", "Wouters"},
      {kFirst, "Jan"},
      {"Geboorteplaats", "Mechelen"},
      {"Moeder", "Aerts"},
      {kFirst, "Anna"},
      {"Meter", "Aerts"},
      {kFirst, "Clara"},
      {kSep, kSep},
      {"Erkend door", "Wouters"},
      {kFirst, "Jan"},
      {"Plaatsvervanger meter", "Aerts"},
      {kFirst, "Lisa"},
      {"Onbekend", "Niemand"},
      {kFirst, ""}}},
    {"kerkelijk huwelijk van partners",
     test::kTrouwPartners,
     {{"Huwelijksakte", ""},
      {"Parochieregisters", "Antwerpen"},
      {"Parochie", "Sint-Jacob"},
      {"Aktenummer", "ANT-1791-8"},
      {kSep, kSep},
      {"Huwelijksdatum", "mei 1791"},
      {"Partner 1", "Mertens"},
      {kFirst, "Jan"},
      {"Geboorteplaats", "Lier"},
      {"Partner 2", "Goossens"},
      {kFirst, "Frans"}}},
    {"kerkelijk huwelijk",
     test::kTrouw,
     {{"Huwelijksakte", ""},
      {"Parochieregisters", "Antwerpen"},
      {"Parochie", "Sint-Jacob"},
      {"Aktenummer", "ANT-1791-9"},
      {"Bladnummer", "ANT0 3 ra 1=2"},
      {kSep, kSep},
      {"Huwelijksdatum", "juni 1791"},
      {"Bruidegom", "Jacobs"},
      {kFirst, "Karel"},
      {"Bruid", "Willems"},
      {kFirst, "Rosa"},
      {"Geboorteplaats", "Boom"},
      {kSep, kSep},
      {"Getuige", "Mertens"},
      {kFirst, "Paul"}}},
    {"begrafenis",
     test::kBegrafenis,
     {{"Begrafenisakte", ""},
      {"Parochieregisters", "Antwerpen"},
      {"Parochie", "Sint-Jacob"},
      {"Aktenummer", "ANT-1792-2"},
      {"Gehucht", "Dam"},
      {kSep, kSep},
      {"Begrafenisdatum", "3 februari 1792"},
      {"Overledene", "Smets"},
      {kFirst, "Pieter"},
      {"Overlijdensdatum", "1 februari 1792"},
      {"Ouderdom", "3 jaren"},
      {"Vader", "Smets"},
      {kFirst, "Jan"}}},
    {"rouwbrief",
     test::kRouwbrief,
     {{"Rouwbrief", ""},
      {"Rouwbrieven Vlaanderen", "Reeks A"},
      {"Eigenaar", "Heemkring De Spycker"},
      {"Contactadres", "Secretariaat (www.spycker.be)"},
      {"Beschrijving", "Rouwbrieven en bidprentjes 1850-1950"},
      {"Bladnummer", "12"},
      {kSep, kSep},
      {"Plaats van overlijden", "Mechelen"},
      {"Overlijdensdatum", "9 maart 1910"},
      {"Overledene", "Van Dijck"},
      {kFirst, "Leonie"},
      {"Geboorteplaats", "Lier"},
      {"Geboortedatum", "7 februari 1840"},
      {"Beroep", "kantwerkster"},
      {"Rouwdienst", "Sint-Romboutskathedraal"},
      {"Families", "Van Dijck, Peeters, Maes"},
      {"Burgerlijke Stand", "Ongehuwd"},
      {"Opmerking", "met foto"},
      {kSep, kSep},
      {"Partner", "Peeters"},
      {kFirst, "Louis"}}},
    {"bidprentje",
     test::kBidprentje,
     {{"Bidprentje", ""},
      {"Rouwbrieven Vlaanderen", "Antwerpen"},
      {"Verzameling", "Rouwbrieven Vlaanderen"},
      {"Samengesteld door", "Heemkring De Spycker"},
      {"Contactadres", "Secretariaat (www.spycker.be)"},
      {"Beschrijving", "Rouwbrieven en bidprentjes 1850-1950"},
      {kSep, kSep},
      {"Plaats van overlijden", "Antwerpen"},
      {"Overlijdensdatum", "1930"},
      {"Overledene", "Goris"},
      {kFirst, "Petrus"},
      {"Ouderdom", "80 jaren"},
      {"Begraafplaats", "Schoonselhof"},
      {"Begrafenisdatum", "1930"},
      {"Opmerking", "Geestelijke"}}},
    {"geboorte in een verzameling",
     test::kGeboorteBrugge,
     {{"Geboorteakte", ""},
      {"Burgerlijke Stand", "Brugge"},
      {"Verzameling", "Brugse akten"},
      {"Samengesteld door", "Werkgroep Brugge"},
      {"Contactadres", "javascript:alert('http://x.be')"},
      {"Aktenummer", "BRU-1860-1"},
      {kSep, kSep},
      {"Kind", "Claeys"},
      {kFirst, "Leo"},
      {"Geboortedatum", "1 januari 1860"},
      {"Geboorteplaats", "Brugge"},
      {"Vader", ""},
      {kFirst, ""},
      {"Moeder", ""},
      {kFirst, ""}}},
};

// The whole list is compared, so an added, dropped or reordered row fails the case.
TEST_F(Inspector, EveryRecordTypeShowsItsRowsInOrder) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const AkteView view = Show(c.id);
    EXPECT_EQ(CaptionsAndValues(view), c.rows);
    EXPECT_EQ(view.state.akteID, c.id);
    // The view's table must match the type derived from the ID itself.
    EXPECT_EQ(view.Table(), AkteTypeOfID(c.id));
  }
  // Checked after the loop, so no case may report any error to the port.
  EXPECT_TRUE(port.errors.isEmpty()) << port.errors.join('\n').toStdString();
}

TEST_F(Inspector, GenderPicturesAndBlueSurnames) {
  struct Expect {
    int id;
    const char* caption;
    InspectorImage image;
    const char* gender;
  };
  const Expect cases[] = {
      {test::kGeboorte, "Kind", InspectorImage::Male, "m"},
      {test::kGeboorteErkend, "Kind", InspectorImage::Female, "v"},
      {test::kOverlijden, "Overledene", InspectorImage::Person, "?"},  // gender 0
      {test::kGeboorteBrugge, "Kind", InspectorImage::Person, "?"},   // gender 3 ("?")
      {test::kDoop, "Kind", InspectorImage::Female, "v"},
      {test::kBegrafenis, "Overledene", InspectorImage::Male, "m"},
      {test::kRouwbrief, "Overledene", InspectorImage::Female, "v"},
      {test::kBidprentje, "Overledene", InspectorImage::Male, "m"},
  };
  for (const Expect& e : cases) {
    SCOPED_TRACE(e.id);
    const AkteView view = Show(e.id);
    EXPECT_EQ(RowOf(view, e.caption).image, e.image);
    // A marriage has no single gender, so its gender text stays "?" like a person of unknown
    // gender.
    EXPECT_EQ(view.GenderValueStr(), e.gender);
  }
  // Marriages have no gender of their own.
  EXPECT_EQ(Show(test::kHuwelijk).GenderValueStr(), "?");

  const AkteView birth = Show(test::kGeboorte);
  // Only the three surname fields of the birth are drawn blue; every other row, first names
  // included, must not be.
  for (const InspectorRow& r : birth.rows) {
    const bool surname = r.field == gebNaam || r.field == gebNaamVader || r.field == gebNaamMoeder;
    EXPECT_EQ(r.blue, surname) << r.caption.toStdString();
  }
  // The office row at index 1 and the separator at index 6 are both grey, and the separator's
  // field is errUnknown.
  EXPECT_TRUE(birth.rows[1].grey);
  EXPECT_TRUE(birth.rows[6].grey);
  EXPECT_EQ(birth.rows[6].field, errUnknown);
  EXPECT_EQ(birth.rows[0].field, gebHoofd);
  EXPECT_EQ(RowOf(birth, "Kind").field, gebNaam);
  // RowOf with a single blank finds the first first-names row, which belongs to the child.
  EXPECT_EQ(RowOf(birth, " ").field, gebVoornaam);
  EXPECT_EQ(RowOf(birth, "Bladnummer").field, gebBladNr);
  EXPECT_EQ(RowOf(birth, "Wijk").field, gebLokaliteit);
  EXPECT_EQ(birth.FieldValueStr(gebVoornaam), "Jan Karel");
  EXPECT_FALSE(birth.FieldPresent(gebNaamErkend));
  EXPECT_EQ(Show(test::kDoop).FieldValueStr(dpnGehucht), "Kiel");
}

TEST_F(Inspector, HeaderOffersTheSelectionOnlyWhenTheHostDoes) {
  InspectorOptions selectable;
  selectable.canSelect = true;
  AkteView view;
  // The fourth argument true opens the akte selected, and canSelect lets the header offer the
  // toggle.
  ASSERT_TRUE(AkteInfo(port, session, test::kGeboorte, true, selectable, view).ok());
  EXPECT_EQ(view.rows[0].value, "Klik hier om de akte te (de)selecteren");
  EXPECT_TRUE(view.rows[0].silver);
  EXPECT_TRUE(view.IsSelected());
  // ToggleSelection returns the new state: false after the first call, true after the second.
  EXPECT_FALSE(ToggleSelection(view));
  EXPECT_FALSE(view.IsSelected());
  EXPECT_TRUE(ToggleSelection(view));
  EXPECT_TRUE(view.state.selected);
  // Without the option the header value stays empty.
  EXPECT_EQ(Show(test::kGeboorte).rows[0].value, "");
}

TEST_F(Inspector, PageTextOpensTheFilmImages) {
  const AkteView birth = Show(test::kGeboorte);
  const InspectorRow& page = RowOf(birth, "Bladnummer");
  EXPECT_EQ(page.image, InspectorImage::FamilySearch);
  EXPECT_EQ(page.link, RowLink::Image);
  // "ANT 12 fs 3=5 7" and a film whose page 1 is image 10; the stored reference "ANT-FS" is
  // found for the lower-cased "ant-fs".
  EXPECT_EQ(birth.images.archive, kArchiveFamilySearch);
  EXPECT_EQ(birth.images.filmRef, "ant-fs");
  // The range "3=5" expands to pages 3, 4 and 5, followed by page 7.
  EXPECT_EQ(birth.images.bladNrs, (QVector<int>{3, 4, 5, 7}));
  // With page 1 on image 10 each image number is the page plus 9: pages 3, 4, 5 and 7 give images
  // 12, 13, 14 and 16.
  EXPECT_EQ(birth.images.beeldNrs, (QVector<int>{12, 13, 14, 16}));
  EXPECT_EQ(birth.images.beeldUrls, QStringList(4, "004012345"));
  EXPECT_EQ(birth.images.isMicNrs, QVector<bool>(4, true));

  InspectorOptions dsg;
  dsg.showDSG = true;
  // With showDSG the film reference in the page text is replaced by the film number in brackets.
  EXPECT_EQ(RowOf(Show(test::kGeboorte, dsg), "Bladnummer").value, "ANT 12 [004012345] 3=5 7");

  // State Archives without a film number: the film's address; the second page lies beyond
  // the film's one page.
  const AkteView trouw = Show(test::kTrouw);
  EXPECT_EQ(RowOf(trouw, "Bladnummer").image, InspectorImage::StateArchives);
  // Only page 1 lies on the film's one page, so page 2 of "1=2" gets no image.
  EXPECT_EQ(trouw.images.bladNrs, QVector<int>{1});
  EXPECT_EQ(trouw.images.beeldNrs, QVector<int>{1});
  EXPECT_EQ(trouw.images.beeldUrls, QStringList{"https://search.arch.be/beeld/ /x"});
  EXPECT_EQ(trouw.images.isMicNrs, QVector<bool>{false});

  // A third word that names no archive: no logo, no link.
  const AkteView other = Show(test::kGeboorteErkend);
  EXPECT_EQ(RowOf(other, "Bladnummer").image, InspectorImage::None);
  EXPECT_EQ(RowOf(other, "Bladnummer").link, RowLink::None);
  EXPECT_EQ(other.images.Count(), 0);

  // Without a film row there are no images either.
  file.Exec("DELETE FROM DBmicrofilms");
  const AkteView noFilm = Show(test::kGeboorte);
  EXPECT_EQ(RowOf(noFilm, "Bladnummer").link, RowLink::None);
  EXPECT_EQ(noFilm.images.archive, kArchiveNone);
}

TEST_F(Inspector, SourcesAndContactAddressesOpenOnlyCheckedWebAddresses) {
  struct Expect {
    int id;
    const char* caption;
    const char* url;  // empty: shown as text, never opened
  };
  const Expect cases[] = {
      {test::kGeboorte, "Geïndexeerd door", "https://www.merovald.be/bron"},  // in parentheses
      {test::kHuwelijk, "Geïndexeerd door", "https://www.merovald.be"},       // acknowledgement text
      {test::kOverlijden, "Geïndexeerd door", ""},                            // a local path
      {test::kRouwbrief, "Contactadres", "https://www.spycker.be"},
      {test::kGeboorteBrugge, "Contactadres", ""},                            // a script
  };
  for (const Expect& e : cases) {
    SCOPED_TRACE(e.id);
    const AkteView view = Show(e.id);
    const InspectorRow& row = RowOf(view, e.caption);
    // An empty expected address means the value is shown as text only, with no link and an empty
    // URL.
    EXPECT_EQ(row.link, *e.url ? RowLink::Web : RowLink::None);
    EXPECT_EQ(row.url.toString(), QString::fromUtf8(e.url));
  }
}

TEST_F(Inspector, CorrectionsMarkFieldsPartnersAndPersons) {
  const AkteView marriage = Show(test::kHuwelijk);
  EXPECT_EQ(RowOf(marriage, "Bruid").image, InspectorImage::Corrected);
  EXPECT_EQ(RowOf(marriage, "Bruid").hint, "Gecorrigeerd door Merovald");
  EXPECT_EQ(RowOf(marriage, "Bruidegom").image, InspectorImage::None);
  EXPECT_EQ(RowOf(marriage, "Vorige partner", 0).image, InspectorImage::None);
  EXPECT_EQ(RowOf(marriage, "Vorige partner", 1).image, InspectorImage::Added);
  EXPECT_EQ(RowOf(marriage, "Vorige partner", 1).hint, "Niet in akte: toegevoegd door Merovald");

  const AkteView baptism = Show(test::kDoop);
  EXPECT_EQ(RowOf(baptism, "Doopdatum").image, InspectorImage::Corrected);
  EXPECT_EQ(RowOf(baptism, "Plaatsvervanger meter").image, InspectorImage::Added);
  EXPECT_EQ(RowOf(baptism, "Erkend door").image, InspectorImage::None);

  // The birth date is marked; the correction of a marriage field on the birth marks nothing.
  const AkteView birth = Show(test::kGeboorte);
  int marked = 0;
  // The birth must carry exactly one mark, on its birth date, so a marriage correction must not
  // spill onto it.
  for (const InspectorRow& r : birth.rows) marked += r.image == InspectorImage::Corrected || r.image == InspectorImage::Added;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(RowOf(birth, "Geboortedatum").image, InspectorImage::Corrected);

  // The legend, when asked for, names the kinds present.
  InspectorOptions legend;
  legend.showVerduidelijking = true;
  const AkteView withLegend = Show(test::kHuwelijk, legend);
  // The legend is appended at the end: a grey row followed by one row per kind of mark present.
  ASSERT_GE(withLegend.rows.size(), 3);
  const qsizetype n = withLegend.rows.size();
  EXPECT_TRUE(withLegend.rows[n - 3].grey);
  EXPECT_EQ(withLegend.rows[n - 2].value, "Gecorrigeerd door Merovald");
  EXPECT_EQ(withLegend.rows[n - 2].image, InspectorImage::Corrected);
  EXPECT_EQ(withLegend.rows[n - 1].value, "Niet in akte: toegevoegd door Merovald");
  EXPECT_EQ(withLegend.rows[n - 1].image, InspectorImage::Added);
  // The death carries no marks, so the legend option adds no rows to it.
  EXPECT_EQ(Show(test::kOverlijden, legend).rows.size(), Show(test::kOverlijden).rows.size());

  // Without the option, or when the akte does not carry the flag, nothing is marked.
  InspectorOptions off;
  off.showAanpassingen = false;
  EXPECT_EQ(RowOf(Show(test::kHuwelijk, off), "Bruid").image, InspectorImage::None);
  // The marriage's indicators are overwritten with a value that lacks the correction flag, so the
  // marks vanish although the corrections remain stored.
  file.Exec(QStringLiteral("UPDATE BShuwelijken SET huwIndicators=512"));
  EXPECT_EQ(RowOf(Show(test::kHuwelijk), "Bruid").image, InspectorImage::None);
}

TEST_F(Inspector, NotesAndLinksCarryTheirKeys) {
  const AkteView death = Show(test::kOverlijden);
  EXPECT_TRUE(death.notesAllowed);
  // Note rows carry their own IDs in order, and each gets an edit picture on the right.
  EXPECT_EQ(death.NoteIDs(), (QVector<int>{1, 2}));
  EXPECT_EQ(RowOf(death, "Notitie").rightImage, InspectorImage::NoteEdit);
  EXPECT_EQ(RowOf(death, "Notitie").field, notNotitie);
  const InspectorRow& link = RowOf(death, "Geboorte");
  EXPECT_EQ(link.link, RowLink::Akte);
  // The link row's key is the ID of its link row; its prefix and number name the linked birth.
  EXPECT_EQ(link.key, 1);
  EXPECT_EQ(link.linkPx, AktePx(test::kCivielAntwerpen, etGeboorte));
  EXPECT_EQ(link.linkNr, test::Nr(1850, 12));

  // Partner and person rows are keyed by their own rows.
  const AkteView marriage = Show(test::kHuwelijk);
  // The second earlier partner is keyed 2 by its own row, not by its place among the rows.
  EXPECT_EQ(RowOf(marriage, "Vorige partner", 1).key, 2);
  EXPECT_EQ(RowOf(Show(test::kDoop), "Plaatsvervanger meter").key, 1);

  // No notes for a series of a collection; no links when switched off.
  EXPECT_FALSE(Show(test::kGeboorteBrugge).notesAllowed);
  EXPECT_FALSE(Show(test::kRouwbrief).notesAllowed);
  InspectorOptions noLinks;
  noLinks.showVerbanden = false;
  // With showVerbanden off no link row is built at all.
  EXPECT_FALSE(Show(test::kOverlijden, noLinks).FieldPresent(vrbID));
}

TEST_F(Inspector, AkteByNumberAsNotesAndLinksNameIt) {
  AkteView view;
  const InspectorOptions options;
  ASSERT_TRUE(AkteInfoByNumber(port, session, AktePx(test::kCivielAntwerpen, etOverlijden), test::Nr(1920, 7), false,
                               options, view)
                  .ok());
  EXPECT_EQ(view.state.akteID, test::kOverlijden);
  // usedAkteNr records that the akte was found by number, which later tells RefreshAkte how to
  // read it again.
  EXPECT_TRUE(view.state.usedAkteNr);
  ASSERT_TRUE(AkteInfoByNumber(port, session, AktePx(test::kParochieAntwerpen, etDoop), test::Nr(1790, 3), false,
                               options, view)
                  .ok());
  EXPECT_EQ(view.state.akteID, test::kDoop);

  // An akte whose municipality differs from its office's is still found.
  file.Exec(QStringLiteral("UPDATE PRdopen SET dpnGemeente=2"));
  ASSERT_TRUE(AkteInfoByNumber(port, session, AktePx(test::kParochieAntwerpen, etDoop), test::Nr(1790, 3), false,
                               options, view)
                  .ok());
  EXPECT_EQ(view.state.akteID, test::kDoop);

  // Refresh reads the same akte again, by the way it was found.
  file.Exec(QStringLiteral("UPDATE PRdopen SET dpnNaam='Wauters'"));
  // Refresh reads the same akte again after the name changed in the database.
  ASSERT_TRUE(RefreshAkte(port, session, options, view).ok());
  EXPECT_EQ(view.FieldValueStr(dpnNaam), "Wauters");

  QVector<int> ids;
  ASSERT_TRUE(FindAkteIDs(port, session, test::kCivielAntwerpen, test::Nr(1850, 12), 0, ids).ok());
  EXPECT_EQ(ids, QVector<int>{test::kGeboorte});
  // Type 0 searches every type; asking for the death type with a birth's number finds nothing.
  ASSERT_TRUE(FindAkteIDs(port, session, test::kCivielAntwerpen, test::Nr(1850, 12), etOverlijden, ids).ok());
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST_F(Inspector, MissingAktesAndFailedReadsAreReported) {
  struct Missing {
    const char* name;
    std::function<Status(AkteView&)> show;
    const char* message;
  };
  const InspectorOptions o;
  // Each case fails in its own way; the expected message tells an unknown ID from an unknown
  // number.
  const Missing cases[] = {
      {"unknown ID", [&](AkteView& v) { return AkteInfo(port, session, 8 * 99 + 1, false, o, v); },
       "De gegevens konden niet worden gelocaliseerd."},
      {"ID of no type", [&](AkteView& v) { return AkteInfo(port, session, 16, false, o, v); },
       "De gegevens konden niet worden gelocaliseerd."},
      {"unknown number",
       [&](AkteView& v) {
         return AkteInfoByNumber(port, session, AktePx(test::kCivielAntwerpen, etGeboorte), test::Nr(1850, 99), false,
                                 o, v);
       },
       "De gevraagde gegevens zijn niet in de databank aanwezig."},
      {"In Memoriam by number",
       [&](AkteView& v) {
         return AkteInfoByNumber(port, session, AktePx(test::kReeksRouwbrieven, etRouwBrieven), test::Nr(1850, 1),
                                 false, o, v);
       },
       "De gevraagde gegevens zijn niet in de databank aanwezig."},
  };
  for (const Missing& m : cases) {
    SCOPED_TRACE(m.name);
    port.errors.clear();
    AkteView view;
    // One row is put in beforehand so that the check below proves a failed read empties the view.
    view.rows.append(InspectorRow());
    const Status s = m.show(view);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(port.errors, QStringList{m.message});
    // The failure is marked as already shown to the user, and exactly one message reaches the
    // port.
    EXPECT_TRUE(view.IsEmpty());
  }

  // A table that cannot be read: the database error, and the rows read before it stay.
  port.errors.clear();
  // Dropping the remarks table makes the read fail after the names were read.
  file.Exec(QStringLiteral("DROP TABLE DBopmerkingen"));
  AkteView view;
  const Status s = AkteInfo(port, session, test::kGeboorte, false, o, view);
  // The status carries code 8 and the port gets the database error text.
  EXPECT_EQ(s.code(), 8);
  EXPECT_EQ(port.errors, QStringList{"Fout met de databank. De gegevens konden niet worden gelocaliseerd."});
  // Rows read before the failing table stay in the view, while the remarks are absent.
  EXPECT_EQ(view.FieldValueStr(gebNaam), "Peeters");
  EXPECT_FALSE(view.FieldPresent(gebOpmerking));
}

// The birth table is rebuilt with its columns in another order and an unknown column first, to
// show that values are fetched by column name and not by position.
TEST_F(Inspector, ColumnsAreReadByName) {
  // The same birth in a table whose columns stand in another order, with a column the
  // program does not know in front.
  file.Exec(QStringLiteral("ALTER TABLE BSgeboorten RENAME TO oud"));
  // gebID stays the primary key, so the copied birth keeps the same ID and Show finds it.
  file.Exec(QStringLiteral(
      "CREATE TABLE BSgeboorten (extra TEXT, gebLokaliteit TEXT, gebIndicators INTEGER, gebVoornaam TEXT, "
      "gebNaam TEXT, gebDatum INTEGER, gebGeslacht INTEGER, gebBladNr TEXT, gebAkteNr INTEGER, gebInstantie "
      "INTEGER, gebGemeente INTEGER, gebTafel INTEGER, gebNaamMoeder TEXT, gebVoornaamMoeder TEXT, gebNaamVader "
      "TEXT, gebVoornaamVader TEXT, gebNaamErkend TEXT, gebVoornaamErkend TEXT, gebID INTEGER PRIMARY KEY)"));
  // The columns are named on both sides, so the copy matches each column by name whatever the
  // order.
  file.Exec(QStringLiteral(
      "INSERT INTO BSgeboorten (extra, gebLokaliteit, gebIndicators, gebVoornaam, gebNaam, gebDatum, gebGeslacht, "
      "gebBladNr, gebAkteNr, gebInstantie, gebGemeente, gebTafel, gebNaamMoeder, gebVoornaamMoeder, gebNaamVader, "
      "gebVoornaamVader, gebNaamErkend, gebVoornaamErkend, gebID) SELECT 'x', gebLokaliteit, gebIndicators, "
      "gebVoornaam, gebNaam, gebDatum, gebGeslacht, gebBladNr, gebAkteNr, gebInstantie, gebGemeente, gebTafel, "
      "gebNaamMoeder, gebVoornaamMoeder, gebNaamVader, gebVoornaamVader, gebNaamErkend, gebVoornaamErkend, gebID "
      "FROM oud"));
  // The rebuilt birth must show exactly the rows of the first case.
  EXPECT_EQ(CaptionsAndValues(Show(test::kGeboorte)), kCases[0].rows);
}

}  // namespace
