/*
 * Describes, once per record type, the table that holds its records and the order of its columns.
 * It also maps every workbook column meaning to a FieldTarget, which says how that cell is
 * converted and into which column position. Layouts() builds the list lazily on first use, and
 * Make derives the record-number, indicators and event-date positions from each column list. The
 * small builders in the anonymous namespace turn column names into positions through Col, so every
 * index TargetOfField hands out matches the layout of the field's own record type. A name that is
 * not found gives -1 rather than an error.
 */
#include "import/record_layout.h"

#include <array>

#include "model/record_type.h"

namespace vudad {

namespace {

// Splits the space-separated list and finds the special columns by the first three letters of the
// first column. For births p is "geb", so gebAkteNr lands at 4, gebIndicators at 16 and gebDatum
// at 6. A table without a <p>AkteNr or <p>Indicators column gets -1 there because indexOf finds
// nothing.
RecordLayout Make(int type, const char* table, const char* columns, const char* eventDate) {
  RecordLayout l;
  l.type = type;
  l.table = QLatin1String(table);
  l.columns = QString::fromLatin1(columns).split(u' ');
  const QString p = l.columns[0].left(3);
  l.akteNrCol = int(l.columns.indexOf(p + QStringLiteral("AkteNr")));
  l.indicatorsCol = int(l.columns.indexOf(p + QStringLiteral("Indicators")));
  l.eventDateCol = int(l.columns.indexOf(QLatin1String(eventDate)));
  return l;
}

// The lambda builds the array exactly once, on the first call, and C++ makes that static
// initialisation thread-safe. A slot not assigned below keeps a default RecordLayout with an empty
// table, which LayoutOfType reports as nullptr.
const std::array<RecordLayout, kRecordTypeCount>& Layouts() {
  static const std::array<RecordLayout, kRecordTypeCount> layouts = [] {
    std::array<RecordLayout, kRecordTypeCount> a;
    // Positions in these lists are the positions RecordWriter writes by, and RecordLayout's
    // kIdCol..kInstantieCol assume that ID, Tafel, Gemeente and Instantie come first in every
    // list, as they do here.
    a[etGeboorte] = Make(etGeboorte, "BSgeboorten",
                         "gebID gebTafel gebGemeente gebInstantie gebAkteNr gebBladNr gebDatum gebNaam "
                         "gebVoornaam gebGeslacht gebNaamVader gebVoornaamVader gebNaamMoeder "
                         "gebVoornaamMoeder gebNaamErkend gebVoornaamErkend gebIndicators gebLokaliteit",
                         "gebDatum");
    a[etHuwelijk] = Make(etHuwelijk, "BShuwelijken",
                         "huwID huwTafel huwGemeente huwInstantie huwAkteNr huwBladNr huwDatum huwNaamMan "
                         "huwVoornaamMan huwGebDatumMan huwGebPlaatsMan huwNaamVaderMan huwVoornaamVaderMan "
                         "huwNaamMoederMan huwVoornaamMoederMan huwNaamVrouw huwVoornaamVrouw "
                         "huwGebDatumVrouw huwGebPlaatsVrouw huwNaamVaderVrouw huwVoornaamVaderVrouw "
                         "huwNaamMoederVrouw huwVoornaamMoederVrouw huwIndicators huwLokaliteit",
                         "huwDatum");
    a[etOverlijden] = Make(etOverlijden, "BSoverlijden",
                           "ovlID ovlTafel ovlGemeente ovlInstantie ovlAkteNr ovlBladNr ovlDatum ovlNaam "
                           "ovlVoornaam ovlGeslacht ovlGebDatum ovlGebPlaats ovlNaamVader ovlVoornaamVader "
                           "ovlNaamMoeder ovlVoornaamMoeder ovlIndicators ovlLokaliteit",
                           "ovlDatum");
    a[etDoop] = Make(etDoop, "PRdopen",
                     "dpnID dpnTafel dpnGemeente dpnInstantie dpnAkteNr dpnBladNr dpnGehucht dpnGebDatum "
                     "dpnDatum dpnNaam dpnVoornaam dpnGeslacht dpnNaamVader dpnVoornaamVader "
                     "dpnGebPlaatsVader dpnNaamMoeder dpnVoornaamMoeder dpnGebPlaatsMoeder dpnNaamPeter "
                     "dpnVoornaamPeter dpnNaamMeter dpnVoornaamMeter dpnIndicators",
                     "dpnDatum");
    a[etTrouw] = Make(etTrouw, "PRtrouwen",
                      "trwID trwTafel trwGemeente trwInstantie trwAkteNr trwBladNr trwGehucht trwDatum "
                      "trwNaamMan trwVoornaamMan trwGebPlaatsMan trwNaamVrouw trwVoornaamVrouw "
                      "trwGebPlaatsVrouw trwIndicators",
                      "trwDatum");
    a[etBegrafenis] = Make(etBegrafenis, "PRbegraven",
                           "begID begTafel begGemeente begInstantie begAkteNr begBladNr begGehucht "
                           "begOvlDatum begDatum begNaam begVoornaam begGeslacht begGebDatum begGebplaats "
                           "begNaamVader begVoornaamVader begNaamMoeder begVoornaamMoeder begIndicators",
                           "begDatum");
    // The In Memoriam lists have no AkteNr column, so akteNrCol is -1 and BladNr sits at 4, where
    // the other tables keep AkteNr; bprIndicators ends up at 16.
    a[etBidprenten] = Make(etBidprenten, "IMbidprenten",
                           "bprID bprTafel bprGemeente bprInstantie bprBladNr bprNaam bprVoornaam "
                           "bprGeslacht bprBeroep bprGebDatum bprGebPlaats bprOvlDatum bprOvlPlaats "
                           "bprBegDatum bprBegPlaats bprFamilies bprIndicators",
                           "bprOvlDatum");
    a[etRouwBrieven] = Make(etRouwBrieven, "IMrouwbrieven",
                            "rbrID rbrTafel rbrGemeente rbrInstantie rbrBladNr rbrNaam rbrVoornaam "
                            "rbrGeslacht rbrBeroep rbrGebDatum rbrGebPlaats rbrOvlDatum rbrOvlPlaats "
                            "rbrBegDatum rbrBegPlaats rbrRouwDienst rbrFamilies rbrIndicators",
                            "rbrOvlDatum");
    return a;
  }();
  return layouts;
}

// The position of a column of the field's record table.
int Col(TExcelField f, const char* name) {
  // Gives -1 both when the field's record type has no layout and when the name is not among its
  // columns; RecordWriter::SetInt and SetText then ignore the column. The lookup is
  // case-sensitive, so a name such as "begGebplaats" must be spelt exactly as in the layout list.
  const RecordLayout* l = LayoutOfType(ExcelFieldRecordType(f));
  return l ? int(l->columns.indexOf(QLatin1String(name))) : -1;
}

// Only the conversion is set and col stays -1, for meanings whose content goes to a side row or to
// a column not chosen by this field.
FieldTarget Of(Conversion c) { return FieldTarget{c}; }

FieldTarget Text(TExcelField f, const char* column) {
  FieldTarget t{Conversion::Text};
  t.col = Col(f, column);
  return t;
}

FieldTarget Blad(TExcelField f, const char* column) {
  // Blad and Sex reuse Text for the column lookup and then overwrite only the conversion, so all
  // three resolve their column in the same way.
  FieldTarget t = Text(f, column);
  t.conversion = Conversion::Blad;
  return t;
}

FieldTarget Sex(TExcelField f, const char* column) {
  FieldTarget t = Text(f, column);
  t.conversion = Conversion::Sex;
  return t;
}

// No column is attached: the record-number position belongs to each layout (akteNrCol), not to the
// field.
FieldTarget AkteNr() { return Of(Conversion::AkteNr); }

// The flag passes through unchanged. TargetOfField sets it for the births date, every birth date
// of a person, and the baptism and church-marriage dates, and leaves it false for death,
// civil-marriage, burial and In Memoriam dates.
FieldTarget Date(TExcelField f, const char* column, bool ageFallback) {
  FieldTarget t{Conversion::Date};
  t.col = Col(f, column);
  t.ageFallback = ageFallback;
  return t;
}

// The day, month and year meanings of one date all name the same column and differ only in part.
FieldTarget Part(TExcelField f, const char* column, DatePart part) {
  FieldTarget t{Conversion::DatePart};
  t.col = Col(f, column);
  t.part = part;
  return t;
}

// Both columns are looked up in the field's own table. The In Memoriam surname and first-name
// meanings pass fdName_s or fdName_f but still name the same two columns.
FieldTarget Name(TExcelField f, const char* surname, const char* first, TFieldDetails detail = fdName_qvz) {
  FieldTarget t{Conversion::Name};
  t.col = Col(f, surname);
  t.col2 = Col(f, first);
  t.nameDetail = detail;
  return t;
}

// No column is looked up; the fixed type number is only stored in personType, and names are read
// with the fdName_qvz layout.
FieldTarget Person(int type) {
  FieldTarget t{Conversion::Person};
  t.personType = type;
  t.nameDetail = fdName_qvz;
  return t;
}

// Like Person, it has no column and reads names with fdName_qvz; the result becomes a DBpartners
// row rather than a record column.
FieldTarget Partner() {
  FieldTarget t{Conversion::Partner};
  t.nameDetail = fdName_qvz;
  return t;
}

// The detail is the only data carried: TargetOfField passes fdName_s for the ParNaam meanings and
// fdName_f for ParVoornaam.
FieldTarget ParName(TFieldDetails detail) {
  FieldTarget t{Conversion::ParName};
  t.nameDetail = detail;
  return t;
}

}  // namespace

// Rejects negative and too-large types before indexing the array, and reports an unfilled slot as
// nullptr too, so a caller needs one null check for both cases.
const RecordLayout* LayoutOfType(int type) {
  if (type < 0 || type >= kRecordTypeCount) return nullptr;
  const RecordLayout& l = Layouts()[size_t(type)];
  return l.table.isEmpty() ? nullptr : &l;
}

FieldTarget TargetOfField(TExcelField f) {
  using C = Conversion;
  // Every case resolves its columns in the table of its own record type. A meaning not listed,
  // including any unknown value, falls to the default and gets Conversion::None with col -1.
  switch (f) {
    // Births.
    case gtBron: return Of(C::Source);
    // Each AkteNr meaning gives the same column-less target; which column it fills depends on the
    // layout in use.
    case gtAkte: return AkteNr();
    case gtBlad: return Blad(f, "gebBladNr");
    // For example, gtDatum resolves "gebDatum" to column 6 of BSgeboorten and allows an age where
    // the text is no date.
    case gtDatum: return Date(f, "gebDatum", true);
    case gtSex: return Sex(f, "gebGeslacht");
    case gtNaam: return Name(f, "gebNaam", "gebVoornaam");
    case gtVader: return Name(f, "gebNaamVader", "gebVoornaamVader");
    case gtMoeder: return Name(f, "gebNaamMoeder", "gebVoornaamMoeder");
    case gtFamNaam: return Name(f, "gebNaamErkend", "gebVoornaamErkend");
    case gtOpmerking: return Of(C::Remark);
    case gtLokaliteit: return Text(f, "gebLokaliteit");
    // Deaths.
    case otBron: return Of(C::Source);
    case otAkte: return AkteNr();
    case otBlad: return Blad(f, "ovlBladNr");
    case otDatum: return Date(f, "ovlDatum", false);
    case otSex: return Sex(f, "ovlGeslacht");
    case otNaam: return Name(f, "ovlNaam", "ovlVoornaam");
    case otGebPlaats: return Text(f, "ovlGebPlaats");
    case otGebDatum: return Date(f, "ovlGebDatum", true);
    case otVader: return Name(f, "ovlNaamVader", "ovlVoornaamVader");
    case otMoeder: return Name(f, "ovlNaamMoeder", "ovlVoornaamMoeder");
    case otOpmerking: return Of(C::Remark);
    // otPartner and htExPartner become Partner rows, while ttExPartner and btPartner further down
    // become Person rows of type 16.
    case otPartner: return Partner();
    case otLokaliteit: return Text(f, "ovlLokaliteit");
    // Marriages.
    case htBron: return Of(C::Source);
    case htAkte: return AkteNr();
    case htBlad: return Blad(f, "huwBladNr");
    case htDatum: return Date(f, "huwDatum", false);
    case htMan: return Name(f, "huwNaamMan", "huwVoornaamMan");
    case htGebPlaatsMan: return Text(f, "huwGebPlaatsMan");
    case htGebDatumMan: return Date(f, "huwGebDatumMan", true);
    case htVaderMan: return Name(f, "huwNaamVaderMan", "huwVoornaamVaderMan");
    case htMoederMan: return Name(f, "huwNaamMoederMan", "huwVoornaamMoederMan");
    case htVrouw: return Name(f, "huwNaamVrouw", "huwVoornaamVrouw");
    case htGebPlaatsVrouw: return Text(f, "huwGebPlaatsVrouw");
    case htGebDatumVrouw: return Date(f, "huwGebDatumVrouw", true);
    case htVaderVrouw: return Name(f, "huwNaamVaderVrouw", "huwVoornaamVaderVrouw");
    case htMoederVrouw: return Name(f, "huwNaamMoederVrouw", "huwVoornaamMoederVrouw");
    case htOpmerking: return Of(C::Remark);
    case htExPartner: return Partner();
    case htLokaliteit: return Text(f, "huwLokaliteit");
    // Baptisms.
    case dtBron: return Of(C::Source);
    case dtAkte: return AkteNr();
    case dtBlad: return Blad(f, "dpnBladNr");
    case dtGehucht: return Text(f, "dpnGehucht");
    case dtGebDatum: return Date(f, "dpnGebDatum", true);
    case dtDatum: return Date(f, "dpnDatum", true);
    case dtSex: return Sex(f, "dpnGeslacht");
    case dtNaam: return Name(f, "dpnNaam", "dpnVoornaam");
    case dtVader: return Name(f, "dpnNaamVader", "dpnVoornaamVader");
    case dtGebPlaatsVader: return Text(f, "dpnGebPlaatsVader");
    case dtMoeder: return Name(f, "dpnNaamMoeder", "dpnVoornaamMoeder");
    case dtGebPlaatsMoeder: return Text(f, "dpnGebPlaatsMoeder");
    case dtPeter: return Name(f, "dpnNaamPeter", "dpnVoornaamPeter");
    // The numbers 21, 22, 5, 20 and 16 pass through unchanged as personType; no column is
    // involved.
    case dtLocoPeter: return Person(21);
    case dtMeter: return Name(f, "dpnNaamMeter", "dpnVoornaamMeter");
    case dtLocoMeter: return Person(22);
    case dtErkend: return Person(5);
    case dtOpmerking: return Of(C::Remark);
    // Church marriages.
    case ttBron: return Of(C::Source);
    case ttAkte: return AkteNr();
    case ttBlad: return Blad(f, "trwBladNr");
    case ttGehucht: return Text(f, "trwGehucht");
    case ttDatum: return Date(f, "trwDatum", true);
    case ttOpmerking: return Of(C::Remark);
    case ttMan: return Name(f, "trwNaamMan", "trwVoornaamMan");
    case ttGebPlaatsMan: return Text(f, "trwGebPlaatsMan");
    case ttVrouw: return Name(f, "trwNaamVrouw", "trwVoornaamVrouw");
    case ttGebPlaatsVrouw: return Text(f, "trwGebPlaatsVrouw");
    case ttGetuige: return Person(20);
    case ttExPartner: return Person(16);
    // Burials.
    case btBron: return Of(C::Source);
    case btAkte: return AkteNr();
    case btBlad: return Blad(f, "begBladNr");
    case btGehucht: return Text(f, "begGehucht");
    case btOvlDatum: return Date(f, "begOvlDatum", false);
    case btDatum: return Date(f, "begDatum", false);
    case btSex: return Sex(f, "begGeslacht");
    case btNaam: return Name(f, "begNaam", "begVoornaam");
    case btGebPlaats: return Text(f, "begGebplaats");
    case btGebDatum: return Date(f, "begGebDatum", true);
    case btVader: return Name(f, "begNaamVader", "begVoornaamVader");
    case btMoeder: return Name(f, "begNaamMoeder", "begVoornaamMoeder");
    case btOpmerking: return Of(C::Remark);
    case btPartner: return Person(16);
    // Memorial cards.
    case bpBlad: return Blad(f, "bprBladNr");
    // bpNaam and bpVoornaam name the same pair of columns; only nameDetail tells them apart.
    case bpNaam: return Name(f, "bprNaam", "bprVoornaam", fdName_s);
    case bpVoornaam: return Name(f, "bprNaam", "bprVoornaam", fdName_f);
    case bpGebDag: return Part(f, "bprGebDatum", DatePart::Day);
    case bpGebMaand: return Part(f, "bprGebDatum", DatePart::Month);
    case bpGebJaar: return Part(f, "bprGebDatum", DatePart::Year);
    case bpGebPlaats: return Text(f, "bprGebPlaats");
    case bpOvlDag: return Part(f, "bprOvlDatum", DatePart::Day);
    case bpOvlMaand: return Part(f, "bprOvlDatum", DatePart::Month);
    case bpOvlJaar: return Part(f, "bprOvlDatum", DatePart::Year);
    case bpOvlPlaats: return Text(f, "bprOvlPlaats");
    // The status and partner-name meanings carry no column of the record table.
    case bpParStatus: return Of(C::ParStatus);
    case bpParNaam: return ParName(fdName_s);
    case bpParVoornaam: return ParName(fdName_f);
    case bpFamilies: return Text(f, "bprFamilies");
    case bpNotities: return Of(C::Remark);
    case bpGebDatum: return Date(f, "bprGebDatum", false);
    case bpOvlDatum: return Date(f, "bprOvlDatum", false);
    case bpBegDatum: return Date(f, "bprBegDatum", false);
    case bpBegPlaats: return Text(f, "bprBegPlaats");
    case bpSex: return Sex(f, "bprGeslacht");
    case bpBeroep: return Text(f, "bprBeroep");
    // Mourning letters.
    case rbBlad: return Blad(f, "rbrBladNr");
    case rbnaam: return Name(f, "rbrNaam", "rbrVoornaam", fdName_s);
    case rbVoornaam: return Name(f, "rbrNaam", "rbrVoornaam", fdName_f);
    case rbGebDag: return Part(f, "rbrGebDatum", DatePart::Day);
    case rbGebMaand: return Part(f, "rbrGebDatum", DatePart::Month);
    case rbGebJaar: return Part(f, "rbrGebDatum", DatePart::Year);
    case rbGebPlaats: return Text(f, "rbrGebPlaats");
    case rbOvlDag: return Part(f, "rbrOvlDatum", DatePart::Day);
    case rbOvlMaand: return Part(f, "rbrOvlDatum", DatePart::Month);
    case rbOvlJaar: return Part(f, "rbrOvlDatum", DatePart::Year);
    case rbOvlPlaats: return Text(f, "rbrOvlPlaats");
    case rbParStatus: return Of(C::ParStatus);
    case rbParNaam: return ParName(fdName_s);
    case rbParVoornaam: return ParName(fdName_f);
    case rbFamilies: return Text(f, "rbrFamilies");
    case rbPlechtigheid: return Text(f, "rbrRouwDienst");
    case rbBegPlaats: return Text(f, "rbrBegPlaats");
    case rbNotities: return Of(C::Remark);
    case rbGebDatum: return Date(f, "rbrGebDatum", false);
    case rbOvlDatum: return Date(f, "rbrOvlDatum", false);
    case rbBegdatum: return Date(f, "rbrBegDatum", false);
    case rbSex: return Sex(f, "rbrGeslacht");
    case rbBeroep: return Text(f, "rbrBeroep");
    // Conversion::None with col -1 means the cell is not stored.
    default: return Of(C::None);
  }
}

}  // namespace vudad
