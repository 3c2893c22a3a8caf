// Cell parsing speed: parses generated cells of every kind an import meets (record numbers,
// dates, ages, names, sex) and prints cells per second; then feeds random texts of mixed
// characters to every parser and prints how many it read as wrong.
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <random>

#include "import/parse_age.h"
#include "import/parse_date.h"
#include "import/parse_name.h"
#include "import/parse_record_number.h"
#include "import/parse_sex.h"

using namespace vudad;

namespace {

// Each kind of cell, and the random texts, get this many cells.
constexpr int kCells = 200000;

// Builds kCells cells of one kind, selected by the kind string; any kind not matched below, such
// as "geslacht", falls through to the sex cells.
QStringList Generate(std::mt19937& rng, const char* kind) {
  static const QStringList months = {"januari", "feb", "maart", "april", "mei",      "juin",
                                     "juli",    "aug", "sept",  "okt",   "novembre", "dec"};
  static const QStringList surnames = {"Peeters", "Janssens", "van den Broeck", "De Smet",
                                       "d'Hondt", "Claes",    "Vermeulen"};
  static const QStringList first = {"Jan", "Maria Anna", "Pieter", "Joanna", "Karel Lodewijk"};
  // Picks an entry with rng() modulo the list size.
  auto pick = [&](const QStringList& l) { return l[int(rng() % l.size())]; };
  QStringList cells;
  cells.reserve(kCells);
  const QByteArray k(kind);
  for (int i = 0; i < kCells; ++i) {
    // Day 1 to 31, month 0 to 11 and year 1700 to 1999 are drawn for every cell, whatever its
    // kind, so they also advance the generator; a day of 31 can fall in any month, so the dates
    // include impossible ones such as 31.2.1850.
    const int day = int(rng() % 31) + 1, month = int(rng() % 12), year = 1700 + int(rng() % 300);
    if (k == "aktenr")
      cells << QString("ABC-%1-%2%3").arg(year).arg(rng() % 900 + 1).arg(rng() % 5 ? "" : "b");
    else if (k == "datum")
      cells << (rng() % 2 ? QString("%1 %2 %3").arg(day).arg(pick(months)).arg(year)
                          : QString("%1.%2.%3").arg(day).arg(month + 1).arg(year));
    else if (k == "leeftijd")
      cells << QString("%1 j %2 m").arg(rng() % 90).arg(rng() % 12);
    else if (k == "naam")
      cells << pick(surnames) + ", " + pick(first);
    else
      cells << (rng() % 2 ? "M" : "vrouw");
  }
  return cells;
}

// Runs parse over every cell; each call returns 1 for a cell read as wrong, and the sum is printed
// as "fout". Clamping the seconds to at least 1e-9 keeps the rate finite when the time reads zero.
template <class F>
void Time(const char* kind, const QStringList& cells, F parse) {
  QElapsedTimer t;
  t.start();
  long long errors = 0;
  for (const QString& c : cells) errors += parse(c);
  const double s = std::max(1e-9, t.nsecsElapsed() / 1e9);
  std::printf("%-9s %8d cellen  %8.3f s  %10.0f cellen/s  fout: %lld\n", kind, int(cells.size()), s,
              cells.size() / s, errors);
}

}  // namespace

int main() {
  // One seeded generator feeds every call of Generate and the random texts, so each set of cells
  // depends on the order of the calls below.
  std::mt19937 rng(1850);
  RecordNumberCatalog catalog;
  // The catalog knows only the code "ABC", as instantie 1 with 1; the generated record numbers all
  // use it, so any other code gets no hit.
  catalog.findInstantie = [](const QString& code) -> std::optional<InstantieHit> {
    if (code == "ABC") return InstantieHit{1, 1};
    return std::nullopt;
  };
  // Each wrapper turns a parse result into 1 when its status hits the error mask, else 0.
  auto nr = [&](const QString& c) {
    return ParseRecordNumber(c, 1, catalog).status.HitsErrorMask() ? 1 : 0;
  };
  auto date = [](const QString& c) {
    return ParseDate(c, DateOrder::Dmy, true).status.HitsErrorMask() ? 1 : 0;
  };
  auto age = [](const QString& c) { return ParseAge(c).status.HitsErrorMask() ? 1 : 0; };
  auto name = [](const QString& c) { return SplitName(c).status.HitsErrorMask() ? 1 : 0; };
  auto sex = [](const QString& c) { return ParseSex(c).status.HitsErrorMask() ? 1 : 0; };

  Time("aktenr", Generate(rng, "aktenr"), nr);
  Time("datum", Generate(rng, "datum"), date);
  Time("leeftijd", Generate(rng, "leeftijd"), age);
  Time("naam", Generate(rng, "naam"), name);
  Time("geslacht", Generate(rng, "geslacht"), sex);

  // Random texts from digits, letters, accents, separators, blanks and odd characters.
  const QString alphabet =
      QString::fromUtf8("0123456789abcmeijulAGZéûç -.,;/?*'\"\t\n\u00a0\u2028𝟙");
  QStringList junk;
  for (int i = 0; i < kCells; ++i) {
    QString s;
    // Lengths run from 0 to 39, so empty texts are included.
    const int len = int(rng() % 40);
    // The alphabet is indexed by UTF-16 units; its last character lies outside the Basic
    // Multilingual Plane and takes two units, so a pick can yield one half of it on its own.
    for (int j = 0; j < len; ++j) s += alphabet[int(rng() % alphabet.size())];
    junk << s;
  }
  Time("willek.", junk, [&](const QString& c) {
    // Every name layout from fdName_f through fdName_sbp and the month part are parsed for each
    // text, with their results ignored; only the five parsers below are counted, so a single text
    // adds 0 to 5 to the errors.
    for (TFieldDetails d = fdName_f; d <= fdName_sbp; d = TFieldDetails(d + 1))
      ParseNameLayout(c, d, TFormatDef{});
    ParseDatePart(c, DatePart::Month);
    return nr(c) + date(c) + age(c) + name(c) + sex(c);
  });
  return 0;
}
