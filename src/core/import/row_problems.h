#pragma once
// The problems met while one row of a workbook is parsed. Each wrong cell is listed with
// its status and text and counted; only its kind reaches the record's indicators.

#include <QList>
#include <QString>

#include "import/field_status.h"

namespace vudad {

class RowProblems {
 public:
  struct Problem {
    TFieldStatus status;
    QString text;
    int kind;
    int column;  // 0-based workbook column, −1 when not known
  };

  // Records a problem of kind `kind` (kProblemAkteNr ...) for the cell text; a kind of 0
  // records nothing.
  void Add(int kind, TFieldStatus status, const QString& text);
  // The column (0-based) the next problems belong to.
  void SetColumn(int column) { column_ = column; }
  // The kinds met in this row, ORed: the indicator bits of the record.
  int Indicators() const { return indicators_; }
  const QList<Problem>& Problems() const { return problems_; }
  // Starts a new row; the count over the whole import goes on.
  void NewRow();
  // Problems of all rows since ResetTotal.
  int Total() const { return total_; }
  void ResetTotal() { total_ = 0; }

 private:
  QList<Problem> problems_;
  int indicators_ = 0;
  int total_ = 0;
  int column_ = -1;
};

// What a problem kind means, for the lines that list the flagged cells.
QString ProblemKindText(int kind);

}  // namespace vudad
