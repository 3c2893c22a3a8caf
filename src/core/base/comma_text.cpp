/*
 * Reads and writes comma lists. SplitCommaText walks the text once, taking quoted or bare items
 * separated by a comma or by blanks. JoinCommaText quotes only the items that would otherwise
 * split or lose characters, so its output splits back into the same items.
 */
#include "base/comma_text.h"

namespace vudad {

namespace {

// Every code point up to the space, control characters included, counts as a blank.
bool IsBlank(QChar c) { return c.unicode() <= ' '; }

}  // namespace

QStringList SplitCommaText(const QString& text) {
  QStringList items;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && IsBlank(text[i])) ++i;
  while (i < n) {
    QString item;
    if (text[i] == QLatin1Char('"')) {
      // Quoted item: "" inside stands for one quote; runs to the closing quote or the end.
      ++i;
      while (i < n) {
        if (text[i] == QLatin1Char('"')) {
          if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
            item += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && !IsBlank(text[i]) && text[i] != QLatin1Char(',')) ++i;
      item = text.mid(start, i - start);
    }
    items.append(item);
    while (i < n && IsBlank(text[i])) ++i;
    if (i < n && text[i] == QLatin1Char(',')) {
      // "a," gives a and "", and a leading comma in ",a" gives "" and a, so empty items in a
      // joined list survive a split.
      if (i + 1 == n) items.append(QString());  // a trailing comma ends in an empty item
      ++i;
      while (i < n && IsBlank(text[i])) ++i;
    }
  }
  return items;
}

QString JoinCommaText(const QStringList& items) {
  // A lone empty item is written as a pair of quotes, because an empty text splits into no items
  // at all.
  if (items.size() == 1 && items[0].isEmpty()) return QStringLiteral("\"\"");
  QStringList parts;
  for (const QString& item : items) {
    bool quote = false;
    for (QChar c : item)
      if (IsBlank(c) || c == QLatin1Char(',') || c == QLatin1Char('"')) quote = true;
    if (quote) {
      QString q = item;
      q.replace(QLatin1Char('"'), QLatin1String("\"\""));
      parts.append(QLatin1Char('"') + q + QLatin1Char('"'));
    } else {
      parts.append(item);
    }
  }
  return parts.join(QLatin1Char(','));
}

}  // namespace vudad
