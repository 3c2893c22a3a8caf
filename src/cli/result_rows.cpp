/*
 * Writes one search-result row in one of two forms. The first is a compact JSON object on its own
 * line, with Dutch keys and the raw date beside its long text. The second is a tab-separated line
 * ending in the date text. In both forms the matched spellings are added only when there are any.
 */
#include "result_rows.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "command.h"
#include "model/datum.h"

namespace vudad::cli {

void PrintResultRow(const SearchResultRow& row, bool json) {
  // The long date text is worked out once and used by both output forms.
  const QString date = DatumText(row.datum, int(DateNotation::Long));
  if (json) {
    QJsonObject o{{"id", row.id},           {"tafel", row.blad},         {"gemeente", row.gemeente},
                  {"soort", row.soort},     {"naam", row.naam1},         {"voornaam", row.voornaam1},
                  {"naam2", row.naam2},     {"voornaam2", row.voornaam2}, {"datum", row.datum},
                  {"datumtekst", date}};
    // The key is left out, not written as an empty string, when no spellings matched.
    if (!row.gevondenAls.isEmpty()) o.insert("gevonden_als", row.gevondenAls);
    Out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + '\n');
    return;
  }
  QStringList fields{QString::number(row.id), row.blad,      row.gemeente, row.soort, row.naam1,
                     row.voornaam1,           row.naam2,     row.voornaam2, date};
  // "Klinkt als": the spellings that matched, as a last column.
  if (!row.gevondenAls.isEmpty()) fields.append(row.gevondenAls);
  // Fields are joined with tabs as they are, so a tab inside a name would shift the columns.
  Out(fields.join('\t') + '\n');
}

}  // namespace vudad::cli
