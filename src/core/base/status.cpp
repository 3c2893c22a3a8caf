/*
 * Builds and reports failures: Error forces a nonzero code, Reported and AsReported set the shown
 * flag, and Report shows an unshown message once.
 */
#include "base/status.h"

#include "base/user_port.h"

namespace vudad {

Status Status::Error(int code, QString message) {
  Status s;
  // A code of 0 would read as success.
  s.code_ = code != 0 ? code : 1;
  s.message_ = std::move(message);
  return s;
}

Status Status::Reported(int code, QString message) {
  Status s = Error(code, std::move(message));
  s.shown_ = true;
  return s;
}

Status Status::Report(UserPort& port) const {
  if (ok() || shown_) return *this;
  if (!message_.isEmpty()) port.ShowErrorMessage(message_);
  return AsReported();
}

Status Status::AsReported() const {
  Status s = *this;
  if (!ok()) s.shown_ = true;
  return s;
}

}  // namespace vudad
