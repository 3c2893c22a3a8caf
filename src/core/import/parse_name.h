#pragma once
// Names: the standard layout "surname, first names" and the layouts a user definition can
// give a name column (first names then surname, surname in capitals, prefix apart, ...).

#include <QString>

#include "import/field_details.h"
#include "import/field_status.h"
#include "import/format_def.h"

namespace vudad {

struct ParsedName {
  QString surname;
  QString firstNames;
  TFieldStatus status;
  // kProblemNoSep when the name had no comma or semicolon (the whole text is then still
  // the surname and is stored); 0 otherwise.
  int problemKind = 0;
};

// True for a surname prefix word such as "van", "de", "d'", "'t" (case ignored).
bool IsPrefixWord(const QString& word);

// The standard layout: surname before the first "," or ";", first names after it. Without
// a separator the whole text is the surname, with fcError, fcNoSep (and fcNoBlanks when the
// text has no blank) and problem kind kProblemNoSep.
ParsedName SplitName(const QString& text);

// Splits a name written in the layout `layout` (fdName_f .. fdName_sbp). Every resulting
// part that `blank` marks as blank becomes empty. fdName_p gives the prefix and fdName_snp
// the bare surname, both in `surname`; pair them with PrefixSurnamePair.
ParsedName ParseNameLayout(const QString& text, TFieldDetails layout, const TFormatDef& blank);

// Joins a prefix column and a surname-without-prefix column of one person in one row:
// "van den" + "Broeck" gives "van den Broeck". A part beginning with "*" counts as empty.
class PrefixSurnamePair {
 public:
  void SetPrefix(const QString& prefix);
  void SetSurname(const QString& surname);
  // True once both columns of the row have been given.
  bool Complete() const { return havePrefix_ && haveSurname_; }
  // The joined surname.
  QString Surname() const;
  void Reset();

 private:
  QString prefix_, surname_;
  bool havePrefix_ = false, haveSurname_ = false;
};

}  // namespace vudad
