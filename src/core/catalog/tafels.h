#pragma once
// The tafel catalog: one record per imported workbook (a row of DBadded), with an ID index;
// registering a new tafel with its description lines; and writing back the current counts.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include "catalog/catalog_index.h"
#include "base/status.h"
#include "base/result.h"

namespace vudad {

class UserPort;

class Database;

struct TTafel {
  int tflID = 0;           // addID
  QDateTime tflDate;       // addDate: time of the import
  QDateTime tflUpdate;     // addUpdate: last change of tflCurRecords
  int tflInstantie = 0;    // addInstantie; <= 0 when the tafel spans several instanties
  int tflType = 0;         // addType: record-type code
  QString tflFilePath;     // addFilePath
  QString tflFileName;     // addFileName
  int tflRecords = 0;      // addRecords: aktes read from the workbook
  int tflCurRecords = 0;   // addCurRecords: aktes of this tafel now in the database
  int tflLastID = 0;       // addLastID
  int tflIndicators = 0;   // addIndicators
  QString tflFormat;       // addFormat
  QString tflLokaliteit;   // addLokaliteit
};

class TTafels {
 public:
  TNumPairArr tflIDNumPairs;
  QVector<TTafel> Tafel;

  void Clear();
  int Count() const { return int(Tafel.size()); }
  int Position(int tflID) const { return PositionOfID(tflIDNumPairs, tflID); }
  // −1 when the ID is unknown.
  int Instantie(int tflID) const;
  int Type(int tflID) const;
  int Indicators(int tflID) const;
  // Empty when the ID is unknown.
  QString FileName(int tflID) const;
  QString Lokaliteit(int tflID) const;
  // Tafels of an instantie that still hold aktes, and the sum of their current counts.
  int CountWithAktes(int insID) const;
  int SumCurRecords(int insID) const;
};

// Empties the catalog and reads DBadded (ordered by addID); raises a lagging cntAdded with a
// red log line. Status 8 after a failed query, 9 when the counter could not be written.
Status LoadTafels(UserPort& port, Database& db, TTafels& tafels);

// What the import knows of a workbook when it registers it as a tafel.
struct TafelRegistration {
  int recordType = 0;
  QString filePath;     // folder of the workbook
  QString fileName;
  int records = 0;      // rows read
  QString format;       // name of the saved column format
  QString lokaliteit;   // caption of the locality column
  bool replace = false; // imported with "Bestaande akten vervangen"
  bool sameSex = false; // marriages between partners of the same sex
  QDateTime importStart;
  QStringList fileInfo;      // description lines of type 1, 2 and 3
  QStringList documentInfo;
  QStringList userInfo;
};

// Registers a workbook as a new tafel of `insID` (DBadded row plus its DBaddedEx lines), before
// its aktes are inserted. Gives the addID, or the reported failure (nothing written).
Result<int> AddTafel(UserPort& port, Database& db, const TafelRegistration& workbook, int insID);
// Appends one description line of a tafel to DBaddedEx; a reported failure.
Status AddTafelInfo(UserPort& port, Database& db, int tflID, int type, const QString& text);

// Writes tflCurRecords and tflUpdate of every tafel back to DBadded, all or nothing.
Status SaveTafelCounts(UserPort& port, Database& db, const TTafels& tafels);
// Re-reads addCurRecords and addUpdate of every tafel.
Status ReloadTafelCounts(UserPort& port, Database& db, TTafels& tafels);

}  // namespace vudad
