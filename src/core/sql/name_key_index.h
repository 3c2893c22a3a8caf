#pragma once
// Name-key indexes: the stored, indexed name keys (model/name_key.h) of every surname and
// first-name column that a person search reads, for "Klinkt als".
//
// Per table one full-text index (FTS5) without content of its own, "<table>_naamsleutel",
// whose columns are the table's name columns and whose words are the keys of the names: a
// tokenizer of ours, registered on every connection, turns a name into its keys. Triggers on
// the table keep the index current on every insert, delete and update, so that every write
// path (import, replacement, deletions, conversion, take-overs) keeps the keys without knowing
// of them; the record tables themselves are unchanged, so no export or grid sees the keys.
//
// The words of a surname: its key when it has no particles ("PETER" for Peeters); otherwise
// "0" + its key and "1" + its core key ("0VANDEVELT", "1VELT" for Van de Velde). A first-name
// column is written into the index with the mark kFirstNameMark in front, and each of its given
// names becomes a word. A column of families ("|Peeters|Maes|") gives the words of each name.
//
// A search phrase is a name as typed, in an FTS5 string: "Peeters" finds the surnames whose
// key is that of Peeters; "kern:Velde" (kCoreMark) those whose core key is that of Velde, so
// also Van de Velde; "voornaam:Jan" the first-name fields holding a given name with the key of
// Jan. The keys are computed when the search runs, so a kept statement stays right when the
// rules change.
//
// The key version (kNameKeyVersion) is part of each index's definition; the tokenizer refuses
// to read or write an index made with other rules, and the upgrade of an opened file rebuilds
// every index that is missing, incomplete or of another version.

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace vudad {

class Connection;
struct SqlError;

// The mark of a first-name column's text, and of a search phrase for a given name.
inline constexpr char kFirstNameMark[] = "voornaam:";
// The mark of a search phrase for the core key of a surname (particles left out).
inline constexpr char kCoreMark[] = "kern:";

struct NameKeyTable {
  QString table;        // "BSgeboorten"
  QString key;          // "gebID"
  QStringList columns;  // the name columns, surnames and first names
};

// The tables and columns with a name-key index: every surname and first-name column of the
// eight record tables, the families of the In Memoriam tables, DBpartners and DBpersonen.
const QList<NameKeyTable>& NameKeyTables();

// The index of a table: "<table>_naamsleutel".
QString NameKeyIndexName(const QString& table);
// True when a column holds first names (its name has "Voornaam").
bool IsFirstNameColumn(const QString& column);

// Registers the tokenizer on a handle (every connection does so when it opens). SQLITE_OK or
// the engine's error code.
int RegisterNameKeyTokenizer(sqlite3* db);

// True when every table that exists has its index, of the current version, with its triggers.
bool NameKeyIndexesCurrent(Connection& c);

// Makes the index of every table that exists current: an index that is missing, of another
// version or without its triggers is made anew and filled from the table; a current one is
// left alone. In one transaction (inside the caller's, if one is open). `rebuilt` counts the
// indexes made. False (with `error`) when that failed; then nothing changed.
bool CreateNameKeyIndexes(Connection& c, SqlError* error, int* rebuilt = nullptr);

// Drops every name-key index with its triggers.
bool DropNameKeyIndexes(Connection& c, SqlError* error);

// --- search phrases ------------------------------------------------------------------------

// The FTS5 string of a surname as typed: "Peeters", or with `core` "kern:Velde".
QString SurnamePhrase(const QString& surname, bool core);
// The FTS5 query for the first names as typed: one string per given name, joined by AND
// ("voornaam:Jan" AND "voornaam:Baptist"); "" (which finds nothing) when no given name has a
// key.
QString FirstNamePhrase(const QString& firstNames);
// `keyRef` IN (SELECT rowid FROM <table>_naamsleutel WHERE <table>_naamsleutel MATCH '...'),
// the filters ("{gebNaamVader} : \"Peeters\"") joined by AND.
QString NameKeyCondition(const QString& keyRef, const QString& table, const QStringList& filters);

}  // namespace vudad
