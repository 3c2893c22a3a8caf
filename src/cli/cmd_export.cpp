// vudad-cli export: writes aktes of a database to a workbook as the work bench's "Tafel
// exporteren naar Excel" does (tafels, instanties or municipalities), or as the results
// export does (a file of akte IDs). The format follows the file's extension.
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "command.h"
#include "export/export_tables.h"
#include "model/datum.h"
#include "model/record_type.h"
#include "session/session.h"
#include "workbench/overview_rows.h"

namespace vudad::cli {
namespace {

// The usage text is printed by RunExport when Parse fails and is given to the registration.
const char* const kUsage =
    "export DB OUT.xlsx|OUT.xls (--tafel ID... | --instantie ID... | --gemeente NAAM... | --ids FILE) "
    "[--datum lang|kort|iso] [--yes]";

struct Options {
  QString database, out;
  QString kind;  // "--tafel", "--instantie", "--gemeente", "--ids"
  QStringList values;
  // Without --datum the long date notation is used.
  int notation = int(DateNotation::Long);
  bool yes = false;
};

bool Parse(const QStringList& args, Options& o) {
  QString current;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--tafel" || a == "--instantie" || a == "--gemeente" || a == "--ids") {
      if (!o.kind.isEmpty() && o.kind != a) return false;
      o.kind = current = a;
    } else if (a == "--datum" && i + 1 < args.size()) {
      const QString d = args[++i];
      if (d == "lang") o.notation = int(DateNotation::Long);
      else if (d == "kort") o.notation = int(DateNotation::Dotted);
      else if (d == "iso") o.notation = int(DateNotation::Iso);
      else return false;
      current.clear();
    } else if (a == "--yes") {
      o.yes = true;
      current.clear();
    } else if (a.startsWith("--")) {
      return false;
    } else if (!current.isEmpty()) {
      o.values.append(a);
    } else if (o.database.isEmpty()) {
      o.database = a;
    } else if (o.out.isEmpty()) {
      o.out = a;
    } else {
      return false;
    }
  }
  // Only the extension is checked, without case, so "OUT.XLS" is accepted; a missing output name
  // fails here too.
  const bool known = o.out.endsWith(".xlsx", Qt::CaseInsensitive) || o.out.endsWith(".xls", Qt::CaseInsensitive);
  // --ids takes exactly one value, the file of IDs.
  return !o.database.isEmpty() && known && !o.kind.isEmpty() && !o.values.isEmpty() &&
         (o.kind != "--ids" || o.values.size() == 1);
}

// Stops at the first text that is not an integer and names it on stderr; the IDs read before it
// stay in ids.
bool ToIDs(const QStringList& texts, QVector<int>& ids, const char* what) {
  for (const QString& t : texts) {
    bool ok = false;
    const int id = t.toInt(&ok);
    if (!ok) {
      std::fprintf(stderr, "%s is geen geldig %s\n", qPrintable(t), what);
      return false;
    }
    ids.append(id);
  }
  return true;
}

// The units the work bench would have ticked, expanded per record type.
bool Selections(const Options& o, const Catalogs& cat, UserPort& port, TGridSelections& out) {
  // An instantie adds three selections, one for each kind 1 to 3, each with the record type
  // RecordTypeOfKind derives from the instantie's type.
  auto addInstantie = [&](int insID) {
    const int p = cat.instanties.Position(insID);
    if (p < 0) {
      port.ShowErrorMessage(QStringLiteral("De instantie met ID %1 bestaat niet in deze databank.").arg(insID));
      return false;
    }
    for (int kind = 1; kind <= 3; ++kind)
      out.append({gvGemeente, kIdInstantie, insID, RecordTypeOfKind(cat.instanties.At(p).insType, kind)});
    return true;
  };
  // A name must resolve to both an ID and a position. Each instantie position in the
  // municipality's list is turned back into an ID, and the first failure stops the whole
  // selection.
  if (o.kind == "--gemeente") {
    for (const QString& naam : o.values) {
      const int gemID = cat.gemeenten.IDOfName(naam);
      const int g = cat.gemeenten.Position(gemID);
      if (gemID < 0 || g < 0) {
        port.ShowErrorMessage(QStringLiteral("De gemeente \"%1\" bestaat niet in deze databank.").arg(naam));
        return false;
      }
      for (int p : cat.gemeenten.Lijst[g].Inst)
        if (!addInstantie(cat.instanties.At(p).insID)) return false;
    }
    return true;
  }
  QVector<int> ids;
  // The label in the error message follows the option, so a bad value reads as a tafel-ID or an
  // instantie-ID.
  if (!ToIDs(o.values, ids, o.kind == "--tafel" ? "tafel-ID" : "instantie-ID")) return false;
  for (int id : ids) {
    if (o.kind == "--instantie") {
      if (!addInstantie(id)) return false;
      continue;
    }
    const int p = cat.tafels.Position(id);
    if (p < 0) {
      port.ShowErrorMessage(QStringLiteral("De tafel met ID %1 bestaat niet in deze databank.").arg(id));
      return false;
    }
    // A tafel adds one selection with its own tafel type.
    out.append({gvTafel, kIdTafel, id, cat.tafels.Tafel[p].tflType});
  }
  return true;
}

int RunExport(const QStringList& args, CliPort& port) {
  Options o;
  if (!Parse(args, o)) {
    std::fprintf(stderr, "gebruik: vudad-cli %s\n", kUsage);
    return 2;
  }
  QVector<int> ids;
  if (o.kind == "--ids") {
    // The ID file is read before the database is opened. Its text is split on any run of
    // whitespace, commas or semicolons, so "12, 13;14\n" gives 12, 13 and 14.
    QFile f(o.values.first());
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s kan niet gelezen worden\n", qPrintable(o.values.first()));
      return 1;
    }
    const QStringList tokens =
        QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
    // A bad token returns 2 like a usage error, while an unreadable file returns 1.
    if (!ToIDs(tokens, ids, "akte-ID")) return 2;
  }
  // With --yes every question from the export is answered Yes in advance; without it the answers
  // stay as the port has them.
  if (o.yes) port.answers = {Button::Yes};

  Session session;
  if (!session.OpenDatabase(port, o.database).ok()) return 1;
  // The ID export skips the work bench selections entirely and passes only the date notation in
  // its options.
  if (o.kind == "--ids") {
    ExportOptions options;
    options.notation = o.notation;
    return ExportAkteIDs(port, session, o.out, ids, options).ok() ? 0 : 1;
  }
  TGridSelections selections;
  if (!Selections(o, session.catalogs(), port, selections)) return 1;
  bool severalTypes = false;
  // The export runs in two steps: the start call checks the selections, and the workbook is
  // written only when it succeeds.
  if (!StartWerkbankExport(port, session, selections, severalTypes).ok()) return 1;
  return RunWerkbankExport(port, session, o.out, selections, o.notation).ok() ? 0 : 1;
}

const CommandRegistration kExport({"export", kUsage,
                                   "schrijft akten naar een Excel bestand (.xlsx of .xls): die van tafels, "
                                   "instanties, gemeenten, of de akte-ID's in een bestand; --yes aanvaardt "
                                   "gegevens uit een verzameling",
                                   RunExport});

}  // namespace
}  // namespace vudad::cli
