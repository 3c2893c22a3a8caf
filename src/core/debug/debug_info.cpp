/*
 * Builds the Debug tab's listings as lines of text. One listing gives the ordinal and texts of
 * each Excel field, akte field and table enum value. The other gives an open database's object
 * names, grouped by kind. Each section is a title line followed by its entries, with a blank line
 * between sections of the first listing.
 */
#include "debug/debug_info.h"

#include "model/akte_field.h"
#include "sql/database.h"
#include "model/tables.h"
#include "import/excel_field.h"

namespace vudad {

QStringList InternalCodesLines() {
  QStringList out;
  out << QStringLiteral("Excel Fields");
  // Every ordinal from 0 to kExcelFieldCount-1 is cast to a TExcelField. The name is padded to 30
  // characters so that the display names line up in one column.
  for (int i = 0; i < kExcelFieldCount; ++i) {
    const auto f = static_cast<TExcelField>(i);
    out << QString::asprintf("%3d - %-30s %s", i, ExcelFieldName(f).toUtf8().constData(),
                             ExcelFieldDisplayName(f).toUtf8().constData());
  }
  out << QString() << QStringLiteral("DB Akte Fields");
  for (int i = 0; i < kAkteFieldCount; ++i)
    out << QString::asprintf("%3d - %s", i, AkteFieldName(static_cast<TAkteField>(i)).toUtf8().constData());
  out << QString() << QStringLiteral("DB Tables");
  for (int i = 0; i < kTableCount; ++i) {
    const auto t = static_cast<TDBTables>(i);
    out << QString::asprintf("%3d - %-30s %-30s %s", i, TableName(t).toUtf8().constData(),
                             TablePrefix(t).toUtf8().constData(), TableBeginMarker(t).toUtf8().constData());
  }
  return out;
}

QStringList DatabankInfoLines(Database& db) {
  QStringList out;
  out << QStringLiteral("Databank info");
  auto list = [&out](const QString& title, const QStringList& names) {
    out << title;
    // Entries are numbered from 1. An empty list leaves just the title line.
    for (int i = 0; i < names.size(); ++i) out << QString::asprintf("%2d %s", i + 1, names[i].toUtf8().constData());
  };
  list(QStringLiteral("Gewone tabellen:"), db.TableNames(kTableKindTable));
  list(QStringLiteral("Views:"), db.TableNames(kTableKindView));
  // These three kinds are always printed with no entries under their titles.
  list(QStringLiteral("Synonyms:"), {});
  list(QStringLiteral("System Tables:"), {});
  list(QStringLiteral("Access Tables:"), {});
  list(QStringLiteral("Procedures:"), db.ProcedureNames());
  return out;
}

}  // namespace vudad
