/*
 * Holds the catalogue of column meanings: one table entry per field ordinal with its identifier
 * and Dutch caption, plus the contiguous ordinal range each record type owns. Lookups by ordinal
 * (name, caption, record type) and by identifier read the same table. The per-type switches list,
 * by ordinal, the role, event and other-content fields of each type. The predicates classify
 * single fields as page number, remark or sex field, and decide MayRepeat and RefusesSplitPrefix.
 * The tables are tied to each other only through ordinals, so every switch here must stay in step
 * with the table order.
 */
#include "import/excel_field.h"

#include <QHash>
#include <array>

namespace vudad {

namespace {

// name matches the identifier looked up by ExcelFieldByName; display is the caption returned by
// ExcelFieldDisplayName and MeaningText.
struct FieldInfo {
  const char* name;
  const char* display;
};

// An entry's position is its field's ordinal, since lookups index this array with the field value.
// Entry 0 is exUndefined, gt fields take 1..12, ot 13..26, ht 27..44, and so on up to rbOnbekend
// at 148. Inserting an entry shifts every later ordinal in kRanges and in the numeric switches
// below.
constexpr std::array<FieldInfo, kExcelFieldCount> kFields = {{
    {"exUndefined", "<onbekend>"},
    {"gtGemeente", "Gemeente"},
    {"gtBron", "Geïndexeerd door"},
    {"gtAkte", "Aktenummer"},
    {"gtBlad", "Bladnummer"},
    {"gtDatum", "Geboortedatum"},
    {"gtSex", "Geslacht"},
    {"gtNaam", "Naam van kind"},
    {"gtVader", "Naam van vader"},
    {"gtMoeder", "Naam van moeder"},
    {"gtFamNaam", "Adoptienaam"},
    {"gtOpmerking", "Opmerking"},
    {"gtLokaliteit", "Lokaliteit/woonplaats"},
    {"otGemeente", "Gemeente"},
    {"otBron", "Geïndexeerd door"},
    {"otAkte", "Aktenummer"},
    {"otBlad", "Bladnummer"},
    {"otDatum", "Datum van overlijden"},
    {"otSex", "Geslacht"},
    {"otNaam", "Naam van overledene"},
    {"otGebPlaats", "Geboorteplaats"},
    {"otGebDatum", "Geboortedatum"},
    {"otVader", "Naam van vader"},
    {"otMoeder", "Naam van moeder"},
    {"otOpmerking", "Opmerking"},
    {"otPartner", "Naam van (vorige) partner"},
    {"otLokaliteit", "Lokaliteit/woonplaats"},
    {"htGemeente", "Gemeente"},
    {"htBron", "Geïndexeerd door"},
    {"htAkte", "Aktenummer"},
    {"htBlad", "Bladnummer"},
    {"htDatum", "Datum van huwelijk"},
    {"htMan", "Naam van bruidegom"},
    {"htGebPlaatsMan", "Geboorteplaats van bruidegom"},
    {"htGebDatumMan", "Geboortedatum van bruidegom"},
    {"htVaderMan", "Vader van bruidegom"},
    {"htMoederMan", "Moeder van bruidegom"},
    {"htVrouw", "Naam van bruid"},
    {"htGebPlaatsVrouw", "Geboorteplaats van bruid"},
    {"htGebDatumVrouw", "Geboortedatum van bruid"},
    {"htVaderVrouw", "Vader van bruid"},
    {"htMoederVrouw", "Moeder van bruid"},
    {"htOpmerking", "Opmerking"},
    {"htExPartner", "Naam van vorige partner"},
    {"htLokaliteit", "Lokaliteit/woonplaats"},
    {"ptGemeente", "Gemeente"},
    {"ptBron", "Geïndexeerd door"},
    {"ptAkte", "Aktenummer"},
    {"ptKleinKind", "Kleinkind"},
    {"ptGrootVader", "Grootvader"},
    {"ptGrootMoeder", "Grootmoeder"},
    {"ptOnbekend", "<onbekend>"},
    {"dtParochie", "Parochie"},
    {"dtBron", "Geïndexeerd door"},
    {"dtAkte", "Aktenummer"},
    {"dtBlad", "Bladnummer"},
    {"dtGehucht", "Gehucht"},
    {"dtGebDatum", "Geboortedatum"},
    {"dtDatum", "Doopdatum"},
    {"dtSex", "Geslacht"},
    {"dtNaam", "Naam van kind"},
    {"dtVader", "Naam van vader"},
    {"dtGebPlaatsVader", "Geboorteplaats van vader"},
    {"dtMoeder", "Naam van moeder"},
    {"dtGebPlaatsMoeder", "Geboorteplaats van moeder"},
    {"dtPeter", "Naam van peter"},
    {"dtLocoPeter", "Vervanger van peter"},
    {"dtMeter", "Naam van meter"},
    {"dtLocoMeter", "Vervanger van meter"},
    {"dtErkend", "Erkenner"},
    {"dtOpmerking", "Opmerking"},
    {"dtOnbekend", "<onbekend>"},
    {"ttParochie", "Parochie"},
    {"ttBron", "Geïndexeerd door"},
    {"ttAkte", "Aktenummer"},
    {"ttBlad", "Bladnummer"},
    {"ttGehucht", "Gehucht"},
    {"ttDatum", "Datum van huwelijk"},
    {"ttOpmerking", "Opmerking"},
    {"ttMan", "Naam van bruidegom"},
    {"ttGebPlaatsMan", "Geboorteplaats van bruidegom"},
    {"ttVrouw", "Naam van bruid"},
    {"ttGebPlaatsVrouw", "Geboorteplaats van bruid"},
    {"ttGetuige", "Getuige"},
    {"ttExPartner", "Naam van vorige partner"},
    {"ttOnbekend", "<onbekend>"},
    {"btParochie", "Parochie"},
    {"btBron", "Geïndexeerd door"},
    {"btAkte", "Aktenummer"},
    {"btBlad", "Bladnummer"},
    {"btGehucht", "Gehucht"},
    {"btOvlDatum", "Datum van overlijden"},
    {"btDatum", "Datum van begrafenis"},
    {"btSex", "Geslacht"},
    {"btNaam", "Naam van overledene"},
    {"btGebPlaats", "Geboorteplaats"},
    {"btGebDatum", "Geboortedatum"},
    {"btVader", "Naam van vader"},
    {"btMoeder", "Naam van moeder"},
    {"btOpmerking", "Opmerking"},
    {"btPartner", "Naam van (vorige) partner"},
    {"btOnbekend", "<onbekend>"},
    {"bpBlad", "Bladnummer"},
    {"bpNaam", "Naam"},
    {"bpVoornaam", "Voornamen"},
    {"bpGebDag", "Dag van geboorte"},
    {"bpGebMaand", "Maand van geboorte"},
    {"bpGebJaar", "Jaar van geboorte"},
    {"bpGebPlaats", "Geboorteplaats"},
    {"bpOvlDag", "Dag van overlijden"},
    {"bpOvlMaand", "Maand van overlijden"},
    {"bpOvlJaar", "Jaar van overlijden"},
    {"bpOvlPlaats", "Plaats van overlijden"},
    {"bpParStatus", "Status/relatie t.o.v. partner"},
    {"bpParNaam", "Naam van partner"},
    {"bpParVoornaam", "Voornamen van partner"},
    {"bpFamilies", "Families"},
    {"bpNotities", "Opmerking"},
    {"bpGebDatum", "Geboortedatum"},
    {"bpOvlDatum", "Datum van overlijden"},
    {"bpBegDatum", "Datum van begrafenis"},
    {"bpBegPlaats", "Begraafplaats"},
    {"bpSex", "Geslacht"},
    {"bpBeroep", "Beroep"},
    {"bpOnbekend", "<onbekend>"},
    {"rbBlad", "BladNummer"},
    {"rbnaam", "Naam"},
    {"rbVoornaam", "Voornamen"},
    {"rbGebDag", "Dag van geboorte"},
    {"rbGebMaand", "Maand van geboorte"},
    {"rbGebJaar", "Jaar van geboorte"},
    {"rbGebPlaats", "Geboorteplaats"},
    {"rbOvlDag", "Dag van overlijden"},
    {"rbOvlMaand", "Maand van overlijden"},
    {"rbOvlJaar", "Jaar van overlijden"},
    {"rbOvlPlaats", "Plaats van overlijden"},
    {"rbParStatus", "Status/relatie t.o.v. partner"},
    {"rbParNaam", "Naam van partner"},
    {"rbParVoornaam", "Voornamen van partner"},
    {"rbFamilies", "Families"},
    {"rbPlechtigheid", "Eucharistie / Plechtigheid"},
    {"rbBegPlaats", "Begraafplaats"},
    {"rbNotities", "Opmerking"},
    {"rbGebDatum", "Geboortedatum"},
    {"rbOvlDatum", "Datum van overlijden"},
    {"rbBegdatum", "Datum van begrafenis"},
    {"rbSex", "Geslacht"},
    {"rbBeroep", "Beroep"},
    {"rbOnbekend", "<onbekend>"},
}};

// First and last ordinal of each record type's range, placeholders included.
struct TypeRange {
  TExcelType type;
  int first;
  int last;
  bool placeholder;  // the last member is an "<onbekend>" placeholder
};
// The ranges are ascending and contiguous, each covering one type's block of kFields. For example,
// etDoop spans 52 (dtParochie) to 71 (dtOnbekend).
constexpr std::array<TypeRange, 9> kRanges = {{
    {etGeboorte, 1, 12, false},
    {etOverlijden, 13, 26, false},
    {etHuwelijk, 27, 44, false},
    {etGrootOuders, 45, 51, true},
    {etDoop, 52, 71, true},
    {etTrouw, 72, 85, true},
    {etBegrafenis, 86, 101, true},
    {etBidprenten, 102, 124, true},
    {etRouwBrieven, 125, 148, true},
}};

// The given order is kept in the list.
QList<TExcelField> Fields(std::initializer_list<int> ordinals) {
  QList<TExcelField> list;
  for (int o : ordinals) list.append(TExcelField(o));
  return list;
}

}  // namespace

QString ExcelFieldName(TExcelField f) {
  // Only the upper bound is checked; an ordinal past the table gives an empty string.
  return int(f) < kExcelFieldCount ? QString::fromLatin1(kFields[f].name) : QString();
}

std::optional<TExcelField> ExcelFieldByName(const QString& name) {
  // Built once on the first call (a function-local static) and mapping each identifier to its
  // ordinal.
  static const QHash<QString, int> byName = [] {
    QHash<QString, int> h;
    for (int i = 0; i < kExcelFieldCount; ++i)
      h.insert(QString::fromLatin1(kFields[size_t(i)].name), i);
    return h;
  }();
  // The match is exact and case-sensitive: "gtNaam" is found, "gtnaam" is not.
  const auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return TExcelField(*it);
}

QString ExcelFieldDisplayName(TExcelField f) {
  return int(f) < kExcelFieldCount ? QString::fromUtf8(kFields[f].display) : QString();
}

QString MeaningText(TExcelField f, TFieldDetails d) {
  QString text = ExcelFieldDisplayName(f);
  // With fdUndefined only the caption remains; for example, exUndefined gives "<onbekend>".
  if (d != fdUndefined) text += u' ' + FieldDetailsSuffix(d);
  return text;
}

TExcelType ExcelFieldRecordType(TExcelField f) {
  // Searches the ranges in turn. Ordinal 60 (dtNaam) falls in 52..71 and gives etDoop; ordinal 0
  // lies in no range and gives etOnbekend.
  for (const TypeRange& r : kRanges)
    if (f >= r.first && f <= r.last) return r.type;
  return etOnbekend;
}

bool IsPlaceholderField(TExcelField f) {
  // True only for 51, 71, 85, 101, 124 and 148. The first three types end in a real field, for
  // example gtLokaliteit at 12.
  for (const TypeRange& r : kRanges)
    if (r.placeholder && f == r.last) return true;
  return false;
}

std::optional<FieldRange> DefinableFields(int excelType) {
  // etGrootOuders is given no definable fields even though it has a range.
  if (excelType == etGrootOuders) return std::nullopt;
  for (const TypeRange& r : kRanges)
    if (r.type == excelType) return FieldRange{r.first, r.placeholder ? r.last - 1 : r.last};
  return std::nullopt;
}

// Ordinals are kFields positions. For example, etGeboorte gives gtNaam, gtVader, gtMoeder and
// gtFamNaam; etHuwelijk starts with htMan (32) and htVrouw (37), then the parents and htExPartner.
// Types without a case get an empty list.
QList<TExcelField> RoleFields(int excelType) {
  switch (excelType) {
    case etGeboorte:
      return Fields({7, 8, 9, 10});
    case etHuwelijk:
      return Fields({32, 37, 35, 36, 40, 41, 43});
    case etOverlijden:
      return Fields({19, 22, 23, 25});
    case etDoop:
      return Fields({60, 61, 63, 65, 67, 66, 68, 69});
    case etTrouw:
      return Fields({79, 81, 83, 84});
    case etBegrafenis:
      return Fields({94, 97, 98, 100});
    case etBidprenten:
      return Fields({103, 114});
    case etRouwBrieven:
      return Fields({126, 137});
    default:
      return {};
  }
}

// Date fields per type. For example, etDoop lists dtDatum (58) before dtGebDatum (57);
// etBidprenten lists bpGebDatum, bpOvlDatum and bpBegDatum.
QList<TExcelField> EventFields(int excelType) {
  switch (excelType) {
    case etGeboorte:
      return Fields({5});
    case etHuwelijk:
      return Fields({31, 34, 39});
    case etOverlijden:
      return Fields({17, 21});
    case etDoop:
      return Fields({58, 57});
    case etTrouw:
      return Fields({77});
    case etBegrafenis:
      return Fields({92, 96, 91});
    case etBidprenten:
      return Fields({118, 119, 120});
    case etRouwBrieven:
      return Fields({143, 144, 145});
    default:
      return {};
  }
}

// Other content per type, such as page numbers, places, remarks and locality. For etGeboorte these
// are gtBlad (4), gtLokaliteit (12) and gtOpmerking (11); gtGemeente, gtBron and gtAkte (1..3) are
// in none of the three lists.
QList<TExcelField> VariaFields(int excelType) {
  switch (excelType) {
    case etGeboorte:
      return Fields({4, 12, 11});
    case etHuwelijk:
      return Fields({30, 33, 38, 44, 42});
    case etOverlijden:
      return Fields({16, 20, 26, 24});
    case etDoop:
      return Fields({55, 56, 62, 64, 70});
    case etTrouw:
      return Fields({75, 76, 80, 82, 78});
    case etBegrafenis:
      return Fields({89, 90, 95, 99});
    case etBidprenten:
      return Fields({102, 108, 112, 121, 123, 113, 116, 117});
    case etRouwBrieven:
      return Fields({125, 131, 135, 141, 140, 147, 136, 139, 142});
    default:
      return {};
  }
}

// One page-number field per type, except etGrootOuders, which has no Blad entry.
bool IsPageNumberField(TExcelField f) {
  switch (f) {
    case gtBlad:
    case otBlad:
    case htBlad:
    case dtBlad:
    case ttBlad:
    case btBlad:
    case bpBlad:
    case rbBlad:
      return true;
    default:
      return false;
  }
}

// The bp and rb types use their Notities fields, whose caption is also "Opmerking".
bool IsRemarkField(TExcelField f) {
  switch (f) {
    case gtOpmerking:
    case otOpmerking:
    case htOpmerking:
    case dtOpmerking:
    case ttOpmerking:
    case btOpmerking:
    case bpNotities:
    case rbNotities:
      return true;
    default:
      return false;
  }
}

// All other types give exUndefined, which ChosenMeaning stores as an undefined meaning.
TExcelField SexFieldOfType(int excelType) {
  switch (excelType) {
    case etGeboorte:
      return gtSex;
    case etOverlijden:
      return otSex;
    case etDoop:
      return dtSex;
    case etBegrafenis:
      return btSex;
    default:
      return exUndefined;
  }
}

// By kFields position this set holds every field that IsPageNumberField or IsRemarkField accepts.
// It also holds the partner-like names: otPartner (25), htExPartner (43), dtLocoPeter and
// dtLocoMeter (66, 68), ttGetuige and ttExPartner (83, 84), btPartner (100), and the three bp and
// rb partner fields (113..115, 136..138).
bool MayRepeat(TExcelField f) {
  switch (int(f)) {
    case 4:
    case 11:
    case 16:
    case 24:
    case 25:
    case 30:
    case 42:
    case 43:
    case 55:
    case 66:
    case 68:
    case 70:
    case 75:
    case 78:
    case 83:
    case 84:
    case 89:
    case 99:
    case 100:
    case 102:
    case 113:
    case 114:
    case 115:
    case 117:
    case 125:
    case 136:
    case 137:
    case 138:
    case 142:
      return true;
    default:
      return false;
  }
}

// A subset of MayRepeat: the partner, substitute and witness fields listed there, with no
// page-number or remark field.
bool RefusesSplitPrefix(TExcelField f) {
  switch (int(f)) {
    case 25:
    case 43:
    case 66:
    case 68:
    case 83:
    case 84:
    case 100:
    case 113:
    case 114:
    case 115:
    case 136:
    case 137:
    case 138:
      return true;
    default:
      return false;
  }
}

}  // namespace vudad
