/*
 * Supplies the names and rows for complete aktes in generated databases. LongTail turns a ranked
 * name list into normalised cumulative weights and draws from it by binary search. MakeSurnames
 * and MakeFirstNames fill such lists with fixed common names followed by generated, deduplicated
 * ones, each list from its own seeded generator. PersonWriter builds three lists once and prepares
 * one insert per record table, plus one for partners and one for persons. For every Write it binds
 * all columns in placeholder order from its single generator, then adds side rows by chance, and
 * its running partner and person ids are read afterwards as counters.
 */
#pragma once
// Full aktes for the generated benchmark databases: every name column of the eight record
// tables filled, and the side rows (earlier partners, witnesses, acknowledgers, proxies,
// partners of the deceased). Surnames and first names are drawn from long-tailed
// distributions: a few very common names (Peeters, Janssens, Maes ...), thousands of rare
// ones, accented spellings and the prefixes Van, De, Van den, D'. Deterministic for a seed.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "sql/connection.h"
#include "sql/statement.h"

namespace vudad::bench {

// A list of names with weights 1/(rank+q), drawn by a uniform number.
class LongTail {
 public:
  // An empty list; Draw and Share need a filled one.
  LongTail() = default;
  // The weight of rank i (from 0) is 1 / (i + 1 + q), summed into cumulative_ and divided by the
  // total, so the last entry is 1. A larger q flattens the head: with q = 10 the first name weighs
  // 1/11 against 1/70 for the sixtieth.
  LongTail(QStringList names, double q) : names_(std::move(names)) {
    cumulative_.reserve(size_t(names_.size()));
    double sum = 0;
    for (int i = 0; i < names_.size(); ++i) {
      sum += 1.0 / (i + 1 + q);
      cumulative_.push_back(sum);
    }
    for (double& c : cumulative_) c /= sum;
  }
  // lower_bound finds the first rank whose cumulative share reaches u in [0, 1), so rank r is
  // drawn with probability Share(r); the min keeps rounding from stepping past the last rank.
  const QString& Draw(QRandomGenerator& rng) const {
    const double u = rng.generateDouble();
    const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), u);
    const size_t i = std::min(size_t(it - cumulative_.begin()), cumulative_.size() - 1);
    return names_[qsizetype(i)];
  }
  // The share of draws that give the name of this rank.
  double Share(int rank) const {
    // The difference of neighbouring cumulative shares; rank must lie within the list.
    return rank == 0 ? cumulative_[0] : cumulative_[size_t(rank)] - cumulative_[size_t(rank) - 1];
  }
  const QStringList& names() const { return names_; }

 private:
  QStringList names_;
  std::vector<double> cumulative_;
};

namespace detail {

// Uppercases only the first character; an empty string is returned as it is.
inline QString Capitalised(QString s) {
  if (!s.isEmpty()) s[0] = s[0].toUpper();
  return s;
}

// Puts an accent on one vowel of a name (é, è, ë, ï, ö, â) or, rarely, writes "ae" as "æ".
inline QString Accented(const QString& name, QRandomGenerator& rng) {
  static const char16_t kE[] = {u'é', u'è', u'ë'};
  QString s = name;
  // The 1-in-40 draw is taken before contains is tested, so the generator advances the same way
  // for every name; replace changes every "ae" in the name.
  if (rng.bounded(40) == 0 && s.contains(QLatin1String("ae"))) return s.replace(QLatin1String("ae"), QString(QChar(u'æ')));
  QList<int> vowels;
  // The search starts at index 1, so the first letter is never accented. Only lowercase e, i, o
  // and a qualify, and a name without them comes back unchanged.
  for (int i = 1; i < s.size(); ++i)
    if (QStringLiteral("eioa").contains(s[i])) vowels.append(i);
  if (vowels.isEmpty()) return s;
  const int at = vowels[int(rng.bounded(int(vowels.size())))];
  switch (s[at].unicode()) {
    // 'e' gets one of three accents and the others one fixed accent each; default covers 'a', the
    // only vowel left among those collected.
    case 'e': s[at] = QChar(kE[rng.bounded(3)]); break;
    case 'i': s[at] = QChar(u'ï'); break;
    case 'o': s[at] = QChar(u'ö'); break;
    default: s[at] = QChar(u'â'); break;
  }
  return s;
}

}  // namespace detail

// The surnames: 60 common ones in a realistic order, then generated rare ones.
inline LongTail MakeSurnames(int count, quint32 seed) {
  // The fixed names take ranks 0..59, so with weight 1/(rank+11) Peeters is drawn most often; they
  // also seed the seen set, so no generated name repeats them.
  QStringList names = {
      "Peeters", "Janssens", "Maes", "Jacobs", "Mertens", "Willems", "Claes", "Goossens", "Wouters", "De Smet",
      "Dubois", "Lambert", "Dupont", "Martens", "Pieters", "Hermans", "Aerts", "Smets", "Van den Broeck",
      "Vermeulen", "De Clercq", "Van Damme", "D'Hondt", "Desmet", "Lemaire", "Leroy", "Stevens", "Coppens",
      "Michiels", "Verstraete", "Van de Velde", "De Backer", "Cools", "Hendrickx", "Segers", "Vandenberghe",
      "Lenaerts", "Van Dyck", "Verhoeven", "Dumont", "Renard", "Lejeune", "Lefèvre", "Dupré", "Noël",
      "Declercq", "D'Haese", "Van der Linden", "De Vos", "Claessens", "Geeters", "Piëters", "Janssen",
      "Jansens", "Maës", "Van Acker", "De Wilde", "Baert", "Hénault", "Goethals"};
  static const char* const kStart[] = {"ver", "bro", "wil", "ker", "gel", "hoo", "mol", "dael", "ste", "bae",
                                       "lam", "cor", "rom", "hal", "bos", "maer", "kla", "tie", "vel", "bru",
                                       "pol", "dre", "lau", "sae", "nys", "gry", "hey", "lie", "oos", "wyn"};
  static const char* const kMiddle[] = {"", "", "e", "en", "el", "ke", "ter", "de", "ae", "o", "i", "le", "ma"};
  static const char* const kEnd[] = {"s", "ens", "aert", "ckx", "man", "ers", "ghe", "beke", "mans", "ynck",
                                     "ot", "ier", "ez", "ard", "eels", "oms", "uyt", "rik", "ee", "ant"};
  static const char* const kPrefix[] = {"Van ", "De ", "Van den ", "Van der ", "D'", "Vande", "Ver", "Le "};
  // A generator of its own, so the surname list depends only on the seed and not on other draws.
  QRandomGenerator rng(seed ^ 0x5a17u);
  QSet<QString> seen(names.begin(), names.end());
  // Retries until count distinct names exist; count must not exceed what the parts can form, or
  // the loop never ends.
  while (names.size() < count) {
    QString stem = QString::fromLatin1(kStart[rng.bounded(30)]) + QString::fromLatin1(kMiddle[rng.bounded(13)]) +
                   QString::fromLatin1(kEnd[rng.bounded(20)]);
    // Accented before capitalising; since the first letter is skipped there, the capital stays
    // plain.
    if (rng.bounded(12) == 0) stem = detail::Accented(stem, rng);
    QString name = detail::Capitalised(stem);
    if (rng.bounded(6) == 0) {
      const QString prefix = QString::fromLatin1(kPrefix[rng.bounded(8)]);
      // Prefixes ending in a space or an apostrophe precede the capitalised name ("Van Broens");
      // the others are joined to the lowercase stem into one word ("Vande" + "broens" gives
      // "Vandebroens").
      name = prefix.endsWith(QLatin1Char(' ')) || prefix.endsWith(QLatin1Char('\'')) ? prefix + name
                                                                                        : prefix + stem;
    }
    if (seen.contains(name)) continue;
    seen.insert(name);
    names.append(name);
  }
  return LongTail(names, 10.0);
}

// Same scheme as MakeSurnames: 32 fixed names per sex at the top ranks, then generated names of a
// start and an ending, sometimes with a second start and occasionally accented, until count
// distinct names exist.
inline LongTail MakeFirstNames(bool male, int count, quint32 seed) {
  QStringList names =
      male ? QStringList{"Joannes", "Petrus", "Jan", "Carolus", "Franciscus", "Josephus", "Henricus", "Jacobus",
                         "Cornelis", "Adrianus", "Ludovicus", "Emile", "Léon", "René", "Camille", "Désiré",
                         "Achille", "Frans", "Karel", "Pieter", "Hendrik", "Jozef", "Aloïs", "Noël", "Theodoor",
                         "Victor", "August", "Edouard", "Gustaaf", "Hippoliet", "Jean-Baptiste", "Amédée"}
           : QStringList{"Maria", "Anna", "Catharina", "Elisabeth", "Joanna", "Theresia", "Barbara", "Petronella",
                         "Rosalia", "Amélie", "Hélène", "Zoë", "Léonie", "Mathilde", "Clémence", "Eugénie",
                         "Octavie", "Virginie", "Joséphine", "Angélique", "Mélanie", "Coleta", "Ida", "Justine",
                         "Sidonie", "Pélagie", "Romanie", "Emma", "Clara", "Julia", "Irma", "Noëlla"};
  static const char* const kStart[] = {"al", "ber", "co", "del", "fer", "gil", "her", "is", "jo", "le",
                                       "ma", "no", "os", "pe", "ra", "se", "te", "ur", "vi", "wal"};
  static const char* const kMaleEnd[] = {"bert", "dus", "mond", "fried", "win", "rik", "nus", "ard", "aas", "iel"};
  static const char* const kFemaleEnd[] = {"lina", "ria", "nie", "dis", "tha", "mina", "rine", "ella", "ise", "ence"};
  // Different seed constants give different generated names for men and women.
  QRandomGenerator rng(seed ^ (male ? 0x11u : 0x22u));
  QSet<QString> seen(names.begin(), names.end());
  while (names.size() < count) {
    QString name = QString::fromLatin1(kStart[rng.bounded(20)]) +
                   QString::fromLatin1((male ? kMaleEnd : kFemaleEnd)[rng.bounded(10)]);
    if (rng.bounded(4) == 0) name = QString::fromLatin1(kStart[rng.bounded(20)]) + name;
    if (rng.bounded(10) == 0) name = detail::Accented(name, rng);
    name = detail::Capitalised(name);
    if (seen.contains(name)) continue;
    seen.insert(name);
    names.append(name);
  }
  // q = 4 weights the head more steeply than the surnames' q = 10.
  return LongTail(names, 4.0);
}

// Writes the full aktes and their side rows on an open connection inside the caller's
// transaction.
class PersonWriter {
 public:
  // The constant xored into the seed keeps this generator apart from the caller's and from those
  // building the lists. The three lists are built once here, with 30000 surnames and 1500 first
  // names per sex.
  PersonWriter(Connection& c, quint32 seed, QStringList placeNames)
      : rng_(seed ^ 0x9e3779b9u),
        surnames_(MakeSurnames(30000, seed)),
        male_(MakeFirstNames(true, 1500, seed)),
        female_(MakeFirstNames(false, 1500, seed)),
        places_(std::move(placeNames)) {
    // Slots are indexed by record type like the caller's inserts, and Write's bind order must
    // match each column list. The indicators are fixed at 0 in the SQL itself.
    auto prepare = [&](int type, const char* sql) { insert_[size_t(type)] = c.Prepare(QString::fromLatin1(sql)); };
    prepare(1, "INSERT INTO BSgeboorten (gebID,gebTafel,gebGemeente,gebInstantie,gebAkteNr,gebBladNr,gebDatum,"
               "gebNaam,gebVoornaam,gebGeslacht,gebNaamVader,gebVoornaamVader,gebNaamMoeder,gebVoornaamMoeder,"
               "gebNaamErkend,gebVoornaamErkend,gebIndicators,gebLokaliteit) "
               "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,0,?17)");
    prepare(2, "INSERT INTO BShuwelijken (huwID,huwTafel,huwGemeente,huwInstantie,huwAkteNr,huwBladNr,huwDatum,"
               "huwNaamMan,huwVoornaamMan,huwGebDatumMan,huwGebPlaatsMan,huwNaamVaderMan,huwVoornaamVaderMan,"
               "huwNaamMoederMan,huwVoornaamMoederMan,huwNaamVrouw,huwVoornaamVrouw,huwGebDatumVrouw,"
               "huwGebPlaatsVrouw,huwNaamVaderVrouw,huwVoornaamVaderVrouw,huwNaamMoederVrouw,"
               "huwVoornaamMoederVrouw,huwIndicators,huwLokaliteit) "
               "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,0,?24)");
    prepare(3, "INSERT INTO BSoverlijden (ovlID,ovlTafel,ovlGemeente,ovlInstantie,ovlAkteNr,ovlBladNr,ovlDatum,"
               "ovlNaam,ovlVoornaam,ovlGeslacht,ovlGebDatum,ovlGebPlaats,ovlNaamVader,ovlVoornaamVader,"
               "ovlNaamMoeder,ovlVoornaamMoeder,ovlIndicators,ovlLokaliteit) "
               "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,0,?17)");
    prepare(4, "INSERT INTO PRdopen (dpnID,dpnTafel,dpnGemeente,dpnInstantie,dpnAkteNr,dpnBladNr,dpnGehucht,"
               "dpnGebDatum,dpnDatum,dpnNaam,dpnVoornaam,dpnGeslacht,dpnNaamVader,dpnVoornaamVader,"
               "dpnGebPlaatsVader,dpnNaamMoeder,dpnVoornaamMoeder,dpnGebPlaatsMoeder,dpnNaamPeter,"
               "dpnVoornaamPeter,dpnNaamMeter,dpnVoornaamMeter,dpnIndicators) "
               "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,0)");
    prepare(5, "INSERT INTO PRtrouwen (trwID,trwTafel,trwGemeente,trwInstantie,trwAkteNr,trwBladNr,trwGehucht,"
               "trwDatum,trwNaamMan,trwVoornaamMan,trwGebPlaatsMan,trwNaamVrouw,trwVoornaamVrouw,"
               "trwGebPlaatsVrouw,trwIndicators) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,0)");
    prepare(6, "INSERT INTO PRbegraven (begID,begTafel,begGemeente,begInstantie,begAkteNr,begBladNr,begGehucht,"
               "begOvlDatum,begDatum,begNaam,begVoornaam,begGeslacht,begGebDatum,begGebplaats,begNaamVader,"
               "begVoornaamVader,begNaamMoeder,begVoornaamMoeder,begIndicators) "
               "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,0)");
    prepare(9, "INSERT INTO IMrouwbrieven (rbrID,rbrTafel,rbrGemeente,rbrInstantie,rbrBladNr,rbrNaam,rbrVoornaam,"
               "rbrGeslacht,rbrBeroep,rbrGebDatum,rbrGebPlaats,rbrOvlDatum,rbrOvlPlaats,rbrBegDatum,rbrBegPlaats,"
               "rbrRouwDienst,rbrFamilies,rbrIndicators) "
               "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,'',?16,0)");
    prepare(10, "INSERT INTO IMbidprenten (bprID,bprTafel,bprGemeente,bprInstantie,bprBladNr,bprNaam,bprVoornaam,"
                "bprGeslacht,bprBeroep,bprGebDatum,bprGebPlaats,bprOvlDatum,bprOvlPlaats,bprBegDatum,bprBegPlaats,"
                "bprFamilies,bprIndicators) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,0)");
    // No column list: the values go to the table's columns in their declared order.
    partner_ = c.Prepare(QStringLiteral("INSERT INTO DBpartners VALUES(?1,?2,?3,?4)"));
    person_ = c.Prepare(QStringLiteral("INSERT INTO DBpersonen VALUES(?1,?2,?3,?4,?5)"));
  }

  // partners() and personen() return the last ids issued, which equal the numbers of rows written.
  const LongTail& surnames() const { return surnames_; }
  int partners() const { return partners_; }
  int personen() const { return personen_; }
  QString error() const { return error_; }

  // The year of the next akte: 1796..1920, more aktes in later years.
  int DrawYear() { return 1796 + int(125.0 * std::sqrt(rng_.generateDouble())); }

  // Writes one akte of `type` dated in `year`. False on an error.
  bool Write(int type, int id, int tafel, int gem, int ins, int year, int akteNr, const QString& gemNaam) {
    Statement& st = insert_[size_t(type)];
    const int date = year * 10000 + int(rng_.bounded(1, 13)) * 100 + int(rng_.bounded(1, 29));
    // A page number in 1..400, taken from the akte number.
    const QString blad = QString::number(1 + akteNr % 400);
    int i = 1;
    // b and bs bind the next placeholder and advance i. The comma-separated calls run left to
    // right, which fixes both the bind order and the order of the random draws.
    auto b = [&](const QVariant& v) { st.Bind(i++, v); };
    auto bs = [&](const QString& v) { st.Bind(i++, v, true); };
    const bool boy = rng_.bounded(2) == 0;
    // Drawn for every type: the main surname and, in most records, the mother's.
    const QString father = Surname();
    const QString mother = Surname();
    switch (type) {
      case 1: {
        b(id), b(tafel), b(gem), b(ins), b(akteNr), bs(blad), b(date);
        // One birth in 30 is an acknowledgement: the child carries the mother's surname, the
        // father columns stay empty and the father goes into the Erkend columns.
        const bool ack = rng_.bounded(30) == 0;
        bs(ack ? mother : father), bs(First(boy)), b(boy ? 1 : 2);
        bs(ack ? QString() : father), bs(ack ? QString() : First(true)), bs(mother), bs(First(false));
        bs(ack ? father : QString()), bs(ack ? First(true) : QString()), bs(Locality());
        break;
      }
      case 2: {
        const QString bride = Surname();
        b(id), b(tafel), b(gem), b(ins), b(akteNr), bs(blad), b(date);
        // The groom is born 20..39 years earlier, found by subtracting whole years from the
        // YYYYMMDD number: 18500612 minus 25 years gives 18250612.
        bs(father), bs(First(true)), b(date - int(rng_.bounded(20, 40)) * 10000), bs(Place(gemNaam));
        bs(father), bs(First(true)), bs(mother), bs(First(false));
        bs(bride), bs(First(false)), b(date - int(rng_.bounded(18, 35)) * 10000), bs(Place(gemNaam));
        // The bride's father shares her surname, and her mother gets a fresh one.
        bs(bride), bs(First(true)), bs(Surname()), bs(First(false)), bs(Locality());
        if (!Run(st)) return false;
        // One marriage in 12 gets an earlier partner of either sex.
        if (rng_.bounded(12) == 0 && !Partner(id, rng_.bounded(2) == 0)) return false;
        return true;
      }
      case 3: {
        b(id), b(tafel), b(gem), b(ins), b(akteNr), bs(blad), b(date);
        // Age at death is 1..89 years.
        bs(father), bs(First(boy)), b(boy ? 1 : 2), b(date - int(rng_.bounded(1, 90)) * 10000), bs(Place(gemNaam));
        bs(father), bs(First(true)), bs(mother), bs(First(false)), bs(Locality());
        if (!Run(st)) return false;
        // 11 deaths in 20 get a partner of the opposite sex to the deceased.
        if (rng_.bounded(20) < 11 && !Partner(id, !boy)) return false;
        return true;
      }
      case 4: {
        // The order follows PRdopen: the locality (Gehucht) comes before the birth date, which is
        // the date number minus 0..2, and then the baptism date.
        b(id), b(tafel), b(gem), b(ins), b(akteNr), bs(blad), bs(Locality()), b(date - int(rng_.bounded(0, 3))), b(date);
        bs(father), bs(First(boy)), b(boy ? 1 : 2), bs(father), bs(First(true)), bs(Place(gemNaam));
        bs(mother), bs(First(false)), bs(Place(gemNaam)), bs(Surname()), bs(First(true)), bs(Surname()),
            bs(First(false));
        if (!Run(st)) return false;
        // One baptism in 33 adds a male person of role 5, and one in 25 a person of role 21 or 22
        // of either sex.
        if (rng_.bounded(33) == 0 && !Person(id, 5, true)) return false;
        if (rng_.bounded(25) == 0 && !Person(id, rng_.bounded(2) == 0 ? 21 : 22, rng_.bounded(2) == 0)) return false;
        return true;
      }
      case 5: {
        b(id), b(tafel), b(gem), b(ins), b(akteNr), bs(blad), bs(Locality()), b(date);
        // The man takes father and the woman mother as their surnames.
        bs(father), bs(First(true)), bs(Place(gemNaam)), bs(mother), bs(First(false)), bs(Place(gemNaam));
        if (!Run(st)) return false;
        // 7 church marriages in 10 get two male persons of role 20.
        if (rng_.bounded(10) < 7)
          for (int w = 0; w < 2; ++w)
            if (!Person(id, 20, true)) return false;
        if (rng_.bounded(20) == 0 && !Person(id, 16, rng_.bounded(2) == 0)) return false;
        return true;
      }
      case 6: {
        // The death date is 1..3 below the burial date.
        b(id), b(tafel), b(gem), b(ins), b(akteNr), bs(blad), bs(Locality()), b(date - int(rng_.bounded(1, 4))), b(date);
        bs(father), bs(First(boy)), b(boy ? 1 : 2), b(-int(rng_.bounded(1, 90)) * 1000000), bs(Place(gemNaam));
        bs(father), bs(First(true)), bs(mother), bs(First(false));
        if (!Run(st)) return false;
        // 4 burials in 10 add a person of role 16 of the opposite sex.
        if (rng_.bounded(10) < 4 && !Person(id, 16, !boy)) return false;
        return true;
      }
      default: {  // 9, 10
        const QString partner = Surname();
        // The In Memoriam tables have no akte number, so that bind is left out; the burial date is
        // the death date plus 4, and the burial place is the municipality itself.
        b(id), b(tafel), b(gem), b(ins), bs(blad), bs(father), bs(First(boy)), b(boy ? 1 : 2),
            bs(boy ? QStringLiteral("landbouwer") : QString()), b(date - int(rng_.bounded(20, 90)) * 10000),
            bs(Place(gemNaam)), b(date), bs(Place(gemNaam)), b(date + 4), bs(gemNaam);
        // The families of the document, between bars.
        bs(QLatin1Char('|') + father + QLatin1Char('|') + partner + QLatin1Char('|') + mother + QLatin1Char('|'));
        if (!Run(st)) return false;
        // 6 in 10 add a person of role 16 of the opposite sex, with the surname that stands as
        // partner in the families text.
        if (rng_.bounded(10) < 6 && !Person(id, 16, !boy, partner)) return false;
        return true;
      }
    }
    // Reached only by births, the one case that breaks out of the switch.
    return Run(st);
  }

 private:
  QString Surname() { return surnames_.Draw(rng_); }
  QString First(bool male) {
    const QString first = (male ? male_ : female_).Draw(rng_);
    // One name in 7 gets a second first name of the same sex, e.g. "Maria Anna".
    if (rng_.bounded(7) == 0) return first + QLatin1Char(' ') + (male ? male_ : female_).Draw(rng_);
    return first;
  }
  QString Place(const QString& own) {
    // 7 places in 10 are the akte's own municipality, and with no place names it always is.
    if (rng_.bounded(10) < 7 || places_.isEmpty()) return own;
    return places_[qsizetype(rng_.bounded(int(places_.size())))];
  }
  QString Locality() {
    static const char* const kLoc[] = {"Dorp", "Kerkstraat", "Heide", "Molenhoek", "Statie", "Kouter", "Veld",
                                       "Hoek", "Broek", "Kapelle", "Meers", "Steenweg"};
    // One in 3 is empty.
    return rng_.bounded(3) == 0 ? QString() : QString::fromLatin1(kLoc[rng_.bounded(12)]);
  }
  // Keeps the error for error(); the statement is reset either way so it can be bound again.
  bool Run(Statement& st) {
    const bool ok = st.Run();
    st.Reset();
    if (!ok) error_ = st.error();
    return ok;
  }
  // The id is raised before the insert, so after a run partners_ equals the last id used.
  bool Partner(int ref, bool male) {
    partner_.Bind(1, ++partners_);
    partner_.Bind(2, Surname());
    partner_.Bind(3, First(male));
    partner_.Bind(4, ref);
    return Run(partner_);
  }
  // An empty surname draws a fresh one; otherwise the given surname is used.
  bool Person(int ref, int role, bool male, const QString& surname = QString()) {
    person_.Bind(1, ++personen_);
    person_.Bind(2, role);
    person_.Bind(3, surname.isEmpty() ? Surname() : surname);
    person_.Bind(4, First(male));
    person_.Bind(5, ref);
    return Run(person_);
  }

  // The single generator behind every draw in Write, so the output depends on the seed and on the
  // order of calls.
  QRandomGenerator rng_;
  LongTail surnames_, male_, female_;
  QStringList places_;
  std::array<Statement, 11> insert_;
  Statement partner_, person_;
  // The last partner and person ids issued, which the caller stores as counters.
  int partners_ = 0;
  int personen_ = 0;
  QString error_;
};

}  // namespace vudad::bench
