#pragma once
// What a cell parser found in a cell: one bit per finding (a day was read, the name had no
// comma, the number was unreadable, ...). A parsed cell with any bit of the error mask is not
// stored; its problem kind goes into the record's indicators instead.

#include <QString>
#include <cstdint>
#include <initializer_list>

namespace vudad {

enum TFieldCodes : int {
  fcError = 0,        // the value is wrong
  fcAbort = 1,        // (not set by the parsers)
  fcDBY = 2,          // record-number year outside the range the database holds
  fcDBL = 3,          // record-number letter beyond "g"
  fcDBA = 4,          // record number above 4095
  fcGemCode = 5,      // municipality/parish code not found
  fcPrefix = 6,       // record-number book prefix not found
  fcValue = 7,        // a number was unreadable
  fcIncomplete = 8,   // a part (day, month or year) is missing
  fcNonStandard = 9,  // readable, but not in the standard notation
  fcNoSep = 10,       // name without comma or semicolon
  fcNoBlanks = 11,    // name without any blank
  fcDay = 12,
  fcMonth = 13,
  fcYear = 14,
  fcHours = 15,
  fcDays = 16,
  fcWeeks = 17,
  fcMonths = 18,
  fcYears = 19,
  fcFirst = 20,     // first names were read
  fcLast = 21,      // a surname was read
  fcListed = 22,    // (not set)
  fcQuestion = 23,  // the text contained "?"
  fcAge = 24,       // the value is an age, not a date
  fcSex = 25,       // a sex was read
  fcNumber = 26,    // a record number was read
  fcLetter = 27,    // a record letter was read, or the text says "geen akte"
  fcStrange = 28,   // (not set)
};
static_assert(fcError == 0 && fcValue == 7 && fcNoBlanks == 11 && fcYears == 19 &&
                  fcQuestion == 23 && fcStrange == 28,
              "status bit numbers are part of the problem lists and must not move");

// A set of TFieldCodes as a 32-bit word, bit n for code n.
class TFieldStatus {
 public:
  constexpr TFieldStatus() = default;
  constexpr TFieldStatus(std::initializer_list<TFieldCodes> codes) {
    for (TFieldCodes c : codes) bits_ |= Bit(c);
  }
  static constexpr TFieldStatus FromBits(std::uint32_t bits) {
    TFieldStatus s;
    s.bits_ = bits;
    return s;
  }

  constexpr bool Has(TFieldCodes c) const { return (bits_ & Bit(c)) != 0; }
  constexpr void Include(TFieldCodes c) { bits_ |= Bit(c); }
  constexpr void Exclude(TFieldCodes c) { bits_ &= ~Bit(c); }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool IsEmpty() const { return bits_ == 0; }

  // True when the cell counts as wrong: fcError, fcDBY, fcDBL, fcDBA or fcValue is set.
  constexpr bool HitsErrorMask() const { return (bits_ & kErrorMask) != 0; }

  constexpr TFieldStatus& operator|=(TFieldStatus o) {
    bits_ |= o.bits_;
    return *this;
  }
  friend constexpr TFieldStatus operator|(TFieldStatus a, TFieldStatus b) { return a |= b; }
  friend constexpr bool operator==(TFieldStatus a, TFieldStatus b) = default;

  static constexpr std::uint32_t kErrorMask = 0x9D;

 private:
  static constexpr std::uint32_t Bit(TFieldCodes c) { return std::uint32_t(1) << int(c); }
  std::uint32_t bits_ = 0;
};
static_assert(TFieldStatus({fcError, fcDBY, fcDBL, fcDBA, fcValue}).Bits() ==
              TFieldStatus::kErrorMask);

// The member name of a status code ("fcDay"); empty for a number outside 0..28.
QString FieldCodeName(int code);

// The names of the set bits in bit order, joined by ", " ("fcDay, fcMonth, fcYear").
QString FieldStatusText(TFieldStatus status);

// Problem kinds: what a wrong cell ORs into its record's indicators.
inline constexpr int kProblemAkteNr = 0x01;      // the record number is wrong
inline constexpr int kProblemAkteYear = 0x02;    // ... its year is outside 1534..2045
inline constexpr int kProblemAkteLetter = 0x04;  // ... its letter lies beyond "g"
inline constexpr int kProblemDatum = 0x08;       // a date or age is wrong
inline constexpr int kProblemNoSep = 0x10;       // a name had no comma or semicolon

}  // namespace vudad
