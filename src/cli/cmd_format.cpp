// vudad-cli format: the saved column formats of the settings file. "save" opens a workbook as the
// page "Excel bestand" does, takes the meanings its column names propose, applies the meanings
// and options given on the command line, and saves the definition through the same code as the
// page's "Formaat opslaan".
#include <cstdio>
#include <memory>

#include "base/recording_port.h"
#include "cli_settings.h"
#include "command.h"
#include "import/excel_type.h"
#include "import/format_syntax.h"
#include "import/import_document.h"
#include "question_flags.h"

namespace vudad::cli {
namespace {

// The one usage line, printed by Usage and also handed to the command registration at the end, so
// both show the same text.
const char* const kUsage =
    "format list [--ini BESTAND] | format show NAAM [--ini BESTAND] | format save NAAM --from WERKBOEK "
    "[--sheet N|NAAM] [--type TYPE] [--kolom KOLOM=BETEKENIS[:OPMAAK]]... [--optie SLEUTEL=WAARDE]... "
    "[--zonder-voorstellen] [--vervangen] [--ini BESTAND]";

// Exit code 2 marks a command line that could not be read, apart from 1 for a failure while the
// command runs.
int Usage() {
  std::fprintf(stderr, "gebruik: vudad-cli %s\n(zie vudad-cli help format)\n", kUsage);
  return 2;
}

// Filled by Parse; list and show read only name and ini, while save reads every field.
struct Options {
  QString name;
  QString from;
  QString sheet;
  QString ini;
  QString type;
  QStringList columns;
  QStringList options;
  // proposals stays true unless --zonder-voorstellen is given; replace is the answer given to the
  // question about an existing format with the same name.
  bool proposals = true;
  bool replace = false;
};

// Flags may come in any order. A flag that needs a value but comes last has hasValue false, falls
// through to the "--" test and is refused, as is a second bare word.
bool Parse(const QStringList& args, Options& o, bool needName) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--ini" && hasValue) {
      o.ini = args[++i];
    } else if (a == "--from" && hasValue) {
      o.from = args[++i];
    } else if (a == "--sheet" && hasValue) {
      o.sheet = args[++i];
    } else if (a == "--type" && hasValue) {
      o.type = args[++i];
    } else if (a == "--kolom" && hasValue) {
      // --kolom and --optie may repeat; every occurrence is kept in order and later applied in
      // that order.
      o.columns << args[++i];
    } else if (a == "--optie" && hasValue) {
      o.options << args[++i];
    } else if (a == "--zonder-voorstellen") {
      o.proposals = false;
    } else if (a == "--vervangen") {
      o.replace = true;
    } else if (a.startsWith("--") || !o.name.isEmpty()) {
      return false;
    } else {
      o.name = a;
    }
  }
  // True only when the presence of a name matches needName: list refuses a name, while show and
  // save require one.
  return needName != o.name.isEmpty();
}

// The document over the settings file, with its formats read; a damaged format further on is
// logged and the formats before it stay usable.
std::unique_ptr<ImportDocument> LoadDocument(const Options& o, CliPort& port, CliSettings& cli) {
  // When the settings file cannot be loaded, nullptr is returned and every caller exits with 1.
  if (!LoadCliSettings(o.ini, port, cli)) return nullptr;
  auto document = std::make_unique<ImportDocument>(cli.path);
  document->ApplySettings(cli.settings);
  // Reading errors are gathered on a separate recording port, so they can be passed on as warnings
  // instead of ending the command.
  RecordingPort reading;
  if (!document->ReloadFormats(reading).ok())
    for (const QString& e : reading.errors) port.RedInfo(QStringLiteral("Waarschuwing: ") + e);
  return document;
}

// Prints a format as tab-separated key and value lines, then a header and one line per column
// definition.
void ShowFormat(const TExcelFormat& f) {
  Out(QStringLiteral("Formaat\t%1\nType\t%2 (%3)\n").arg(f.Name, ExcelTypeName(f.ExcelType), ExcelTypeDisplayName(f.ExcelType)));
  Out(QStringLiteral("FormatDef.oper\t%1\nFormatDef.string\t%2\nSameSurname\t%3\nHuwNaam\t%4\n")
          .arg(f.FormatDef.TestType)
          .arg(f.FormatDef.TestString)
          .arg(f.IsSame ? 1 : 0)
          .arg(f.TypeHuwelijk));
  // The three sheet texts and the three remark texts are printed only when filled, numbered from
  // 1.
  for (int i = 0; i < 3; ++i) {
    if (!f.BladTxt[size_t(i)].isEmpty()) Out(QStringLiteral("BladTxt%1\t%2\n").arg(i + 1).arg(f.BladTxt[size_t(i)]));
    if (!f.OpmTxt[size_t(i)].isEmpty()) Out(QStringLiteral("OpmTxt%1\t%2\n").arg(i + 1).arg(f.OpmTxt[size_t(i)]));
  }
  if (!f.GehuchtTxt.isEmpty()) Out(QStringLiteral("WoonTxt\t%1\n").arg(f.GehuchtTxt));
  Out(QStringLiteral("\nKolom\tKolomnaam\tBetekenis\tOpmaak\n"));
  // A column whose details are fdUndefined shows "-"; otherwise it shows the details' name, a
  // space and their suffix.
  for (const TColDef& c : f.ColDefs)
    Out(QStringLiteral("%1\t%2\t%3 (%4)\t%5\n")
            .arg(c.ColNr)
            .arg(c.Header, ExcelFieldName(c.Field), ExcelFieldDisplayName(c.Field),
                 c.Details == fdUndefined ? QStringLiteral("-")
                                          : FieldDetailsName(c.Details) + u' ' + FieldDetailsSuffix(c.Details)));
}

int RunList(const QStringList& args, CliPort& port) {
  Options o;
  if (!Parse(args, o, false)) return Usage();
  CliSettings cli;
  const std::unique_ptr<ImportDocument> doc = LoadDocument(o, port, cli);
  if (!doc) return 1;
  // The settings file's path heads the list, followed by the name, display type and column count
  // of each stored format.
  Out(QStringLiteral("Bewaarde formaten in %1\nNaam\tType\tKolommen\n").arg(cli.path));
  for (const TExcelFormat& f : doc->Formats().Format)
    Out(QStringLiteral("%1\t%2\t%3\n").arg(f.Name, ExcelTypeDisplayName(f.ExcelType)).arg(f.ColCount()));
  return 0;
}

int RunShow(const QStringList& args, CliPort& port) {
  Options o;
  if (!Parse(args, o, true)) return Usage();
  CliSettings cli;
  const std::unique_ptr<ImportDocument> doc = LoadDocument(o, port, cli);
  if (!doc) return 1;
  // FindFormat gives a negative index when no format has that name.
  const int f = doc->Formats().FindFormat(o.name);
  if (f < 0) {
    port.ShowErrorMessage(QStringLiteral("Het formaat \"%1\" werd niet gevonden in %2.").arg(o.name, cli.path));
    return 1;
  }
  ShowFormat(doc->Formats().Format[f]);
  return 0;
}

// The row of the definition that `column` names: its number (from 1) or its name.
int RowOfColumn(const ImportDocument& doc, const QString& column) {
  const QList<DefinitionRow>& rows = doc.Rows();
  for (int r = 0; r < rows.size(); ++r)
    if (rows[r].Name == column.trimmed()) return r;
  for (int r = 0; r < rows.size(); ++r)
    if (rows[r].Name.compare(column.trimmed(), Qt::CaseInsensitive) == 0) return r;
  bool number = false;
  const int n = column.trimmed().toInt(&number);
  return number && n >= 1 && n <= rows.size() ? n - 1 : -1;
}

int RunSave(const QStringList& args, CliPort& outer) {
  Options o;
  // save also needs --from; without it the usage text is shown.
  if (!Parse(args, o, true) || o.from.isEmpty()) return Usage();
  // Questions raised while opening and saving go through FlagPort; only the existing-name question
  // gets an answer, and that answer is taken from --vervangen.
  FlagPort port(outer);
  port.Answer(QStringLiteral("--vervangen"), QStringLiteral("^Er is alreeds en formaat met deze naam"), o.replace);
  CliSettings cli;
  const std::unique_ptr<ImportDocument> owner = LoadDocument(o, port, cli);
  if (!owner) return 1;
  ImportDocument& doc = *owner;
  // The sheet choice is set before the workbook is opened, so OpenFile reads that sheet.
  doc.SetSheetChoice(o.sheet);
  (void)doc.OpenFile(o.from, QString(), false, port);
  // Whether to go on is decided by Editable after the open, not by OpenFile's return value.
  if (!doc.Editable()) return 1;

  // An explicit --type is applied before the type is read back, so it replaces the one recognised
  // from the column names.
  if (!o.type.isEmpty()) {
    const std::optional<int> type = ParseExcelType(o.type);
    if (!type) {
      port.ShowErrorMessage(QStringLiteral("Het type \"%1\" bestaat niet (zie vudad-cli help format).").arg(o.type));
      return 1;
    }
    doc.ChooseExcelType(*type);
  }
  // Read after any --type, so etOnbekend here means that neither the column names nor --type gave
  // a type.
  const int type = doc.Options().ExcelType;
  if (type == etOnbekend) {
    port.ShowErrorMessage(QStringLiteral(
        "Het type van de gegevens werd niet herkend aan de kolomnamen: geef het met --type (zie vudad-cli help "
        "format)."));
    return 1;
  }
  // Proposals are taken before the --kolom meanings are set, so a column given on the command line
  // overrides what its name proposed.
  if (o.proposals) {
    const int taken = doc.TakeProposals();
    port.Info(QStringLiteral("%1 kolommen kregen de betekenis die hun naam voorstelt.").arg(taken));
  }
  for (const QString& c : o.columns) {
    const qsizetype eq = c.indexOf(u'=');
    // A --kolom without '=' gets row -1 and is refused, with its whole text shown as the column
    // name.
    const int row = eq < 0 ? -1 : RowOfColumn(doc, c.left(eq));
    if (row < 0) {
      port.ShowErrorMessage(QStringLiteral("De kolom \"%1\" bestaat niet in het blad.").arg(c.left(eq < 0 ? c.size() : eq)));
      return 1;
    }
    // eq is at least 0 here. "Dept=" gives an empty text, which leaves the row a
    // default-constructed meaning.
    const QString meaningText = c.mid(eq + 1).trimmed();
    TExcelExtField meaning;
    if (!meaningText.isEmpty()) {
      // The meaning text is read against the chosen type; a refusal's message is shown as it
      // stands.
      const Result<TExcelExtField> m = ParseMeaning(type, meaningText);
      if (!m.ok()) {
        port.ShowErrorMessage(m.status().message());
        return 1;
      }
      meaning = *m;
    }
    // SetRowMeaning gets the port for its own messages; a failed status ends the command with 1.
    if (!doc.SetRowMeaning(row, meaning, port).ok()) return 1;
  }
  // Options are edited on a copy and stored once, after every --optie has been accepted, so a
  // refused option leaves the document's options untouched.
  DefinitionOptions options = doc.Options();
  for (const QString& kv : o.options) {
    const qsizetype eq = kv.indexOf(u'=');
    // SetFormatOption returns an empty string on success and the refusal text otherwise; a pair
    // without '=' is refused here, before SetFormatOption is called.
    const QString refusal = eq < 0 ? QStringLiteral("Een optie wordt gegeven als SLEUTEL=WAARDE: %1").arg(kv)
                                   : SetFormatOption(options, kv.left(eq), kv.mid(eq + 1));
    if (!refusal.isEmpty()) {
      port.ShowErrorMessage(refusal);
      return 1;
    }
  }
  doc.SetOptions(options);
  // The name is typed in before SaveFormat, which is given the FlagPort, so the existing-name
  // question is answered from --vervangen.
  doc.TypeFormatName(o.name);
  if (!doc.SaveFormat(port).ok()) return 1;
  // The saved format is looked up by the trimmed name and printed; if it is not found, nothing is
  // printed and the exit code stays 0.
  const int f = doc.Formats().FindFormat(o.name.trimmed());
  if (f >= 0) ShowFormat(doc.Formats().Format[f]);
  return 0;
}

// The first argument picks the subcommand and the rest are passed on; a missing or unknown
// subcommand shows the usage text.
int RunFormat(const QStringList& args, CliPort& port) {
  if (args.isEmpty()) return Usage();
  const QString sub = args[0];
  if (sub == "list") return RunList(args.mid(1), port);
  if (sub == "show") return RunShow(args.mid(1), port);
  if (sub == "save") return RunSave(args.mid(1), port);
  return Usage();
}

// The help text ends with the meaning and option syntax from FormatSyntaxText.
QString FormatHelp() {
  return QStringLiteral(
             "Bewaarde kolomformaten: hoe de kolommen van een werkboek met eigen kolomnamen gelezen worden.\n"
             "Een bestand dat met een formaat gelezen wordt, gaat in een reeks van een verzameling (zie vudad-cli help\n"
             "collection en vudad-cli import --format).\n"
             "\n"
             "  format list [--ini BESTAND]\n"
             "      toont de bewaarde formaten.   vb: vudad-cli format list --ini ~/vudad/QVZ.ini\n"
             "  format show NAAM [--ini BESTAND]\n"
             "      toont een formaat: type, opties en per kolom zijn betekenis.   vb: vudad-cli format show \"Geboorten Zele\"\n"
             "  format save NAAM --from WERKBOEK [opties]\n"
             "      opent het werkboek, geeft elke kolom de betekenis die zijn naam voorstelt, past de --kolom en --optie\n"
             "      opties toe en bewaart het geheel als formaat NAAM, zoals \"Formaat opslaan\" in het venster.\n"
             "      vb: vudad-cli format save \"Geboorten Zele\" --from zele.xlsx --type etGeboorte \\\n"
             "              --kolom \"Nr=gtAkte\" --kolom \"Kind=gtNaam\" --kolom \"Dept=\"\n"
             "\n"
             "Opties van save:\n"
             "  --sheet N|NAAM          het blad van het werkboek (standaard het eerste).   vb: --sheet Geboorten\n"
             "  --type TYPE             het type van de gegevens, als het niet herkend wordt aan de kolomnamen; een\n"
             "                          ander type wist de betekenissen.   vb: --type \"BS Geboorten\" of --type etGeboorte\n"
             "  --kolom KOLOM=BETEKENIS[:OPMAAK]\n"
             "                          kolom KOLOM (nummer vanaf 1 of kolomnaam) krijgt BETEKENIS, met de interne of de\n"
             "                          Nederlandse naam uit de lijst hieronder; leeg laat de kolom ongebruikt.\n"
             "                          vb: --kolom 3=gtMoeder   --kolom \"Vader=Naam van vader:fdName_fs\"   --kolom 7=\n"
             "  --optie SLEUTEL=WAARDE  een optie van het formaat (zie Opties hieronder).   vb: --optie SameSurname=1\n"
             "  --zonder-voorstellen    geef de kolommen niet de betekenis die hun naam voorstelt.\n"
             "  --vervangen             vervang een bewaard formaat met dezelfde naam.\n"
             "  --ini BESTAND           het instellingenbestand (standaard QVZ.ini naast vudad-cli).\n"
             "\n") +
         FormatSyntaxText();
}

// Registers "format" with its usage line, summary, runner and help text.
const CommandRegistration kFormat({"format", kUsage,
                                   "toont bewaarde kolomformaten of bewaart de definitie van een werkboek als formaat",
                                   RunFormat, FormatHelp});

}  // namespace
}  // namespace vudad::cli
