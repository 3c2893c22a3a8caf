#pragma once
// The port through which core operations talk to the person: log book lines, timers,
// messages, questions and progress. The main window implements it with real widgets,
// vudad-cli prints to stderr and answers from its flags, tests record and script it.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vudad {

// An RGB colour as 0xRRGGBB; core code has no QColor.
using Rgb = std::uint32_t;
inline constexpr Rgb kRed = 0xFF0000;
inline constexpr Rgb kYellow = 0xFFFF00;

// The buttons a question can offer, as bits so that a set of them fits one value.
enum class Button : unsigned {
  None = 0,
  Ok = 1 << 0,
  Cancel = 1 << 1,
  Yes = 1 << 2,
  No = 1 << 3,
  YesToAll = 1 << 4,
  NoToAll = 1 << 5,
  Abort = 1 << 6,
  Retry = 1 << 7,
  Ignore = 1 << 8,
  All = 1 << 9,
};
using Buttons = unsigned;
constexpr Buttons operator|(Button a, Button b) { return unsigned(a) | unsigned(b); }
constexpr Buttons operator|(Buttons a, Button b) { return a | unsigned(b); }

// The icon and title of a question box.
enum class MessageKind { Information, Warning, Error, Confirmation };

// The Dutch caption of a standard button ("&Ja", "&Nee", ...).
QString ButtonCaption(Button b);
// The Dutch title of a message box of this kind ("Informatie", "Waarschuwing", ...).
QString MessageTitle(MessageKind kind);

// Date and time as the log book writes them: "dd-mmm-yyyy  hh:nn:ss" with Dutch month
// abbreviations, e.g. "05-mrt-1850  14:03:09".
QString LogDateTime(const QDateTime& when);

class UserPort {
 public:
  virtual ~UserPort() = default;

  // --- log book ---------------------------------------------------------------
  // Appends a new line.
  virtual void Info(const QString& text) = 0;
  // Appends to the end of the last line.
  virtual void LineInfo(const QString& text) = 0;
  // Appends a new line in bold.
  virtual void BoldInfo(const QString& text) = 0;
  // Appends a new line in red (yellow in the dark theme).
  virtual void RedInfo(const QString& text) = 0;
  // Appends a line of three parts, the middle one in `color`.
  virtual void ColorInfo(const QString& s1, const QString& s2, const QString& s3, Rgb color) = 0;
  // Suspend and resume repainting of the log book around bulk output; calls may nest.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}

  // A line headed by the current date and time and " - ".
  void DatedInfo(const QString& text);
  // StartTimer, then DatedInfo.
  void TimedInfo(const QString& text);
  // "Interne foutcode:  <status>. Databank herstellen sterk aanbevolen!"
  void StatusInfo(int status);

  // --- timer ------------------------------------------------------------------
  void StartTimer();
  // Logs "Tijd nodig voor deze operatie: %8.3f sec" since StartTimer, with a decimal comma
  // ("   1,501 sec").
  void StopTimer();
  void ReStartTimer();
  // Seconds since StartTimer (millisecond resolution, true across midnight).
  double ElapsedSeconds() const;

  // --- busy state and status-bar progress ----------------------------------------
  virtual void SetBusy() {}
  virtual void SetNotBusy() {}
  // Bar from aMin to max(aMin, aMax), at aMin.
  virtual void SetProgressBar(int aMin, int aMax) { (void)aMin; (void)aMax; }
  // Moves the bar only when aPos lies within its range.
  virtual void SetProgressPos(int aPos) { (void)aPos; }
  // Lets the window repaint and handle the cancel button during a long operation.
  virtual void ProcessMessages() {}

  // --- messages ---------------------------------------------------------------
  virtual void ShowErrorMessage(const QString& message) = 0;
  virtual void ShowInfoMessage(const QString& message) = 0;
  // A question with the given buttons; returns the button pressed (the default when
  // nobody can answer).
  virtual Button Ask(const QString& text, Buttons buttons, Button defaultButton,
                     MessageKind kind = MessageKind::Confirmation) = 0;
  // A question with the check box "Deze boodschap niet meer tonen.". `showAgain` becomes
  // false exactly when the box was ticked. Callers preset both outputs.
  virtual void AskWithDontShowAgain(const QString& text, Buttons buttons, Button& pressed,
                                    bool& showAgain) = 0;

  // --- progress dialog ("Monitor vooruitgang") ---------------------------------------
  virtual void ProgressShow(const QString& header) { (void)header; }
  virtual void ProgressInit(int aMin, int aMax) { (void)aMin; (void)aMax; }
  virtual void ProgressSetPos(int aPos) { (void)aPos; }
  virtual void ProgressSetText(const QString& text) { (void)text; }
  virtual void ProgressSetHeaderText(const QString& text) { (void)text; }
  // Position + 1.
  virtual void ProgressIncPos() {}
  // True once the person asked to stop.
  virtual bool MustAbort() { return false; }
  // Forgets a request to stop, so that the operation can go on after all.
  virtual void ProgressCancelAbort() {}
  virtual void ProgressClose() {}

 private:
  QDateTime timeStamp_ = QDateTime::currentDateTime();
};

}  // namespace vudad
