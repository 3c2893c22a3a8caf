/*
 * Proposes a field for each sheet column from its lowercased name. In Memoriam types read the
 * column's top header and name through fixed word tests, with a display-name match only as a
 * fallback. Other types first look for a field whose display name equals the name, then walk a
 * per-type rule list in which the first rule that holds wins. Rules can also look at up to k names
 * just before the column, so a parent's column is told apart by the bride or groom column in front
 * of it. The rule lists are function statics, built once and shared by all calls.
 */
#include "import/column_recognition.h"

#include <QRegularExpression>
#include <vector>

namespace vudad {

namespace {

// A rule is written as groups joined by "&", all of which must hold. A group is a list of
// words joined by "|" of which the name must contain one; "#" stands for a column without a
// name ("F" and its number); "<k" followed by a word asks that one of the k names just
// before this column contains the word.
struct Rule {
  // Written in the syntax above; the count after '<' is read from the one character that follows
  // it.
  const char* pattern;
  TExcelField field;
};

// Order inside each list matters because the first rule that holds wins. In geboorte, "Aktedatum"
// contains both "datum" and "akte" and gets gtDatum because the datum rule comes first. Paired
// rules such as "moeder&<4note" stand before the plain "note" rule. Types without a list get the
// shared empty one, and RecogniseColumn then gives up.
const std::vector<Rule>& RulesOf(int type) {
  static const std::vector<Rule> none;
  static const std::vector<Rule> geboorte = {
      {"opm", gtOpmerking},     {"woon|plaats", gtLokaliteit},
      {"erken|wet", gtFamNaam}, {"moeder", gtMoeder},
      {"vader", gtVader},       {"borel", gtNaam},
      {"#|gesl", gtSex},        {"datum", gtDatum},
      {"blad", gtBlad},         {"akte", gtAkte},
      {"ndex", gtBron},         {"gem", gtGemeente}};
  // Example: for the names "Noot", "Vader", "Moeder", column 2 fails "moeder&<4note" because
  // neither earlier name contains "note". It holds for "moeder&<4noot" and gets htMoederMan.
  static const std::vector<Rule> huwelijk = {{"vorig", htExPartner},
                                             {"opm", htOpmerking},
                                             {"woon", htLokaliteit},
                                             {"moeder&<4note", htMoederVrouw},
                                             {"vader&<4note", htVaderVrouw},
                                             {"bodatum&<4note", htGebDatumVrouw},
                                             {"plaats&<4note", htGebPlaatsVrouw},
                                             {"note", htVrouw},
                                             {"moeder&<4noot", htMoederMan},
                                             {"vader&<4noot", htVaderMan},
                                             {"bodatum&<4noot", htGebDatumMan},
                                             {"plaats&<4noot", htGebPlaatsMan},
                                             {"noot", htMan},
                                             {"datum&huw", htDatum},
                                             {"blad", htBlad},
                                             {"akte", htAkte},
                                             {"ndex", htBron},
                                             {"gem", htGemeente}};
  static const std::vector<Rule> overlijden = {
      {"gehuwd", otPartner}, {"opm", otOpmerking},    {"woon", otLokaliteit},  {"moeder", otMoeder},
      {"vader", otVader},    {"bodatum", otGebDatum}, {"plaats", otGebPlaats}, {"leden", otNaam},
      {"#|gesl", otSex},     {"datum&ove", otDatum},  {"blad", otBlad},        {"akte", otAkte},
      {"ndex", otBron},      {"gem", otGemeente}};
  // The '<1' rules look only at the column just before: "Plaats" right after "Meter" becomes
  // dtLocoMeter, while a "Plaats" two columns after it falls through every paired rule.
  static const std::vector<Rule> doop = {{"opm", dtOpmerking},
                                         {"erken|wet", dtErkend},
                                         {"plaats&<1meter", dtLocoMeter},
                                         {"meter", dtMeter},
                                         {"plaats&<1peter", dtLocoPeter},
                                         {"peter", dtPeter},
                                         {"plaats&<1moeder", dtGebPlaatsMoeder},
                                         {"moeder", dtMoeder},
                                         {"plaats&<1vader", dtGebPlaatsVader},
                                         {"vader", dtVader},
                                         {"borel", dtNaam},
                                         {"#|gesl", dtSex},
                                         {"doop&datum", dtDatum},
                                         {"boor|gbo&datum", dtGebDatum},
                                         {"gehucht", dtGehucht},
                                         {"blad", dtBlad},
                                         {"akte", dtAkte},
                                         {"ndex", dtBron},
                                         {"par|gem", dtParochie}};
  static const std::vector<Rule> trouw = {
      {"vorig", ttExPartner}, {"opm", ttOpmerking},
      {"getui", ttGetuige},   {"plaats&<1note", ttGebPlaatsVrouw},
      {"note", ttVrouw},      {"plaats&<1noot", ttGebPlaatsMan},
      {"noot", ttMan},        {"datum", ttDatum},
      {"gehucht", ttGehucht}, {"blad", ttBlad},
      {"akte", ttAkte},       {"ndex", ttBron},
      {"par|gem", ttParochie}};
  static const std::vector<Rule> begrafenis = {
      {"gehuwd", btPartner},   {"opm", btOpmerking},
      {"moeder", btMoeder},    {"vader", btVader},
      {"bodatum", btGebDatum}, {"plaats", btGebPlaats},
      {"leden", btNaam},       {"#|gesl", btSex},
      {"datum&gra", btDatum},  {"datum&ove|sterf", btOvlDatum},
      {"gehucht", btGehucht},  {"blad", btBlad},
      {"akte", btAkte},        {"ndex", btBron},
      {"par|gem", btParochie}};
  static const std::vector<Rule> grootOuders = {
      {"moeder", ptGrootMoeder}, {"vader", ptGrootVader}, {"klein|naam", ptKleinKind},
      {"akte", ptAkte},          {"ndex", ptBron},        {"gem", ptGemeente}};
  switch (type) {
    case etGeboorte:
      return geboorte;
    case etHuwelijk:
      return huwelijk;
    case etOverlijden:
      return overlijden;
    case etDoop:
      return doop;
    case etTrouw:
      return trouw;
    case etBegrafenis:
      return begrafenis;
    case etGrootOuders:
      return grootOuders;
    default:
      return none;
  }
}

// Matches the names the sheet reader gives to unnamed columns ("F" and the column number) once
// lowercased; the expression is compiled once.
bool IsCodeName(const QString& n) {
  static const QRegularExpression re(QStringLiteral("^f[0-9]+$"));
  return re.match(n).hasMatch();
}

// True when one of the `count` names before `index` contains `word`.
bool PreviousContains(const QStringList& lowerNames, int index, int count, QStringView word) {
  // Walks back from the column just before `index` and stops at column 0 or after `count` names; a
  // count of 0 checks nothing and gives false.
  for (int i = index - 1; i >= 0 && i >= index - count; --i)
    if (lowerNames[i].contains(word)) return true;
  return false;
}

bool Holds(const char* pattern, const QStringList& lowerNames, int index) {
  const QString& n = lowerNames[index];
  // The pattern is split anew on each call; groups are tested left to right, and the first one
  // that fails ends the test.
  const QStringList groups = QString::fromLatin1(pattern).split(u'&');
  for (const QString& group : groups) {
    // For "<4note" the count is 4 and the word is "note".
    if (group.startsWith(u'<')) {
      const int count = group.mid(1, 1).toInt();
      if (!PreviousContains(lowerNames, index, count, QStringView(group).mid(2))) return false;
      continue;
    }
    bool any = false;
    for (const QString& word : group.split(u'|')) {
      // '#' tests the whole name against the unnamed-column form instead of a substring, so a
      // column named "f3" gets gtSex under "#|gesl".
      if (word == u"#" ? IsCodeName(n) : n.contains(word)) {
        any = true;
        break;
      }
    }
    if (!any) return false;
  }
  return true;
}

// The In Memoriam rules: each step that applies replaces the result.
TExcelField RecogniseInMemoriam(int type, const QString& n, const QString& t) {
  // With rouw false the first field of each pair is chosen, otherwise the second.
  const bool rouw = type == etRouwBrieven;
  auto f = [rouw](TExcelField bp, TExcelField rb) { return rouw ? rb : bp; };
  auto has = [](const QString& s, const char* w) { return s.contains(QLatin1StringView(w)); };
  TExcelField result = exUndefined;
  // Blocks are tested in order, and a later matching block overwrites an earlier result; "leden"
  // also matches inside "overleden". Example: top header "Overlijden partner" with name "Naam" has
  // no place or date word for the lijden block, so the part block sets bpParNaam (rbParNaam for
  // etRouwBrieven).
  if (has(t, "leden")) {
    // "voornaam" also contains "naam", so first names are tested first.
    if (has(n, "voorn"))
      result = f(bpVoornaam, rbVoornaam);
    else if (has(n, "naam"))
      result = f(bpNaam, rbnaam);
    else
      result = exUndefined;
  }
  if (has(t, "geboor")) {
    if (has(n, "plaats"))
      result = f(bpGebPlaats, rbGebPlaats);
    else if (has(n, "jaar"))
      result = f(bpGebJaar, rbGebJaar);
    else if (has(n, "maand"))
      result = f(bpGebMaand, rbGebMaand);
    else if (has(n, "dag"))
      result = f(bpGebDag, rbGebDag);
  }
  if (has(t, "lijden")) {
    if (has(n, "plaats"))
      result = f(bpOvlPlaats, rbOvlPlaats);
    else if (has(n, "jaar"))
      result = f(bpOvlJaar, rbOvlJaar);
    else if (has(n, "maand"))
      result = f(bpOvlMaand, rbOvlMaand);
    else if (has(n, "dag"))
      result = f(bpOvlDag, rbOvlDag);
  }
  if (has(t, "part")) {
    if (has(n, "voorn"))
      result = f(bpParVoornaam, rbParVoornaam);
    else if (has(n, "naam"))
      result = f(bpParNaam, rbParNaam);
    else if (has(n, "stat"))
      result = f(bpParStatus, rbParStatus);
  }
  if (has(t, "extra")) {
    // Only etRouwBrieven can get rbBegPlaats and rbPlechtigheid; the other type keeps only notes
    // and families.
    if (rouw) {
      if (has(n, "graaf"))
        result = rbBegPlaats;
      else if (has(n, "euchar") || has(n, "plech"))
        result = rbPlechtigheid;
      else if (has(n, "noti"))
        result = rbNotities;
      else if (has(n, "famil"))
        result = rbFamilies;
    } else {
      if (has(n, "noti"))
        result = bpNotities;
      else if (has(n, "famil"))
        result = bpFamilies;
    }
  }
  return result;
}

// The field of the type whose display name the column name is.
TExcelField ByDisplayName(int type, const QString& name) {
  const QString n = name.trimmed();
  if (n.isEmpty()) return exUndefined;
  // Field value 0 is skipped and fields are scanned in enumeration order, so the lowest field of
  // the type with that display name wins; placeholder fields are never proposed.
  for (int f = 1; f < kExcelFieldCount; ++f) {
    const auto field = TExcelField(f);
    if (ExcelFieldRecordType(field) != type || IsPlaceholderField(field)) continue;
    if (ExcelFieldDisplayName(field).compare(n, Qt::CaseInsensitive) == 0) return field;
  }
  return exUndefined;
}

}  // namespace

TExcelField RecogniseColumn(int excelType, const QStringList& names, int index,
                            const QString& topHeader) {
  // An index outside the names gives exUndefined instead of failing.
  if (index < 0 || index >= names.size()) return exUndefined;
  const bool inMemoriam = excelType == etBidprenten || excelType == etRouwBrieven;
  if (inMemoriam) {
    const TExcelField f =
        RecogniseInMemoriam(excelType, names[index].toLower(), topHeader.toLower());
    // The word tests on name and top header take precedence here; the display name is only a
    // fallback.
    return f != exUndefined ? f : ByDisplayName(excelType, names[index]);
  }
  const std::vector<Rule>& rules = RulesOf(excelType);
  // A type without a rule list gets nothing, not even a display-name match.
  if (rules.empty()) return exUndefined;
  if (const TExcelField f = ByDisplayName(excelType, names[index]); f != exUndefined) return f;
  QStringList lower;
  // Only the names up to the column are lowercased, because rules only look backwards.
  lower.reserve(index + 1);
  for (int i = 0; i <= index; ++i) lower.append(names[i].toLower());
  for (const Rule& r : rules)
    if (Holds(r.pattern, lower, index)) return r.field;
  return exUndefined;
}

QList<TExcelField> RecogniseColumns(int excelType, const QStringList& names,
                                    const QStringList& headers) {
  QList<TExcelField> out;
  out.reserve(names.size());
  for (int i = 0; i < names.size(); ++i)
    out.append(RecogniseColumn(excelType, names, i, headers.value(i)));
  return out;
}

}  // namespace vudad
