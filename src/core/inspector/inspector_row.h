#pragma once
// The record inspector's view of one akte: every row the grid shows (caption, value, images,
// colours, what a click on the value opens), the scanned-image pages named by its page text,
// and the queries the detail panel asks of it. Built without widgets, so that the window,
// vudad-cli and the tests read the very same rows.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include "catalog/instanties.h"
#include "model/akte_field.h"
#include "model/akte_number.h"

namespace vudad {

// The pictures of the two image columns.
enum class InspectorImage {
  None,
  Male,           // "man"
  Female,         // "vrouw"
  Person,         // "account": gender not known
  Check,          // "checkbox-marked-outline": the akte is selected
  FamilySearch,   // archive logo of the page row
  StateArchives,  // archive logo of the page row
  NoteEdit,       // "note-edit-outline": a note that can be edited
  Added,          // "file-plus": not in the akte, added by the indexers
  Corrected,      // "fountain-pen-tip": corrected by the indexers
  Pencil,         // "pencil": a note being edited
};

// The icon name of a picture ("man", "vrouw", "account", ...); empty for None.
QString InspectorImageName(InspectorImage image);

// What a click on the value text of a row opens.
enum class RowLink {
  None,
  Akte,   // the linked akte, by linkPx and linkNr
  Image,  // the first scanned image of the page row (AkteView::images)
  Web,    // `url`, a checked http or https address, with the system's browser
};

struct InspectorRow {
  TAkteField field = errUnknown;  // what the row shows (errUnknown for separators)
  qint64 key = 0;                 // the akte ID, or the id of its partner, person, remark, note or link row
  QString caption;
  QString value;
  InspectorImage image = InspectorImage::None;       // between caption and value
  InspectorImage rightImage = InspectorImage::None;  // right of the value (notes)
  bool grey = false;    // grey background: the archive row and the separators
  bool blue = false;    // a person's surname
  bool silver = false;  // the header's "click here" text
  RowLink link = RowLink::None;
  QString hint;             // shown over the row (the meaning of a correction mark)
  QUrl url;                 // RowLink::Web: the address
  int linkPx = 0;           // RowLink::Akte: AktePx and number of the other akte
  PackedAkteNr linkNr = 0;
};

// The scanned pages named by the page text and the film that holds them.
struct ImageLinks {
  int archive = -1;         // -1 none, 1 State Archives, 2 FamilySearch
  QString filmRef;          // film reference: first word, "-", third word, lower case
  QString dsgNr;            // the film number of the microfilm row
  QVector<int> bladNrs;     // pages that have an image, in the order the text names them
  QVector<int> beeldNrs;    // the image number on the film of each of those pages
  QStringList beeldUrls;    // per page: the film number, or the film's address base
  QVector<bool> isMicNrs;   // per page: beeldUrls holds a film number (true) or an address
  int Count() const { return int(bladNrs.size()); }
};

// The akte shown, so that it can be shown again after a change.
struct AkteState {
  int akteID = 0;
  int akteType = 0;
  int akteInst = 0;             // registry office (insID)
  PackedAkteNr akteNr = 0;      // the akte's number; 0 when it has none
  bool usedAkteNr = false;      // it was looked up by number rather than by ID
  bool selected = false;
};

struct AkteView {
  AkteState state;
  QVector<InspectorRow> rows;
  ImageLinks images;
  TInstantie instantie;        // the akte's registry office (zeroed when unknown)
  int aktePx = 0;              // key of the akte's notes and links: office · 8 + type mod 8
  bool canSelect = false;      // a click on the header toggles the selection
  bool notesAllowed = false;   // notes can be added: the office is no collection series and the akte has a number

  void Clear() { *this = AkteView(); }
  bool IsEmpty() const { return rows.isEmpty(); }

  // The record type of the akte in the first row, or −99 when the first row is no header.
  int Table() const;
  // True when the header shows the selection mark.
  bool IsSelected() const;
  // The first row showing `field`, or −1.
  int RowOfField(TAkteField field) const;
  bool FieldPresent(TAkteField field) const { return RowOfField(field) >= 0; }
  // The value of the first row showing `field`; empty when there is none.
  QString FieldValueStr(TAkteField field) const;
  // "m", "v" or "?" from the gender pictures; the last one found wins, "?" without any.
  QString GenderValueStr() const;
  // The row keys of the notes.
  QVector<int> NoteIDs() const;
};

// Flips the selection mark of the header; returns the new state (false without a header).
bool ToggleSelection(AkteView& view);

}  // namespace vudad
