#pragma once
// One value read from a table of another database file, typed as that file stores it, and the
// description of a column. Texts are UTF-8 as read (not yet composed); a date-time is a count
// of seconds on a calendar without time zones, so that no daylight-saving gap can move it.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace vudad {

struct SourceValue {
  enum class Kind : std::uint8_t { Null = 0, Integer, Real, Text, Binary, DateTime };

  Kind kind = Kind::Null;
  std::int64_t integer = 0;  // Integer; DateTime: seconds since 1970-01-01 00:00:00
  double real = 0;           // Real
  std::string bytes;         // Text: UTF-8; Binary: the bytes themselves

  bool IsNull() const { return kind == Kind::Null; }
  void SetNull() { kind = Kind::Null; }
  void SetInteger(std::int64_t v) { kind = Kind::Integer; integer = v; }
  void SetReal(double v) { kind = Kind::Real; real = v; }
  void SetDateTime(std::int64_t secondsSince1970) { kind = Kind::DateTime; integer = secondsSince1970; }
  void SetText(const char* data, size_t size) { kind = Kind::Text; bytes.assign(data, size); }
  void SetBinary(const char* data, size_t size) { kind = Kind::Binary; bytes.assign(data, size); }

  // The text of a Text value (empty for other kinds).
  QString Text() const { return kind == Kind::Text ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size())) : QString(); }
  // The date-time of a DateTime value, in UTC (invalid for other kinds).
  QDateTime DateTime() const;
  // A short readable form for log lines and test messages: "NULL", 42, 'text', 0x0a1b, the ISO date-time.
  QString Describe() const;
};

// "yyyy-MM-dd HH:mm:ss" of seconds since 1970-01-01 00:00:00 (years 1..9999).
QString IsoDateTimeText(std::int64_t secondsSince1970);

struct SourceColumn {
  QString name;                                  // as the file spells it
  SourceValue::Kind kind = SourceValue::Kind::Null;  // what its non-null values are
  QString typeName;                              // the file's own name of the type, for messages
};

// The position of the column named `name` (without regard to case, as Jet compares names), or -1.
int ColumnIndex(const std::vector<SourceColumn>& columns, const QString& name);

}  // namespace vudad
