/*
 * Writes two text exports from the open database through a QSaveFile: the boundary rows, decoded
 * from their binary blobs into one value per line, and the film table as separator-joined lines.
 * Each export first builds its whole text in memory, and writes and commits it only after every
 * row was read. A query error or a damaged blob therefore returns before anything reaches the
 * file. Every failure goes through WriteFailed, which logs the cause and reports a general write
 * error that names the path.
 */
#include "sql/export_files.h"

#include <QDateTime>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

#include "base/user_port.h"
#include "sql/database.h"

namespace vudad {

namespace {

// Every line of both exports ends in CR LF, the header lines included.
const QByteArray kEol = QByteArrayLiteral("\r\n");

// Logs the detailed cause first, then returns an error with code 1 that is already reported to the
// port.
Status WriteFailed(UserPort& port, const QString& path, const QString& why) {
  port.Info(why);
  return Status::Error(1, QStringLiteral("Het bestand kon niet worden geschreven: ") + path).Report(port);
}

// Reads little-endian 32-bit values from a blob; false once the blob is too short.
class BlobReader {
 public:
  explicit BlobReader(const QByteArray& b) : b_(b) {}
  bool Int(qint32& v) {
    // Checks before reading, so a blob cut short makes every later read fail too, without moving
    // the position.
    if (pos_ + 4 > b_.size()) return false;
    v = qFromLittleEndian<qint32>(b_.constData() + pos_);
    pos_ += 4;
    return true;
  }
  bool Float(float& v) {
    qint32 bits = 0;
    if (!Int(bits)) return false;
    // Takes the 32 raw bits as a float instead of converting the integer value.
    std::memcpy(&v, &bits, sizeof v);
    return true;
  }

 private:
  // A reference, so the blob must outlive the reader; ExportBoundaries keeps it in a local for the
  // row.
  const QByteArray& b_;
  qsizetype pos_ = 0;
};

}  // namespace

Status ExportBoundaries(UserPort& port, Database& db, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return WriteFailed(port, path, file.errorString());
  QString stamp = LogDateTime(QDateTime::currentDateTime());
  // Turns a double space in the stamp into a single one.
  stamp.replace(QStringLiteral("  "), QStringLiteral(" "));
  const QStringList header = {QStringLiteral("; Export gemeentegrenzen DAVez 4i6 ") + stamp,
                              QStringLiteral(";"),
                              QStringLiteral("; Opgelet: decimaal punt, geen komma, ook niet in België"),
                              QStringLiteral(";"),
                              QStringLiteral("; Geen extra lijnen toevoegen aan het datablok, ook niet blanco,"),
                              QStringLiteral(";    of commentaar zoals dit."),
                              QStringLiteral(";")};
  QByteArray out;
  for (const QString& line : header) out += line.toUtf8() + kEol;
  Statement rows = db.connection().Prepare(QStringLiteral("SELECT grsGemeente, grsNIScode, grsData FROM DBgrenzen"));
  if (!rows.ok()) return WriteFailed(port, path, rows.error());
  Statement::Step step;
  while ((step = rows.Next()) == Statement::Step::Row) {
    const QByteArray blob = rows.Value(2).toByteArray();
    BlobReader r(blob);
    qint32 parts = 0, second = 0;
    // whole stays false when the blob lacks the two leading values or the part count is negative;
    // the counts are still appended, and then the row is rejected below.
    bool whole = r.Int(parts) && r.Int(second) && parts >= 0;
    out += "Gemeente" + kEol + rows.Text(1).toUtf8() + kEol + rows.Text(0).toUtf8() + kEol;
    out += QByteArray::number(parts) + kEol + QByteArray::number(second) + kEol;
    // Example: 2 parts of 3 and 4 points need 8 bytes of leading values, 4 per point count and 8
    // per point: 8 + 2*4 + 7*8 = 72 bytes.
    for (qint32 p = 0; whole && p < parts; ++p) {
      qint32 points = 0;
      whole = r.Int(points) && points >= 0;
      if (whole) out += QByteArray::number(points) + kEol;
      for (qint32 i = 0; whole && i < points; ++i) {
        float x = 0, y = 0;
        whole = r.Float(x) && r.Float(y);
        if (whole) out += QString::asprintf("%15.5f  %15.5f", double(x), double(y)).toLatin1() + kEol;
      }
    }
    // One damaged row aborts the whole export; the QSaveFile is never committed, so whatever file
    // was at path stays as it was.
    if (!whole)
      return WriteFailed(port, path, QStringLiteral("De grenzen van %1 zijn beschadigd.").arg(rows.Text(0)));
  }
  if (step == Statement::Step::Error) return WriteFailed(port, path, rows.error());
  // A short write and a failed commit both count as failure; only the commit replaces the target
  // file.
  if (file.write(out) != out.size() || !file.commit()) return WriteFailed(port, path, file.errorString());
  return Status::Ok();
}

Status ExportMicrofilms(UserPort& port, Database& db, const QString& path, QChar separator) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return WriteFailed(port, path, file.errorString());
  Statement rows = db.connection().Prepare(QStringLiteral("SELECT * FROM DBmicrofilms"));
  if (!rows.ok()) return WriteFailed(port, path, rows.error());
  QStringList names;
  for (int c = 0; c < rows.ColumnCount(); ++c) names << rows.ColumnName(c);
  QByteArray out = names.join(separator).toUtf8() + kEol;
  int line = 0;
  Statement::Step step;
  while ((step = rows.Next()) == Statement::Step::Row) {
    QStringList values;
    // Nulls become empty texts, so a null first column gives a line that starts with the
    // separator.
    for (int c = 0; c < rows.ColumnCount(); ++c) values << (rows.IsNull(c) ? QString() : rows.Text(c));
    const QString text = values.join(separator).trimmed();
    // A line that is empty after trimming, or whose first column is blank, is dropped and logged
    // with its zero-based row index; dropped rows are counted in that index too.
    if (text.isEmpty() || text.startsWith(separator))
      port.Info(QStringLiteral("Beeldinformatie: lijn %1 heeft een blanco micReferentie en werd verwijderd...").arg(line));
    else
      out += text.toUtf8() + kEol;
    ++line;
  }
  if (step == Statement::Step::Error) return WriteFailed(port, path, rows.error());
  if (file.write(out) != out.size() || !file.commit()) return WriteFailed(port, path, file.errorString());
  return Status::Ok();
}

}  // namespace vudad
