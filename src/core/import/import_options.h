#pragma once
// The switches and answers an import of one workbook reads: settings, the work bench's check
// box, the replace flag of the workbook's type and the start time of the whole add.

#include <QDateTime>

namespace vudad {

struct ImportOptions {
  bool debug = false;               // "Debug" of the Excel settings: extra log lines
  bool showHash = false;            // "show_hash": statistics of the replace index
  bool negeerBlancoAkteNr = false;  // "Negeer_blanco_AkteNr": skip rows without record number
  bool addGemeenteAutomatisch = false;  // "Gemeente automatisch toevoegen": add without asking
  bool replace = false;             // "Bestaande akten vervangen" for this workbook's type
  QDateTime importStart;            // one value for a whole multi-file add
  bool listProblemCells = false;    // name every flagged cell in the result lines
  int requiredInstantie = 0;        // > 0: every record number must name this instantie
};

}  // namespace vudad
