#pragma once
// The shared acknowledgement texts of DBErkenningen ("Geïndexeerd door"): a dictionary from
// text to ID that the import fills while it runs and writes back at its end.

#include <QHash>
#include <QString>
#include <QStringList>
#include "base/status.h"

namespace vudad {

class UserPort;

class Counters;
class Database;

// Where an entry of the dictionary comes from. Persisted nowhere; kept for the names.
enum TerkType : int { etUnknown = 0, etExisted, etNew };

struct TErkenData {
  int ID = 0;  // erkID
  TerkType DataType = etUnknown;
};

class TErkenningen {
 public:
  // True between a successful LoadErkenningen and SaveNewErkenningen.
  bool IsLoaded() const { return loaded_; }
  int Count() const { return int(entries_.size()); }
  // True once ErkenningID was asked for a text.
  bool Used() const { return used_; }
  // The entry of a text (exact, case kept); ID 0 and etUnknown when absent.
  TErkenData Entry(const QString& text) const { return entries_.value(text); }
  void Clear();

 private:
  friend Status LoadErkenningen(UserPort&, Database&, TErkenningen&);
  friend int ErkenningID(Counters&, TErkenningen&, const QString&);
  friend Status SaveNewErkenningen(UserPort&, Database&, TErkenningen&);
  QHash<QString, TErkenData> entries_;
  QStringList newTexts_;  // the etNew entries in the order their IDs were issued
  bool loaded_ = false;
  bool used_ = false;
};

// Fills the dictionary from DBErkenningen. A text stored twice is reported ("Fout met de
// databank. De tabel met erkenningen bevat duplicaten van dezelfde tekst. ") and gives
// status 1 with an empty dictionary; a failed query status 8.
Status LoadErkenningen(UserPort& port, Database& db, TErkenningen& erkenningen);

// The ID of an acknowledgement text: an existing one, or a new ID from cntErkenningen for a
// text not seen before (written by SaveNewErkenningen).
int ErkenningID(Counters& counters, TErkenningen& erkenningen, const QString& text);

// Inserts every new text, writes the counters and empties the dictionary; all or nothing.
// Status 9 after a reported failure ("Fout met de databank. De tabel met erkenningen kon niet
// worden aangepast. ").
Status SaveNewErkenningen(UserPort& port, Database& db, TErkenningen& erkenningen);

// Removes the texts no DBbronnen row refers to any more (after imports and deletions).
Status PurgeErkenningen(UserPort& port, Database& db);

// For the exports: erkID → text of every stored acknowledgement.
Status LoadErkenningTexts(UserPort& port, Database& db, QHash<int, QString>& texts);

}  // namespace vudad
