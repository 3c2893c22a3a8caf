/*
 * Detects the record type of a sheet by scanning its lower-cased column names for substrings. Each
 * keyword sets a flag once any column contains it, and a fixed order of precedence then picks the
 * type from the flags.
 */
#include "import/type_detection.h"

namespace vudad {

DetectedType DetectExcelType(const QStringList& columnNames, bool hasTopHeaders) {
  bool b = false, d = false, h = false, g = false, o = false, s = false, k = false, p = false;
  DetectedType out;
  auto has = [](const QString& n, const char* w) { return n.contains(QLatin1StringView(w)); };
  for (const QString& name : columnNames) {
    const QString n = name.toLower();
    b = b || has(n, "bore");
    d = d || has(n, "doop");
    h = h || has(n, "huwelijk");
    g = g || has(n, "getui");
    o = o || has(n, "overlijden") || has(n, "overledene");
    s = s || has(n, "sterf") || has(n, "gra");
    k = k || has(n, "klein") || has(n, "groot");
    p = p || has(n, "begraaf") || has(n, "plech");
    // usesCode is set independently of the type chosen.
    out.usesCode = out.usesCode || has(n, "wijziging") || has(n, "gemeente");
  }
  // Births win over marriages, marriages over deaths, and deaths over grandparents. For example,
  // columns "Naam", "Doopdatum" and "Geboren" set the flags for "bore" and "doop", which gives
  // etDoop.
  if (b)
    out.type = d ? etDoop : etGeboorte;
  else if (h)
    out.type = g ? etTrouw : etHuwelijk;
  else if (o)
    out.type = s ? etBegrafenis : etOverlijden;
  else if (k)
    out.type = etGrootOuders;
  else if (!hasTopHeaders)
    out.type = etOnbekend;
  else
    out.type = p ? etRouwBrieven : etBidprenten;
  return out;
}

}  // namespace vudad
