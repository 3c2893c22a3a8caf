/*
 * Checks a person condition by recursive descent over upper-cased tokens, turns the outcome into a
 * Dutch message and asks the person whether to go on. Evaluate resets all state and reads the
 * first token. Expression, Negation and Factor then descend, PersonReference records each person
 * number in params_, and every outcome passes through SetStatus, which keeps the most severe kind.
 * Once the nesting limit is crossed, tooDeep_ stops every further step and status_ stays at
 * kCondTooDeep. ReplacePersonReferences rewrites references later with its own tokenising and does
 * not use the evaluator.
 */
#include "search/adv_search_parser.h"

#include "base/status.h"
#include "base/user_port.h"

namespace vudad {

namespace {

const QString kEol = QStringLiteral("EOL");

bool IsBlank(QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; }

// How an outcome ranks: errors above the duplicate warning above success.
int Severity(int status) {
  // Because SetStatus replaces on equal rank, two duplicates leave the later person number, and a
  // later error replaces an earlier one.
  if (status == kCondOk) return 0;
  return IsConditionError(status) ? 2 : 1;
}

// The person number of a reference token such as "P12" (any case), or -1 when the text after
// the "P" is not a whole number. Numbers too long to matter are held at 999,999,999.
qint64 ReferenceNumber(const QString& token) {
  const QString digits = token.mid(1);
  if (digits.isEmpty()) return -1;
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return -1;
  // The zero-skipping stops at the last digit, so "P007" keeps "7" and becomes 7, while "P000"
  // keeps "0" and becomes 0, which PersonReference reports as unknown person 0.
  qsizetype first = 0;
  while (first < digits.size() - 1 && digits[first] == u'0') ++first;
  // With more than nine significant digits the value is capped, so toLongLong never overflows and
  // the kCondUnknownBase sum still fits in an int (1000 + 999999999).
  if (digits.size() - first > 9) return 999999999;
  return digits.mid(first).toLongLong();
}

bool StartsWithP(const QString& token) { return !token.isEmpty() && (token[0] == u'P' || token[0] == u'p'); }

}  // namespace

// Statuses 1..100 are duplicate warnings and 0 is success; negative codes and 1000 + n are errors.
// For example, 1003 (person 3 unknown) is an error, while 3 (person 3 repeated) is not.
bool IsConditionError(int status) { return status != kCondOk && (status < 1 || status > kMaxConditionPersons); }

void TSQLExprEvaluator::Evaluate(const QString& text, int nrParams) {
  // Upper-casing makes keywords and the "p" of references case-insensitive, so the tokens quoted
  // in ErrInfo2 are upper-case.
  buffer_ = text.toUpper();
  pos_ = 0;
  err1_.clear();
  err2_.clear();
  status_ = kCondOk;
  nrParams_ = nrParams;
  params_.clear();
  level_ = 0;
  tooDeep_ = false;
  expectedSeen_ = false;
  // The first token must be read before the descent, because every rule decides by look_.
  Next();
  Expression();
  // Tokens left after a complete expression are a syntax error. For "P1 P2", Expression stops at
  // P2, which is no operator, and eol_ is still false.
  if (!tooDeep_ && !eol_) SetStatus(kCondSyntax);
}

void TSQLExprEvaluator::Next() {
  while (pos_ < buffer_.size() && IsBlank(buffer_[pos_])) ++pos_;
  if (pos_ >= buffer_.size()) {
    look_ = kEol;
    eol_ = true;
    return;
  }
  eol_ = false;
  const qsizetype start = pos_;
  // A run of letters and digits is one token. "P1AND" is therefore a single token, and
  // ReferenceNumber rejects it as a bad reference.
  if (buffer_[pos_].isLetterOrNumber()) {
    while (pos_ < buffer_.size() && buffer_[pos_].isLetterOrNumber()) ++pos_;
  } else {
    // One character; a pair of surrogates is one character too.
    pos_ += buffer_[pos_].isHighSurrogate() && pos_ + 1 < buffer_.size() ? 2 : 1;
  }
  look_ = buffer_.mid(start, pos_ - start);
}

bool TSQLExprEvaluator::LookIs(const char* token) const { return !eol_ && look_ == QLatin1String(token); }

void TSQLExprEvaluator::Match(const char* token) {
  // On a mismatch the current token is not consumed, so parsing goes on. For "(P1", Match(")")
  // records ")" as expected and "EOL" as read.
  if (LookIs(token)) {
    Next();
    return;
  }
  SetStatus(kCondExpected);
  if (!expectedSeen_) {
    expectedSeen_ = true;
    err1_ = QLatin1String(token);
    err2_ = look_;
  }
}

void TSQLExprEvaluator::Expression() {
  if (tooDeep_) return;
  // The 26th nested "(" sets tooDeep_. Every rule then returns at its first test, so the recursion
  // never goes deeper than the limit.
  if (++level_ > kMaxConditionDepth) {
    // Deeper nesting ends the check here: no depth of input can exhaust the stack.
    tooDeep_ = true;
    status_ = kCondTooDeep;
    return;
  }
  Negation();
  // AND, OR and XOR share one level and are read left to right, so "P1 OR P2 AND P3" is only
  // checked, never grouped by precedence.
  while (!tooDeep_ && (LookIs("OR") || LookIs("XOR") || LookIs("AND"))) {
    Next();
    Negation();
  }
  --level_;
}

void TSQLExprEvaluator::Negation() {
  if (tooDeep_) return;
  // At most one NOT per operand. In "NOT NOT P1" the second NOT reaches PersonReference, which
  // rejects it as a syntax error because it does not start with P.
  if (LookIs("NOT")) Match("NOT");
  Factor();
}

void TSQLExprEvaluator::Factor() {
  if (tooDeep_) return;
  if (LookIs("(")) {
    Match("(");
    Expression();
    if (tooDeep_) return;
    Match(")");
    return;
  }
  PersonReference();
}

void TSQLExprEvaluator::PersonReference() {
  if (eol_) {
    SetStatus(kCondSyntax);
    return;
  }
  const QString token = look_;
  // The token is consumed before it is judged, so checking continues after a bad or unknown
  // reference.
  Next();
  if (!StartsWithP(token)) {
    SetStatus(kCondSyntax);
    return;
  }
  const qint64 n = ReferenceNumber(token);
  if (n < 0) {
    SetStatus(kCondBadReference);
    return;
  }
  // Zero, more than 100, or more than the persons defined gives 1000 + n; "P5" with 3 persons
  // gives 1005.
  if (n < 1 || n > kMaxConditionPersons || n > nrParams_) {
    SetStatus(kCondUnknownBase + int(n));
    return;
  }
  // A repeat is only a warning whose status is the person's number; params_ keeps each person
  // once.
  if (params_.contains(int(n))) {
    SetStatus(int(n));
    return;
  }
  params_.insert(int(n));
}

void TSQLExprEvaluator::SetStatus(int status) {
  // After the nesting limit nothing replaces kCondTooDeep.
  if (tooDeep_) return;
  if (Severity(status) >= Severity(status_)) status_ = status;
}

QString ConditionMessage(const TSQLExprEvaluator& check) {
  const int s = check.Status();
  if (s == kCondOk) return QString();
  if (s == kCondBadReference) return QStringLiteral("Een referentie in de SQL instructie naar een persoon is onjuist. ");
  // Subtracting the base recovers the typed number, so "P0" reports person 0.
  if (s >= kCondUnknownBase)
    return QStringLiteral("Persoon %1 in de SQL instructie bestaat niet of is buiten de toelaatbare grenzen. ")
        .arg(s - kCondUnknownBase);
  if (s >= 1 && s <= kMaxConditionPersons)
    return QStringLiteral("Persoon %1 in de SQL instructie komt meerdere malen voor. ").arg(s);
  if (s == kCondExpected)
    return QStringLiteral("De syntaxis van de SQL instructie is onjuist. Verwacht\r\n%1\r\nmaar lees\r\n%2")
        .arg(check.ErrInfo1(), check.ErrInfo2());
  if (s == kCondTooDeep)
    return QStringLiteral("De SQL instructie overschrijdt het maximum aantal toegelaten nestende niveaus. ");
  return QStringLiteral("De syntaxis van de SQL instructie is onjuist. ");
}

Status CheckPersonCondition(UserPort& port, const QString& condition, int nrPersons) {
  TSQLExprEvaluator check;
  check.Evaluate(condition, nrPersons);
  const int s = check.Status();
  // An error is shown in a box and fails without a question; the search does not run.
  if (IsConditionError(s)) {
    port.ShowErrorMessage(ConditionMessage(check));
    return Status::Reported(1, ConditionMessage(check));
  }
  QString warning;
  // A duplicate warning takes the place of the check for left-out persons, so only one warning is
  // asked. With 3 persons, "P1 OR P2" has 2 distinct references and gets the left-out warning.
  if (s != kCondOk)
    warning = ConditionMessage(check);
  else if (check.Params().size() != nrPersons)
    warning = QStringLiteral("Niet alle gedefinieerde personen komen in de SQL instructie voor. ");
  if (warning.isEmpty()) return {};
  // Cancel is the default button; only Ignore returns success, and any other answer returns the
  // warning as a reported failure.
  if (port.Ask(warning, Button::Cancel | Button::Ignore, Button::Cancel, MessageKind::Warning) == Button::Ignore)
    return {};
  return Status::Reported(1, warning);
}

// Tokens are cut as in Next, but from the original text. "p12" is one token and calls
// replacement(12), and "P01" calls replacement(1). Numbers outside 1..100, and words not starting
// with P, are copied unchanged.
QString ReplacePersonReferences(const QString& condition, const std::function<QString(int)>& replacement) {
  QString out;
  qsizetype i = 0;
  while (i < condition.size()) {
    if (!condition[i].isLetterOrNumber()) {
      out += condition[i++];
      continue;
    }
    const qsizetype start = i;
    while (i < condition.size() && condition[i].isLetterOrNumber()) ++i;
    const QString token = condition.mid(start, i - start);
    const qint64 n = StartsWithP(token) ? ReferenceNumber(token) : -1;
    out += n >= 1 && n <= kMaxConditionPersons ? replacement(int(n)) : token;
  }
  return out;
}

}  // namespace vudad
