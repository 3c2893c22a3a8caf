#pragma once
// The check of an own logical condition over the persons of the advanced search, such as
// (P1 OR P2) AND NOT P3: person references P1..P100, AND, OR, XOR and NOT (one precedence,
// read from left to right), parentheses up to a nesting depth of 25 levels. It only checks;
// the search puts each person's condition in place of its reference once the check passed.

#include <QSet>
#include <QString>
#include <functional>

namespace vudad {

class Status;
class UserPort;

inline constexpr int kMaxConditionPersons = 100;
inline constexpr int kMaxConditionDepth = 25;

// The outcomes of a check. 1..100: person n is referenced more than once (a warning);
// 1000 + n: person n does not exist or lies outside 1..100 (n = 0 included).
inline constexpr int kCondOk = 0;
inline constexpr int kCondBadReference = -1;  // a "P" not followed by a whole number
inline constexpr int kCondExpected = -2;      // a required token is missing (ErrInfo1/2)
inline constexpr int kCondSyntax = -3;        // any other syntax error
inline constexpr int kCondTooDeep = -4;       // more than 25 nested levels
inline constexpr int kCondUnknownBase = 1000;

// TSQLExprEvaluator: a recursive-descent recogniser of one condition. The outcome of the
// most severe kind wins: an error (bad reference, bad token, unknown person, nesting) is
// never replaced by a later duplicate warning, so nothing unchecked passes as a warning.
// Between two errors, or two warnings, the later one stands. Nesting beyond the limit ends
// the check at once.
class TSQLExprEvaluator {
 public:
  // Checks `text` for a search with `nrParams` persons; the outcome is in the accessors.
  void Evaluate(const QString& text, int nrParams);

  int Status() const { return status_; }
  // The persons referenced, each once.
  const QSet<int>& Params() const { return params_; }
  // For kCondExpected: the first token expected and the token read instead ("EOL" at the end).
  const QString& ErrInfo1() const { return err1_; }
  const QString& ErrInfo2() const { return err2_; }

 private:
  void Next();
  bool LookIs(const char* token) const;
  // A required token: read it, or note -2 (the first such case with its tokens) and go on
  // with the current token.
  void Match(const char* token);
  void Expression();
  void Negation();
  void Factor();
  void PersonReference();
  void SetStatus(int status);

  QString look_;  // the current token, "EOL" at the end
  bool eol_ = true;
  QString buffer_;
  qsizetype pos_ = 0;
  QString err1_, err2_;
  int status_ = kCondOk;
  int nrParams_ = 0;
  QSet<int> params_;
  int level_ = 0;
  bool tooDeep_ = false;
  bool expectedSeen_ = false;
};

// True for a status that stops the search outright (everything but 0 and a duplicate).
bool IsConditionError(int status);

// The message of a check's outcome: the error or warning text with its person or tokens
// filled in; empty for 0.
QString ConditionMessage(const TSQLExprEvaluator& check);

// CheckPersonCondition: checks the own condition of a search with `nrPersons` persons and
// tells the person: errors in a box (the search does not run); a repeated person, or
// persons of the list the condition leaves out, as a warning with "Cancel" (the default,
// no search) and "Ignore" (search). Success when the search may go on, else a reported
// failure.
vudad::Status CheckPersonCondition(UserPort& port, const QString& condition, int nrPersons);

// The references of a condition that passed the check, each replaced by `replacement(n)`
// for person n, in one pass over the tokens, so that P1 never touches P12. Everything else
// is copied as it stands.
QString ReplacePersonReferences(const QString& condition, const std::function<QString(int)>& replacement);

}  // namespace vudad
