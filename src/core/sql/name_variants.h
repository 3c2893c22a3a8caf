#pragma once
// Name variants: the distinct spellings of the names in the database with their name keys
// (model/name_key.h), for "Klinkt als". A search does not compare keys row by row: it asks
// which spellings have the key of the name typed and then looks those spellings up in the
// name column, through the same index "Gelijk aan" uses:
//
//   huwNaamMan IN (SELECT naam FROM Naamvarianten WHERE sleutel = 'PETER')
//
// Two small tables, one row per spelling rather than per akte:
//
//   Naamvarianten (naam, sleutel, kernsleutel)   one row per distinct surname spelling, from
//       every surname column; sleutel is the key with particles, kernsleutel the key without
//       them (equal to sleutel for a name without particles), each with an index.
//   Veldvarianten (sleutel, veld)                one row per distinct value of a field that
//       holds several names and per key of a name in it: a field of first names ("Jan
//       Baptist": the keys JAN and BAPTEST) with the key of each given name as it is, and a
//       column of families ("|Pieters|Van der Meulen|") with "N:" + the key and "K:" + the
//       core key of each of its surnames. A search for several given names asks for the field
//       under each of their keys.
//
// Spellings are compared as the name columns compare them (case-insensitive), so "PEETERS"
// and "Peeters" are one row.
//
// Keeping them: every write that brings names adds the spellings that are missing (the
// import through NameVariantWriter, other writes through AddMissingNameVariants), inside its
// own transaction, so a write that is rolled back takes its spellings along. Deletions and
// replacements need nothing: a spelling that no longer occurs in any row matches no row, and
// costs one row in a table of spellings. A spelling without any key (no Latin letter) is not
// stored: it sounds like nothing.
//
// The key version (kNameKeyVersion) is kept in the one-row table Naamvariantenversie; when
// the rules change, the upgrade of an opened file fills both tables anew. The tables are no
// record tables: no export, overview or repair reads them.

#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/status.h"

namespace vudad {

class Connection;

struct NameKeyTable {
  QString table;        // "BSgeboorten"
  QString key;          // "gebID"
  QStringList columns;  // the name columns: surnames, first names, families
};

// The tables and their name columns: every surname and first-name column of the eight record
// tables, the families of the In Memoriam tables, DBpartners and DBpersonen.
const QList<NameKeyTable>& NameKeyTables();

// True when a column holds first names (its name has "Voornaam").
bool IsFirstNameColumn(const QString& column);
// True when a column holds families between bars ("rbrFamilies").
bool IsFamiliesColumn(const QString& column);
// True for the tables of this file (Naamvarianten, Veldvarianten, Naamvariantenversie).
bool IsNameVariantTable(const QString& table);

// True when the tables exist and hold the keys of the current rules.
bool NameVariantsCurrent(Connection& c);

// Makes the tables current: when they are missing or of other rules they are made anew and
// filled from every name column; current tables are left alone. In one transaction (inside the
// caller's, if one is open). `filled` is set when they were filled. On failure (the failed
// statement's status, code kStatusCommandFailed) nothing changed.
Status CreateNameVariants(Connection& c, bool* filled = nullptr);

// Adds the spellings of every name column of `table` (all tables when empty) that are not in
// the tables yet: for every write path that brings names other than the import.
Status AddMissingNameVariants(Connection& c, const QString& table = QString());

// Collects the spellings one write brings and stores those that are new. Used by the import,
// which writes millions of names of which few are new: each spelling is keyed once per write.
// Belongs to one thread at a time (the import hands it from its worker back to the caller).
class NameVariantWriter {
 public:
  // Spellings as the database stores them (UTF-8); empty ones are ignored.
  void AddSurname(std::string_view utf8);
  void AddFirstNames(std::string_view utf8);
  void AddFamilies(std::string_view utf8);
  // The spellings collected so far.
  size_t size() const { return surnames_.size() + fields_.size() + families_.size(); }

  // Inserts the spellings collected that the tables do not hold yet, on the caller's
  // transaction, and forgets them. The failed insert's status when one failed.
  Status Write(Connection& c);

 private:
  std::unordered_set<std::string> surnames_, fields_, families_;
};

// --- search conditions ----------------------------------------------------------------------
// The keys are computed here, when the statement is made; the statement then runs on any file
// holding the tables.

// `column` IN (SELECT naam FROM Naamvarianten WHERE sleutel = '<key of surname>'); with
// `core` the key without particles is compared with kernsleutel.
QString SurnameVariantCondition(const QString& column, const QString& surname, bool core);
// The field holds a given name with the key of each given name typed:
// +`column` IN (SELECT veld FROM Veldvarianten WHERE sleutel = 'JAN'), one per given name,
// joined by AND; the plus makes it a comparison of the rows the surname found, never a way
// in. A name without any key finds nothing.
QString FirstNameVariantCondition(const QString& column, const QString& firstNames);
// A column of families that holds a surname with the key (or core key) of `surname`.
QString FamiliesVariantCondition(const QString& column, const QString& surname, bool core);

}  // namespace vudad
