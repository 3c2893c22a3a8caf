/*
 * Tests how a page text is parsed into an archive, a film reference and a list of page numbers,
 * how those pages become image links on a microfilm, and how the film number is put into the shown
 * text. Parsing comes first; ImageLinksOf then maps the pages onto the film, and BladNrDisplay
 * uses both results.
 */
#include "inspector/image_links.h"

#include <gtest/gtest.h>

using namespace vudad;

namespace {

// One parse case: the input text and the archive, film reference and pages it should yield.
struct ParseCase {
  const char* text;
  int archive;
  const char* filmRef;
  QVector<int> pages;
};

// The film reference is the lowercased code joined to the archive word, and "3=5" is an inclusive
// range; an unknown archive word gives no archive at all.
const ParseCase kParseCases[] = {
    {"ABC 12 fs 3=5 7", kArchiveFamilySearch, "abc-fs", {3, 4, 5, 7}},
    {"ABC 12 FS2 3 = 5, 7", kArchiveFamilySearch, "abc-fs2", {3, 4, 5, 7}},
    {"Gent 1850 RA 12", kArchiveRijksarchief, "gent-ra", {12}},
    {"ABC 12 ra", kArchiveRijksarchief, "abc-ra", {}},
    {"ABC 12 fs 7=3 9", kArchiveFamilySearch, "abc-fs", {7, 3, 9}},  // a reversed range is two pages
    {"ABC 12 fs 4b 6", kArchiveFamilySearch, "abc-fs", {6}},         // "4b" is no number
    {"ABC 12 xx 3", kArchiveNone, "", {}},
    {"f 12", kArchiveNone, "", {}},
    {"", kArchiveNone, "", {}},
};

TEST(ImageLinks, PageTextsNameArchiveFilmAndPages) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.text);
    const BladNrText parsed = ParseBladNrText(QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.archive, c.archive);
    EXPECT_EQ(parsed.filmRef, QString::fromUtf8(c.filmRef));
    EXPECT_EQ(parsed.pages, c.pages);
  }
  // A range that would run away is held to the limit.
  EXPECT_EQ(ParseBladNrText("ABC 1 fs 1=99999999").pages.size(), kMaxBladNrs);
}

TEST(ImageLinks, PagesBecomeImagesOnTheFilm) {
  const BladNrText text = ParseBladNrText("ABC 12 fs 3=5 7");
  MicroFilm film;
  film.nummer = "004012345";
  film.begin = 10;
  ImageLinks links = ImageLinksOf(text, film, 0);
  EXPECT_EQ(links.bladNrs, (QVector<int>{3, 4, 5, 7}));
  // Image number is page number plus the film's begin minus one: page 3 with begin 10 gives image
  // 12, page 7 gives 16.
  EXPECT_EQ(links.beeldNrs, (QVector<int>{12, 13, 14, 16}));
  EXPECT_EQ(links.dsgNr, "004012345");

  // Images beyond the film's last one are left out.
  film.bladzijden = 14;
  links = ImageLinksOf(text, film, 0);
  EXPECT_EQ(links.bladNrs, (QVector<int>{3, 4, 5}));
  // With 5 images every page falls beyond the film, so no links are left and the archive falls
  // back to none.
  film.bladzijden = 5;
  links = ImageLinksOf(text, film, 0);
  EXPECT_EQ(links.Count(), 0);
  EXPECT_EQ(links.archive, kArchiveNone);

  // State Archives: the film number, or the film's address with method 1 or without number.
  const BladNrText ra = ParseBladNrText("Gent 1850 ra 2");
  MicroFilm raFilm;
  raFilm.nummer = "123456";
  raFilm.url = "https://x.be/ /y";
  // Method 0 with a film number yields the number; method 1, or an empty number, yields the film's
  // address and marks the entry as no number.
  for (const auto& [method, number, entry, isNumber] :
       {std::tuple{0, "123456", "123456", true}, std::tuple{1, "123456", "https://x.be/ /y", false},
        std::tuple{0, "", "https://x.be/ /y", false}}) {
    raFilm.nummer = QString::fromUtf8(number);
    links = ImageLinksOf(ra, raFilm, method);
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links.beeldUrls[0], QString::fromUtf8(entry));
    EXPECT_EQ(links.isMicNrs[0], isNumber);
  }
}

TEST(ImageLinks, FilmNumberReplacesTheArchiveWord) {
  const QString text = "ABC 12 FS 3=5 7";
  const BladNrText parsed = ParseBladNrText(text);
  MicroFilm film;
  film.nummer = "004012345";
  const ImageLinks links = ImageLinksOf(parsed, film, 0);
  // With the flag set, the archive word "FS" is replaced by the film number in brackets; without
  // it the text is returned unchanged.
  EXPECT_EQ(BladNrDisplay(text, parsed, links, true), "ABC 12 [004012345] 3=5 7");
  EXPECT_EQ(BladNrDisplay(text, parsed, links, false), text);
  const BladNrText ra = ParseBladNrText("ABC 12 ra 3");
  // For a State Archives text the word stays even with the flag set.
  EXPECT_EQ(BladNrDisplay("ABC 12 ra 3", ra, ImageLinksOf(ra, film, 0), true), "ABC 12 ra 3");
}

}  // namespace
