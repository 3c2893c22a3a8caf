#pragma once
// Comma lists as the settings file stores word lists and letter groups: items separated by
// commas or blanks, an item holding blanks, commas or quotes written between double quotes.

#include <QString>
#include <QStringList>

namespace vudad {

// Splits a comma list into its items ("a, b  c" gives a, b, c; "\"x y\",z" gives "x y", z).
QStringList SplitCommaText(const QString& text);
// Joins items into a comma list that SplitCommaText reads back unchanged.
QString JoinCommaText(const QStringList& items);

}  // namespace vudad
