#pragma once
// The person's own notes on the akte the inspector shows: adding one (empty or with a dated
// text), changing one and removing some. Each change is one write unit: the note and the
// counters land together or not at all, and the log book names what changed.

#include <QDate>
#include <QString>
#include <QVector>

#include "base/status.h"
#include "base/result.h"

namespace vudad {

class Database;
class UserPort;
struct AkteView;

// The text of a new note that the person fills in.
inline constexpr const char* kNewNoteText = "<notitie>";

// Adds a note to the akte of `view` with the next id of the notes' counter and logs "DB
// Update - notitie toegevoegd voor akte <ID>". Gives the new note's id, or the reported
// failure (also when the akte takes no notes: see AkteView::notesAllowed).
Result<int> AddNotitie(UserPort& port, Database& db, const AkteView& view, const QString& text = QString::fromUtf8(kNewNoteText));

// AddNotitie with `text` followed by `today` in the short date form ("Genoteerd 5/03/2024").
Result<int> AddjdNotitie(UserPort& port, Database& db, const AkteView& view, const QString& text, const QDate& today);

// The short date form of the notes: day, month with two digits, year ("5/03/2024").
QString NoteDateText(const QDate& date);

// Stores a changed note and logs "DB Update - <id>: notNotitie=<quoted text>". A failure is
// reported and nothing is logged.
Status UpdateNotitie(UserPort& port, Database& db, int notID, const QString& text);

// Removes notes, all or none, and logs "DB Update - gegevens <id> verwijderd" for each.
Status DeleteNotities(UserPort& port, Database& db, const QVector<int>& notIDs);

}  // namespace vudad
