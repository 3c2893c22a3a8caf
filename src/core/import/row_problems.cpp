#include "import/row_problems.h"

#include <QStringList>

namespace vudad {

void RowProblems::Add(int kind, TFieldStatus status, const QString& text) {
  if (kind == 0) return;
  problems_.append({status, text, kind, column_});
  indicators_ |= kind;
  ++total_;
}

void RowProblems::NewRow() {
  problems_.clear();
  indicators_ = 0;
  column_ = -1;
}

QString ProblemKindText(int kind) {
  // A cell can have more than one problem (a record number of a year out of range is also
  // unreadable as a whole): every kind is named.
  static const struct {
    int kind;
    const char* text;
  } kTexts[] = {
      {kProblemAkteNr, "het aktenummer kon niet worden ontcijferd"},
      {kProblemAkteYear, "het jaar van het aktenummer ligt buiten 1534-2045"},
      {kProblemAkteLetter, "de letter van het aktenummer ligt voorbij \"g\""},
      {kProblemDatum, "de datum of leeftijd kon niet worden gelezen"},
      {kProblemNoSep, "de naam heeft geen komma of puntkomma en wordt helemaal als familienaam bewaard"},
  };
  QStringList parts;
  for (const auto& t : kTexts)
    if (kind & t.kind) parts << QString::fromUtf8(t.text);
  return parts.isEmpty() ? QStringLiteral("fout in de cel") : parts.join(QStringLiteral("; "));
}

}  // namespace vudad
