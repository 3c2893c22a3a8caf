/*
 * Holds the editing rules for an AdvSearchRequest. Captions and names map enum values to text and
 * give an empty string when out of range. SetPage swaps the kind list only when the page family
 * changes. AddPerson, RemovePerson and RemoveAllPersons all end in AfterListChange, which resets
 * every selector and drops the own condition and the literal SQL. Role assignment goes through
 * RoleAt, which repeats the type's last role.
 */
#include "advsearch/adv_search_request.h"

#include <algorithm>

#include "advsearch/adv_roles.h"
#include "base/user_port.h"

namespace vudad {

QString AdvPageCaption(int page) {
  switch (page) {
    case apDatum: return QStringLiteral("&Datum");
    case apAktenummer: return QStringLiteral("&Aktenummer");
    case apPersonen: return QStringLiteral("&Personen");
    case apSQL: return QStringLiteral("S&QL voor personen");
    case apVerzamelingen: return QStringLiteral("Verzamelingen");
    default: return QString();
  }
}

QString DatumSoortName(int soort) {
  static const char* const kNames[] = {"Gebeurtenis", "Geboorte", "Overlijden", "Begrafenis"};
  // Values outside 0..3 give an empty string.
  return soort >= 0 && soort < 4 ? QString::fromLatin1(kNames[soort]) : QString();
}

QString PeriodeName(int periode) {
  static const char* const kNames[] = {"Op", "Voor", "Na", "Van/tot"};
  return periode >= 0 && periode < 4 ? QString::fromLatin1(kNames[periode]) : QString();
}

void SetPage(AdvSearchRequest& r, int page, bool zoekBS, bool zoekPR, bool zoekIM) {
  const bool wasPersons = IsPersonPage(r.page);
  const bool wasDate = r.page == apDatum;
  r.page = page;
  // Moving between Personen and the SQL page keeps the kind; only entering the date page or a
  // person page from the other family resets it.
  const bool exchange = (page == apDatum && !wasDate) || (IsPersonPage(page) && !wasPersons);
  if (!exchange) return;
  const QList<KindItem> items = AdvKindItems(IsPersonPage(page), zoekBS, zoekPR, zoekIM);
  // An empty list leaves the kind unchanged.
  if (!items.isEmpty()) r.kind = items.front().code;
}

namespace {

// Clamps the index to the last role: with roles {1, 2, 3, 5}, index 6 gives 5. An empty list gives
// 0.
int RoleAt(const QList<int>& roles, int i) { return roles.isEmpty() ? 0 : roles[std::min<qsizetype>(i, roles.size() - 1)]; }

// After a change of the list: the selectors back to their first entry, the own condition and
// the literal SQL cleared (their references no longer name the same persons).
void AfterListChange(AdvSearchRequest& r) {
  // Each person's two selectors go back to the first other person, which is 2 for person 1 and 1
  // for all others.
  for (int i = 0; i < r.persons.size(); ++i) {
    const QList<int> choices = SelectorChoices(r, i);
    const int first = choices.isEmpty() ? kNiemand : choices.front();
    r.persons[i].lastRef = first;
    r.persons[i].firstRef = first;
  }
  r.condition.clear();
  r.literal.clear();
  r.useCondition = false;
  r.useLiteral = false;
  r.literalOnly = false;
}

}  // namespace

bool AddPerson(UserPort& port, AdvSearchRequest& r) {
  const QList<int> roles = AdvRolesOfType(r.kind);
  if (roles.isEmpty()) {
    port.ShowErrorMessage(QStringLiteral(
        "Er zijn geen rollen meer beschikbaar voor deze akte. De opdracht kan niet worden uitgevoerd."));
    return false;
  }
  // Checked after the roles, so a type without roles shows that message even when the list is
  // full.
  if (r.persons.size() >= kMaxAdvPersons) {
    port.ShowErrorMessage(QStringLiteral("Er zijn teveel personen. Het maximum aantal is %1.").arg(kMaxAdvPersons));
    return false;
  }
  AdvPerson p;
  // The new person's index is the current count, so the fifth birth person gets role 5, like the
  // fourth.
  p.role = RoleAt(roles, int(r.persons.size()));
  r.persons.append(p);
  AfterListChange(r);
  return true;
}

void RemovePerson(AdvSearchRequest& r, int index) {
  if (r.persons.isEmpty()) return;
  // An index of -1 or any out-of-range index removes the last person.
  if (index < 0 || index >= r.persons.size()) index = int(r.persons.size()) - 1;
  r.persons.removeAt(index);
  AfterListChange(r);
}

void RemoveAllPersons(AdvSearchRequest& r) {
  r.persons.clear();
  AfterListChange(r);
}

void ChangeRecordType(UserPort& port, AdvSearchRequest& r, int kind) {
  // The kind is stored before any question, so it changes even when the answer is No.
  r.kind = kind;
  if (r.persons.isEmpty()) return;
  const QList<int> roles = AdvRolesOfType(kind);
  // A type without roles keeps the existing roles without asking.
  if (roles.isEmpty()) return;
  const Button b = port.Ask(QStringLiteral("Er werden alreeds personen met een rol gedefinieerd. De rollen vervangen "
                                           "door deze van het nieuwe type akte?"),
                            Button::Yes | Button::No, Button::Yes, MessageKind::Information);
  // Any answer other than Yes keeps the roles; FlagPort refuses with No unless a rule for this
  // question was given.
  if (b != Button::Yes) return;
  for (int i = 0; i < r.persons.size(); ++i) r.persons[i].role = RoleAt(roles, i);
}

QString StandardCondition(int persons) {
  QStringList refs;
  // Zero persons give an empty string, because the loop adds nothing.
  for (int n = 1; n <= persons; ++n) refs.append(QStringLiteral("P") + QString::number(n));
  return refs.join(QStringLiteral(" AND "));
}

QList<int> SelectorChoices(const AdvSearchRequest& r, int index) {
  QList<int> out;
  for (int i = 0; i < r.persons.size(); ++i)
    if (i != index) out.append(i + 1);
  return out;
}

QString SelectorText(int number) {
  return number == kNiemand ? QStringLiteral("Niemand") : QStringLiteral("Persoon ") + QString::number(number);
}

}  // namespace vudad
