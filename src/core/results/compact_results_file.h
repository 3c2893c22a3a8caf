#pragma once
// The compact results file ("*.zkQVZ"): the rows of a result grid without their marks, as
// little-endian 32-bit integers and length-prefixed UTF-16LE strings. A file from outside is
// read and checked whole before any row is used: every count and length must fit in the bytes
// that remain, so a damaged or hostile file costs no more memory than its own size.

#include <QByteArray>
#include <QList>
#include <QString>

#include "base/status.h"
#include "search/search_results.h"

namespace vudad {

struct ResultGrids;
class UserPort;

// The bytes of a results file holding `rows` in order (columns 0, 1, 3..8 and 9).
QByteArray EncodeCompactResults(const QList<SearchResultRow>& rows);

// The rows of a results file, unmarked, in file order; false with `error` when the bytes are
// not a whole, well-formed file (nothing of it is returned then).
bool DecodeCompactResults(const QByteArray& bytes, QList<SearchResultRow>& rows, QString& error);

// "Zoekresultaten compact opslaan": writes `rows` to `path` (whole or not at all), with the
// status-bar progress in fifths and "Er werden %d resultaten opgeslaan" logged. Without rows
// "Er zijn geen resultaten om op te slaan.".
Status WriteCompactResultsFile(UserPort& port, const QString& path, const QList<SearchResultRow>& rows);

// What to do with the rows already in the results grid when a file is read into it.
enum class ExistingResults { Ask, Replace, Append };

// "Compacte zoekresultaten inlezen": logs the start, reads and checks the whole file, then,
// when the results grid has rows, asks whether to clear them first (Yes: both grids cleared as
// "Resultaten wissen" clears them; No: the rows are appended; Cancel: nothing changes) unless
// `existing` answers. The file's rows follow the existing ones, unmarked. Success (`added`
// rows; 0 after Cancel) or a reported failure: a file that cannot be read or is damaged adds
// no row.
Status ReadCompactResultsFile(UserPort& port, const QString& path, ResultGrids& grids, int& added,
                              ExistingResults existing = ExistingResults::Ask);

}  // namespace vudad
