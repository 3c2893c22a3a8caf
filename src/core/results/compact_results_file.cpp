/*
 * Turns result rows into a compact byte stream and back, and wraps both in the commands that save
 * and load such a file. Each row is written as an integer ID, seven length-prefixed UTF-16LE
 * strings and an integer date, after one leading row count. Reading goes through Reader, which
 * checks the bytes that remain before every read. The whole file is decoded before the grids are
 * touched. Only after that does loading ask what to do with rows already present. Writing builds
 * the whole buffer first and then commits it in one step.
 */
#include "results/compact_results_file.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include "base/user_port.h"
#include "results/result_grids.h"

namespace vudad {

namespace {

const QString kNoResults = QStringLiteral("Er zijn geen resultaten om op te slaan.");

void PutInt(QByteArray& out, qint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

// The length in bytes, in groups of 7 bits (least significant first, the high bit set on
// every byte but the last), then the text as UTF-16LE.
void PutString(QByteArray& out, const QString& s) {
  // The prefix counts bytes, not characters: "abc" gives 6, written as the single byte 0x06. A
  // 200-character text gives 400, written as 0x90 0x03 (low seven bits 0x10 with the continuation
  // bit, then 3).
  quint32 n = quint32(s.size()) * 2;
  // A do-while, so an empty string still writes one byte, 0x00, which is what kSmallestRow counts
  // on.
  do {
    quint8 b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    out.append(char(b));
  } while (n);
  for (QChar c : s) {
    const ushort u = c.unicode();
    out.append(char(u & 0xFF));
    out.append(char(u >> 8));
  }
}

void PutRow(QByteArray& out, const SearchResultRow& r) {
  PutInt(out, r.id);
  PutString(out, r.blad);
  // This field order must match the chain of reads in DecodeCompactResults exactly; swapping two
  // entries here silently swaps columns on reading.
  for (const QString* s : {&r.gemeente, &r.soort, &r.naam1, &r.voornaam1, &r.naam2, &r.voornaam2}) PutString(out, *s);
  PutInt(out, r.datum);
}

// Reads a file's bytes in order; every read checks what remains first.
class Reader {
 public:
  // Keeps raw pointers into the array's data, so the QByteArray passed in must outlive the Reader
  // and stay unchanged.
  explicit Reader(const QByteArray& b) : p_(reinterpret_cast<const uchar*>(b.constData())), end_(p_ + b.size()) {}
  qint64 Remaining() const { return end_ - p_; }
  bool Int(qint32& v) {
    if (Remaining() < 4) return false;
    v = qFromLittleEndian<qint32>(p_);
    p_ += 4;
    return true;
  }
  bool String(QString& s) {
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
      // An int32 length has at most five groups.
      if (shift > 28 || Remaining() < 1) return false;
      const uchar b = *p_++;
      n |= quint64(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // An odd byte count cannot be UTF-16. A length beyond the remaining bytes is refused before
    // resize, so a forged prefix never allocates more than the file holds.
    if (n % 2 != 0 || n > quint64(Remaining())) return false;
    s.resize(qsizetype(n / 2));
    // Each code unit is rebuilt little-endian: low byte first, high byte shifted up by eight.
    for (qsizetype i = 0; i < s.size(); ++i) s[i] = QChar(ushort(p_[2 * i] | (p_[2 * i + 1] << 8)));
    p_ += n;
    return true;
  }

 private:
  const uchar* p_;
  const uchar* end_;
};

// The fewest bytes a row can take: two integers and seven empty strings.
constexpr qint64 kSmallestRow = 4 + 7 + 4;
// A results file is read whole; a larger file is no results file of ours.
constexpr qint64 kLargestFile = qint64(1) << 30;

}  // namespace

QByteArray EncodeCompactResults(const QList<SearchResultRow>& rows) {
  QByteArray out;
  // 96 bytes per row is only a capacity hint; the buffer grows past it as needed.
  out.reserve(4 + rows.size() * 96);
  PutInt(out, qint32(rows.size()));
  for (const SearchResultRow& r : rows) PutRow(out, r);
  return out;
}

bool DecodeCompactResults(const QByteArray& bytes, QList<SearchResultRow>& rows, QString& error) {
  rows.clear();
  error.clear();
  Reader in(bytes);
  qint32 count = 0;
  // The count must fit the bytes that remain at 15 bytes per row. For example, 1,000,000 rows need
  // at least 15,000,000 bytes, so the reserve below stays bounded. The multiplication is done in
  // 64 bits so it cannot overflow.
  bool ok = in.Int(count) && count >= 0 && qint64(count) * kSmallestRow <= in.Remaining();
  QList<SearchResultRow> read;
  if (ok) read.reserve(count);
  for (qint32 i = 0; ok && i < count; ++i) {
    SearchResultRow r;
    ok = in.Int(r.id) && in.String(r.blad) && in.String(r.gemeente) && in.String(r.soort) && in.String(r.naam1) &&
         in.String(r.voornaam1) && in.String(r.naam2) && in.String(r.voornaam2) && in.Int(r.datum);
    if (ok) read.append(std::move(r));
  }
  // Bytes left over after the counted rows make the file invalid, even when every row read
  // correctly.
  if (ok && in.Remaining() != 0) ok = false;
  // On failure `rows` stays empty (it was cleared above). Rows are only moved out of `read` once
  // everything has checked.
  if (!ok) {
    error = QStringLiteral("Het bestand bevat geen geldige compacte zoekresultaten.");
    return false;
  }
  rows = std::move(read);
  return true;
}

Status WriteCompactResultsFile(UserPort& port, const QString& path, const QList<SearchResultRow>& rows) {
  // With no rows nothing is opened or written; the error is reported and returned.
  if (rows.isEmpty()) return Status::Error(1, kNoResults).Report(port);
  const int n = int(rows.size());
  // Progress moves in steps of n/5, with a minimum of 1. For n=1000 it updates at 200, 400, up to
  // 1000. For n=3 it updates after every row.
  const int step = std::max(1, n / 5);
  port.SetProgressBar(0, n);
  QByteArray bytes;
  bytes.reserve(4 + n * 96);
  // Writes the same layout as EncodeCompactResults, built inline so progress can be reported row
  // by row.
  PutInt(bytes, n);
  for (int i = 0; i < n; ++i) {
    PutRow(bytes, rows[i]);
    if ((i + 1) % step == 0) port.SetProgressPos(i + 1);
  }
  QSaveFile f(path);
  // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
  // leaves an existing file as it was.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    port.SetProgressPos(0);
    return Status::Error(1, QStringLiteral("Het bestand kon niet worden geschreven: ") + f.errorString()).Report(port);
  }
  port.SetProgressPos(0);
  port.Info(QStringLiteral("Er werden %1 resultaten opgeslaan").arg(n));
  return {};
}

Status ReadCompactResultsFile(UserPort& port, const QString& path, ResultGrids& grids, int& added,
                              ExistingResults existing) {
  added = 0;
  port.Info(QStringLiteral("Zoekresultaten worden uit een bestand ingelezen"));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return Status::Error(1, QStringLiteral("Het bestand kon niet worden geopend: ") + f.errorString()).Report(port);
  QList<SearchResultRow> rows;
  QString error;
  // A file over 1 GiB is refused without reading, using the same message a damaged file gets.
  if (f.size() > kLargestFile) {
    error = QStringLiteral("Het bestand bevat geen geldige compacte zoekresultaten.");
  } else {
    const QByteArray bytes = f.readAll();
    // The return value is not needed: a failed decode always sets `error`, which is tested next.
    DecodeCompactResults(bytes, rows, error);
  }
  if (!error.isEmpty()) return Status::Error(1, error + QStringLiteral("\r\n") + path).Report(port);

  // The question is only asked when the results grid already has rows; otherwise the file's rows
  // are added directly.
  if (!grids.results().isEmpty()) {
    // Replace maps to Yes and Append to No. Cancel is only a placeholder for Ask, which is
    // overwritten by the question below.
    Button b = existing == ExistingResults::Replace  ? Button::Yes
               : existing == ExistingResults::Append ? Button::No
                                                     : Button::Cancel;
    if (existing == ExistingResults::Ask)
      b = port.Ask(QStringLiteral("De tabel bevat alreeds zoekresultaten. De tabel kan eerst worden gewist, of de "
                                  "ingelezen resulaten kunnen worden toegevoegd aan de bestaande.\r\n \r\nMoeten de "
                                  "bestaande resulaten eerst worden gewist?"),
                   Button::Yes | Button::No | Button::Cancel, Button::Yes);
    // Cancel is a success with `added` left at 0 and both grids unchanged.
    if (b == Button::Cancel) return {};
    if (b == Button::Yes) {
      // ClearResults also empties the kept grid and resets the counts per municipality.
      ClearResults(grids);
      port.Info(QStringLiteral("De bestaande zoekresultaten worden vervangen..."));
    } else {
      port.Info(QStringLiteral("De ingelezen zoekresultaten worden toegevoegd..."));
    }
  }
  // Only the row list grows; the counts per municipality are not updated for the added rows.
  grids.results().append(rows);
  added = int(rows.size());
  port.Info(QStringLiteral("Er werden %1 resultaten uit het bestand ingelezen").arg(added));
  return {};
}

}  // namespace vudad
