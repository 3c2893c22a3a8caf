/*
 * Reads an .xlsx package into a Workbook by following relationships: the package rels name the
 * workbook and property parts, and the workbook rels name the theme, styles, shared strings and
 * worksheets. The order of reads matters. The theme comes before the styles because fill colours
 * resolve against it. Styles and shared strings come before the sheets because cells refer to them
 * by index. All sheets draw on one cell budget. Parts are streamed either with XmlPart (Qt string
 * views) or with XmlScanner (UTF-8 string views), and each reader returns a ReadStatus whose first
 * failure ends the whole read.
 */
#include "workbook/xlsx_reader.h"

#include <QDateTime>
#include <QHash>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "workbook/colors.h"
#include "workbook/number_format.h"
#include "workbook/xml_part.h"
#include "workbook/xml_scanner.h"

namespace vudad {
namespace {

// The namespaces of the parts the reader looks into, in their transitional and strict
// forms. An element of any other namespace (an extension such as <x15:workbookPr>) is not the
// element of the same local name. An element without any namespace is taken as the main one.
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kMainNsStrict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
constexpr std::string_view kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kDrawingNsStrict = "http://purl.oclc.org/ooxml/drawingml/main";

// The current element of a part belongs to the spreadsheet namespace.
bool InMain(const XmlScanner& x) { return x.InWantedNamespace(); }
// A scanner over a part of the spreadsheet namespace.
void WantMain(XmlScanner& x) { x.SetWantedNamespaces({kMainNs, kMainNsStrict}); }
// Unlike the XmlScanner overload, which relies on the wanted namespaces set by WantMain, this one
// checks the URI itself, accepting an empty URI and either form of the main namespace.
bool InMain(XmlPart& x) {
  const QStringView uri = x.xml().namespaceUri();
  return uri.isEmpty() || uri == QLatin1StringView(kMainNs) || uri == QLatin1StringView(kMainNsStrict);
}

// The value of a rels map, which is keyed by the relationship Id.
struct Relationship {
  QString type;    // the last segment of the type URI ("worksheet", "styles", ...)
  QString target;  // resolved part name
};

// Resolves a relationship target against the folder of the part that owns it.
QString ResolveTarget(const QString& baseFolder, QString target) {
  // A leading slash means the package root and is dropped so the name matches a zip entry. For
  // example, base "xl" with target "../docProps/app.xml" gives "docProps/app.xml"; a ".." above
  // the root is ignored rather than failing.
  if (target.startsWith(u'/')) return target.mid(1);
  QStringList parts = baseFolder.isEmpty() ? QStringList() : baseFolder.split(u'/', Qt::SkipEmptyParts);
  for (const QString& seg : target.split(u'/', Qt::SkipEmptyParts)) {
    if (seg == u"..") {
      if (!parts.isEmpty()) parts.removeLast();
    } else if (seg != u".") {
      parts.append(seg);
    }
  }
  return parts.join(u'/');
}

// "xl/workbook.xml" gives "xl"; a name without a slash gives an empty folder.
QString FolderOf(const QString& part) {
  const qsizetype slash = part.lastIndexOf(u'/');
  return slash < 0 ? QString() : part.left(slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty part name used for the package
// itself gives "_rels/.rels".
QString RelsNameOf(const QString& part) {
  const QString folder = FolderOf(part);
  const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
  return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

// A part without a rels file is not an error: the result is ok and out is left unchanged. External
// targets are skipped because they name no part in the zip. A repeated Id replaces the earlier
// entry, and reading stops after 100000 entries.
ReadStatus ReadRels(ZipArchive& zip, const QString& part, QHash<QString, Relationship>& out) {
  const QString rels = RelsNameOf(part);
  if (!zip.Has(rels)) return {};
  XmlPart x(zip, rels);
  const QString base = FolderOf(part);
  while (x.Next()) {
    if (x.xml().isStartElement() && x.xml().name() == u"Relationship" &&
        (x.xml().namespaceUri().isEmpty() || x.xml().namespaceUri() == QLatin1StringView(kRelsNs))) {
      if (x.Attr(u"TargetMode") == u"External") continue;
      QString type = x.Attr(u"Type").toString();
      // Keeps only the last URI segment, so the transitional and strict type URIs compare equal.
      type = type.mid(type.lastIndexOf(u'/') + 1);
      out.insert(x.Attr(u"Id").toString(), {type, ResolveTarget(base, x.Attr(u"Target").toString())});
      if (out.size() > 100000) break;
    }
  }
  return x.status();
}

// Exact matches only: "TRUE", " 1" and an empty value all count as false.
bool IsTrue(QStringView v) { return v == u"1" || v == u"true" || v == u"on"; }

// Decodes the _xHHHH_ escapes the format uses for characters XML cannot carry.
QString Unescape(QString s) {
  if (!s.contains(QStringLiteral("_x"))) return s;
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
      bool ok = false;
      const uint code = QStringView(s).mid(i + 2, 4).toUInt(&ok, 16);
      if (ok) {
        out += QChar(char16_t(code));
        i += 6;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// A colour as the styles part describes it, resolved once the palette and theme are known.
struct ColorSpec {
  // Argb uses rgb, Theme and Indexed use index, and None means no usable colour was found.
  enum Kind { None, Argb, Indexed, Theme } kind = None;
  Rgb rgb = 0;
  int index = 0;
  double tint = 0;
};

// The rgb attribute wins over theme, and theme over indexed. An rgb value that cannot be parsed
// leaves the kind None without falling back to the other attributes. A missing tint reads as 0.
ColorSpec ReadColor(XmlPart& x) {
  ColorSpec c;
  bool ok = false;
  const QStringView rgb = x.Attr(u"rgb");
  if (!rgb.isEmpty()) {
    if (auto v = ParseArgb(rgb)) {
      c.kind = ColorSpec::Argb;
      c.rgb = *v;
    }
  } else if (!x.Attr(u"theme").isEmpty()) {
    c.index = x.Attr(u"theme").toInt(&ok);
    if (ok) c.kind = ColorSpec::Theme;
  } else if (!x.Attr(u"indexed").isEmpty()) {
    c.index = x.Attr(u"indexed").toInt(&ok);
    if (ok) c.kind = ColorSpec::Indexed;
  }
  if (c.kind != ColorSpec::None) c.tint = x.Attr(u"tint").toDouble();
  return c;
}

// pattern is true only when the fill has a patternType other than "none"; only then is fg used.
struct FillSpec {
  bool pattern = false;
  ColorSpec fg;
};

// Missing attributes read as 0, the first format and fill.
struct XfSpec {
  int numFmtId = 0;
  int fillId = 0;
};

// ---- parts ------------------------------------------------------------------------------------

ReadStatus ReadTheme(ZipArchive& zip, const QString& part, std::vector<Rgb>& theme) {
  // Theme indexes count light before dark: lt1, dk1, lt2, dk2, accent1..6, hlink, folHlink.
  static const char16_t* const kOrder[] = {u"lt1", u"dk1", u"lt2", u"dk2", u"accent1", u"accent2",
                                           u"accent3", u"accent4", u"accent5", u"accent6", u"hlink", u"folHlink"};
  // All 12 slots start at zero so a theme index below 12 is always in range, even when the part
  // lacks a colour.
  theme.assign(12, 0);
  XmlPart x(zip, part);
  // current is the kOrder slot whose element is open, or -1 between slots.
  int current = -1;
  bool inScheme = false;
  while (x.Next()) {
    auto& xml = x.xml();
    const QStringView uri = xml.namespaceUri();
    // Elements of another namespace are skipped, but elements without a namespace are accepted.
    if ((xml.isStartElement() || xml.isEndElement()) && !uri.isEmpty() &&
        uri != QLatin1StringView(kDrawingNs) && uri != QLatin1StringView(kDrawingNsStrict))
      continue;
    if (xml.isStartElement()) {
      const QStringView n = xml.name();
      if (n == u"clrScheme") inScheme = true;
      else if (inScheme && current < 0) {
        for (int i = 0; i < 12; ++i)
          if (n == QStringView(kOrder[i])) current = i;
      } else if (inScheme && current >= 0) {
        // Only srgbClr (its val) and sysClr (its last shown colour) supply a value; any other
        // colour child leaves the slot as it is.
        QStringView v = n == u"srgbClr" ? x.Attr(u"val") : n == u"sysClr" ? x.Attr(u"lastClr") : QStringView();
        if (auto rgb = ParseArgb(v)) theme[std::size_t(current)] = *rgb;
      }
    } else if (xml.isEndElement()) {
      // Only the first colour scheme is read.
      if (xml.name() == u"clrScheme") break;
      if (current >= 0 && xml.name() == QStringView(kOrder[current])) current = -1;
    }
  }
  return x.status();
}

// Builds shared.styles with one CellStyle per cellXfs xf, in document order, because a cell's s
// attribute is a position in that list. The sec state keeps a fill or xf of an ignored section
// (such as dxfs, which hold fills, or cellStyleXfs, which hold xfs) from being taken for one of
// the sections that are read.
ReadStatus ReadStyles(ZipArchive& zip, const QString& part, const std::vector<Rgb>& theme,
                      WorkbookShared& shared, const ReadLimits& limits) {
  XmlPart x(zip, part);
  std::vector<FillSpec> fills;
  std::vector<XfSpec> xfs;
  Palette palette;
  int indexedCount = 0;
  enum class Sec { None, NumFmts, Fills, CellXfs, Indexed, Other } sec = Sec::None;
  bool inFill = false;
  while (x.Next()) {
    auto& xml = x.xml();
    if ((xml.isStartElement() || xml.isEndElement()) && !InMain(x)) continue;
    if (xml.isStartElement()) {
      const QStringView n = xml.name();
      if (n == u"numFmts") sec = Sec::NumFmts;
      else if (n == u"fills") sec = Sec::Fills;
      else if (n == u"cellXfs") sec = Sec::CellXfs;
      else if (n == u"indexedColors") sec = Sec::Indexed;
      else if (n == u"cellStyleXfs" || n == u"dxfs" || n == u"mruColors" || n == u"fonts" || n == u"borders")
        sec = Sec::Other;
      else if (sec == Sec::NumFmts && n == u"numFmt") {
        bool ok = false;
        const int id = x.Attr(u"numFmtId").toInt(&ok);
        // A repeated numFmtId replaces the earlier code; at most 100000 formats are kept.
        if (ok && shared.customFormats.size() < 100000)
          shared.customFormats.insert(id, x.Attr(u"formatCode").toString());
      } else if (sec == Sec::Fills && n == u"fill") {
        // Too many entries fail the read rather than truncating, which would shift the indexes
        // that later entries depend on.
        if (fills.size() >= limits.maxStyles) return ReadStatus::Fail(DamagedFileMessage(QStringLiteral("te veel opvullingen")));
        fills.push_back({});
        inFill = true;
      } else if (sec == Sec::Fills && inFill && n == u"patternFill") {
        const QStringView pt = x.Attr(u"patternType");
        fills.back().pattern = !pt.isEmpty() && pt != u"none";
      } else if (sec == Sec::Fills && inFill && n == u"fgColor") {
        fills.back().fg = ReadColor(x);
      } else if (sec == Sec::CellXfs && n == u"xf") {
        if (xfs.size() >= limits.maxStyles) return ReadStatus::Fail(DamagedFileMessage(QStringLiteral("te veel celopmaken")));
        XfSpec xf;
        xf.numFmtId = x.Attr(u"numFmtId").toInt();
        xf.fillId = x.Attr(u"fillId").toInt();
        xfs.push_back(xf);
      } else if (sec == Sec::Indexed && n == u"rgbColor") {
        // The position advances even when the colour cannot be parsed, so later entries keep their
        // palette index.
        if (auto rgb = ParseArgb(x.Attr(u"rgb"))) palette.Set(indexedCount, *rgb);
        ++indexedCount;
      }
    } else if (xml.isEndElement()) {
      const QStringView n = xml.name();
      if (n == u"fill") inFill = false;
      if (n == u"numFmts" || n == u"fills" || n == u"cellXfs" || n == u"indexedColors" || n == u"cellStyleXfs" ||
          n == u"dxfs" || n == u"mruColors" || n == u"fonts" || n == u"borders")
        sec = Sec::None;
    }
  }
  // A parse error returns before shared.styles is touched.
  if (!x.status().ok()) return x.status();
  // Each kind applies its tint to the base colour; an index missing from the palette or outside
  // the 12 theme slots gives no colour.
  auto resolve = [&](const ColorSpec& c) -> std::optional<Rgb> {
    switch (c.kind) {
      case ColorSpec::Argb: return ApplyTint(c.rgb, c.tint);
      case ColorSpec::Indexed: {
        auto v = palette.Get(c.index);
        return v ? std::optional<Rgb>(ApplyTint(*v, c.tint)) : std::nullopt;
      }
      case ColorSpec::Theme:
        if (c.index >= 0 && std::size_t(c.index) < theme.size()) return ApplyTint(theme[std::size_t(c.index)], c.tint);
        return std::nullopt;
      case ColorSpec::None: break;
    }
    return std::nullopt;
  };
  // Replaces any styles already in shared.
  shared.styles.clear();
  shared.styles.reserve(std::max<std::size_t>(1, xfs.size()));
  for (const XfSpec& xf : xfs) {
    CellStyle st;
    st.numFmtId = xf.numFmtId;
    // An out-of-range fillId or a fill without a pattern leaves st.fill at the CellStyle default.
    if (xf.fillId >= 0 && std::size_t(xf.fillId) < fills.size() && fills[std::size_t(xf.fillId)].pattern)
      st.fill = resolve(fills[std::size_t(xf.fillId)].fg);
    shared.styles.push_back(st);
  }
  // At least one style always exists, so index 0, the fallback the sheet parser uses, is always
  // valid.
  if (shared.styles.empty()) shared.styles.push_back({});
  return {};
}

// Fills index so that index[i] is the pool id of the i-th si item. The text of every t inside an
// si (the plain t or the t of each rich-text run) is appended to one pending pool entry, while
// text under rPh is left out. Commit turns the pending text into an entry; Discard drops it.
ReadStatus ReadSharedStrings(ZipArchive& zip, const QString& part, WorkbookShared& shared,
                             std::vector<std::uint32_t>& index, const ReadLimits& limits) {
  XmlScanner x(zip, part);
  WantMain(x);
  StringPool& pool = shared.strings;
  bool inSi = false;
  int phonetic = 0;  // > 0 inside <rPh>, whose text is not part of the value
  bool inT = false;
  bool needsUnescape = false;
  for (;;) {
    const XmlScanner::Token t = x.Next();
    if (t == XmlScanner::Token::Done || t == XmlScanner::Token::Error) break;
    if ((t == XmlScanner::Token::Start || t == XmlScanner::Token::End) && !InMain(x)) continue;
    if (t == XmlScanner::Token::Start) {
      const std::string_view n = x.Name();
      if (n == "si") {
        inSi = true;
        needsUnescape = false;
        // Drops pending text left by an si that never closed.
        pool.Discard();
      } else if (inSi) {
        if (n == "rPh") ++phonetic;
        else if (n == "t" && phonetic == 0) inT = true;
      }
    } else if (t == XmlScanner::Token::End) {
      const std::string_view n = x.Name();
      if (n == "si" && inSi) {
        inSi = false;
        index.push_back(pool.Commit());
        // The raw text is committed first; when it held "_x", the unescaped copy is added and the
        // index points to it instead.
        if (needsUnescape) index.back() = pool.Add(Unescape(pool.Get(index.back())));
        // CharCount is checked after each item and PendingSize during one, so a single oversized
        // item also fails early.
        if (pool.CharCount() > limits.maxChars) return ReadStatus::Fail(TooMuchTextMessage());
      } else if (n == "rPh") {
        if (phonetic > 0) --phonetic;
      } else if (n == "t") {
        inT = false;
      }
    } else if (t == XmlScanner::Token::Text && inT && inSi) {
      const std::string_view text = x.Text();
      if (!needsUnescape && text.find("_x") != std::string_view::npos) needsUnescape = true;
      pool.AppendUtf8(text);
      if (pool.PendingSize() > limits.maxChars) return ReadStatus::Fail(TooMuchTextMessage());
    }
  }
  // A part that ends inside an si leaves pending text, which is dropped here.
  pool.Discard();
  return x.status();
}

// "AB12" -> column 28, row 12. Returns false when not a reference.

bool ParseRef(std::string_view ref, int& row, int& col) {
  // Accepts '$' before the letters and before the digits and lowercase letters. A column over
  // 1,000,000 or a row over 100,000,000 is rejected so both fit an int. A row of 0 (as in "A0")
  // passes.
  std::size_t i = 0;
  std::int64_t c = 0, r = 0;
  while (i < ref.size() && ref[i] == '$') ++i;
  const std::size_t letters = i;
  while (i < ref.size()) {
    const char ch = ref[i];
    if (ch >= 'A' && ch <= 'Z') c = c * 26 + (ch - 'A' + 1);
    else if (ch >= 'a' && ch <= 'z') c = c * 26 + (ch - 'a' + 1);
    else break;
    if (c > 1'000'000) return false;
    ++i;
  }
  // At least one letter is required: "12" is rejected.
  if (i == letters) return false;
  if (i < ref.size() && ref[i] == '$') ++i;
  const std::size_t digits = i;
  while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
    r = r * 10 + (ref[i] - '0');
    if (r > 100'000'000) return false;
    ++i;
  }
  // At least one digit and nothing after them: "A1:B2" as a whole is rejected, so callers split
  // ranges at the colon first.
  if (i == digits || i != ref.size()) return false;
  row = int(r);
  col = int(c);
  return true;
}

// Only plain digits: a sign, space or empty value fails. The cap of 2,000,000,000 keeps the result
// within int.
bool ParseInt(std::string_view v, int& out) {
  std::int64_t n = 0;
  if (v.empty()) return false;
  for (char ch : v) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + (ch - '0');
    if (n > 2'000'000'000) return false;
  }
  out = int(n);
  return true;
}

// Strips only the XML whitespace characters space, tab, LF and CR.
std::string_view Trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r')) v.remove_suffix(1);
  return v;
}

bool ParseDouble(std::string_view v, double& out) {
  // Most values are short integers: exact without the general conversion.
  if (!v.empty() && v.size() <= 15) {
    std::int64_t n = 0;
    // The fast path takes an optional '-' followed by digits. Fifteen characters hold at most 15
    // digits, below 2^53, so the double is exact and the int64 cannot overflow. "-" alone or "1.5"
    // fall through to from_chars.
    std::size_t i = v[0] == '-' ? 1 : 0;
    bool digits = i < v.size();
    for (std::size_t k = i; k < v.size() && digits; ++k) {
      if (v[k] < '0' || v[k] > '9') digits = false;
      else n = n * 10 + (v[k] - '0');
    }
    if (digits) {
      out = double(i ? -n : n);
      return true;
    }
  }
  v = Trim(v);
  // from_chars rejects a leading '+', so it is stripped here; "+" alone then fails as empty.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return false;
  const auto res = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole text must be consumed, and out-of-range, infinite or NaN results ("inf", "nan") are
  // rejected.
  return res.ec == std::errc() && res.ptr == v.data() + v.size() && std::isfinite(out);
}



// An ISO 8601 date-time (t="d" cells) as a serial number.
bool IsoToSerial(QStringView v, bool date1904, double& out) {
  QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
  if (!dt.isValid()) {
    // A value with no date part is read as a time of day, giving only the fraction of a day:
    // "12:00:00" gives 0.5.
    const QTime t = QTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!t.isValid()) return false;
    out = t.msecsSinceStartOfDay() / 86400000.0;
    return true;
  }
  const QDate d = dt.date();
  // Years outside 1900 to 9999 are refused, and any negative serial is also refused.
  if (d.year() < 1900 || d.year() > 9999) return false;
  out = DateToSerial(d.year(), d.month(), d.day(), date1904) + dt.time().msecsSinceStartOfDay() / 86400000.0;
  return out >= 0;
}

// Streams one worksheet part into a SheetBuilder. Run drives a small state machine: the inCell_,
// inV_, inIs_ and inT_ flags say where text belongs, and EndCell turns the collected value_ and
// type_ into a stored cell. cellBudget_ refers to the caller's counter, so the limit spans every
// sheet parsed with it.
class SheetParser {
 public:
  SheetParser(ZipArchive& zip, const QString& part, Sheet& sheet, WorkbookShared& shared,
              const std::vector<std::uint32_t>& sst, const ReadLimits& limits, std::size_t& cellBudget)
      : x_(zip, part), b_(sheet, kMaxRowsXlsx, kMaxColsXlsx), shared_(shared), sst_(sst),
        limits_(limits), cellBudget_(cellBudget) {
    // For example, a part declaring 2.4 MB gives a hint of 100,000 cells, further capped by the
    // remaining budget and by 8,000,000. An unknown or negative size counts as 0.
    WantMain(x_);
    // A cell takes at least some 24 bytes of XML: a bound for the room to make up front.
    sizeHint_ = std::min<std::size_t>({std::size_t(std::max<std::int64_t>(0, x_.DeclaredSize())) / 24, cellBudget_,
                                       std::size_t(8'000'000)});
  }

  ReadStatus Run() {
    for (;;) {
      const XmlScanner::Token t = x_.Next();
      if (t == XmlScanner::Token::Done || t == XmlScanner::Token::Error) break;
      if (t == XmlScanner::Token::Start) {
        // A cell, row or range of an extension (another namespace) is none of the sheet's;
        // what lies inside a cell only counts inside one of the sheet's own cells.
        const std::string_view n = x_.Name();
        // The namespace is checked only for c, row, mergeCell and dimension. v, is, t and rPh are
        // taken by their state, since they only count inside a cell that already passed the check.
        if (n == "c") { if (InMain(x_)) StartCell(); }
        else if (n == "v" && inCell_) { inV_ = true; value_.clear(); hasV_ = true; }
        else if (n == "is" && inCell_) { inIs_ = true; value_.clear(); hasV_ = true; }
        else if (n == "t" && inIs_) inT_ = phonetic_ == 0;
        else if (n == "rPh" && inIs_) ++phonetic_;
        else if (n == "row") { if (InMain(x_)) StartRow(); }
        else if (n == "mergeCell") { if (InMain(x_)) AddMerge(x_.Attr("ref")); }
        else if (n == "dimension") { if (InMain(x_)) Reserve(x_.Attr("ref")); }
      } else if (t == XmlScanner::Token::End) {
        const std::string_view n = x_.Name();
        if (n == "c" && inCell_) {
          if (!EndCell()) return status_;
        } else if (n == "v") inV_ = false;
        else if (n == "t") inT_ = false;
        else if (n == "rPh" && phonetic_ > 0) --phonetic_;
        else if (n == "is") inIs_ = false;
      } else if (t == XmlScanner::Token::Text && (inV_ || (inIs_ && inT_))) {
        value_.append(x_.Text());
        // Caps one cell value in UTF-8 bytes, using maxLineChars times 64 as the bound.
        if (value_.size() > limits_.maxLineChars * 64) return ReadStatus::Fail(TooMuchTextMessage());
      }
    }
    // A scanner error returns before Finish, so the builder is finished only after a complete
    // read.
    if (!x_.status().ok()) return x_.status();
    b_.Finish();
    return {};
  }

 private:
  void StartRow() {
    int r = 0;
    // A row without a usable r follows the previous row. col_ is reset so that cells without r
    // start again at column 1.
    row_ = ParseInt(x_.Attr("r"), r) ? r : row_ + 1;
    col_ = 0;
  }

  void StartCell() {
    // Reserves only when no dimension element did so before the first cell.
    if (!reserved_) {
      b_.Reserve(sizeHint_);
      reserved_ = true;
    }
    inCell_ = true;
    hasV_ = false;
    value_.clear();
    int r = 0, c = 0;
    const std::string_view ref = x_.Attr("r");
    if (!ref.empty() && ParseRef(ref, r, c)) {
      cellRow_ = r;
      col_ = c;
    } else {
      // Without a usable r the cell takes the column after the previous one and the current row,
      // or row 1 before any row element.
      cellRow_ = row_ == 0 ? 1 : row_;
      col_ = col_ + 1;
    }
    const std::string_view t = x_.Attr("t");
    // "str" (a formula's text result) maps to 'f' and "inlineStr" to 'i'. Unknown types are read
    // as numbers.
    type_ = t.empty() || t == "n" ? 'n' : t == "s" ? 's' : t == "str" ? 'f' : t == "inlineStr" ? 'i'
          : t == "b" ? 'b' : t == "e" ? 'e' : t == "d" ? 'd' : 'n';
    int s = 0;
    // A style index that is missing, negative or beyond the style list falls back to style 0.
    style_ = ParseInt(x_.Attr("s"), s) && std::size_t(s) < shared_.styles.size() ? std::uint32_t(s) : 0;
  }

  // Returns false only when a limit is reached, with status_ set; a dropped cell still returns
  // true.
  bool EndCell() {
    inCell_ = false;
    inV_ = inIs_ = inT_ = false;
    phonetic_ = 0;
    StoredCell cell;
    bool store = true;
    if (!hasV_) {
      store = style_ != 0;  // a formatted blank cell still widens the used range
      cell = BlankCell(style_);
    } else {
      switch (type_) {
        case 's': {
          int i = 0;
          if (ParseInt(Trim(value_), i) && std::size_t(i) < sst_.size()) cell = TextCell(sst_[std::size_t(i)], style_);
          else store = false;
          break;
        }
        case 'f':
        case 'i':
          cell = TextCell(AddText(value_), style_);
          break;
        case 'b':
          cell = BoolCell(Trim(value_) == "1" || Trim(value_) == "true", style_);
          break;
        case 'e':
          cell = ErrorCell(AddText(Trim(value_)), style_);
          break;
        case 'd': {
          double d = 0;
          // A date that cannot be converted is kept as its text.
          if (IsoToSerial(QString::fromUtf8(Trim(value_)), shared_.date1904, d)) cell = NumberCell(d, style_);
          else cell = TextCell(AddText(value_), style_);
          break;
        }
        default: {
          double d = 0;
          if (value_.empty()) cell = BlankCell(style_), store = style_ != 0;
          else if (ParseDouble(value_, d)) cell = NumberCell(d, style_);
          else cell = TextCell(AddText(value_), style_);  // not a number: keep what was written
        }
      }
    }
    if (!store) return true;
    // The budget is consumed only when Add reports true; a budget already at zero fails the read.
    if (b_.Add(cellRow_, col_, cell)) {
      if (cellBudget_ == 0) {
        status_ = ReadStatus::Fail(TooManyCellsMessage(limits_.maxCells));
        return false;
      }
      --cellBudget_;
    }
    // Checked after every cell because AddText grows the shared pool.
    if (shared_.strings.CharCount() > limits_.maxChars) {
      status_ = ReadStatus::Fail(TooMuchTextMessage());
      return false;
    }
    return true;
  }

  std::uint32_t AddText(std::string_view s) {
    // Escaped text goes through Unescape and is never shared, while other text is added as UTF-8
    // directly.
    if (s.find("_x") != std::string_view::npos) return shared_.strings.Add(Unescape(QString::fromUtf8(s)));
    if (type_ == 'e') {
      // Error texts repeat: share one copy of each.
      const std::string key(s);
      // errors_ lives in the parser, so error texts are shared within one sheet only.
      auto it = errors_.find(key);
      if (it != errors_.end()) return it->second;
      const std::uint32_t i = shared_.strings.AddUtf8(s);
      errors_.emplace(key, i);
      return i;
    }
    return shared_.strings.AddUtf8(s);
  }

  // The declared used range sizes the cell store up front (bounded: it is only a hint).
  void Reserve(std::string_view ref) {
    // For example, "A1:C10" gives 10 rows times 3 columns, 30 cells, capped by sizeHint_. A
    // single-cell ref, a reversed range or an unparsable ref reserves nothing.
    const std::size_t colon = ref.find(':');
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (colon == std::string_view::npos || !ParseRef(ref.substr(0, colon), r1, c1) ||
        !ParseRef(ref.substr(colon + 1), r2, c2) || r2 < r1 || c2 < c1)
      return;
    const std::size_t cells = std::size_t(r2 - r1 + 1) * std::size_t(c2 - c1 + 1);
    b_.Reserve(std::min(cells, sizeHint_));
    // Keeps StartCell from reserving again.
    reserved_ = true;
  }

  void AddMerge(std::string_view ref) {
    const std::size_t colon = ref.find(':');
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (colon == std::string_view::npos) {
      // A single reference becomes a one-cell merge; the corners are passed on in the order
      // written.
      if (!ParseRef(ref, r1, c1)) return;
      r2 = r1;
      c2 = c1;
    } else if (!ParseRef(ref.substr(0, colon), r1, c1) || !ParseRef(ref.substr(colon + 1), r2, c2)) {
      return;
    }
    // Merges beyond maxMerged are dropped silently; the read goes on.
    if (++merges_ > limits_.maxMerged) return;
    b_.AddMerged({r1, c1, r2, c2});
  }

  XmlScanner x_;
  SheetBuilder b_;
  WorkbookShared& shared_;
  const std::vector<std::uint32_t>& sst_;
  const ReadLimits& limits_;
  // The budget shared with ReadXlsx and every other sheet.
  std::size_t& cellBudget_;
  ReadStatus status_;
  std::string value_;
  // Text of an error value mapped to its pool id, for this sheet only.
  std::map<std::string, std::uint32_t> errors_;
  // row_ is the current row element's number, cellRow_ the row of the open cell, and col_ the last
  // cell's column.
  int row_ = 0, col_ = 0, cellRow_ = 0;
  std::uint32_t style_ = 0;
  char type_ = 'n';
  bool inCell_ = false, inV_ = false, inIs_ = false, inT_ = false, hasV_ = false;
  // The depth of open rPh elements inside an inline string; their text is skipped.
  int phonetic_ = 0;
  std::size_t merges_ = 0;
  std::size_t sizeHint_ = 0;
  bool reserved_ = false;
};

// ---- document properties ----------------------------------------------------------------

QString PropertyDate(QStringView iso) {
  // An unparsable value is kept as its trimmed text. A parsed one is shifted to UTC, so a "+02:00"
  // time reads two hours earlier.
  const QDateTime dt = QDateTime::fromString(iso.trimmed().toString(), Qt::ISODateWithMs);
  if (!dt.isValid()) return iso.trimmed().toString();
  return dt.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// How a property element of the core or app part becomes a document property.
struct PropertyMap {
  // element is matched by local name against the part; name is the property's name in
  // DocumentProperties.
  const char16_t* element;
  const char16_t* name;
  PropertyGroup group;
  enum Value { Text, Trimmed, Date } value;
};

// Reads the direct children of the part's root that the map names; empty values are left out.
template <size_t N>
ReadStatus ReadMappedProperties(ZipArchive& zip, const QString& part, const PropertyMap (&map)[N],
                                DocumentProperties& props) {
  // depth 2 marks a direct child of the root. Names are matched by local name only, in any
  // namespace, and the first matching entry wins.
  XmlPart x(zip, part);
  int depth = 0;
  while (x.Next()) {
    auto& xml = x.xml();
    if (xml.isStartElement()) {
      ++depth;
      if (depth != 2) continue;
      for (const PropertyMap& m : map) {
        if (xml.name() == QStringView(m.element)) {
          QString v = x.ElementText();
          // ElementText reads through the element's end, so the loop never sees that end and depth
          // is lowered here instead.
          --depth;
          if (m.value == PropertyMap::Date) v = PropertyDate(v);
          if (m.value == PropertyMap::Trimmed) v = v.trimmed();
          if (!v.isEmpty()) props.Group(m.group).push_back({QString::fromUtf16(m.name), v});
          break;
        }
      }
    } else if (xml.isEndElement()) {
      --depth;
    }
  }
  return x.status();
}

ReadStatus ReadCoreProperties(ZipArchive& zip, const QString& part, DocumentProperties& props) {
  static const PropertyMap kMap[] = {
      {u"title", u"Title", PropertyGroup::Summary, PropertyMap::Text},
      {u"subject", u"Subject", PropertyGroup::Summary, PropertyMap::Text},
      {u"creator", u"Author", PropertyGroup::Summary, PropertyMap::Text},
      {u"keywords", u"Keywords", PropertyGroup::Summary, PropertyMap::Text},
      {u"description", u"Comments", PropertyGroup::Summary, PropertyMap::Text},
      {u"lastModifiedBy", u"LastAuthor", PropertyGroup::Summary, PropertyMap::Text},
      {u"revision", u"RevNumber", PropertyGroup::Summary, PropertyMap::Text},
      {u"lastPrinted", u"LastPrinted", PropertyGroup::Summary, PropertyMap::Date},
      {u"created", u"CreateTime", PropertyGroup::Summary, PropertyMap::Date},
      {u"modified", u"LastSaveTime", PropertyGroup::Summary, PropertyMap::Date},
      {u"category", u"Category", PropertyGroup::Document, PropertyMap::Text},
      {u"contentStatus", u"ContentStatus", PropertyGroup::Document, PropertyMap::Text},
  };
  return ReadMappedProperties(zip, part, kMap, props);
}

ReadStatus ReadAppProperties(ZipArchive& zip, const QString& part, DocumentProperties& props) {
  static const PropertyMap kMap[] = {
      {u"Application", u"AppName", PropertyGroup::Summary, PropertyMap::Trimmed},
      {u"Template", u"Template", PropertyGroup::Summary, PropertyMap::Trimmed},
      {u"Manager", u"Manager", PropertyGroup::Document, PropertyMap::Trimmed},
      {u"Company", u"Company", PropertyGroup::Document, PropertyMap::Trimmed},
      {u"HyperlinkBase", u"HyperlinkBase", PropertyGroup::Document, PropertyMap::Trimmed},
      {u"AppVersion", u"AppVersion", PropertyGroup::Document, PropertyMap::Trimmed},
  };
  return ReadMappedProperties(zip, part, kMap, props);
}

// Each property element's name applies to the next start element, its typed value child. filetime
// and date values are formatted, and bool values are normalised to "true" or "false". Other types
// keep their text. Clearing the name ignores further elements until the next property, and a
// property without a name contributes nothing. At most 10000 are kept.
ReadStatus ReadCustomProperties(ZipArchive& zip, const QString& part, DocumentProperties& props) {
  XmlPart x(zip, part);
  QString name;
  while (x.Next()) {
    auto& xml = x.xml();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"property") {
      name = x.Attr(u"name").toString();
    } else if (!name.isEmpty()) {
      const QString type = xml.name().toString();
      QString v = x.ElementText();
      if (type == u"filetime" || type == u"date") v = PropertyDate(v);
      if (type == u"bool") v = IsTrue(v.trimmed()) ? QStringLiteral("true") : QStringLiteral("false");
      if (props.userDefined.size() < 10000) props.userDefined.push_back({name, v});
      name.clear();
    }
  }
  return x.status();
}

}  // namespace

// The sheets are added in workbook order, and the first failure of any part returns at once,
// leaving wb partly filled.
ReadStatus ReadXlsx(ZipArchive& zip, Workbook& wb, const ReadLimits& limits) {
  wb.format = WorkbookFormat::Xlsx;
  WorkbookShared& shared = *wb.shared;

  QHash<QString, Relationship> pkgRels;
  // An empty part name reads the package rels, "_rels/.rels".
  if (ReadStatus s = ReadRels(zip, QString(), pkgRels); !s.ok()) return s;
  QString workbookPart, corePart, appPart, customPart;
  for (const Relationship& r : pkgRels) {
    if (r.type == u"officeDocument") workbookPart = r.target;
    else if (r.type == u"core-properties") corePart = r.target;
    else if (r.type == u"extended-properties") appPart = r.target;
    else if (r.type == u"custom-properties") customPart = r.target;
  }
  // Without an officeDocument relationship the usual workbook location is tried.
  if (workbookPart.isEmpty()) workbookPart = QStringLiteral("xl/workbook.xml");
  // Other formats in a zip container: say which, not that the file is damaged.
  if (workbookPart.endsWith(QStringLiteral(".bin"), Qt::CaseInsensitive) || zip.Has(QStringLiteral("xl/workbook.bin")))
    return ReadStatus::Fail(UnsupportedFormatMessage(QStringLiteral("binaire Excel werkmap (.xlsb)")));
  // A missing workbook part is told apart: an OpenDocument mimetype (at most 200 bytes read) or
  // its content and manifest pair names that format, and anything else is reported as not a
  // workbook.
  if (!zip.Has(workbookPart)) {
    QByteArray mime;
    if (zip.Has(QStringLiteral("mimetype")) && zip.ReadAll(QStringLiteral("mimetype"), mime, 200).ok()) {
      if (mime.trimmed().startsWith("application/vnd.oasis.opendocument.spreadsheet"))
        return ReadStatus::Fail(UnsupportedFormatMessage(QStringLiteral("OpenDocument rekenblad (.ods)")));
      if (mime.trimmed().startsWith("application/vnd.oasis.opendocument"))
        return ReadStatus::Fail(UnsupportedFormatMessage(QStringLiteral("OpenDocument bestand")));
    }
    if (zip.Has(QStringLiteral("content.xml")) && zip.Has(QStringLiteral("META-INF/manifest.xml")))
      return ReadStatus::Fail(UnsupportedFormatMessage(QStringLiteral("OpenDocument rekenblad (.ods)")));
    return ReadStatus::Fail(QStringLiteral("Het bestand is geen Excel werkmap: het werkboek ontbreekt in het zip-bestand."));
  }

  QHash<QString, Relationship> wbRels;
  if (ReadStatus s = ReadRels(zip, workbookPart, wbRels); !s.ok()) return s;

  // The workbook part: date system and the sheets in order.
  struct SheetRef { QString name, rid; };
  std::vector<SheetRef> sheetRefs;
  {
    XmlPart x(zip, workbookPart);
    while (x.Next()) {
      auto& xml = x.xml();
      if (!xml.isStartElement() || !InMain(x)) continue;
      if (xml.name() == u"workbookPr") {
        // Read before any cell, since t="d" cells need the date system.
        shared.date1904 = IsTrue(x.Attr(u"date1904"));
      } else if (xml.name() == u"sheet") {
        // Exceeding maxSheets fails the read.
        if (sheetRefs.size() >= limits.maxSheets) return ReadStatus::Fail(DamagedFileMessage(QStringLiteral("te veel bladen")));
        sheetRefs.push_back({x.Attr(u"name").toString(), x.Attr(u"id").toString()});
      }
    }
    if (!x.status().ok()) return x.status();
  }

  QString stylesPart, sstPart, themePart;
  for (const Relationship& r : wbRels) {
    if (r.type == u"styles") stylesPart = r.target;
    else if (r.type == u"sharedStrings") sstPart = r.target;
    else if (r.type == u"theme") themePart = r.target;
  }

  std::vector<Rgb> theme;
  // Theme, styles and shared strings are each optional. Without styles, shared.styles is left as
  // it was, and the parser then falls back to style 0 for every index it cannot find.
  if (!themePart.isEmpty() && zip.Has(themePart))
    if (ReadStatus s = ReadTheme(zip, themePart, theme); !s.ok()) return s;
  if (!stylesPart.isEmpty() && zip.Has(stylesPart))
    if (ReadStatus s = ReadStyles(zip, stylesPart, theme, shared, limits); !s.ok()) return s;

  std::vector<std::uint32_t> sst;
  if (!sstPart.isEmpty() && zip.Has(sstPart))
    if (ReadStatus s = ReadSharedStrings(zip, sstPart, shared, sst, limits); !s.ok()) return s;

  // One budget for all sheets, decremented by each SheetParser.
  std::size_t cellBudget = limits.maxCells;
  for (const SheetRef& ref : sheetRefs) {
    // The sheet is added before its part is checked, so a chart sheet or missing part still keeps
    // its place and name, but stays empty.
    wb.sheets.emplace_back(wb.shared, ref.name);
    auto it = wbRels.constFind(ref.rid);
    if (it == wbRels.constEnd() || it->type != u"worksheet" || !zip.Has(it->target)) continue;  // chart sheet etc.
    SheetParser p(zip, it->target, wb.sheets.back(), shared, sst, limits, cellBudget);
    if (ReadStatus s = p.Run(); !s.ok()) return s;
  }

  // Properties are read after the sheets, and a failure here still fails the whole read.
  if (!corePart.isEmpty() && zip.Has(corePart))
    if (ReadStatus s = ReadCoreProperties(zip, corePart, wb.properties); !s.ok()) return s;
  if (!appPart.isEmpty() && zip.Has(appPart))
    if (ReadStatus s = ReadAppProperties(zip, appPart, wb.properties); !s.ok()) return s;
  if (!customPart.isEmpty() && zip.Has(customPart))
    if (ReadStatus s = ReadCustomProperties(zip, customPart, wb.properties); !s.ok()) return s;
  return {};
}

}  // namespace vudad
