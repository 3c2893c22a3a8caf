// vudad-cli parse KIND TEXT...: runs one cell parser on each text and prints what it read,
// the value it encodes and the status bits, so that a parser can be tried from the shell.
#include <QHash>

#include "command.h"
#include "model/akte_number.h"
#include "model/datum.h"
#include "import/field_details.h"
#include "import/import_text.h"
#include "import/parse_age.h"
#include "import/parse_date.h"
#include "import/parse_name.h"
#include "import/parse_record_number.h"
#include "import/parse_sex.h"
#include "import/partner_status.h"

namespace vudad::cli {

namespace {

// Without flags the parsers get day-month-year dates, registry kind 1, lenient record numbers and
// the name layout fdName_qvz.
struct Options {
  QString kind;
  QStringList texts;
  DateOrder order = DateOrder::Dmy;
  bool ageFallback = false;
  int registryKind = 1;
  RecordNumberForm form = RecordNumberForm::Lenient;
  QStringList codes;
  // haveCodes tells an empty --codes list apart from no --codes at all: with the flag, a code not
  // in the list is not found; without it, no lookup is set.
  bool haveCodes = false;
  QStringList prefixes;
  TFieldDetails layout = fdName_qvz;
  // The blank rule for names stays default-constructed unless --blanco is given.
  TFormatDef blank;
};

// The bits are printed as eight zero-padded hex digits, so bits 0x12 show as "status=0x00000012",
// followed by their text.
QString Status(TFieldStatus s) {
  return QStringLiteral("status=0x%1 {%2}")
      .arg(s.Bits(), 8, 16, QLatin1Char('0'))
      .arg(FieldStatusText(s));
}

// The brackets make an empty result or one with blanks at its edges visible, for example "[]".
QString Quoted(const QString& s) { return u'[' + s + u']'; }

// Picks the parser by kind and prints its result as key=value pairs; an unknown kind gives an
// empty string, which ReadOptions already rules out.
QString ParseOne(const Options& o, const QString& text) {
  if (o.kind == "aktenr") {
    RecordNumberCatalog catalog;
    catalog.prefixes = o.prefixes;
    if (o.haveCodes) {
      const QStringList codes = o.codes;
      // The lookup gives the code's position in the list, counted from 1: with "--codes AAL,ZEL",
      // "ZEL" gives instantie 2.
      catalog.findInstantie = [codes](const QString& code) -> std::optional<InstantieHit> {
        const qsizetype i = codes.indexOf(code);
        if (i < 0) return std::nullopt;
        return InstantieHit{int(i) + 1, 0};
      };
    }
    const ParsedRecordNumber r = ParseRecordNumber(text, o.registryKind, catalog, o.form);
    QString line =
        QStringLiteral("gemeente=%1 instantie=%2 jaar=%3 boek=%4 nummer=%5 letter=%6")
            .arg(Quoted(r.gemCode), Quoted(r.insCode), QString::number(r.year),
                 QString::number(r.book), QString::number(r.number), QString::number(r.letter));
    if (!r.unknownPrefix.isEmpty()) line += QStringLiteral(" onbekende-prefix=") + r.unknownPrefix;
    line += QStringLiteral(" code=%1").arg(r.code);
    // The text form is built only for a nonzero code.
    if (r.code != 0) line += QStringLiteral(" tekst=") + AkteNrText(r.insCode, r.code, o.prefixes);
    return line + QStringLiteral(" probleem=%1 ").arg(r.problemKind) + Status(r.status);
  }
  if (o.kind == "datum") {
    const ParsedDate d = ParseDate(text, o.order, o.ageFallback);
    QString line =
        d.isAge ? QStringLiteral("leeftijd")
                : QStringLiteral("dag=%1 maand=%2 jaar=%3").arg(d.day).arg(d.month).arg(d.year);
    return line +
           QStringLiteral(" code=%1 tekst=%2 ")
               .arg(QString::number(d.value), Quoted(DatumText(d.value, 1))) +
           Status(d.status);
  }
  if (o.kind == "leeftijd") {
    const ParsedAge a = ParseAge(text);
    return QStringLiteral("jaren=%1 maanden=%2 weken=%3 dagen=%4 uren=%5 code=%6 tekst=%7 ")
               .arg(QString::number(a.years), QString::number(a.months), QString::number(a.weeks),
                    QString::number(a.days), QString::number(a.hours), QString::number(a.value),
                    Quoted(DatumText(a.value, 1))) +
           Status(a.status);
  }
  if (o.kind == "dag" || o.kind == "maand" || o.kind == "jaar") {
    // dag, maand and jaar share one parser, which is told which part to read.
    const DatePart part = o.kind == "dag"     ? DatePart::Day
                          : o.kind == "maand" ? DatePart::Month
                                              : DatePart::Year;
    const ParsedDatePart p = ParseDatePart(text, part);
    return QStringLiteral("waarde=%1 ").arg(p.value) + Status(p.status);
  }
  if (o.kind == "naam") {
    const ParsedName n = ParseNameLayout(text, o.layout, o.blank);
    return QStringLiteral("achternaam=%1 voornamen=%2 probleem=%3 ")
               .arg(Quoted(n.surname), Quoted(n.firstNames), QString::number(n.problemKind)) +
           Status(n.status);
  }
  if (o.kind == "geslacht") {
    const ParsedSex s = ParseSex(text);
    return QStringLiteral("code=%1 ").arg(s.code) + Status(s.status);
  }
  if (o.kind == "partnerstatus") {
    const PartnerStatus p = ParsePartnerStatus(text);
    return QStringLiteral("persoonstype=%1 indicator=0x%2")
        .arg(p.personType)
        .arg(p.indicator, 0, 16);
  }
  if (o.kind == "tekst") return QStringLiteral("importtekst=") + QuoteImportText(text);
  return {};
}

// Must list exactly the kinds ParseOne handles, since ReadOptions accepts only these.
const QStringList kKinds = {"aktenr", "datum", "leeftijd", "dag",           "maand",
                            "jaar",   "naam",  "geslacht", "partnerstatus", "tekst"};

// Reads the options; false for an unknown option or a missing value.
bool ReadOptions(QStringList args, Options& o) {
  // The first argument is always the kind, even if it starts with "--"; options and texts may then
  // come in any order.
  o.kind = args.takeFirst();
  bool onlyTexts = false;
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    if (onlyTexts || !a.startsWith(QLatin1String("--"))) {
      o.texts << a;
      continue;
    }
    // Takes the next argument as the option's value, or returns false when none is left.
    auto value = [&](QString& out) {
      if (args.isEmpty()) return false;
      out = args.takeFirst();
      return true;
    };
    QString v;
    if (a == "--")
      onlyTexts = true;
    else if (a == "--ymd")
      o.order = DateOrder::Ymd;
    else if (a == "--mdy")
      o.order = DateOrder::Mdy;
    else if (a == "--leeftijd")
      o.ageFallback = true;
    else if (a == "--strikt")
      o.form = RecordNumberForm::Strict;
    else if (a == "--register") {
      if (!value(v)) return false;
      // A value that is not a number gives 0.
      o.registryKind = v.toInt();
    } else if (a == "--codes") {
      if (!value(v)) return false;
      // Codes and prefixes are upper-cased and split on commas with empty parts dropped, so
      // "aal,,zel" gives AAL and ZEL.
      o.codes = v.toUpper().split(u',', Qt::SkipEmptyParts);
      o.haveCodes = true;
    } else if (a == "--prefixen") {
      if (!value(v)) return false;
      o.prefixes = v.toUpper().split(u',', Qt::SkipEmptyParts);
    } else if (a == "--layout") {
      if (!value(v)) return false;
      const std::optional<TFieldDetails> d = FieldDetailsByName(
          v.startsWith(QLatin1String("fdName_")) ? v : QStringLiteral("fdName_") + v);
      if (!d || !IsNameDetail(*d)) return false;
      o.layout = *d;
    } else if (a == "--blanco") {
      // TYPE:TEXT, TYPE 0..3 as in the blank-rule box.
      if (!value(v) || v.size() < 2 || v[1] != u':') return false;
      // "0:NN" gives TestType 0 and TestString "NN". Only the first character is the type, and a
      // non-digit there reads as 0.
      o.blank.TestType = v.left(1).toInt();
      o.blank.TestString = v.mid(2);
    } else {
      return false;
    }
  }
  // Besides a known kind, at least one text is needed.
  return kKinds.contains(o.kind) && !o.texts.isEmpty();
}

const Command kParse{
    "parse",
    "parse SOORT [OPTIES] TEKST...",
    "Leest elke TEKST zoals de import een cel leest en toont waarde, code en statusbits. "
    "SOORT: aktenr [--register 1|2] [--strikt] [--codes ABC,ABC2] [--prefixen B,BIS]; "
    "datum [--ymd|--mdy] [--leeftijd]; leeftijd; dag; maand; jaar; "
    "naam [--layout qvz|f|s|p|fs|fcs|sf|csf|snp|stp|sbp] [--blanco TYPE:TEKST]; geslacht; "
    "partnerstatus; tekst.",
    [](const QStringList& args, CliPort&) -> int {
      Options o;
      // No arguments at all, or options that cannot be read, show the command's usage.
      if (args.isEmpty() || !ReadOptions(args, o)) return UsageError(kParse);
      // Each text is parsed trimmed but echoed as given, followed by a tab and the result.
      for (const QString& text : o.texts) Out(text + u'\t' + ParseOne(o, text.trimmed()) + u'\n');
      return 0;
    },
    [] {
      return QStringLiteral(
          "Leest elke TEKST zoals de import een cel van die soort leest, en toont wat gelezen werd, de waarde die\n"
          "bewaard wordt en de statusbits. Zo kan men nagaan hoe een cel van een werkboek zal landen.\n"
          "\n"
          "Soorten: aktenr, datum, leeftijd, dag, maand, jaar, naam, geslacht, partnerstatus, tekst.\n"
          "  vb: vudad-cli parse datum \"3 mei 1850\" \"12/13/1850\"\n"
          "\n"
          "Opties:\n"
          "  --register 1|2      (aktenr) burgerlijke stand (1) of parochieregisters (2).\n"
          "                      vb: vudad-cli parse aktenr --register 2 \"LED1-1780-4\"\n"
          "  --strikt            (aktenr) de strikte vorm: \"-\" na de code en na het jaar.\n"
          "                      vb: vudad-cli parse aktenr --strikt \"AAL-1850-12\"\n"
          "  --codes A,B         (aktenr) de gekende gemeentecodes (standaard: elke code).\n"
          "                      vb: vudad-cli parse aktenr --codes AAL,ZEL \"ZEL-1850-3\"\n"
          "  --prefixen B,BIS    (aktenr) de gekende voorvoegsels van boeken.\n"
          "                      vb: vudad-cli parse aktenr --prefixen BIS \"AAL-1850-BIS-3\"\n"
          "  --ymd, --mdy        (datum) jaar-maand-dag of maand-dag-jaar in plaats van dag-maand-jaar.\n"
          "                      vb: vudad-cli parse datum --ymd 1850-05-03\n"
          "  --leeftijd          (datum) een tekst die geen datum is, als leeftijd lezen.\n"
          "                      vb: vudad-cli parse datum --leeftijd \"23 jaar\"\n"
          "  --layout OPMAAK     (naam) qvz, f, s, p, fs, fcs, sf, csf, snp, stp of sbp (zie vudad-cli help format).\n"
          "                      vb: vudad-cli parse naam --layout fcs \"Jan PEETERS\"\n"
          "  --blanco TYPE:TEKST (naam) tekst die als blanco geldt; TYPE 0 gelijk aan, 1 bevat, 2 begint met,\n"
          "                      3 eindigt op.   vb: vudad-cli parse naam --blanco 0:NN \"NN\"\n"
          "  --                  alles wat volgt is tekst, ook als het met -- begint.\n");
    },
};
// Registers the parse command so it can be found by name.
CommandRegistration reg(kParse);

}  // namespace

}  // namespace vudad::cli
