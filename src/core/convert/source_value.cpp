/*
 * Turns SourceValue contents into Qt date-times and readable text, and finds a column's position
 * by name without regard to case.
 */
#include "convert/source_value.h"


namespace vudad {

QDateTime SourceValue::DateTime() const {
  if (kind != Kind::DateTime) return QDateTime();
  // The seconds are read as UTC, so no local zone or daylight-saving shift moves the value.
  return QDateTime::fromSecsSinceEpoch(integer, Qt::UTC);
}

QString IsoDateTimeText(std::int64_t secondsSince1970) {
  return QDateTime::fromSecsSinceEpoch(secondsSince1970, Qt::UTC)
      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString SourceValue::Describe() const {
  switch (kind) {
    case Kind::Null: return QStringLiteral("NULL");
    case Kind::Integer: return QString::number(integer);
    // Seventeen significant digits let every double round-trip: 0.1 prints as 0.10000000000000001.
    case Kind::Real: return QString::number(real, 'g', 17);
    case Kind::Text: return '\'' + Text() + '\'';
    case Kind::Binary:
      return QStringLiteral("0x") +
             QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
    case Kind::DateTime: return IsoDateTimeText(integer);
  }
  return QString();
}

int ColumnIndex(const std::vector<SourceColumn>& columns, const QString& name) {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

}  // namespace vudad
