/*
 * Finds and checks web addresses in free text. CutWebAddress finds a candidate at a word start,
 * extends it to a blank or ")", and accepts it only when StrictWebUrl parses it; it then removes
 * the address, and its parentheses, and joins the rest with one blank.
 */
#include "inspector/web_address.h"

namespace vudad {

namespace {

// The start of the text, a blank or "(" before the match makes it a word start.
bool StartsWord(const QString& text, qsizetype at) {
  if (at == 0) return true;
  const QChar before = text[at - 1];
  return before.isSpace() || before == QLatin1Char('(');
}

// The position of the first `needle` (any case) that starts a word, or −1.
qsizetype FindAtWordStart(const QString& text, QLatin1String needle) {
  for (qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(needle, at + 1, Qt::CaseInsensitive))
    if (StartsWord(text, at)) return at;
  return -1;
}

bool ValidHostName(const QString& host) {
  if (host.isEmpty() || host.size() > 253) return false;
  for (const QChar c : host)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-'))) return false;
  // Every label has a name: no leading, trailing or double dot.
  return !host.startsWith(QLatin1Char('.')) && !host.endsWith(QLatin1Char('.')) && !host.contains(QLatin1String(".."));
}

}  // namespace

QUrl StrictWebUrl(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  // An invalid or relative address gives an empty, invalid QUrl.
  if (!url.isValid() || url.isRelative()) return {};
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
  if (!ValidHostName(url.host())) return {};
  return url;
}

CutAddress CutWebAddress(const QString& text) {
  CutAddress out{text.trimmed(), {}};
  qsizetype start = FindAtWordStart(text, QLatin1String("http://"));
  const qsizetype https = FindAtWordStart(text, QLatin1String("https://"));
  if (start < 0 || (https >= 0 && https < start)) start = https;
  bool www = false;
  if (start < 0) {
    start = FindAtWordStart(text, QLatin1String("www."));
    www = start >= 0;
  }
  if (start < 0) return out;
  qsizetype end = start;
  while (end < text.size() && !text[end].isSpace() && text[end] != QLatin1Char(')')) ++end;
  const QString address = text.mid(start, end - start);
  const QUrl url = StrictWebUrl(www ? QStringLiteral("https://") + address : address);
  if (!url.isValid()) return out;
  qsizetype left = start, right = end;
  if (left > 0 && text[left - 1] == QLatin1Char('(') && right < text.size() &&
      text[right] == QLatin1Char(')')) {
    --left;
    ++right;
  }
  const QString before = text.left(left).trimmed();
  const QString after = text.mid(right).trimmed();
  // The blank is added only between two non-empty parts.
  out.text = before.isEmpty() || after.isEmpty() ? before + after : before + QLatin1Char(' ') + after;
  out.url = url;
  return out;
}

}  // namespace vudad
