#pragma once
// The saved column formats in the settings file: read at start, and the whole file written
// back after every change.

#include <QString>

#include "base/ini_file.h"
#include "base/status.h"
#include "base/user_port.h"
#include "import/excel_format.h"
#include "import/format_store.h"

namespace vudad {

// The settings file as a FormatStore: read when made, written back by Commit.
class FormatFile : public FormatStore {
 public:
  explicit FormatFile(QString path);
  // False when the file could not be read (a missing file is an empty one); Commit then
  // refuses to overwrite it.
  bool Loaded() const { return loaded_; }
  const QString& LoadError() const { return error_; }

  QString ReadString(const QString& section, const QString& key, const QString& def) const override;
  void WriteString(const QString& section, const QString& key, const QString& value) override;
  void EraseSection(const QString& section) override;
  QStringList ReadSections() const override;

  // Writes the file; shows the reason and fails (reported) when that fails.
  Status Commit(UserPort& port);

 private:
  QString path_;
  IniFile ini_;
  bool loaded_ = false;
  QString error_;
};

// Reads the saved formats from the settings file at `path`. Fails (reported) after an error
// message (unreadable file, or a format whose column is missing).
Status LoadFormatsFromFile(const QString& path, TExcelFormats& formats, UserPort& port);

// Saves `format` in the settings file (see SaveExcelFormat). Succeeds when written.
Status SaveFormatToFile(const QString& path, TExcelFormats& formats, const TExcelFormat& format,
                     UserPort& port);

// Deletes the saved format `name` after asking "Het formaat "<name>" verwijderen?" and writes
// the settings file. Succeeds when deleted.
Status DeleteFormatFromFile(const QString& path, TExcelFormats& formats, const QString& name,
                         UserPort& port);

}  // namespace vudad
