#pragma once
// The stored name keys (model/name_key.h) of every surname and first-name column a person
// search reads, for "Klinkt als".
//
// The keys are stored per spelling, not per akte: one key table, DBnaamsleutels, holds every
// spelling that occurs in a name column with its keys, indexed on the key. A search on the key
// of "Peeters" reads the spellings with that key (Peeters, Pieters, Piëters, PEETERS, ...) and
// finds the aktes through their name columns, as "In de lijst" does, with the name indexes
// where the file has them. A registers of two million aktes spells some tens of thousands of
// names: keeping them current costs an import a look-up in memory per name, and a key only
// for a spelling not seen before.
//
//   DBnaamsleutels      sklSleutel (the key), sklSoort (kind, below), sklNaam (the spelling as
//                       stored); keyed on all three, so that a key leads to its spellings.
//   DBnaamsleutelstand  nssTabel, nssVersie (kNameKeyVersion of its keys), nssTot: per table,
//                       the key (akte ID or row ID) up to which its names are in the key table
//                       (the lowest for the In Memoriam tables, whose IDs count down).
//
// Kinds: a surname without particles has its key (1); one with particles its key (3) and its
// core key without them (2), so that a search with particles reads 1 and 3, one without
// them 1 and 2. A field of first names has the key of each of its given names (4). A column
// of families ("|Peeters|Maes|") gives the keys of each of its names.
//
// Writers of names add their new spellings (the import does so as it writes); the upgrade of
// an opened file adds those of every row beyond the mark of its table, so that rows written by
// any other way, a conversion for one, are caught up at the next opening, and recomputes every
// key when the key version changed. Deleted names may leave their spellings behind: a spelling
// without rows finds nothing.
//
// Searches compare with the keys of what was typed through the SQL functions naamsleutel(),
// naamkern() and voornaamsleutel(), registered on every connection, so that a kept statement
// holds the names as typed and runs right under any version of the rules.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace vudad {

class Connection;
struct SqlError;

inline constexpr char kNameKeyTable[] = "DBnaamsleutels";
inline constexpr char kNameKeyMarkTable[] = "DBnaamsleutelstand";

// sklSoort.
enum TNameKeyKind : int {
  nkSurname = 1,          // the key of a surname without particles
  nkSurnameCore = 2,      // the core key of a surname with particles
  nkParticleSurname = 3,  // the key of a surname with particles
  nkGivenName = 4,        // the key of one given name of a field of first names
};

struct NameKeyTable {
  QString table;        // "BSgeboorten"
  QString key;          // "gebID"
  QStringList columns;  // the name columns, surnames and first names
  bool countsDown = false;  // In Memoriam: akte IDs count down from 0
};

// The tables and their name columns: every surname and first-name column of the eight record
// tables, the families of the In Memoriam tables, DBpartners and DBpersonen.
const QList<NameKeyTable>& NameKeyTables();
// What a name column holds.
bool IsFirstNameColumn(const QString& column);
bool IsFamiliesColumn(const QString& column);

// Registers naamsleutel(text), naamkern(text) and voornaamsleutel(text): the surname key, the
// core key and the key of a field of first names (its given names' keys, blank-separated).
// SQLITE_OK or the engine's error code.
int RegisterNameKeyFunctions(sqlite3* db);

// The spellings known to the key table, and the keys of the new ones met since: what a writer
// keeps while it writes names. Used on one thread.
class NameKeySpellings {
 public:
  // Reads the spellings the key table holds.
  bool Load(Connection& c, SqlError* error);
  // Notes a name as a column holds it; the keys of a spelling not yet known are computed.
  void AddSurname(const QString& surname);
  void AddFirstNames(const QString& firstNames);
  void AddFamilies(const QString& families);
  // AddSurname, AddFirstNames or AddFamilies as `column` holds.
  void AddOfColumn(const QString& column, const QString& value);
  // Writes the keys of the new spellings into the key table (inside the caller's transaction).
  bool Store(Connection& c, SqlError* error);
  int NewSpellings() const { return int(surnamesAdded_ + firstNamesAdded_); }

 private:
  struct Row {
    QString key;
    int kind;
    QString name;
  };
  QSet<QString> surnames_, firstNames_;
  std::vector<Row> rows_;
  qsizetype surnamesAdded_ = 0, firstNamesAdded_ = 0;
};

// True when the key table and its marks exist.
bool NameKeyTablesPresent(Connection& c);

// Makes the key table current: creates the tables when missing; recomputes every key when they
// were made with other rules; adds the spellings of every row beyond the mark of its table and
// moves the mark. In one transaction (inside the caller's, if one is open). `added` counts
// the new spellings; `spellings` (optional) is left holding every known spelling. False (with
// `error`) when that failed; then nothing changed.
bool UpdateNameKeys(Connection& c, SqlError* error, int* added = nullptr, NameKeySpellings* spellings = nullptr);

// Moves the marks of `tables` to their last row: a writer that added the spellings of every
// row it wrote (after UpdateNameKeys) tells that they are current.
bool MarkNameKeysCurrent(Connection& c, const QStringList& tables, SqlError* error);

// Drops the key table and its marks.
bool DropNameKeys(Connection& c, SqlError* error);

// --- conditions of a search ------------------------------------------------------------------

// `column` IN (the spellings whose key is that of `surname`); with `core` the particles are
// left out: "Velde" also finds Van de Velde.
QString SurnameKeyCondition(const QString& column, const QString& surname, bool core);
// The given names as typed, each: `column` IN (the fields holding a given name with its key),
// joined by AND; "1=0" when no given name has a key.
QString FirstNameKeyCondition(const QString& column, const QString& firstNames);
// A column of families ("|Peeters|Maes|") that holds a name with the key of `surname`.
QString FamiliesKeyCondition(const QString& column, const QString& surname, bool core);

}  // namespace vudad
