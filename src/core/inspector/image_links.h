#pragma once
// The scanned images behind a page text such as "ABC 12 fs 3=5 7": the third word names the
// archive ("ra…" State Archives, "fs…" FamilySearch), the first and third word the film
// reference, and the numbers after them the pages (a "=" between two numbers is a range).
// The film's row of DBmicrofilms turns pages into image numbers.

#include <QString>
#include <QVector>

#include "inspector/inspector_row.h"

namespace vudad {

// Archives of ImageLinks::archive.
inline constexpr int kArchiveNone = -1;
inline constexpr int kArchiveRijksarchief = 1;
inline constexpr int kArchiveFamilySearch = 2;

// More pages than any register page text names; a longer list (a range such as "1=99999")
// is cut here.
inline constexpr int kMaxBladNrs = 1000;

// What a page text says.
struct BladNrText {
  int archive = kArchiveNone;
  QString filmRef;             // first word, "-", third word, lower case; empty without archive
  QVector<int> pages;          // in the order named, ranges expanded
  qsizetype thirdStart = -1;   // where the third word stands in the text
  qsizetype thirdLength = 0;
};

// Reads a page text: words are runs of letters and digits (lower-cased).
BladNrText ParseBladNrText(const QString& text);

// One row of DBmicrofilms.
struct MicroFilm {
  QString nummer;       // micNummer
  int begin = 1;        // micBegin; the image of page 1 (empty counts as 1)
  int bladzijden = 0;   // micBladzijden; 0: no limit
  QString url;          // micUrl
};

// The image of every page that has one on `film` (image number = page + begin − 1, at most
// bladzijden). FamilySearch pages carry the film number; State Archives pages carry the film
// number too, unless `raUrlMeth` is 1 or the film number is empty: then the film's address.
ImageLinks ImageLinksOf(const BladNrText& text, const MicroFilm& film, int raUrlMeth);

// The page text as the page row shows it: with `showDSG` and FamilySearch images the third
// word is replaced by "[" film number "]".
QString BladNrDisplay(const QString& text, const BladNrText& parsed, const ImageLinks& links, bool showDSG);

}  // namespace vudad
