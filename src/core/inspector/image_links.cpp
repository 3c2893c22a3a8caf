/*
 * Reads a page text into archive, film reference and pages, turns those pages into image numbers
 * on a microfilm row, and rewrites the shown page text for FamilySearch. The parse keeps where the
 * third word stood, which BladNrDisplay later replaces; ImageLinksOf needs the parsed archive and
 * pages and drops pages without an image.
 */
#include "inspector/image_links.h"

#include <limits>

namespace vudad {

namespace {

// Position and length refer to the original text, so the word can be replaced there although its
// text is lower-cased.
struct Token {
  QString text;  // a lower-cased word, or "="
  qsizetype start = 0;
  qsizetype length = 0;  // in the original text
};

// Any character but letters, digits and "=" only separates: "ABC 12 fs 3=5" gives abc, 12, fs, 3,
// =, 5.
QVector<Token> Tokens(const QString& text) {
  QVector<Token> tokens;
  qsizetype i = 0;
  while (i < text.size()) {
    if (text[i].isLetterOrNumber()) {
      const qsizetype start = i;
      while (i < text.size() && text[i].isLetterOrNumber()) ++i;
      tokens.append({text.mid(start, i - start).toLower(), start, i - start});
    } else {
      if (text[i] == QLatin1Char('=')) tokens.append({QStringLiteral("="), i, 1});
      ++i;
    }
  }
  return tokens;
}

// The value of a word of ASCII digits that fits an int, or −1.
int Number(const QString& word) {
  // Nine digits at most keeps n below 1,000,000,000, so n * 10 never overflows an int.
  if (word.isEmpty() || word.size() > 9) return -1;
  int n = 0;
  for (const QChar c : word) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    n = n * 10 + (c.unicode() - '0');
  }
  return n;
}

}  // namespace

BladNrText ParseBladNrText(const QString& text) {
  BladNrText out;
  const QVector<Token> tokens = Tokens(text);
  // The first three words, wherever "=" signs stand between them.
  QVector<int> words;
  for (int t = 0; t < tokens.size() && words.size() < 3; ++t)
    if (tokens[t].text != QLatin1String("=")) words.append(t);
  if (words.size() < 3) return out;
  const Token& third = tokens[words[2]];
  // Any other third word leaves the archive at kArchiveNone, with an empty film reference and no
  // pages.
  if (third.text.startsWith(QLatin1String("ra"))) out.archive = kArchiveRijksarchief;
  else if (third.text.startsWith(QLatin1String("fs"))) out.archive = kArchiveFamilySearch;
  else return out;
  // "ABC 12 fs 3=5 7" gives "abc-fs".
  out.filmRef = tokens[words[0]].text + QLatin1Char('-') + third.text;
  out.thirdStart = third.start;
  out.thirdLength = third.length;
  // Words that are not plain numbers, such as "7a", are skipped.
  for (int t = words[2] + 1; t < tokens.size() && out.pages.size() < kMaxBladNrs; ++t) {
    const int first = Number(tokens[t].text);
    if (first < 0) continue;
    int last = first;
    // A range needs an end not below its start: "3=5 7" gives 3, 4, 5, 7, but "5=3" gives 5 and
    // then 3 as a single page.
    if (t + 2 < tokens.size() && tokens[t + 1].text == QLatin1String("=")) {
      const int end = Number(tokens[t + 2].text);
      if (end >= first) {
        last = end;
        t += 2;
      }
    }
    for (int p = first; p <= last && out.pages.size() < kMaxBladNrs; ++p) out.pages.append(p);
  }
  return out;
}

ImageLinks ImageLinksOf(const BladNrText& text, const MicroFilm& film, int raUrlMeth) {
  ImageLinks links;
  if (text.archive == kArchiveNone) return links;
  links.archive = text.archive;
  links.filmRef = text.filmRef;
  links.dsgNr = film.nummer;
  const bool useAddress =
      text.archive == kArchiveRijksarchief && (raUrlMeth == 1 || film.nummer.trimmed().isEmpty());
  // A film with bladzijden of 0 or less has no upper limit.
  const qint64 limit = film.bladzijden > 0 ? film.bladzijden : std::numeric_limits<qint64>::max();
  for (const int page : text.pages) {
    // With begin 4, page 1 is image 4 and page 3 image 6; qint64 keeps the sum from overflowing.
    const qint64 image = qint64(page) + film.begin - 1;
    if (image < 1 || image > limit || image > std::numeric_limits<int>::max()) continue;
    links.bladNrs.append(page);
    links.beeldNrs.append(int(image));
    links.beeldUrls.append(useAddress ? film.url : film.nummer);
    links.isMicNrs.append(!useAddress);
  }
  // With no page on the film the archive goes back to none, so callers see no images although
  // filmRef and dsgNr stay set.
  if (links.bladNrs.isEmpty()) links.archive = kArchiveNone;
  return links;
}

QString BladNrDisplay(const QString& text, const BladNrText& parsed, const ImageLinks& links, bool showDSG) {
  // thirdStart is negative when the parse found no archive.
  if (!showDSG || links.archive != kArchiveFamilySearch || parsed.thirdStart < 0) return text;
  QString shown = text;
  shown.replace(parsed.thirdStart, parsed.thirdLength, QLatin1Char('[') + links.dsgNr + QLatin1Char(']'));
  return shown;
}

}  // namespace vudad
