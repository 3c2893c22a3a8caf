#pragma once
// The choices of the definition editor and the meaning each gives a column: the content
// kinds, the name layouts, the date layouts and the three parts of a page number or remark.
// The window shows these texts and asks here what the chosen one means.

#include <QList>
#include <QString>
#include <QStringList>

#include "import/excel_field.h"

namespace vudad {

// The items of the content box, in order (name, date, sex, other content, table properties).
QStringList ContentKindItems();

// A name layout of the "Naam" sheet. `capitalsDetail` is the layout when the box
// "Achternaam is in HOOFDLETTERS" is ticked (fdUndefined when the layout has no such box).
struct NameLayoutChoice {
  QString text;
  TFieldDetails detail;
  TFieldDetails capitalsDetail;
};
const QList<NameLayoutChoice>& NameLayoutChoices();
QString CapitalsBoxText();  // "Achternaam is in HOOFDLETTERS"

// A date layout of the "Datum" sheet.
struct DateLayoutChoice {
  QString text;
  TFieldDetails detail;
};
const QList<DateLayoutChoice>& DateLayoutChoices();

// "Voor", "Midden", "Achter": the parts of a page number or remark.
QStringList PartChoiceItems();
// The detail of part `index` (0..2) of `field`: fdBlad_n for a page-number field, fdOpm_n
// for a remark field, fdUndefined for any other field or index.
TFieldDetails PartDetail(TExcelField field, int index);

// The text of a definition-grid row: "-Negeren-" when the content box text contains
// "negeren", otherwise the meaning text.
QString GridMeaningText(TExcelField field, TFieldDetails detail, const QString& contentText);

}  // namespace vudad
