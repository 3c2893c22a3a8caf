#pragma once
// Name keys: one short ASCII key per surname or first name, the same for the ways registers of
// the 17th to 20th century spell one name in Flemish, Dutch and French, and different for
// different names. A search on the key finds "Pieters" and "Van Dijck" for "Peeters" and
// "Van Dyck" without the person thinking of every spelling.
//
// The keys are stored in the database beside the names they come from. Every rule below is
// therefore part of the file format: a change to any rule changes the keys of names already
// stored. Whoever changes a rule raises kNameKeyVersion, and the schema upgrade then
// recomputes every stored key (in one transaction) before a search may use them.
//
// All functions are pure and may be called from any thread. They take well under a
// microsecond per name (bench/name_key.cpp prints the figures).
//
// ---------------------------------------------------------------------------------------
// Reading the name
//
//  R1  Case, accents and ligatures do not count: é = e, ç = c, ë = e, æ = ae, œ = oe,
//      ß = ss, ĳ = ij, ø = o, ł = l.                 Lefèvre = LEFEVRE, François = Francois
//  R2  Blanks, hyphens, apostrophes, dots, commas and brackets separate words. Digits and the
//      signs of a search pattern (? * % _ [ ] ! #) vanish without separating, so an uncertain
//      letter marked in a transcription is keyed without it.
//                                                    Pe?ters = Peters, Pee[t]ers = Peeters
//      Letters of other scripts are left out; a name without Latin letters has an empty key.
//
// Particles (surnames only)
//
//  P1  Particles in front of the name are part of it, written apart or together:
//      van, von, de, den, der, d', du, des, del, della, le, la, les, l', 't, 's, te, ten, ter,
//      op, in, uit, aan, bij, voor, over, onder, tot (the list of ParticleOf in the source).
//                                      Van de Velde = Vandevelde, Le Roy = Leroy, Du Bois = Dubois
//  P2  Particles that mean the same are written the same: von and v. are van; den and der
//      after van are de; vande, vanden, vander and vd are van de; d' is de; 't and het are t.
//                            Van den Velde = Van de Velde = Vanden Velde = Vander Velde
//                            D'Hondt = De Hondt = Dhondt, Von Dyck = Van Dyck
//  P3  "Ver" written together with the name is the contraction of "van der".
//                                      Vermeulen = Van der Meulen, Verstraeten = Vanderstraeten
//  P4  Particles written after the name count as written before it.
//                                      Broeck van den = Van den Broeck, Velde, van de = Van de Velde
//  P5  The core key (SurnameCoreKey) leaves every particle out, also one written together with
//      the name, for a search that asks for it ("Velde" finds Vandevelde and Van den Velde).
//      Taken off a joined name are: vanden, vander, vande, van, von, ver; del, de and du before
//      a consonant; the d of dh (Dhondt); and only when three letters remain. Le and la are
//      not taken off (Lenaerts, Lambert, Lauwers are no particle names), so the core of Leroy
//      is Leroy's; "Denis" does lose "de", so a core search for "Nis" also finds Denis.
//                                      core: Vandevelde = Velde, Desmet = De Smet = Smet
//
// Spelling (surnames and first names)
//
//  S1  ij = y = i = ie = e = ee = ei = ey: one class for the front vowels, whose spellings
//      changed most between scribes and centuries.
//                   Van Dyck = Van Dijck, Peeters = Pieters, Thys = Theys, Smets = Smits
//  S2  a = aa = ae = ai = ay = aey = aei.            Maes = Maas, Claes = Claeys, Aerts = Arts
//  S3  ui = uy = uij.                                Huysmans = Huijsmans = Huismans
//  S4  au = ou, and a w after a vowel group in u belongs to it.
//                                                    Wauters = Wouters, Pauwels = Pauels
//  S5  The other vowel groups keep their own class: o = oo, u = uu = ue, oe (as in boek),
//      eu (and ieu), oi = oy = oei = oey, eau = o.   Cools ≠ Claes, Moens ≠ Maes
//  S6  gh = g = ch; ch before r or l = k; sch is s + ch, but s alone at the end of the name
//      (also in -sche and -schen).
//              Verhaeghe = Verhaege, Michiels = Migiels, Christiaens = Kristiaens, Bosch = Bos
//  S7  ck = k = cq = q; c = k before a, o, u, a consonant or at the end; c = s before e, i, y,
//      but ceu = keu.            Hendrickx = Hendriks, Declercq = De Klerck, Coppens = Koppens,
//                                Celis = Selis, Ceulemans = Keulemans
//  S8  qu = kw before a, o, u; qu = k before e, i, y.
//                                                    Quaghebeur = Kwaghebeur, Jacques = Jaques
//  S9  x = ks; a final x after u is silent, as in French.
//                                                    Hendrix = Hendricks, Delvaux = Delvau
//  S10 ph = f = v; bv = v.                           Stephens = Stevens, Vaes = Faes,
//                                                    Lefebvre = Lefevre
//  S11 th = t; dt = t; d = t at the end and before s, t, k, f, g, p.
//                                 Thys = Tys, Smedt = Smet, Baerd = Baert, Goedgebuer = Goetgebuer
//  S12 z = s.                                        Zegers = Segers, Janszen = Jansen
//  S13 h is silent (after the pairs above).          Johannes = Joannes, Haesaert = Aesaert
//  S14 A doubled letter counts once.                 Coppens = Copens, Goossens = Gosens
//  S15 gu before e, i, y is g.                       Guislain = Ghislain
//  S16 I before a vowel at the start of a name is the Latin J.
//                                                    Ioannes = Joannes, Iacobus = Jacobus
//  S17 m before a consonant other than n is n.       Lecomte = Leconte
//  S18 The d between n and r is a glide and left out.  Hendricus = Henricus
//  S19 A t or d ending the name after "on" is silent, as in French.
//                                                    Dumont = Dumon, Piront = Piron
//
// Surname endings
//
//  E1  One ending that spellings add or leave off is dropped: -sens, -sen, -ens, -se, -en,
//      -es, -s or -e (the first of these that fits). An ending that starts with a vowel is
//      only dropped after a consonant (a y after a vowel counts as one), so that a vowel group
//      is not split; at least two letters with a vowel remain.
//              Janssens = Janssen = Jansen = Janse, Verhaeghe = Verhaegen, Willemsen = Willems,
//              Georges = George, Van Rompaye = Van Rompay, Moens = Moen (not "Mo")
//
// First names
//
//  F1  Every given name is keyed on its own; the key of a field with several given names is
//      their keys separated by one blank, in the order written. A search for one given name
//      meets a stored field when its key is one of the words of the stored key.
//                                                    Jan-Baptist → "JAN BAPTEST"
//  F2  Only the first and the last vowel group keep their class; the vowels in between are
//      all written E, because they vary most between scribes.
//                                                    Catharina = Catherina, Magdalena = Magdelena
//  F3  A lone e at the end of the name has a class of its own (H).  Eugène ≠ Eugénie
//  F4  No ending is dropped: male and female forms stay apart.
//                                                    Joannes ≠ Johanna, Franciscus ≠ Francisca
//  F5  The forms of one name in different languages are different names: a baptism in Latin,
//      a birth in French and a marriage in Dutch name the same man Petrus, Pierre and Pieter,
//      but meeting them would make every search for Jan also return Joannes, Jean, Johan and
//      Hans, and indexes keep the form the register wrote. A list of the forms of a name, if
//      ever wanted, belongs beside the key, not in it.  Petrus ≠ Pierre ≠ Pieter, Jan ≠ Jean
//  F6  Abbreviations (Joes, Ma., Cath.) are not expanded and Latin case forms (Petri, Mariae,
//      Joannis) are not brought back to their nominative.
//
// What the rules do not bridge, and what they merge (measured on the variant table in
// tests/fixtures/names): vowels outside the classes (Parmentier ≠ Permentier, Ludovicus ≠
// Lodovicus, Baudart ≠ Bodart), lost or added syllables (Jacquemin ≠ Jacqmin, Geuens ≠ Geuns),
// the Latin initial ae (Aegidius ≠ Egidius). Different names meet where only a front vowel or an
// ending tells them apart (Schepers = Schippers, Boonen = Bonne, Jonckheere = Jonckers). Double
// names ("Peeters-Janssens", "Peeters alias Smet") are keyed as one long name.
//
// The key: capitals A–Y, at most kNameKeyMaxLength of them. Consonants are written with their
// letter (B D F G J K L M N P R S T W; c, q, v, x, z and h never appear), the vowel groups with
// their class: A (a), E (e, i, y), O (o), U (u), V (oe), Y (ui), C (au, ou), X (eu), Q (oi),
// H (a final lone e of a first name). Equal classes next to each other are written once. The
// key of a field of first names has one blank between the keys of its given names.
// Keys contain no lower-case letters, so the case-insensitive text comparison of the
// database compares them exactly.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string_view>

namespace vudad {

// The version of the rules above. A database that stores keys records the version they were
// made with; raise it with every change of a rule.
inline constexpr int kNameKeyVersion = 1;

// The longest key of one name; longer names are keyed on their beginning.
inline constexpr int kNameKeyMaxLength = 48;

// The longest key of a field of first names: as many whole given names as fit.
inline constexpr int kNameKeyBufferSize = 2 * kNameKeyMaxLength;

// A key in memory of its own, for loops over millions of names (an import binds it with
// Statement::BindUtf8 and allocates nothing).
struct NameKeyBuffer {
  char text[kNameKeyBufferSize];
  int size = 0;
  std::string_view View() const { return {text, size_t(size)}; }
};

// The two keys of one surname.
struct SurnameKeys {
  QString key;   // with its particles (SurnameKey)
  QString core;  // without them (SurnameCoreKey); equal to key for a name without particles
};

// Both keys of a surname in one pass, as an import stores them. The database holds the
// prefix in front of the name in one column ("van den Broeck").
SurnameKeys SurnameKeysOf(QStringView surname);

// The same for a prefix and a name without it, as a workbook with a prefix column gives them:
// ("van den", "Broeck") has the keys of "van den Broeck".
SurnameKeys SurnameKeysOf(QStringView prefix, QStringView surname);

// The key of a surname with its particles folded in: "Van den Velde" and "Vandevelde" meet.
QString SurnameKey(QStringView surname);

// The key of a surname without its particles: "Velde", "Van de Velde" and "Vandevelde" meet.
QString SurnameCoreKey(QStringView surname);

// The key of a field of first names: the key of every given name, separated by a blank.
// At most kNameKeyBufferSize characters; given names that do not fit whole are left out.
QString FirstNameKey(QStringView firstNames);

// The given names of a field of first names as the key reads them (split where a key word
// ends), each with a key of its own: "Jan-Baptist" gives "Jan" and "Baptist".
QStringList GivenNamesOf(QStringView firstNames);

// The same keys written into buffers: SurnameKeysOf and FirstNameKey without allocating.
void SurnameKeysInto(QStringView surname, NameKeyBuffer& key, NameKeyBuffer& core);
void FirstNameKeyInto(QStringView firstNames, NameKeyBuffer& key);

}  // namespace vudad
