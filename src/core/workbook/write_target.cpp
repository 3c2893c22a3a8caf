/*
 * Keeps a target path and a temporary file beside it. Begin creates the temporary file, a writer
 * fills it through its path, and then Commit renames it over the target or Discard deletes it. The
 * destructor discards, so a target that is never committed leaves no file behind.
 */
#include "workbook/write_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace vudad {

WriteTarget::WriteTarget(WriteTarget&& other) noexcept
    : path_(std::move(other.path_)), temporary_(std::move(other.temporary_)) {
  // Emptied so that the moved-from object's destructor does not delete a file it no longer owns.
  other.temporary_.clear();
}

WriteTarget& WriteTarget::operator=(WriteTarget&& other) noexcept {
  if (this != &other) {
    Discard();
    path_ = std::move(other.path_);
    temporary_ = std::move(other.temporary_);
    other.temporary_.clear();
  }
  return *this;
}

Status WriteTarget::Begin(const QString& path) {
  Discard();
  path_ = path;
  const QFileInfo info(path);
  // A name that starts with a dot, in the target's own folder, so that the rename in Commit stays
  // within one folder.
  QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  file.setAutoRemove(false);
  if (!file.open())
    return Status::Error(1, QStringLiteral("Het bestand \"%1\" kon niet worden aangemaakt: %2").arg(path, file.errorString()));
  temporary_ = file.fileName();
  // Closed at once; the writer reopens it by its path.
  file.close();
  return Status::Ok();
}

Status WriteTarget::Commit() {
  if (temporary_.isEmpty()) return Status::Error(1, QString());
  // A new file is readable by others as files usually are, not private as a temporary one.
  QFile::setPermissions(temporary_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                        QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0) {
    Discard();
    return Status::Error(1, QStringLiteral("Het bestand \"%1\" kon niet worden geschreven.").arg(path_));
  }
  temporary_.clear();
  return Status::Ok();
}

void WriteTarget::Discard() {
  if (!temporary_.isEmpty()) QFile::remove(temporary_);
  temporary_.clear();
}

}  // namespace vudad
