#pragma once
// Where a written workbook goes: a temporary file beside the target, moved over the target
// only when everything was written, so that a failed export never leaves half a file under
// the chosen name nor spoils a file that was there before.

#include <QString>

#include "base/status.h"

namespace vudad {

class WriteTarget {
 public:
  WriteTarget() = default;
  WriteTarget(WriteTarget&& other) noexcept;
  WriteTarget& operator=(WriteTarget&& other) noexcept;
  WriteTarget(const WriteTarget&) = delete;
  WriteTarget& operator=(const WriteTarget&) = delete;
  ~WriteTarget() { Discard(); }

  // Makes the temporary file for `path`; a failure (code 1, a Dutch reason) when its folder
  // refuses it.
  Status Begin(const QString& path);
  const QString& path() const { return path_; }
  const QString& temporaryPath() const { return temporary_; }
  // Moves the temporary file over the target, readable as a new file would be. A failure
  // (code 1) has removed the temporary file; without one begun it has no message.
  Status Commit();
  // Removes the temporary file (nothing when committed or never begun).
  void Discard();

 private:
  QString path_;
  QString temporary_;
};

}  // namespace vudad
