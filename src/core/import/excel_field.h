#pragma once
// What a workbook column means: the field of a person or event it holds (TExcelField), per
// record type, with its names and the groups the definition editor offers. The ordinals are
// stored in DBaanpassingen.aanField and must never move.

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "model/record_type.h"
#include "import/field_details.h"

namespace vudad {

enum TExcelField : std::uint8_t {
  exUndefined = 0,
  gtGemeente = 1,
  gtBron = 2,
  gtAkte = 3,
  gtBlad = 4,
  gtDatum = 5,
  gtSex = 6,
  gtNaam = 7,
  gtVader = 8,
  gtMoeder = 9,
  gtFamNaam = 10,
  gtOpmerking = 11,
  gtLokaliteit = 12,
  otGemeente = 13,
  otBron = 14,
  otAkte = 15,
  otBlad = 16,
  otDatum = 17,
  otSex = 18,
  otNaam = 19,
  otGebPlaats = 20,
  otGebDatum = 21,
  otVader = 22,
  otMoeder = 23,
  otOpmerking = 24,
  otPartner = 25,
  otLokaliteit = 26,
  htGemeente = 27,
  htBron = 28,
  htAkte = 29,
  htBlad = 30,
  htDatum = 31,
  htMan = 32,
  htGebPlaatsMan = 33,
  htGebDatumMan = 34,
  htVaderMan = 35,
  htMoederMan = 36,
  htVrouw = 37,
  htGebPlaatsVrouw = 38,
  htGebDatumVrouw = 39,
  htVaderVrouw = 40,
  htMoederVrouw = 41,
  htOpmerking = 42,
  htExPartner = 43,
  htLokaliteit = 44,
  ptGemeente = 45,
  ptBron = 46,
  ptAkte = 47,
  ptKleinKind = 48,
  ptGrootVader = 49,
  ptGrootMoeder = 50,
  ptOnbekend = 51,
  dtParochie = 52,
  dtBron = 53,
  dtAkte = 54,
  dtBlad = 55,
  dtGehucht = 56,
  dtGebDatum = 57,
  dtDatum = 58,
  dtSex = 59,
  dtNaam = 60,
  dtVader = 61,
  dtGebPlaatsVader = 62,
  dtMoeder = 63,
  dtGebPlaatsMoeder = 64,
  dtPeter = 65,
  dtLocoPeter = 66,
  dtMeter = 67,
  dtLocoMeter = 68,
  dtErkend = 69,
  dtOpmerking = 70,
  dtOnbekend = 71,
  ttParochie = 72,
  ttBron = 73,
  ttAkte = 74,
  ttBlad = 75,
  ttGehucht = 76,
  ttDatum = 77,
  ttOpmerking = 78,
  ttMan = 79,
  ttGebPlaatsMan = 80,
  ttVrouw = 81,
  ttGebPlaatsVrouw = 82,
  ttGetuige = 83,
  ttExPartner = 84,
  ttOnbekend = 85,
  btParochie = 86,
  btBron = 87,
  btAkte = 88,
  btBlad = 89,
  btGehucht = 90,
  btOvlDatum = 91,
  btDatum = 92,
  btSex = 93,
  btNaam = 94,
  btGebPlaats = 95,
  btGebDatum = 96,
  btVader = 97,
  btMoeder = 98,
  btOpmerking = 99,
  btPartner = 100,
  btOnbekend = 101,
  bpBlad = 102,
  bpNaam = 103,
  bpVoornaam = 104,
  bpGebDag = 105,
  bpGebMaand = 106,
  bpGebJaar = 107,
  bpGebPlaats = 108,
  bpOvlDag = 109,
  bpOvlMaand = 110,
  bpOvlJaar = 111,
  bpOvlPlaats = 112,
  bpParStatus = 113,
  bpParNaam = 114,
  bpParVoornaam = 115,
  bpFamilies = 116,
  bpNotities = 117,
  bpGebDatum = 118,
  bpOvlDatum = 119,
  bpBegDatum = 120,
  bpBegPlaats = 121,
  bpSex = 122,
  bpBeroep = 123,
  bpOnbekend = 124,
  rbBlad = 125,
  rbnaam = 126,
  rbVoornaam = 127,
  rbGebDag = 128,
  rbGebMaand = 129,
  rbGebJaar = 130,
  rbGebPlaats = 131,
  rbOvlDag = 132,
  rbOvlMaand = 133,
  rbOvlJaar = 134,
  rbOvlPlaats = 135,
  rbParStatus = 136,
  rbParNaam = 137,
  rbParVoornaam = 138,
  rbFamilies = 139,
  rbPlechtigheid = 140,
  rbBegPlaats = 141,
  rbNotities = 142,
  rbGebDatum = 143,
  rbOvlDatum = 144,
  rbBegdatum = 145,
  rbSex = 146,
  rbBeroep = 147,
  rbOnbekend = 148,
};
inline constexpr int kExcelFieldCount = 149;
static_assert(exUndefined == 0 && gtLokaliteit == 12 && otGemeente == 13 && otLokaliteit == 26 &&
                  htGemeente == 27 && htLokaliteit == 44 && ptGemeente == 45 && ptOnbekend == 51 &&
                  dtParochie == 52 && dtOnbekend == 71 && ttParochie == 72 && ttOnbekend == 85 &&
                  btParochie == 86 && btOnbekend == 101 && bpBlad == 102 && bpOnbekend == 124 &&
                  rbBlad == 125 && rbOnbekend == 148,
              "TExcelField ordinals are stored in the database and must not move");

// The meaning of one column: a field and the layout of its content.
struct TExcelExtField {
  TExcelField Field = exUndefined;
  TFieldDetails Details = fdUndefined;
  friend bool operator==(const TExcelExtField&, const TExcelExtField&) = default;
};

// The member name ("gtNaam"), used in the settings file.
QString ExcelFieldName(TExcelField f);
// The field with that member name (exact spelling); nothing for an unknown name.
std::optional<TExcelField> ExcelFieldByName(const QString& name);
// The name shown in the definition grid and the choice lists ("Naam van kind").
QString ExcelFieldDisplayName(TExcelField f);
// The text of a column meaning: the display name, and the detail's suffix when there is a
// detail ("Naam van kind (voornamen)").
QString MeaningText(TExcelField f, TFieldDetails d);

// The record type whose range holds the field; etOnbekend for exUndefined.
TExcelType ExcelFieldRecordType(TExcelField f);
// The "<onbekend>" members at the end of a range: placeholders, never a valid meaning.
bool IsPlaceholderField(TExcelField f);
// The fields a definition of this type may use (its range without the placeholder), as
// first and last ordinal; nothing for the types whose definitions are not checked (0, 7, 8).
struct FieldRange {
  int first;
  int last;
};
std::optional<FieldRange> DefinableFields(int excelType);

// The choice lists of the definition editor, in the order shown: persons ("Rol in de
// akte"), events ("Gebeurtenis") and other content ("Omschrijving"). Empty for the types
// without lists.
QList<TExcelField> RoleFields(int excelType);
QList<TExcelField> EventFields(int excelType);
QList<TExcelField> VariaFields(int excelType);

// Page-number fields, which may be split into three part columns.
bool IsPageNumberField(TExcelField f);
// Remark fields, which may be split into three part columns.
bool IsRemarkField(TExcelField f);
// The sex field of a type; exUndefined for types without one.
TExcelField SexFieldOfType(int excelType);
// Fields that more than one column may hold with the same detail: page numbers, remarks,
// partners and former partners, substitute godparents, witnesses, partner status and names.
bool MayRepeat(TExcelField f);
// Persons whose surname cannot come from separate prefix and bare-surname columns.
bool RefusesSplitPrefix(TExcelField f);

}  // namespace vudad
