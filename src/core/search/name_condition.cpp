/*
 * Builds the text pieces of name comparisons in SQL. AccentClasses maps each letter to its group.
 * AccentPattern uses that map to turn a name into a bracketed LIKE pattern, and NameCondition
 * picks the comparison by operator number, applying the pattern first when accents are ignored.
 * OptionalCharVariants and ExpandOptionalChars turn each "?" into both a one-character wildcard
 * and nothing; HasSqlWildcard only inspects a name.
 */
#include "search/name_condition.h"

#include <QRegularExpression>
#include <algorithm>

#include "base/settings.h"
#include "sql/database.h"

namespace vudad {

AccentClasses::AccentClasses(const QStringList& groups) {
  for (const QString& g : groups) {
    const QString group = g.toLower().trimmed();
    if (group.isEmpty()) continue;
    // Insertion overwrites, so a letter in two groups keeps the later group.
    for (QChar c : group) map_.insert(c, group);
  }
}

AccentClasses AccentClasses::Default() {
  return AccentClasses(QString::fromUtf8(kDefaultAccentGroups).split(QLatin1Char(',')));
}

QString AccentPattern(const QString& text, const AccentClasses& classes) {
  const QString lower = text.toLower();
  QString out;
  out.reserve(lower.size() * 4);
  bool inClass = false;
  for (QChar c : lower) {
    // Inside a typed [...] class, characters are copied as they are, so no class is nested in
    // another. With a group "eé", "b[ae]" stays "b[ae]" while "be" becomes "b[eé]".
    if (inClass) {
      out += c;
      if (c == QLatin1Char(']')) inClass = false;
      continue;
    }
    if (c == QLatin1Char('[')) {
      inClass = true;
      out += c;
      continue;
    }
    const QString group = classes.ClassOf(c);
    if (group.isEmpty())
      out += c;
    else
      out += QLatin1Char('[') + group + QLatin1Char(']');
  }
  return out;
}

namespace {

bool IsFieldReference(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
  return re.match(text).hasMatch();
}

}  // namespace

QString NameCondition(int op, const QString& text, bool accents, const AccentClasses& classes) {
  QString t = text;
  // Operators 8 and 9 compare with a field or literal as written, so they get no pattern.
  if (accents && op != 8 && op != 9) t = AccentPattern(t, classes);
  switch (op) {
    case 0:
      // The exact match must turn into LIKE with accents, because the pattern's brackets only work
      // as a LIKE class.
      return accents ? QStringLiteral(" LIKE ") + SqlQuote(t) : QStringLiteral("=") + SqlQuote(t);
    case 1:
      return QStringLiteral(" LIKE ") + SqlQuote(QLatin1Char('%') + t + QLatin1Char('%'));
    case 2:
      return QStringLiteral(" LIKE ") + SqlQuote(t + QLatin1Char('%'));
    case 3:
      return QStringLiteral(" LIKE ") + SqlQuote(QLatin1Char('%') + t);
    case 4: {
      // The list is made from the text as typed.
      QStringList items;
      for (const QString& item : text.split(QLatin1Char(','))) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty()) items.append(SqlQuote(trimmed));
      }
      // A list with no items still yields a one-item IN, so the text never reads " IN ()".
      if (items.isEmpty()) items.append(SqlQuote(QStringLiteral("#")));
      return QStringLiteral(" IN (") + items.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    case 5:
      return QStringLiteral(" LIKE ") + SqlQuote(t);
    case 6:
      return QStringLiteral(" IS NULL ");
    case 7:
      return QStringLiteral(" IS NOT NULL ");
    case 8:
      // "t.huwNaam" is written bare as a column, while "O'Brien" fails the pattern and is quoted.
      return QStringLiteral("=") + (IsFieldReference(t) ? t : SqlQuote(t));
    case 9:
      return QStringLiteral("<>") + (IsFieldReference(t) ? t : SqlQuote(t));
    // An unknown operator gives no comparison.
    default:
      return QString();
  }
}

QStringList OptionalCharVariants(const QString& text) {
  QStringList variants = {text};
  const int k = int(text.count(QLatin1Char('?')));
  // Each round replaces the first remaining "?" of every variant by "_" and by nothing, doubling
  // the list: "Pe?ters" gives "Pe_ters" and "Peters", and k marks give 2^k variants.
  for (int round = 0; round < k; ++round) {
    QStringList next;
    next.reserve(variants.size() * 2);
    for (const QString& v : variants) {
      const qsizetype at = v.indexOf(QLatin1Char('?'));
      QString one = v;
      one[at] = QLatin1Char('_');
      QString none = v;
      none.remove(at, 1);
      next << one << none;
    }
    variants = next;
  }
  if (k == 0) return variants;
  std::stable_sort(variants.begin(), variants.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  QStringList unique;
  for (const QString& v : variants)
    if (unique.isEmpty() || unique.back() != v) unique.append(v);
  return unique;
}

QString ExpandOptionalChars(const QString& condition) {
  if (!condition.contains(QLatin1Char('?'))) return condition;
  // The whole comparison text is expanded, field name included, so each variant is a complete
  // condition joined by OR.
  return QLatin1Char('(') + OptionalCharVariants(condition).join(QStringLiteral(" OR ")) +
         QLatin1Char(')');
}

bool HasSqlWildcard(const QString& text) {
  // "?" counts because this code treats it as an optional character, next to the SQL wildcards.
  for (QChar c : text)
    if (c == QLatin1Char('%') || c == QLatin1Char('?') || c == QLatin1Char('[') ||
        c == QLatin1Char(']') || c == QLatin1Char('_'))
      return true;
  return false;
}

}  // namespace vudad
