/*
 * Reads and writes named column formats in a sectioned settings store, builds a format from a
 * defined sheet, and applies a saved format back to a sheet's columns. Each format keeps its
 * options and column count in a section Format_<n>, each of its columns sits in a section
 * Col_<n>_<m>, and "LastFormat" in the formats section holds how many formats there are. Reading
 * trusts that count only up to fixed bounds, ends at the first absent format section and fails on
 * an absent column section. Writing first erases every old format and column section, then
 * renumbers from 1. SaveExcelFormat rewrites the whole store and puts the previous list back when
 * the commit fails.
 */
#include "import/excel_format.h"

#include <QRegularExpression>
#include <algorithm>

#include "import/excel_type.h"
#include "import/text_scan.h"

namespace vudad {

namespace {

// Bounds for a damaged or hostile settings file: no workbook has more than 120 columns, and
// a count far beyond what anybody saves is not believed.
constexpr int kMaxFormats = 1000;
constexpr int kMaxColumns = 120;

const QString kFormats = QStringLiteral("formats");
// Written text passes through SettingsSafeText, which turns control characters into blanks, and
// ColNr is written as a number, so nothing this code writes can read back as this value.
const QString kMissing = QStringLiteral("\x01");  // a value no settings file holds

// Sections are numbered from 1: the second column of format 3 lives in "Col_3_2".
QString FormatSection(int n) { return QStringLiteral("Format_%1").arg(n); }
QString ColSection(int n, int m) { return QStringLiteral("Col_%1_%2").arg(n).arg(m); }

// Blanks around the value are ignored. Any text that is not a whole integer gives def, and so does
// an absent value, which reads as empty: " 12 " gives 12, "12a" gives def.
int ToInt(const QString& text, int def) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : def;
}

int ReadInt(const FormatStore& s, const QString& section, const QString& key, int def) {
  return ToInt(s.ReadString(section, key, QString()), def);
}

// Accepts "true" or "false" in any case, or any integer, where nonzero means true ("2" gives true,
// "0" false). Anything else, an absent key included, gives def.
bool ReadBool(const FormatStore& s, const QString& section, const QString& key, bool def) {
  const QString v = s.ReadString(section, key, QString()).trimmed();
  if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const int n = v.toInt(&ok);
  return ok ? n != 0 : def;
}

void WriteInt(FormatStore& s, const QString& section, const QString& key, int v) {
  s.WriteString(section, key, QString::number(v));
}

// Booleans are written as "1" or "0", which ReadBool reads back.
void WriteBool(FormatStore& s, const QString& section, const QString& key, bool v) {
  s.WriteString(section, key, v ? QStringLiteral("1") : QStringLiteral("0"));
}

// Empty prefixes are left out: an absent key reads back as the empty string that ReadFormatHead
// uses as its default.
void WriteIfNotEmpty(FormatStore& s, const QString& section, const QString& key, const QString& v) {
  if (!v.isEmpty()) s.WriteString(section, key, SettingsSafeText(v));
}

// Reads only the options of a format section, not its columns. An unknown type name gives
// etOnbekend, and a test type outside -1..3 falls back to -1.
TExcelFormat ReadFormatHead(const FormatStore& s, const QString& sec) {
  TExcelFormat f;
  f.Name = s.ReadString(sec, QStringLiteral("Name"), QString());
  f.ExcelType =
      ExcelTypeByName(s.ReadString(sec, QStringLiteral("ExcelType"), QStringLiteral("etOnbekend")))
          .value_or(etOnbekend);
  f.Indexed = ReadBool(s, sec, QStringLiteral("Indexed"), false);
  f.FormatDef.TestType = ReadInt(s, sec, QStringLiteral("FormatDef.oper"), -1);
  if (f.FormatDef.TestType < -1 || f.FormatDef.TestType > 3) f.FormatDef.TestType = -1;
  f.FormatDef.TestString = s.ReadString(sec, QStringLiteral("FormatDef.string"), QString());
  f.FormatDef.DoCase = ReadBool(s, sec, QStringLiteral("FormatDef.upper"), false);
  f.IsSame = ReadBool(s, sec, QStringLiteral("SameSurname"), false);
  // Keys BladTxt1..BladTxt3 and OpmTxt1..OpmTxt3 fill indexes 0..2.
  for (int i = 0; i < 3; ++i) {
    f.BladTxt[size_t(i)] = s.ReadString(sec, QStringLiteral("BladTxt%1").arg(i + 1), QString());
    f.OpmTxt[size_t(i)] = s.ReadString(sec, QStringLiteral("OpmTxt%1").arg(i + 1), QString());
  }
  f.GehuchtTxt = s.ReadString(sec, QStringLiteral("WoonTxt"), QString());
  f.TypeHuwelijk = ReadInt(s, sec, QStringLiteral("HuwNaam"), 0);
  return f;
}

// Section names of the form Format_<n> or Col_<n>_<m>.
const QRegularExpression& FormatSectionPattern() {
  static const QRegularExpression re(QStringLiteral("^(?:Format_(\\d+)|Col_(\\d+)_(\\d+))$"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re;
}

}  // namespace

int TExcelFormats::FindFormat(const QString& name) const {
  for (int i = 0; i < Count(); ++i)
    if (Format[i].Name == name) return i;
  return -1;
}

// An index outside the list is ignored.
void TExcelFormats::RemoveFormat(int index) {
  if (index >= 0 && index < Count()) Format.removeAt(index);
}

QString NewFormatItem() { return QStringLiteral("-Nieuw formaat-"); }
QString StandardFormatItem() { return QStringLiteral("-Std VUDad formaat-"); }

// Saved format i gets id i + 2 before sorting, so the id still points at its format afterwards.
// Example: formats "beta" and "Alpha" get ids 2 and 3, and the box shows firstItem (0), the
// standard item (1), "Alpha" (3), then "beta" (2). The stable sort keeps names that compare equal
// in file order.
QList<FormatBoxItem> FormatBoxItems(const TExcelFormats& formats, const QString& firstItem) {
  QList<FormatBoxItem> saved;
  for (int i = 0; i < formats.Count(); ++i) saved.append({formats.Format[i].Name, i + 2});
  // Alphabetical as a person reads it: case and accents ignored, whatever the locale.
  std::stable_sort(saved.begin(), saved.end(), [](const FormatBoxItem& a, const FormatBoxItem& b) {
    return FoldAccents(a.text) < FoldAccents(b.text);
  });
  QList<FormatBoxItem> items = {{firstItem, 0}, {StandardFormatItem(), 1}};
  items.append(saved);
  return items;
}

// Each control character, line separator or paragraph separator becomes one blank, so the length
// stays the same: "a\nb" becomes "a b".
QString SettingsSafeText(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      c = u' ';
  return out;
}

Status ReadExcelFormats(const FormatStore& store, TExcelFormats& formats, UserPort& port) {
  // A "LastFormat" that is zero, negative or unreadable leaves the list untouched. A very large
  // value is cut to kMaxFormats.
  const int count =
      std::min(ReadInt(store, kFormats, QStringLiteral("LastFormat"), 0), kMaxFormats);
  if (count <= 0) return Status::Ok();
  // The list is cleared only once there is at least one format to read.
  formats.Clear();
  for (int n = 1; n <= count; ++n) {
    const QString sec = FormatSection(n);
    // A format section that is missing altogether ends the list: the count was wrong.
    if (store.ReadString(sec, QStringLiteral("Name"), kMissing) == kMissing) break;
    TExcelFormat f = ReadFormatHead(store, sec);
    // "Colums" is the key exactly as WriteExcelFormats writes it. The count is clamped to 0..120,
    // so a negative value gives a format without columns.
    const int cols = std::clamp(ReadInt(store, sec, QStringLiteral("Colums"), 0), 0, kMaxColumns);
    for (int m = 1; m <= cols; ++m) {
      const QString colSec = ColSection(n, m);
      const QString colNr = store.ReadString(colSec, QStringLiteral("ColNr"), kMissing);
      // The format being read is dropped, because AddFormat has not yet run for it.
      if (colNr == kMissing) {
        port.ShowErrorMessage(
            QStringLiteral("Kolom %1 van format \"%2\" werd niet gevonden. Het inlezen van het "
                           "INI bestand werd afgebroken.")
                .arg(colSec, f.Name));
        return Status::Reported();
      }
      TColDef col;
      // An unreadable number gives 0, a column number that ApplyExcelFormat later refuses.
      col.ColNr = ToInt(colNr, 0);
      col.Header =
          store.ReadString(colSec, QStringLiteral("ColHeader"), QStringLiteral("Onbekend"));
      // Unknown field or detail names become exUndefined and fdUndefined instead of causing an
      // error.
      col.Field = ExcelFieldByName(store.ReadString(colSec, QStringLiteral("ColField"),
                                                    QStringLiteral("exUndefined")))
                      .value_or(exUndefined);
      col.Details = FieldDetailsByName(store.ReadString(colSec, QStringLiteral("ColDetails"),
                                                        QStringLiteral("fdUndefined")))
                        .value_or(fdUndefined);
      f.AddCol(col);
    }
    formats.AddFormat(f);
  }
  return Status::Ok();
}

void WriteExcelFormats(FormatStore& store, const TExcelFormats& formats) {
  // Remove every section of a format or column written before: a replaced format may have
  // fewer columns or empty prefixes whose old keys would otherwise be read back.
  for (const QString& sec : store.ReadSections())
    if (FormatSectionPattern().match(sec).hasMatch()) store.EraseSection(sec);

  WriteInt(store, kFormats, QStringLiteral("LastFormat"), formats.Count());
  // Formats are renumbered from 1 in list order, so removing a format shifts the numbers of every
  // format after it.
  for (int n = 1; n <= formats.Count(); ++n) {
    const TExcelFormat& f = formats.Format[n - 1];
    const QString sec = FormatSection(n);
    store.WriteString(sec, QStringLiteral("Name"), SettingsSafeText(f.Name));
    store.WriteString(sec, QStringLiteral("ExcelType"), ExcelTypeName(f.ExcelType));
    WriteBool(store, sec, QStringLiteral("Indexed"), f.Indexed);
    WriteInt(store, sec, QStringLiteral("FormatDef.oper"), f.FormatDef.TestType);
    store.WriteString(sec, QStringLiteral("FormatDef.string"),
                      SettingsSafeText(f.FormatDef.TestString));
    WriteBool(store, sec, QStringLiteral("FormatDef.upper"), f.FormatDef.DoCase);
    WriteBool(store, sec, QStringLiteral("SameSurname"), f.IsSame);
    for (int i = 0; i < 3; ++i)
      WriteIfNotEmpty(store, sec, QStringLiteral("BladTxt%1").arg(i + 1), f.BladTxt[size_t(i)]);
    WriteInt(store, sec, QStringLiteral("Colums"), f.ColCount());
    for (int i = 0; i < 3; ++i)
      WriteIfNotEmpty(store, sec, QStringLiteral("OpmTxt%1").arg(i + 1), f.OpmTxt[size_t(i)]);
    WriteIfNotEmpty(store, sec, QStringLiteral("WoonTxt"), f.GehuchtTxt);
    // A value of 0 is not written, and 0 is also what ReadFormatHead returns when the key is
    // absent.
    if (f.TypeHuwelijk != 0) WriteInt(store, sec, QStringLiteral("HuwNaam"), f.TypeHuwelijk);
    for (int m = 1; m <= f.ColCount(); ++m) {
      const TColDef& c = f.ColDefs[m - 1];
      const QString colSec = ColSection(n, m);
      WriteInt(store, colSec, QStringLiteral("ColNr"), c.ColNr);
      store.WriteString(colSec, QStringLiteral("ColHeader"), SettingsSafeText(c.Header));
      store.WriteString(colSec, QStringLiteral("ColField"), ExcelFieldName(c.Field));
      store.WriteString(colSec, QStringLiteral("ColDetails"), FieldDetailsName(c.Details));
    }
  }
}

TExcelFormat BuildExcelFormat(const TExcelFormat& settings, const QStringList& columnNames,
                              const QList<TExcelExtField>& meanings) {
  TExcelFormat f = settings;
  // Keeps the options of settings but drops its columns.
  f.Clear();
  for (qsizetype i = 0; i < meanings.size(); ++i) {
    // Columns without a field are skipped, but each kept column keeps its position: meaning index
    // 2 becomes ColNr 3. When there are fewer names than meanings, value(i) gives an empty header.
    if (meanings[i].Field == exUndefined) continue;
    f.AddCol({int(i) + 1, columnNames.value(i), meanings[i].Field, meanings[i].Details});
  }
  return f;
}

Status CheckFormatName(const QString& name, UserPort& port) {
  // The name is trimmed before the comparison, so " -Nieuw formaat- " is refused as well. The
  // comparison is case-sensitive.
  const QString n = name.trimmed();
  if (n.isEmpty() || n == NewFormatItem()) {
    port.ShowErrorMessage(QString::fromUtf8(
        "Er is geen naam gespecifieerd voor dit formaat. Een naam is nodig om het formaat te "
        "identificéren."));
    return Status::Reported();
  }
  if (n == StandardFormatItem()) {
    port.ShowErrorMessage(
        QStringLiteral("Deze naam is gereserveerd voor een standaard VUDad format. "));
    return Status::Reported();
  }
  return Status::Ok();
}

Status SaveExcelFormat(TExcelFormats& formats, const TExcelFormat& format, FormatStore& store,
                    UserPort& port, const std::function<Status()>& commit) {
  if (format.ExcelType == etOnbekend) {
    port.ShowErrorMessage(QStringLiteral(
        "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens "
        "kunnen niet worden toegevoegd."));
    return Status::Reported();
  }
  TExcelFormat f = format;
  // The name is cleaned before the lookup, so the name that is matched and stored is the same one
  // that gets written.
  f.Name = SettingsSafeText(f.Name).trimmed();
  // A copy of the whole list, used to restore it when the commit fails.
  const TExcelFormats before = formats;
  const int existing = formats.FindFormat(f.Name);
  if (existing < 0) {
    formats.AddFormat(f);
  } else {
    const Button answer =
        port.Ask(QStringLiteral("Er is alreeds en formaat met deze naam. Het bestaande formaat "
                                "vervangen?"),
                 Button::Yes | Button::No, Button::No, MessageKind::Warning);
    // Declining returns without writing anything.
    if (answer != Button::Yes) return Status::Reported();
    formats.Format[existing] = f;
  }
  WriteExcelFormats(store, formats);
  // On failure the list is restored and the store rewritten from it, so the two agree again. The
  // restored store is not committed.
  if (commit && !commit().ok()) {
    formats = before;
    WriteExcelFormats(store, formats);
    return Status::Reported();
  }
  // The same message is shown when an existing format was replaced.
  port.Info(QStringLiteral("Formaat \"%1\" succesvol toegevoegd").arg(f.Name));
  return Status::Ok();
}

Status ApplyExcelFormat(const TExcelFormat& format, const QStringList& columnNames, UserPort& port,
                     bool& headerQuestionAsked, QList<TExcelExtField>& meanings) {
  const QString incompatible = QStringLiteral(
      "Het geselecteerde format is niet verenigbaar met het geopende Excel bestand.");
  const int columnCount = int(columnNames.size());
  // A format with more columns than the sheet is refused before any column is checked.
  if (format.ColCount() > columnCount) {
    port.ShowErrorMessage(incompatible);
    return Status::Reported();
  }
  // One entry per sheet column, each starting as exUndefined with fdUndefined.
  QList<TExcelExtField> result(columnCount);
  for (const TColDef& c : format.ColDefs) {
    if (c.ColNr < 1 || c.ColNr > columnCount) {
      port.ShowErrorMessage(incompatible);
      return Status::Reported();
    }
    // The current name is cleaned the same way saved headers are, so a header containing a line
    // break still matches.
    const QString current = SettingsSafeText(columnNames[c.ColNr - 1]);
    // Asked at most once while headerQuestionAsked stays true. Only the caller resets the flag.
    if (current != c.Header && !headerQuestionAsked) {
      headerQuestionAsked = true;
      const Button answer = port.Ask(
          QStringLiteral("De hoofding \"%1\" van kolom %2 stemt niet overeen met de hoofding "
                         "\"%3\" zoals gedefineerd in het formaat. Doorgaan? Dit kan de fouten "
                         "doen escaleren.")
              .arg(current, QString::number(c.ColNr), c.Header),
          Button::Yes | Button::No, Button::No, MessageKind::Warning);
      if (answer != Button::Yes) return Status::Reported();
    }
    // When two column definitions share a ColNr, the later one wins.
    result[c.ColNr - 1] = {c.Field, c.Details};
  }
  // meanings changes only on success. Every refusal leaves it as it was.
  meanings = result;
  return Status::Ok();
}

}  // namespace vudad
