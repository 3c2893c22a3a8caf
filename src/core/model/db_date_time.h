#pragma once
// DATETIME columns hold ISO text "yyyy-MM-dd HH:mm:ss", so that dates sort and compare as
// dates; the Dutch "dd-mmm-yyyy  hh:nn:ss" form is for the log and the screen only.

#include <QDateTime>
#include <QString>

namespace vudad {

inline QString DbDateTime(const QDateTime& t) {
  return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Reads a stored DATETIME value back; an invalid date time for anything else.
inline QDateTime DbDateTimeFrom(const QString& text) {
  return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace vudad
