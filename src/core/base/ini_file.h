#pragma once
// An INI file in memory, read and written with the rules of the Windows profile functions:
// section and key names compared without regard to case, the first matching section and key
// win, a missing key gives the caller's default, blanks inside names are part of the name.
// Older files in Windows-1252 are read correctly; we always write UTF-8, atomically.
// Lines we do not understand (comments, stray text) are kept and written back unchanged.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/status.h"

namespace vudad {

class IniFile {
 public:
  // Files above this size are refused, so that a hostile file cannot exhaust memory.
  static constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
  // Lines longer than this are kept as they are but not read as keys; longer values are
  // refused on writing.
  static constexpr int kMaxLineLength = 64 * 1024;

  enum class Encoding { Utf8, Utf8Bom, Utf16, Windows1252 };

  // Reads `path`. A missing file is an empty INI file (ok); an unreadable or oversized one
  // fails (code 1, a Dutch reason), and Save then refuses to overwrite it.
  Status Load(const QString& path);
  // Reads the bytes of a file already in memory (encoding detected as in Load).
  bool Parse(const QByteArray& bytes);
  // The file as we write it: UTF-8 without byte-order mark, one "\n" per line.
  QByteArray ToUtf8() const;
  // Writes to `path` through a temporary file and a rename; creates the folder if needed.
  // A failure has code 1 and a Dutch reason.
  Status Save(const QString& path) const;

  // The encoding found by the last Load or Parse.
  Encoding encoding() const { return encoding_; }

  // The value as written, or `def` when the section or key is missing.
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // Decimal (or "0x"/"$" hexadecimal) integer; `def` when missing or not a number.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // Any non-zero integer (or "true") is true; `def` when missing or not a number.
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  // A number with "." or "," as decimal separator; `def` when missing or not a number.
  double ReadFloat(const QString& section, const QString& key, double def) const;

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Key names of the section, in file order, each once.
  QStringList ReadSection(const QString& section) const;
  // Section names in file order, each once.
  QStringList ReadSections() const;

  // Sets a value, creating section and key as needed. Line breaks in names and values become
  // blanks. False (and nothing written) for a name that cannot be stored: empty, or containing
  // "=", or a line longer than kMaxLineLength.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool WriteInteger(const QString& section, const QString& key, int value);
  // Stored as "1" or "0".
  bool WriteBool(const QString& section, const QString& key, bool value);
  // Stored with "." as decimal separator and up to 15 significant digits.
  bool WriteFloat(const QString& section, const QString& key, double value);

  // Removes every section of that name with all its lines.
  void EraseSection(const QString& section);
  // Removes every occurrence of the key in the section.
  void DeleteKey(const QString& section, const QString& key);

 private:
  struct Line {
    bool isKey = false;
    QString key;    // trimmed key name (key lines only)
    QString value;  // value as read: trimmed, one pair of enclosing quotes removed
    QString raw;    // the line as it stands in the file
  };
  struct Section {
    QString name;  // empty for the lines before the first section header
    bool header = false;
    QString raw;   // the header line as it stands in the file
    bool erased = false;  // removed by EraseSection; kept so that positions stay valid
    QList<Line> lines;
  };

  int FindSection(const QString& name) const;
  const Line* FindKey(const QString& section, const QString& key) const;
  void Reindex();

  QList<Section> sections_;
  Encoding encoding_ = Encoding::Utf8;
  bool loadFailed_ = false;
  // Case-folded name -> positions of the live sections of that name, in file order.
  QHash<QString, QList<int>> index_;
};

}  // namespace vudad
