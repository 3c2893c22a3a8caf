/*
 * Parses hand-written format text into record types, column meanings and definition options, and
 * builds the reference text that lists those names. Name comparisons go through Same, which trims
 * both sides and ignores case, so internal names and Dutch display names are both accepted.
 * ParseMeaning splits FIELD:DETAIL at the last colon and checks that the field belongs to the
 * record type. SetFormatOption tries each known key in turn and returns a Dutch reason instead of
 * failing hard.
 */
#include "import/format_syntax.h"

#include "import/excel_type.h"

namespace vudad {

namespace {

// A detail's suffix without its parentheses: "(achternaam)" -> "achternaam".
QString Bare(const QString& suffix) {
  QString s = suffix.trimmed();
  // Only a suffix wrapped in both parentheses loses them: "(deel 1" stays as it is.
  if (s.startsWith(u'(') && s.endsWith(u')')) s = s.mid(1, s.size() - 2).trimmed();
  return s;
}

bool Same(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

std::optional<TFieldDetails> ParseDetail(const QString& text) {
  // Internal member names are tried first, exactly as spelled once trimmed.
  if (const auto d = FieldDetailsByName(text.trimmed())) return d;
  // Starts at 1, so fdUndefined is reachable only by its name, never by "(onbekend)". The first
  // match wins: "achternaam" and "(Achternaam)" both give fdName_s, and "deel 1" always gives
  // fdBlad_1, never fdOpm_1.
  for (int d = 1; d < kFieldDetailsCount; ++d) {
    const QString suffix = FieldDetailsSuffix(TFieldDetails(d));
    if (!suffix.isEmpty() && (Same(suffix, text) || Same(Bare(suffix), Bare(text)))) return TFieldDetails(d);
  }
  return std::nullopt;
}

std::optional<bool> ParseBool(const QString& value) {
  // Accepts 1/true/ja and 0/false/nee in any case and with surrounding blanks. Any other text
  // gives nothing, so the caller can refuse the value.
  const QString v = value.trimmed().toLower();
  if (v == u"1" || v == u"true" || v == u"ja") return true;
  if (v == u"0" || v == u"false" || v == u"nee") return false;
  return std::nullopt;
}

struct OptionKey {
  const char* key;
  const char* text;
};

// The options of a format in the order the settings file writes them.
const OptionKey kOptionKeys[] = {
    {"FormatDef.oper",
     "regel voor tekst die als blanco geldt: -1 geen, 0 \"Gelijk aan\", 1 \"Bevat\", 2 \"Begint met\", "
     "3 \"Eindigt op\" (\"Behalve een expliciete blanco, de volgende tekst als blanco beschouwen.\")"},
    {"FormatDef.string", "de tekst van die regel (bv. NN)"},
    {"FormatDef.upper", "bewaard met het formaat, niet gebruikt (0 of 1)"},
    {"SameSurname",
     "1: de hoofdpersoon en zijn/haar vader krijgen dezelfde achternaam indien voor één van beiden geen veld "
     "voor de achternaam werd gedefinieerd"},
    {"BladTxt1", "voorvoegsel van het eerste deel van een bladnummer over drie kolommen (\"Voor\")"},
    {"BladTxt2", "voorvoegsel van het tweede deel (\"Midden\")"},
    {"BladTxt3", "voorvoegsel van het derde deel (\"Achter\")"},
    {"OpmTxt1", "voorvoegsel van het eerste deel van een opmerking over drie kolommen"},
    {"OpmTxt2", "voorvoegsel van het tweede deel van een opmerking"},
    {"OpmTxt3", "voorvoegsel van het derde deel van een opmerking"},
    {"WoonTxt",
     "de tekst die moet getoond worden voor het databankveld \"gehucht\" of \"lokaliteit\", indien anders"},
    {"HuwNaam", "soort huwelijk: 0 \"Bruid en bruidegom\", 1 \"Partner 1 en partner 2\""},
};

}  // namespace

std::optional<int> ParseExcelType(const QString& text) {
  // Each type from etGeboorte to etBidprenten is tried against three names; the first type
  // matching any of them wins.
  for (int t = etGeboorte; t <= etBidprenten; ++t)
    if (Same(ExcelTypeName(t), text) || Same(ExcelTypeDisplayName(t), text) || Same(AkteTypeName(t), text)) return t;
  return std::nullopt;
}

Result<TExcelExtField> ParseMeaning(int excelType, const QString& text) {
  auto fail = [](const QString& why) -> Result<TExcelExtField> { return Status::Error(1, why); };
  // The last colon separates field from detail. For "gtMoeder:fdName_qvz" the field is "gtMoeder"
  // and the detail "fdName_qvz"; without a colon the whole text is the field and there is no
  // detail.
  const int colon = int(text.lastIndexOf(u':'));
  const QString fieldText = (colon < 0 ? text : text.left(colon)).trimmed();
  const QString detailText = colon < 0 ? QString() : text.mid(colon + 1).trimmed();

  // Dutch names are searched only among the definable fields of `excelType`.
  std::optional<TExcelField> field = ExcelFieldByName(fieldText);
  if (!field) {
    const std::optional<FieldRange> range = DefinableFields(excelType);
    // The loop tests `range` in its condition, so a type without definable fields runs it zero
    // times and leaves the name unknown.
    for (int f = range ? range->first : 1; range && f <= range->last && !field; ++f)
      if (Same(ExcelFieldDisplayName(TExcelField(f)), fieldText)) field = TExcelField(f);
  }
  if (!field) return fail(QStringLiteral("De betekenis \"%1\" bestaat niet voor het type \"%2\" (zie vudad-cli help format).")
                              .arg(fieldText, ExcelTypeDisplayName(excelType)));
  // A field found by internal name may belong to another record type, so it is checked here.
  // exUndefined passes for every type, while placeholder fields are refused.
  if (*field != exUndefined && (ExcelFieldRecordType(*field) != excelType || IsPlaceholderField(*field)))
    return fail(QStringLiteral("De betekenis \"%1\" (%2) hoort niet bij het type \"%3\".")
                    .arg(ExcelFieldDisplayName(*field), ExcelFieldName(*field), ExcelTypeDisplayName(excelType)));
  // Without a detail part the meaning keeps fdUndefined.
  TExcelExtField meaning{*field, fdUndefined};
  if (!detailText.isEmpty()) {
    const std::optional<TFieldDetails> detail = ParseDetail(detailText);
    if (!detail) return fail(QStringLiteral("De opmaak \"%1\" bestaat niet (zie vudad-cli help format).").arg(detailText));
    meaning.Details = *detail;
  }
  return meaning;
}

QString SetFormatOption(DefinitionOptions& o, const QString& key, const QString& value) {
  const QString k = key.trimmed();
  auto refuse = [&] { return QStringLiteral("De waarde \"%1\" past niet bij de optie %2.").arg(value, k); };
  // Keys BladTxt1..3 and OpmTxt1..3 map to indexes 0..2. Their values are stored untrimmed, so
  // blanks stay part of the prefix.
  for (int i = 0; i < 3; ++i) {
    if (Same(k, QStringLiteral("BladTxt%1").arg(i + 1))) {
      o.BladText[size_t(i)] = value;
      return {};
    }
    if (Same(k, QStringLiteral("OpmTxt%1").arg(i + 1))) {
      o.OpmText[size_t(i)] = value;
      return {};
    }
  }
  if (Same(k, QStringLiteral("WoonTxt"))) {
    o.GehuchtText = value;
    return {};
  }
  // Stored untouched, so leading or trailing blanks become part of the marker text.
  if (Same(k, QStringLiteral("FormatDef.string"))) {
    o.Blank.TestString = value;
    return {};
  }
  if (Same(k, QStringLiteral("FormatDef.oper"))) {
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    // "-1" switches the rule off, while "4" or "x" are refused.
    if (!ok || v < -1 || v > 3) return refuse();
    o.Blank.TestType = v;
    return {};
  }
  if (Same(k, QStringLiteral("HuwNaam"))) {
    const QString v = value.trimmed();
    // Only exactly "0" or "1" after trimming: "ja" is refused here although SameSurname accepts
    // it.
    if (v != u"0" && v != u"1") return refuse();
    o.Partners = v == u"1";
    return {};
  }
  // Parsed once before the two boolean keys; for an unknown key the result goes unused.
  const std::optional<bool> b = ParseBool(value);
  if (Same(k, QStringLiteral("SameSurname"))) {
    if (!b) return refuse();
    o.SameSurname = *b;
    return {};
  }
  if (Same(k, QStringLiteral("FormatDef.upper"))) {
    if (!b) return refuse();
    o.Blank.DoCase = *b;
    return {};
  }
  // Reached only when no key matched, so an unknown key is reported whatever its value.
  return QStringLiteral("De optie \"%1\" bestaat niet (zie vudad-cli help format).").arg(k);
}

// Built in this order: the fixed file layout, the options from kOptionKeys, the types, the
// meanings of each type, then the layouts.
QString FormatSyntaxText() {
  QString t;
  t += QStringLiteral(
      "Bewaarde formaten staan in het instellingenbestand (QVZ.ini), in deze secties:\n\n"
      "  [formats]\n"
      "  LastFormat=<aantal formaten>\n\n"
      "  [Format_<n>]                 n = 1 .. LastFormat, in volgorde\n"
      "  Name=<naam van het formaat>\n"
      "  ExcelType=<type, interne naam; zie Types>\n"
      "  Indexed=0\n"
      "  Colums=<aantal kolomdefinities>   (zo gespeld)\n"
      "  ...opties, zie Opties\n\n"
      "  [Col_<n>_<m>]                m = 1 .. Colums\n"
      "  ColNr=<kolomnummer in het blad, vanaf 1>\n"
      "  ColHeader=<kolomnaam zoals in het blad>\n"
      "  ColField=<betekenis, interne naam; zie Betekenissen>\n"
      "  ColDetails=<opmaak, interne naam; zie Opmaak; fdUndefined als er geen is>\n\n"
      "Een kolom zonder definitie wordt niet bewaard. Een kolomsectie zonder ColNr stopt het inlezen;\n"
      "de formaten ervoor blijven bruikbaar.\n\n"
      "Met vudad-cli format save kan een betekenis ook als --kolom KOLOM=BETEKENIS[:OPMAAK] gegeven\n"
      "worden, met de interne of de Nederlandse naam, en een optie als --optie SLEUTEL=WAARDE.\n\n");
  t += QStringLiteral("Opties (sleutel in [Format_<n>]):\n");
  for (const OptionKey& k : kOptionKeys)
    t += QStringLiteral("  %1\n      %2\n").arg(QString::fromLatin1(k.key), QString::fromUtf8(k.text));
  t += QStringLiteral("\nTypes:\n");
  for (int type = etGeboorte; type <= etBidprenten; ++type)
    t += QStringLiteral("  %1  %2\n").arg(ExcelTypeName(type), -16).arg(ExcelTypeDisplayName(type));
  t += QStringLiteral("\nBetekenissen per type (interne naam, Nederlandse naam):\n");
  for (int type = etGeboorte; type <= etBidprenten; ++type) {
    const std::optional<FieldRange> range = DefinableFields(type);
    // A type without definable fields gets no heading at all.
    if (!range) continue;
    t += QStringLiteral("\n  %1 (%2)\n").arg(ExcelTypeDisplayName(type), ExcelTypeName(type));
    for (int f = range->first; f <= range->last; ++f)
      t += QStringLiteral("    %1  %2\n").arg(ExcelFieldName(TExcelField(f)), -20).arg(ExcelFieldDisplayName(TExcelField(f)));
  }
  t += QStringLiteral("\nOpmaak (ColDetails) van namen, datums, bladnummers en opmerkingen:\n");
  // Starts at 0 so fdUndefined is listed too, with an explanation in place of its "(onbekend)"
  // suffix.
  for (int d = 0; d < kFieldDetailsCount; ++d) {
    const QString suffix = FieldDetailsSuffix(TFieldDetails(d));
    t += QStringLiteral("  %1  %2\n")
             .arg(FieldDetailsName(TFieldDetails(d)), -14)
             .arg(d == fdUndefined ? QStringLiteral("(geen: de standaard opmaak)") : suffix);
  }
  return t;
}

}  // namespace vudad
