/*
 * Reads a record number left to right with one position: optional letters (a three-letter
 * municipality code with its instantie digits), a separator, the year, a separator, an optional
 * book prefix, the number and an optional letter. Each step adds status flags instead of stopping,
 * so that as much as possible is read. Finish turns the flags into either the packed code or the
 * problem kind, and Fail adds fcError before finishing.
 */
#include "import/parse_record_number.h"

#include "model/akte_number.h"
#include "import/text_scan.h"

namespace vudad {

namespace {

// Past the end there is no separator.
bool IsSeparatorAt(const QString& t, qsizetype pos) {
  return pos < t.size() && !t[pos].isLetterOrNumber();
}

// The separator after the code or the year. Lenient: any character that is neither letter
// nor digit, a blank included. Strict: "-", blanks around it allowed.
bool TakeSeparator(const QString& t, qsizetype& pos, RecordNumberForm form) {
  if (form == RecordNumberForm::Strict) {
    // Blanks before the "-" are skipped here; blanks after it are left for the next step.
    SkipBlanks(t, pos);
    if (pos >= t.size() || t[pos] != u'-') return false;
    ++pos;
    return true;
  }
  if (!IsSeparatorAt(t, pos)) return false;
  ++pos;
  return true;
}

void Finish(ParsedRecordNumber& r) {
  if (r.status.HitsErrorMask()) {
    r.code = 0;
    r.problemKind = kProblemAkteNr;
    // A year out of range also gives kProblemAkteYear, and a letter too far kProblemAkteLetter.
    if (r.status.Has(fcDBY)) r.problemKind |= kProblemAkteYear;
    if (r.status.Has(fcDBL)) r.problemKind |= kProblemAkteLetter;
    return;
  }
  // The code is packed only when a number or a year was read.
  if (r.status.Has(fcNumber) || r.status.Has(fcYear))
    r.code = EncodeAkteNr(CodeOfYear(r.year), r.book, r.number, r.letter);
}

void Fail(ParsedRecordNumber& r) {
  r.status.Include(fcError);
  Finish(r);
}

}  // namespace

ParsedRecordNumber ParseRecordNumber(const QString& text, int registryKind,
                                     const RecordNumberCatalog& catalog, RecordNumberForm form) {
  ParsedRecordNumber r;
  const QString t = text.trimmed();
  // "geen akte" anywhere in the text, case ignored, ends the reading with code 0.
  if (t.toLower().contains(QLatin1String("geen akte"))) {
    r.status.Include(fcLetter);
    r.geenAkte = true;
    return r;
  }

  qsizetype pos = 0;
  if (IsLetterAt(t, pos)) {
    const QString word = ReadLetters(t, pos);
    if (word.size() == 3) {
      // The municipality code, with the instantie number written right after it.
      r.gemCode = word.toUpper();
      r.insCode = r.gemCode;
      const qsizetype digits = pos;
      while (IsDigitAt(t, pos)) ++pos;
      if (pos > digits)
        r.insCode += t.mid(digits, pos - digits);
      else if (registryKind == 2)
        r.insCode += u'0';
      // Without a lookup function, insID and gemID stay 0 and no error is set.
      if (catalog.findInstantie) {
        if (const std::optional<InstantieHit> hit = catalog.findInstantie(r.insCode)) {
          r.insID = hit->insID;
          r.gemID = hit->gemID;
        } else {
          r.status.Include(fcError);
          r.status.Include(fcGemCode);
        }
      }
      if (!TakeSeparator(t, pos, form)) {
        Fail(r);
        return r;
      }
    } else if (form == RecordNumberForm::Strict &&
               word.compare(QLatin1String("fr"), Qt::CaseInsensitive) != 0) {
      Fail(r);
      return r;
    }
  } else {
    // A text not starting with a letter is flagged but still read on, so its year and number are
    // checked too.
    r.status.Include(fcError);
    r.status.Include(fcNonStandard);
  }

  // The year.
  SkipSeparators(t, pos);
  if (!IsDigitAt(t, pos)) {
    Fail(r);
    return r;
  }
  if (const std::optional<int> year = ReadNumber(t, pos)) {
    r.status.Include(fcYear);
    // A year outside kFirstYear..kFirstYear+kMaxYearCode leaves year 0 and sets fcDBY.
    if (*year - kFirstYear < 0 || *year - kFirstYear > kMaxYearCode) {
      r.status.Include(fcError);
      r.status.Include(fcDBY);
    } else {
      r.year = *year;
    }
  } else {
    r.status.Include(fcError);
    r.status.Include(fcValue);
  }
  if (!TakeSeparator(t, pos, form)) {
    Fail(r);
    return r;
  }

  // A book prefix before the number.
  SkipSeparators(t, pos);
  if (IsLetterAt(t, pos)) {
    const QString prefix = ReadLetters(t, pos).toUpper();
    qsizetype index = -1;
    // The first match, case ignored, wins, and book is its index plus 1: with prefixes "A", "B",
    // the prefix "b" gives book 2.
    for (qsizetype i = 0; i < catalog.prefixes.size() && index < 0; ++i)
      if (catalog.prefixes[i].compare(prefix, Qt::CaseInsensitive) == 0) index = i;
    if (index < 0) {
      r.status.Include(fcError);
      r.status.Include(fcPrefix);
      // Kept so that the pre-scan can add it to the list.
      r.unknownPrefix = prefix;
    } else {
      r.book = int(index) + 1;
    }
  }

  // The number.
  while (pos < t.size() && !IsDigitAt(t, pos)) ++pos;
  const std::optional<int> number = ReadNumber(t, pos);
  if (!number) {
    r.status.Include(fcError);
    r.status.Include(fcValue);
    Finish(r);
    return r;
  }
  r.status.Include(fcNumber);
  // A number above kMaxAkteNumber leaves number 0.
  if (*number > kMaxAkteNumber)
    r.status.Include(fcDBA);
  else
    r.number = *number;

  // The letter after the number.
  SkipBlanks(t, pos);
  if (IsLetterAt(t, pos)) {
    const QChar c = FoldAccents(QString(t[pos]))[0];
    r.status.Include(fcLetter);
    // Only the first letter is read: "b" gives 2; a character outside a..z after folding gives a
    // value above kMaxAkteLetter and so fcDBL.
    const int letter = (c >= u'a' && c <= u'z') ? c.unicode() - u'a' + 1 : kMaxAkteLetter + 1;
    if (letter > kMaxAkteLetter)
      r.status.Include(fcDBL);
    else
      r.letter = letter;
  }
  Finish(r);
  return r;
}

}  // namespace vudad
