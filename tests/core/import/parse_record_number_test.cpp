/*
 * Runs record-number texts through ParseRecordNumber against a small fixed catalog and checks
 * every decoded part, the status flags, the problem kind and the packed code. The catalog's lookup
 * function supplies the office ID and municipality ID for a code, and its prefix list maps book
 * prefixes to book numbers. The kind argument picks the office: kind 2 appends "0" to the code. A
 * last test feeds the problems of several parsers into RowProblems to check how one row's problems
 * are gathered and then cleared.
 */
#include "import/parse_record_number.h"

#include <gtest/gtest.h>

#include <QHash>

#include "model/akte_number.h"
#include "support/field_status_printer.h"

using namespace vudad;

namespace {

// A small catalog: ABC with a second civil office ABC2 and its parish ABC0.
RecordNumberCatalog Catalog() {
  // The table is static, so it is built once and outlives the lambda that reads it without
  // capturing it.
  static const QHash<QString, InstantieHit> instanties = {
      {"ABC", {10, 1}}, {"ABC2", {11, 1}}, {"ABC0", {12, 1}}};
  RecordNumberCatalog c;
  // An unknown code yields nullopt, which the parser reports as an unknown municipality code with
  // insID 0.
  c.findInstantie = [](const QString& code) -> std::optional<InstantieHit> {
    const auto it = instanties.find(code);
    if (it == instanties.end()) return std::nullopt;
    return *it;
  };
  // A prefix's book number is its place in this list counted from 1: "B" gives book 1 and "BIS"
  // gives book 2.
  c.prefixes = {"B", "BIS"};
  return c;
}

// One table row: the input, the kind, the form, and every value the parse must yield; problem 0
// means the text is accepted.
struct Case {
  const char* text;
  int kind;
  RecordNumberForm form;
  TFieldStatus status;
  int insID;
  int year, book, number, letter;
  int problem;
};

// Short names keep the table rows on one line each.
constexpr auto L = RecordNumberForm::Lenient;
constexpr auto S = RecordNumberForm::Strict;

// Worked letters: "b" decodes to 2, "a" to 1 and "g" to 7, while "h" is refused with the fcDBL
// flag and problem kind 5; years 1533 and 2046 are refused while 2045 passes; number 99999 passes
// and 100000 is refused.
const Case kCases[] = {
    // The accepted notations.
    {"ABC-1850-123", 1, L, {fcYear, fcNumber}, 10, 1850, 0, 123, 0, 0},
    {"ABC 1850 12b", 1, L, {fcYear, fcNumber, fcLetter}, 10, 1850, 0, 12, 2, 0},
    {"ABC2-1850-B-12", 1, L, {fcYear, fcNumber}, 11, 1850, 1, 12, 0, 0},
    {"abc - 1850 - bis 7 a", 1, L, {fcYear, fcNumber, fcLetter}, 10, 1850, 2, 7, 1, 0},
    {"ABC-1850-123", 2, L, {fcYear, fcNumber}, 12, 1850, 0, 123, 0, 0},  // parish: ABC0
    {"ABC-1850-4095g", 1, L, {fcYear, fcNumber, fcLetter}, 10, 1850, 0, 4095, 7, 0},
    {"ABC-2045-1", 1, L, {fcYear, fcNumber}, 10, 2045, 0, 1, 0, 0},
    // Numbers of big city registers.
    {"ABC-1850-5000", 1, L, {fcYear, fcNumber}, 10, 1850, 0, 5000, 0, 0},
    {"ABC-1870-8123", 1, L, {fcYear, fcNumber}, 10, 1870, 0, 8123, 0, 0},
    {"ABC-1870-B-99999g", 1, L, {fcYear, fcNumber, fcLetter}, 10, 1870, 1, 99999, 7, 0},
    // Values the packed number cannot hold.
    {"ABC-1533-12", 1, L, {fcYear, fcError, fcDBY, fcNumber}, 10, 0, 0, 12, 0, 3},
    {"ABC-2046-12", 1, L, {fcYear, fcError, fcDBY, fcNumber}, 10, 0, 0, 12, 0, 3},
    {"ABC-1850-100000", 1, L, {fcYear, fcNumber, fcDBA}, 10, 1850, 0, 0, 0, 1},
    {"ABC-1850-12h", 1, L, {fcYear, fcNumber, fcLetter, fcDBL}, 10, 1850, 0, 12, 0, 5},
    // Unknown code or prefix, broken texts.
    {"XYZ-1850-12", 1, L, {fcError, fcGemCode, fcYear, fcNumber}, 0, 1850, 0, 12, 0, 1},
    {"ABC-1850-Q-12", 1, L, {fcError, fcPrefix, fcYear, fcNumber}, 10, 1850, 0, 12, 0, 1},
    {"1850-12", 1, L, {fcError, fcNonStandard, fcYear, fcNumber}, 0, 1850, 0, 12, 0, 1},
    {"ABC", 1, L, {fcError}, 10, 0, 0, 0, 0, 1},
    {"ABC-1850", 1, L, {fcError, fcYear}, 10, 1850, 0, 0, 0, 1},
    {"ABC-1850-", 1, L, {fcError, fcValue, fcYear}, 10, 1850, 0, 0, 0, 1},
    {"ABC-99999999999-1", 1, L, {fcError, fcValue, fcNumber}, 10, 0, 0, 1, 0, 1},
    // A word of other than three letters is no municipality code.
    {"AB-1850-12", 1, L, {fcYear, fcNumber}, 0, 1850, 0, 12, 0, 0},
    // The strict form of a number typed by the user.
    {"ABC-1850-12", 1, S, {fcYear, fcNumber}, 10, 1850, 0, 12, 0, 0},
    {"ABC 1850 12", 1, S, {fcError}, 10, 0, 0, 0, 0, 1},
    {"ABC-1850 12", 1, S, {fcError, fcYear}, 10, 1850, 0, 0, 0, 1},
    {"AB-1850-12", 1, S, {fcError}, 0, 0, 0, 0, 0, 1},
    {"FR-1850-12", 1, S, {fcYear, fcNumber}, 0, 1850, 0, 12, 0, 0},
};

TEST(ParseRecordNumber, Table) {
  const RecordNumberCatalog catalog = Catalog();
  for (const Case& c : kCases) {
    // The form argument is given on every row because the strict form accepts only hyphens between
    // the parts.
    const ParsedRecordNumber r = ParseRecordNumber(c.text, c.kind, catalog, c.form);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.insID, c.insID);
    EXPECT_EQ(r.year, c.year);
    EXPECT_EQ(r.book, c.book);
    EXPECT_EQ(r.number, c.number);
    EXPECT_EQ(r.letter, c.letter);
    EXPECT_EQ(r.problemKind, c.problem);
    // A case with any problem must leave the code at 0; otherwise the code must equal the packed
    // year code, book, number and letter.
    const PackedAkteNr expectedCode =
        c.problem ? 0 : EncodeAkteNr(CodeOfYear(c.year), c.book, c.number, c.letter);
    EXPECT_EQ(r.code, expectedCode);
  }
}

TEST(ParseRecordNumber, GeenAkteIsNoProblem) {
  const ParsedRecordNumber r = ParseRecordNumber("Geen akte", 1, Catalog());
  // The text is recognised as a statement that no record exists: it sets geenAkte and the letter
  // flag yet leaves code and problem kind at 0.
  EXPECT_EQ(r.status, TFieldStatus({fcLetter}));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.problemKind, 0);
  EXPECT_TRUE(r.geenAkte);
  EXPECT_FALSE(ParseRecordNumber("ABC-1850-12", 1, Catalog()).geenAkte);
}

TEST(ParseRecordNumber, ReportsCodesAndTheUnknownPrefix) {
  const ParsedRecordNumber r = ParseRecordNumber("abc2-1850-q12", 1, Catalog());
  // The municipality code drops the office's trailing digit, so "abc2" gives "ABC" and office code
  // "ABC2", both upper-cased.
  EXPECT_EQ(r.gemCode, "ABC");
  EXPECT_EQ(r.insCode, "ABC2");
  // gemID is the second member of the catalog hit, 1 for every code in this catalog.
  EXPECT_EQ(r.gemID, 1);
  // The unknown prefix is reported upper-cased, as "Q" for the typed "q".
  EXPECT_EQ(r.unknownPrefix, "Q");

  // Without a catalog the code is kept but not looked up.
  const ParsedRecordNumber free = ParseRecordNumber("XYZ-1850-12", 2, RecordNumberCatalog{});
  // With an empty catalog the parish suffix "0" is still appended, since kind 2 is asked, and no
  // error is raised.
  EXPECT_EQ(free.insCode, "XYZ0");
  EXPECT_FALSE(free.status.HitsErrorMask());
  // Formatting the packed code with the office code gives back the hyphenated text without the
  // parish suffix.
  EXPECT_EQ(AkteNrText("XYZ0", free.code, {}), "XYZ-1850-12");
}

}  // namespace

#include "import/parse_date.h"
#include "import/parse_name.h"
#include "import/row_problems.h"

namespace {

// The indicators of a row follow from the kinds of its wrong cells.
TEST(RowProblems, KindsOfTheRowBecomeItsIndicators) {
  RowProblems problems;
  // The year 1533 lies outside what the packed number can hold, so this cell brings problem kind
  // 3.
  const ParsedRecordNumber nr = ParseRecordNumber("ABC-1533-12", 1, Catalog());
  problems.Add(nr.problemKind, nr.status, "ABC-1533-12");
  const ParsedDate date = ParseDate("32 mei 1850", DateOrder::Dmy);
  problems.Add(date.ProblemKind(), date.status, "32 mei 1850");
  const ParsedName name = SplitName("Jan Peeters");
  problems.Add(name.problemKind, name.status, "Jan Peeters");
  const ParsedName fine = SplitName("Peeters, Jan");
  // A correctly separated name has problem kind 0, and the expected list shows that such a cell
  // adds no entry.
  problems.Add(fine.problemKind, fine.status, "Peeters, Jan");
  // The row's indicators are the union of bits derived from the problem kinds added since the last
  // NewRow.
  EXPECT_EQ(problems.Indicators(), 1 | 2 | 8 | 16);
  ASSERT_EQ(problems.Problems().size(), 3);
  // Entries keep the order of Add, so the date's text sits at index 1.
  EXPECT_EQ(problems.Problems()[1].text, "32 mei 1850");

  // NewRow clears the row's indicators and problem list but keeps the running total over all rows.
  problems.NewRow();
  EXPECT_EQ(problems.Indicators(), 0);
  EXPECT_TRUE(problems.Problems().isEmpty());
  EXPECT_EQ(problems.Total(), 3);
}

}  // namespace
