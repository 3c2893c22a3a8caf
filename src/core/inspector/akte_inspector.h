#pragma once
// The record inspector: one akte read in full from the database — the kind of record, the
// archive and collection it comes from, its number and page, its persons, and everything that
// hangs on it elsewhere (sources, remarks, partners and other persons, corrections, notes,
// links) — as the rows of an AkteView. Columns are read by name, values are bound.

#include <QVector>

#include "base/status.h"
#include "inspector/inspector_options.h"
#include "inspector/inspector_row.h"

namespace vudad {

class Session;
class UserPort;

// Fills `view` with the akte of this ID; `selected` shows the selection mark. An ID of no
// akte shows "De gegevens konden niet worden gelocaliseerd."; a failed read shows the
// database error and leaves the rows read before it. Success or the reported failure.
Status AkteInfo(UserPort& port, Session& session, int akteID, bool selected, const InspectorOptions& options,
                AkteView& view);

// The same for the akte that notes and links name: AktePx (office · 8 + type mod 8) and akte
// number. A number no akte has shows "De gevraagde gegevens zijn niet in de databank
// aanwezig.". In Memoriam aktes have no number and are found by ID only.
Status AkteInfoByNumber(UserPort& port, Session& session, int aktePx, PackedAkteNr akteNr, bool selected,
                        const InspectorOptions& options, AkteView& view);

// Reads the akte of view.state again (after a note changed or the options did).
Status RefreshAkte(UserPort& port, Session& session, const InspectorOptions& options, AkteView& view);

// The IDs of the aktes of an office with this number: of `type`, or with type 0 of every
// civil or parish type the office may hold, in type order. A failed read is reported.
Status FindAkteIDs(UserPort& port, Session& session, int insID, PackedAkteNr akteNr, int type,
                   QVector<int>& ids);

}  // namespace vudad
