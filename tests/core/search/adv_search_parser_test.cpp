/*
 * Checks the parser for person conditions such as "P1 AND (P2 OR NOT P3)". Each case runs a fresh
 * TSQLExprEvaluator over a condition and a count of persons, then compares the status code it
 * reports. A positive status is the number of the person referenced twice, as "P1 AND P1" giving 1
 * shows. Further tests check the set of referenced persons, the message for each outcome, how
 * CheckPersonCondition reports through a RecordingPort and decides, and how
 * ReplacePersonReferences swaps whole references.
 */
#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "base/status.h"
#include "search/adv_search_parser.h"

using namespace vudad;

namespace {

// Builds depth opening parentheses, one reference and depth closing ones: Nested(2) is "((P1))".
// The cases show that 24 levels parse and 25 give kCondTooDeep.
QString Nested(int depth) { return QString(depth, '(') + "P1" + QString(depth, ')'); }

TEST(ConditionParser, StatusOfEveryKindOfCondition) {
  struct Case {
    QString condition;
    int persons;
    int status;
    QString expected = {};  // ErrInfo1 for -2
    QString read = {};      // ErrInfo2 for -2
  };
  // The rows show the parser's rules. Keywords and the P are case-insensitive. CR and LF count as
  // spaces but a tab does not. "P01" reads as person 1. A number above persons, or 0, gives
  // kCondUnknownBase plus that number. An overflowing number is reported as kCondUnknownBase +
  // 999999999.
  const std::vector<Case> cases = {
      {"p1 and (p2 or not p3)", 3, kCondOk},
      {"P1 OR P2 AND P3", 3, kCondOk},
      {"P1 XOR NOT (P2)", 2, kCondOk},
      {"  P1\r\nAND\nP2  ", 2, kCondOk},
      {"P01", 1, kCondOk},
      {"P1 AND P1", 1, 1},
      {"P2 OR (P1 AND P2)", 2, 2},
      {"P1 P2", 2, kCondSyntax},
      {"P1 AND", 1, kCondSyntax},
      {"", 1, kCondSyntax},
      {"NOT NOT P1", 1, kCondSyntax},
      {"X1", 1, kCondSyntax},
      {"P1 AND 'x'", 1, kCondSyntax},
      {"P1\tAND P2", 2, kCondSyntax},
      // The end of the input is no token a person can type.
      {"P1 EOL", 1, kCondSyntax},
      {"(P1 AND P2", 2, kCondExpected, ")", "EOL"},
      // The missing ")" is noted, and then the left-over input is the later error.
      {"(P1 P2)", 2, kCondSyntax},
      {"(P1 AND (P2)", 2, kCondExpected, ")", "EOL"},
      {"PX", 1, kCondBadReference},
      {"P", 1, kCondBadReference},
      {"P1A", 1, kCondBadReference},
      {QString::fromUtf8("P\uFF11"), 1, kCondBadReference},
      {"P0", 1, kCondUnknownBase + 0},
      {"P101", 100, kCondUnknownBase + 101},
      {"P1 AND P3", 2, kCondUnknownBase + 3},
      {"P100", 100, kCondOk},
      {"P99999999999999", 2, kCondUnknownBase + 999999999},
      // An error is never replaced by a later duplicate: the most severe outcome wins.
      {"PX AND P1 AND P1", 1, kCondBadReference},
      {"P1 AND P1 AND PX", 1, kCondBadReference},
      {"P5 AND P1 AND P1", 2, kCondUnknownBase + 5},
      {"(P1 AND P1", 1, kCondExpected, ")", "EOL"},
      {"P1 AND P1 P2", 2, kCondSyntax},
      {"P1 AND P1 AND P2 AND P2", 2, 2},
      // Between errors the later one stands.
      {"PX AND P9", 2, kCondUnknownBase + 9},
      {Nested(24), 1, kCondOk},
      {Nested(25), 1, kCondTooDeep},
      {"P2 AND " + Nested(24), 2, kCondOk},
      {Nested(25) + " AND PX", 1, kCondTooDeep},
      {QString(10000, '('), 1, kCondTooDeep},
  };
  // Each case gets a fresh evaluator, so no status or parameter carries over from the case before.
  // The message is cut to 80 characters because one case is 10000 parentheses long.
  for (const Case& c : cases) {
    TSQLExprEvaluator e;
    e.Evaluate(c.condition, c.persons);
    EXPECT_EQ(e.Status(), c.status) << c.condition.left(80).toStdString();
    // The two error texts are only compared for kCondExpected, the one status that fills them.
    if (c.status == kCondExpected) {
      EXPECT_EQ(e.ErrInfo1(), c.expected) << c.condition.toStdString();
      EXPECT_EQ(e.ErrInfo2(), c.read) << c.condition.toStdString();
    }
  }
}

TEST(ConditionParser, RemembersTheReferencedPersonsOnce) {
  TSQLExprEvaluator e;
  // P3 appears twice, so the status is 3, yet P1 is still collected after the duplicate is seen.
  e.Evaluate("P3 AND (P1 OR NOT P3)", 3);
  EXPECT_EQ(e.Status(), 3);
  EXPECT_EQ(e.Params(), (QSet<int>{1, 3}));
  e.Evaluate("P2", 2);  // a second check starts afresh
  EXPECT_EQ(e.Status(), kCondOk);
  EXPECT_EQ(e.Params(), QSet<int>{2});
}

// A non-empty message ends with a space, except for kCondExpected: that one appends ErrInfo1 and
// ErrInfo2 after CRLF-separated words. A clean condition gives an empty text.
TEST(ConditionParser, MessagesOfTheOutcomes) {
  struct Case {
    QString condition;
    int persons;
    QString message;
  };
  const std::vector<Case> cases = {
      {"PX", 1, "Een referentie in de SQL instructie naar een persoon is onjuist. "},
      {"P0", 1, "Persoon 0 in de SQL instructie bestaat niet of is buiten de toelaatbare grenzen. "},
      {"P7", 3, "Persoon 7 in de SQL instructie bestaat niet of is buiten de toelaatbare grenzen. "},
      {"P2 AND P2", 2, "Persoon 2 in de SQL instructie komt meerdere malen voor. "},
      {"(P1 AND P2", 2, "De syntaxis van de SQL instructie is onjuist. Verwacht\r\n)\r\nmaar lees\r\nEOL"},
      {"P1 P2", 2, "De syntaxis van de SQL instructie is onjuist. "},
      {Nested(25), 1, "De SQL instructie overschrijdt het maximum aantal toegelaten nestende niveaus. "},
      {"P1", 1, ""},
  };
  for (const Case& c : cases) {
    TSQLExprEvaluator e;
    e.Evaluate(c.condition, c.persons);
    EXPECT_EQ(ConditionMessage(e), c.message) << c.condition.toStdString();
  }
}

// A hard error goes to port.errors and asks nothing, so a queued Ignore has no effect and the
// check fails. A duplicate, or a person of the list that is never referenced, becomes a question.
// The check goes on only if that question is answered with Ignore.
TEST(ConditionParser, CheckTellsThePersonAndDecides) {
  struct Case {
    QString condition;
    int persons;
    std::deque<Button> answers;
    bool goesOn;
    int errors;
    int questions;
  };
  const std::vector<Case> cases = {
      {"P1 AND P2", 2, {}, true, 0, 0},
      {"PX AND P1 AND P1", 1, {Button::Ignore}, false, 1, 0},  // an error asks nothing
      {"P1 AND P1", 1, {}, false, 0, 1},                       // Cancel is the default
      {"P1 AND P1", 1, {Button::Ignore}, true, 0, 1},
      {"P1", 2, {}, false, 0, 1},  // not every person of the list is used
      {"P1", 2, {Button::Ignore}, true, 0, 1},
      {Nested(25), 1, {}, false, 1, 0},
  };
  for (const Case& c : cases) {
    RecordingPort port;
    port.answers = c.answers;
    const Status s = CheckPersonCondition(port, c.condition, c.persons);
    EXPECT_EQ(s.ok(), c.goesOn) << c.condition.toStdString();
    EXPECT_EQ(port.errors.size(), c.errors) << c.condition.toStdString();
    EXPECT_EQ(port.questions.size(), c.questions) << c.condition.toStdString();
  }
  // A fresh port with no answers queued, so the unused-person question is asked and refused. Its
  // exact text is then checked.
  RecordingPort port;
  EXPECT_FALSE(CheckPersonCondition(port, "P1", 2).ok());
  EXPECT_EQ(port.questions.value(0), "Niet alle gedefinieerde personen komen in de SQL instructie voor. ");
}

TEST(ConditionParser, ReplacesEachReferenceWhole) {
  auto name = [](int n) { return QStringLiteral("<%1>").arg(n); };
  // The whole number after P is one reference: P12 becomes <12>, not <1> followed by 2. A
  // lower-case p is replaced as well, and line breaks are kept.
  EXPECT_EQ(ReplacePersonReferences("(P1 AND P12) OR NOT p2", name), "(<1> AND <12>) OR NOT <2>");
  EXPECT_EQ(ReplacePersonReferences("P1\r\nXOR P10", name), "<1>\r\nXOR <10>");
}

}  // namespace
