/*
 * Supplies the Dutch button captions, box titles and log timestamps, plus the log and timer
 * helpers built on Info. StartTimer sets timeStamp_; ElapsedSeconds, StopTimer and ReStartTimer
 * measure from it.
 */
#include "base/user_port.h"

namespace vudad {

QString ButtonCaption(Button b) {
  switch (b) {
    case Button::Ok: return QStringLiteral("OK");
    case Button::Cancel: return QStringLiteral("&Annuleren");
    case Button::Yes: return QStringLiteral("&Ja");
    case Button::No: return QStringLiteral("&Nee");
    case Button::YesToAll: return QStringLiteral("Ja op alle vragen");
    case Button::NoToAll: return QStringLiteral("Nee op alle vragen");
    case Button::Abort: return QStringLiteral("&Afbreken");
    case Button::Retry: return QStringLiteral("&Opnieuw");
    case Button::Ignore: return QStringLiteral("Ne&geren");
    case Button::All: return QStringLiteral("Alle mogelijkheden");
    // None, and any combination of bits that matches no single case, get an empty caption.
    case Button::None: break;
  }
  return {};
}

QString MessageTitle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return QStringLiteral("Informatie");
    case MessageKind::Warning: return QStringLiteral("Waarschuwing");
    case MessageKind::Error: return QStringLiteral("Fout");
    case MessageKind::Confirmation: return QStringLiteral("Bevestigen");
  }
  return {};
}

QString LogDateTime(const QDateTime& when) {
  static const char* const kMonths[] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                        "jul", "aug", "sep", "okt", "nov", "dec"};
  const QDate d = when.date();
  const QTime t = when.time();
  // The month (1..12) indexes kMonths from 0, so 5 March 1850 at 14:03:09 gives "05-mrt-1850
  // 14:03:09".
  return QString::asprintf("%02d-%s-%04d  %02d:%02d:%02d", d.day(), kMonths[d.month() - 1],
                           d.year(), t.hour(), t.minute(), t.second());
}

void UserPort::DatedInfo(const QString& text) {
  Info(LogDateTime(QDateTime::currentDateTime()) + QStringLiteral(" - ") + text);
}

void UserPort::TimedInfo(const QString& text) {
  StartTimer();
  DatedInfo(text);
}

void UserPort::StatusInfo(int status) {
  Info(QStringLiteral("Interne foutcode:  ") + QString::number(status) +
       QStringLiteral(". Databank herstellen sterk aanbevolen!"));
}

void UserPort::StartTimer() { timeStamp_ = QDateTime::currentDateTime(); }

double UserPort::ElapsedSeconds() const {
  // The span between two full date-times, so a run from 23:59:59 to 00:00:01 counts 2000 ms,
  // giving 2.0.
  return double(timeStamp_.msecsTo(QDateTime::currentDateTime())) / 1000.0;
}

void UserPort::StopTimer() {
  // The log writes Dutch numbers: a decimal comma, as sizes use a dot for thousands.
  QString seconds = QString::asprintf("%8.3f", ElapsedSeconds());
  // The seconds are padded to eight characters with a dot, so 1.5 seconds gives "   1.500" and
  // then "   1,500".
  seconds.replace(QLatin1Char('.'), QLatin1Char(','));
  DatedInfo(QStringLiteral("Tijd nodig voor deze operatie: ") + seconds + QStringLiteral(" sec"));
}

void UserPort::ReStartTimer() {
  // The elapsed time is logged before the stamp is reset, so the next interval starts after this
  // log line.
  StopTimer();
  StartTimer();
}

}  // namespace vudad
