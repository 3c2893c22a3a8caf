#pragma once
// What an operation that can fail gives back: success, or a failure with its status code, the
// Dutch message for the person and whether the person has been told already. The codes are
// the program's: 0 success, 8 a failed query, 9 a failed command, 2..7 header and counters,
// 19 a database that could not be opened, 1 any other reported failure. A caller stops at the
// first failure and passes it on; whoever talks to the person reports what is not reported
// yet, so every failure reaches the person exactly once.

#include <QString>

namespace vudad {

class UserPort;

class [[nodiscard]] Status {
 public:
  // Success.
  Status() = default;
  static Status Ok() { return {}; }
  // A failure nobody has been told about yet; `message` is what the person will read.
  static Status Error(int code, QString message);
  // A failure that has been reported already (its box shown or its lines logged, as the
  // operation that found it does it).
  static Status Reported(int code = 1, QString message = {});

  bool ok() const { return code_ == 0; }
  int code() const { return code_; }
  const QString& message() const { return message_; }
  bool shown() const { return shown_; }

  // The engine's own error code behind a failed statement (0 when there is none), for the
  // callers that let one kind of engine error pass silently.
  unsigned engineCode() const { return engineCode_; }
  Status& WithEngineCode(unsigned code) {
    engineCode_ = code;
    return *this;
  }

  // What the log shows beside the message, such as the statement that failed; empty when
  // there is nothing more to say.
  const QString& detail() const { return detail_; }
  Status& WithDetail(QString detail) {
    detail_ = std::move(detail);
    return *this;
  }

  // Shows the message in an error box unless the person was told already; the result is
  // marked as reported.
  Status Report(UserPort& port) const;
  // The same failure, marked as reported (for a caller that told the person in its own words).
  Status AsReported() const;

 private:
  int code_ = 0;
  QString message_;
  bool shown_ = false;
  unsigned engineCode_ = 0;
  QString detail_;
};

}  // namespace vudad
