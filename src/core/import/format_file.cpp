/*
 * Wraps an IniFile as a FormatStore that is read once when constructed and written only by Commit.
 * Each free function opens a fresh FormatFile at `path`, changes the formats through it and
 * commits. Failures are shown through the UserPort and then returned as Status::Reported.
 */
#include "import/format_file.h"

namespace vudad {

FormatFile::FormatFile(QString path) : path_(std::move(path)) {
  // A failed load is kept in loaded_ and error_ instead of failing construction; callers check
  // Loaded before using the contents.
  const Status loaded = ini_.Load(path_);
  loaded_ = loaded.ok();
  error_ = loaded.message();
}

QString FormatFile::ReadString(const QString& section, const QString& key,
                               const QString& def) const {
  return ini_.ReadString(section, key, def);
}

void FormatFile::WriteString(const QString& section, const QString& key, const QString& value) {
  ini_.WriteString(section, key, value);
}

void FormatFile::EraseSection(const QString& section) { ini_.EraseSection(section); }

QStringList FormatFile::ReadSections() const { return ini_.ReadSections(); }

Status FormatFile::Commit(UserPort& port) {
  // On success the save status is returned unchanged; on failure the message goes to the user
  // first.
  const Status saved = ini_.Save(path_);
  if (saved.ok()) return saved;
  port.ShowErrorMessage(saved.message());
  return Status::Reported();
}

Status LoadFormatsFromFile(const QString& path, TExcelFormats& formats, UserPort& port) {
  FormatFile file(path);
  if (!file.Loaded()) {
    port.ShowErrorMessage(file.LoadError());
    return Status::Reported();
  }
  return ReadExcelFormats(file, formats, port);
}

Status SaveFormatToFile(const QString& path, TExcelFormats& formats, const TExcelFormat& format,
                     UserPort& port) {
  FormatFile file(path);
  // Commit is handed over as a callback, so SaveExcelFormat decides whether and when the file is
  // written.
  return SaveExcelFormat(formats, format, file, port, [&] { return file.Commit(port); });
}

Status DeleteFormatFromFile(const QString& path, TExcelFormats& formats, const QString& name,
                         UserPort& port) {
  const int index = formats.FindFormat(name);
  // An unknown name fails without any message or question.
  if (index < 0) return Status::Reported();
  if (port.Ask(QStringLiteral("Het formaat \"%1\" verwijderen?").arg(name),
               Button::Yes | Button::No, Button::No) != Button::Yes)
    return Status::Reported();
  FormatFile file(path);
  // The removal is made on a copy, and `formats` is replaced only after the file has been written.
  // A refused or failed write therefore leaves the in-memory list matching the file.
  TExcelFormats after = formats;
  after.RemoveFormat(index);
  WriteExcelFormats(file, after);
  if (Status s = file.Commit(port); !s.ok()) return s;
  formats = after;
  port.Info(QStringLiteral("Formaat \"%1\" verwijderd").arg(name));
  return Status::Ok();
}

}  // namespace vudad
