#pragma once
// How a saved column format reads when it is written or edited by hand: the record types,
// column meanings, name and date layouts and options by their Dutch names beside the internal
// names the settings file stores, and the parsing of those names back into a definition.

#include <QString>
#include <QStringList>
#include <optional>

#include "import/excel_definition.h"
#include "import/excel_field.h"

#include "base/result.h"

namespace vudad {

// The record type named by its internal name ("etGeboorte") or its Dutch name ("BS
// Geboorten", "Bidprenten"), ignoring case; nothing for an unknown name.
std::optional<int> ParseExcelType(const QString& text);

// A column meaning written as FIELD or FIELD:DETAIL. FIELD is an internal name ("gtMoeder")
// or the Dutch name of a field of `excelType` ("Naam van moeder"), DETAIL an internal name
// ("fdName_qvz") or a Dutch layout ("(achternaam, voornamen)"), names ignoring case. A
// failure (code 1, the Dutch reason) for a name that is unknown or of another record type.
Result<TExcelExtField> ParseMeaning(int excelType, const QString& text);

// Sets one option of a definition by the key the settings file gives it ("SameSurname",
// "BladTxt1", "WoonTxt", "HuwNaam", "FormatDef.oper", ...). Empty, or the Dutch reason the
// key or value is refused.
QString SetFormatOption(DefinitionOptions& options, const QString& key, const QString& value);

// The reference of the settings-file syntax of saved formats: sections and keys, the options,
// and for every record type its column meanings, then the layouts, each by internal and
// Dutch name.
QString FormatSyntaxText();

}  // namespace vudad
