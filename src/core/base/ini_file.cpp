/*
 * Keeps a settings file in memory as sections of lines, each line keeping its raw text so that a
 * save writes unchanged lines back as they were read. Load reads the bytes, Parse picks the
 * encoding and splits the text into sections, and Reindex maps each case-folded section name to
 * every section of that name in file order. The Read functions look values up through FindKey, and
 * the Write functions change or insert a raw line and keep index_ current. Save writes everything
 * as UTF-8, and loadFailed_ stops it from overwriting a file that could not be read.
 */
#include "base/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace vudad {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252; the five unassigned bytes keep their
// own value, as Windows itself decodes them. All other bytes equal their Latin-1 code point.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(const QByteArray& bytes) {
  // One byte gives one character, so the text has exactly the byte count; bytes outside 0x80..0x9F
  // keep their own value as code point.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    d[i] = (c >= 0x80 && c < 0xA0) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
  }
  return out;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    // The lead byte narrows the second byte's range. 0xE0 needs 0xA0 or above and 0xF0 needs 0x90
    // or above, since lower values would be overlong. 0xED stops at 0x9F, since above are
    // surrogates, and 0xF4 stops at 0x8F, since above is past U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      // Continuation bytes, 0xC0 and 0xC1 (always overlong) and 0xF5 and above cannot start a
      // sequence.
      return false;
    }
    // A sequence cut off by the end of the data is invalid.
    if (i + len > n) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (int k = 2; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

QString ReplaceLineBreaks(QString s) {
  // A \r\n pair is replaced first, so it becomes one blank rather than two.
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

QString NormalizeName(const QString& name) { return ReplaceLineBreaks(name).trimmed(); }

// An empty name could not be found again, and an "=" would move the key/value split on the next
// read, so both are refused.
bool IsStorableName(const QString& normalized) {
  return !normalized.isEmpty() && !normalized.contains(QLatin1Char('='));
}

bool IsQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// A value as the profile functions give it back: blanks around it dropped, and one pair of
// enclosing quotes removed.
QString DecodeValue(const QString& text) {
  QString v = text.trimmed();
  // Only a matching pair is removed: 'a' gives a, while a quote opened with ' and closed with "
  // stays as it is.
  if (v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front()) v = v.mid(1, v.size() - 2);
  return v;
}

// The inverse of DecodeValue: values that would lose blanks or quotes are quoted.
QString EncodeValue(const QString& value) {
  const QString v = ReplaceLineBreaks(value);
  if (v.isEmpty()) return v;
  // " a" is written in double quotes so the trim on reading keeps its blank, and a value already
  // in quotes gets one more pair so reading strips only the added pair.
  const bool needsQuotes = v.front().isSpace() || v.back().isSpace() ||
                           (v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front());
  return needsQuotes ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An optionally signed decimal, or hexadecimal after "$" or "0x"; nothing else around it.
bool ParseInteger(const QString& text, int* out) {
  QString t = text.trimmed();
  bool negative = false;
  if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
    negative = t.front() == QLatin1Char('-');
    t.remove(0, 1);
  }
  int base = 10;
  if (t.startsWith(QLatin1Char('$'))) {
    base = 16;
    t.remove(0, 1);
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    t.remove(0, 2);
  }
  // The twenty-character cap stops overly long digit runs before conversion, and toULongLong still
  // reports overflow.
  if (t.isEmpty() || t.size() > 20) return false;
  for (QChar c : t) {
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool hex = base == 16 && ((c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                                    (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
    if (!digit && !hex) return false;
  }
  bool ok = false;
  const qulonglong magnitude = t.toULongLong(&ok, base);
  if (!ok) return false;
  // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" is refused.
  // "$1F" gives 31 and "-0x10" gives -16.
  const qulonglong limit = negative ? qulonglong(std::numeric_limits<int>::max()) + 1
                                    : qulonglong(std::numeric_limits<int>::max());
  if (magnitude > limit) return false;
  *out = negative ? int(-qlonglong(magnitude)) : int(magnitude);
  return true;
}

}  // namespace

Status IniFile::Load(const QString& path) {
  sections_.clear();
  index_.clear();
  loadFailed_ = false;
  encoding_ = Encoding::Utf8;
  QFile file(path);
  // A missing file is not an error: the contents stay empty, and a later Save creates the file.
  if (!file.exists()) return Status::Ok();
  if (!file.open(QIODevice::ReadOnly)) {
    loadFailed_ = true;
    return Status::Error(1, QStringLiteral("Het bestand \"%1\" kon niet worden gelezen: %2")
                   .arg(path, file.errorString()));
  }
  // Read at most one byte beyond the limit, so that a huge or endless file is not swallowed.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize) {
    loadFailed_ = true;
    return Status::Error(1, QStringLiteral("Het bestand \"%1\" is te groot voor een instellingenbestand.")
                   .arg(path));
  }
  Parse(bytes);
  return Status::Ok();
}

bool IniFile::Parse(const QByteArray& bytes) {
  // The previous contents are dropped before the size check, so a refused buffer leaves the file
  // empty.
  sections_.clear();
  index_.clear();
  if (bytes.size() > kMaxFileSize) {
    loadFailed_ = true;
    return false;
  }
  QString text;
  // The encoding is chosen in order: a UTF-8 byte-order mark, then a UTF-16 byte-order mark of
  // either byte order, then valid UTF-8 without a mark. Otherwise Windows-1252 is used, which
  // decodes any byte.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    encoding_ = Encoding::Utf8Bom;
    text = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    encoding_ = Encoding::Utf16;
    QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
    text = decoder(bytes.mid(2));
  } else if (IsValidUtf8(bytes)) {
    encoding_ = Encoding::Utf8;
    text = QString::fromUtf8(bytes);
  } else {
    encoding_ = Encoding::Windows1252;
    text = FromWindows1252(bytes);
  }

  sections_.append(Section{});  // lines before the first header
  qsizetype pos = 0;
  const qsizetype n = text.size();
  // A line ends at \r\n, a lone \r or a lone \n, and its text is kept without that ending.
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
    const QString line = text.mid(pos, end - pos);
    pos = end;
    if (pos < n && text[pos] == QLatin1Char('\r')) ++pos;
    if (pos < n && text[pos] == QLatin1Char('\n')) ++pos;

    Line entry;
    entry.raw = line;
    // A line longer than kMaxLineLength is kept as raw text but never read as a header or key.
    if (line.size() <= kMaxLineLength) {
      const QString t = line.trimmed();
      // A header must be bracketed and hold no "=", so "[a=b]" is read as the key "[a" with value
      // b].
      if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')) && t.size() >= 2 &&
          !t.contains(QLatin1Char('='))) {
        Section s;
        s.name = t.mid(1, t.size() - 2).trimmed();
        s.header = true;
        s.raw = line;
        sections_.append(s);
        continue;
      }
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      // eq > 0 excludes a line that starts with "=", and a key of blanks only is not a key either.
      // All other lines, such as comments and blank lines, are kept as plain raw lines.
      if (eq > 0) {
        const QString key = line.left(eq).trimmed();
        if (!key.isEmpty()) {
          entry.isKey = true;
          entry.key = key;
          entry.value = DecodeValue(line.mid(eq + 1));
        }
      }
    }
    sections_.back().lines.append(entry);
  }
  // That first section has no header, and it is dropped when no lines came before the first
  // header.
  if (sections_.front().lines.isEmpty()) sections_.removeFirst();
  Reindex();
  return true;
}

QByteArray IniFile::ToUtf8() const {
  QString out;
  for (const Section& s : sections_) {
    if (s.erased) continue;
    // Each section is written as its raw header and raw lines, each ended by \n. The headerless
    // first section writes only its lines, and erased sections write nothing.
    if (s.header) out += s.raw + QLatin1Char('\n');
    for (const Line& l : s.lines) out += l.raw + QLatin1Char('\n');
  }
  return out.toUtf8();
}

Status IniFile::Save(const QString& path) const {
  if (loadFailed_) {
    return Status::Error(1, QStringLiteral("Het bestand \"%1\" werd niet overschreven omdat het niet kon "
                              "worden gelezen.")
                   .arg(path));
  }
  // The file is always saved as UTF-8, whatever encoding it was read in.
  const QByteArray bytes = ToUtf8();
  if (bytes.size() > kMaxFileSize) {
    return Status::Error(1, QStringLiteral("Het bestand \"%1\" zou te groot worden voor een "
                              "instellingenbestand.")
                   .arg(path));
  }
  // The folder is created first. QSaveFile writes to a temporary file that only commit() puts in
  // place, so a failed write leaves the old file as it was.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return Status::Error(1, QStringLiteral("Het bestand \"%1\" kon niet worden geschreven: %2")
                   .arg(path, file.errorString()));
  }
  return Status::Ok();
}

void IniFile::Reindex() {
  index_.clear();
  for (int i = 0; i < sections_.size(); ++i)
    if (sections_[i].header && !sections_[i].erased)
      index_[sections_[i].name.toCaseFolded()].append(i);
}

int IniFile::FindSection(const QString& name) const {
  // Names are normalized and case-folded on both sides, so " Opties " finds the header "[opties]".
  const QString n = NormalizeName(name);
  if (n.isEmpty()) return -1;
  const auto it = index_.constFind(n.toCaseFolded());
  return it == index_.constEnd() ? -1 : it->front();
}

const IniFile::Line* IniFile::FindKey(const QString& section, const QString& key) const {
  const int s = FindSection(section);
  if (s < 0) return nullptr;
  const QString k = NormalizeName(key);
  // Only the first section of the name is searched, and the first matching key wins, so later
  // duplicates are never read.
  for (const Line& l : sections_[s].lines)
    if (l.isKey && SameName(l.key, k)) return &l;
  return nullptr;
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& def) const {
  const Line* l = FindKey(section, key);
  return l ? l->value : def;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const Line* l = FindKey(section, key);
  int v;
  // A value that is not a valid integer gives the default, just as a missing key does.
  return l && ParseInteger(l->value, &v) ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  const Line* l = FindKey(section, key);
  if (!l) return def;
  const QString t = l->value.trimmed();
  // true and false are matched without regard to case. Any other text is read as an integer,
  // non-zero being true, so "yes" for instance gives def.
  if (SameName(t, QStringLiteral("true"))) return true;
  if (SameName(t, QStringLiteral("false"))) return false;
  int v;
  return ParseInteger(t, &v) ? v != 0 : def;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double def) const {
  const Line* l = FindKey(section, key);
  if (!l) return def;
  QString t = l->value.trimmed();
  // A value holding both "," and "." is ambiguous and gives def. A lone comma is read as the
  // decimal point, so "1,5" gives 1.5, and non-finite results give def.
  if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))) return def;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  return ok && std::isfinite(v) ? v : def;
}

bool IniFile::SectionExists(const QString& section) const { return FindSection(section) >= 0; }

bool IniFile::ValueExists(const QString& section, const QString& key) const {
  return FindKey(section, key) != nullptr;
}

QStringList IniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const int s = FindSection(section);
  if (s < 0) return keys;
  for (const Line& l : sections_[s].lines)
    if (l.isKey && !keys.contains(l.key, Qt::CaseInsensitive)) keys.append(l.key);
  return keys;
}

QStringList IniFile::ReadSections() const {
  QStringList names;
  for (int i = 0; i < sections_.size(); ++i)
    if (sections_[i].header && !sections_[i].erased && FindSection(sections_[i].name) == i)
      names.append(sections_[i].name);
  return names;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QString sec = NormalizeName(section);
  const QString k = NormalizeName(key);
  if (!IsStorableName(sec) || !IsStorableName(k)) return false;
  const QString raw = k + QLatin1Char('=') + EncodeValue(value);
  // The whole key line, and the header with its two brackets, must each fit kMaxLineLength;
  // otherwise nothing is written.
  if (raw.size() > kMaxLineLength || sec.size() + 2 > kMaxLineLength) return false;

  int s = FindSection(sec);
  // A new section is appended at the end and added to index_ directly, at the last position.
  if (s < 0) {
    Section fresh;
    fresh.name = sec;
    fresh.header = true;
    fresh.raw = QLatin1Char('[') + sec + QLatin1Char(']');
    sections_.append(fresh);
    s = int(sections_.size()) - 1;
    index_[sec.toCaseFolded()].append(s);
  }
  QList<Line>& lines = sections_[s].lines;
  Line entry;
  entry.isKey = true;
  entry.key = k;
  // The stored value is the encoded value decoded again, so it equals what a reload of this line
  // would give, with line breaks already turned into blanks.
  entry.value = DecodeValue(EncodeValue(value));
  entry.raw = raw;
  int lastKey = -1;
  // The first key of that name is replaced in place. Otherwise the new line goes right after the
  // last key line, ahead of trailing comments or blank lines, or first in a section without keys.
  for (int i = 0; i < lines.size(); ++i) {
    if (!lines[i].isKey) continue;
    if (SameName(lines[i].key, k)) {
      entry.key = lines[i].key;  // keep the spelling already in the file
      entry.raw = entry.key + QLatin1Char('=') + EncodeValue(value);
      lines[i] = entry;
      return true;
    }
    lastKey = i;
  }
  lines.insert(lastKey + 1, entry);
  return true;
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  // 1 and 0 are read back by ReadBool through its integer branch.
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::WriteFloat(const QString& section, const QString& key, double value) {
  if (!std::isfinite(value)) return false;
  // Fifteen significant digits are written, so 0.1 is saved as "0.1"; infinities and NaN were
  // refused above.
  return WriteString(section, key, QString::number(value, 'g', 15));
}

void IniFile::EraseSection(const QString& section) {
  const QString sec = NormalizeName(section);
  const auto it = index_.find(sec.toCaseFolded());
  if (sec.isEmpty() || it == index_.end()) return;
  // Sections are marked erased and emptied rather than removed, so the positions index_ holds for
  // other names stay valid. ToUtf8, Reindex and the lookups all skip erased sections.
  for (int i : *it) {
    sections_[i].erased = true;
    sections_[i].lines.clear();
  }
  index_.erase(it);
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
  const QString sec = NormalizeName(section);
  const QString k = NormalizeName(key);
  // An empty section name does nothing, and an empty key matches no line, since stored keys are
  // never empty.
  if (sec.isEmpty()) return;
  // Every section of that name, so that no later duplicate comes to light.
  for (int i : index_.value(sec.toCaseFolded()))
    sections_[i].lines.removeIf([&](const Line& l) { return l.isKey && SameName(l.key, k); });
}

}  // namespace vudad
