/*
 * Maps a record-table type and a person's role to a condition template and expands that template
 * into SQL for the person. In a template, "$" becomes the prefix plus a name column, "~" the bare
 * name column, "&" the prefix and "@" the role number, and "=N" ends each placeholder.
 * RoleTemplateOf dispatches per type. ExpandTemplateText replaces every "$...=N" with the person's
 * surname and first-name comparisons. PersonCondition chooses the record prefix or the side alias
 * by template kind, and for Variants joins record text, a families clause and a side tail.
 */
#include "search/role_templates.h"

#include "sql/database.h"
#include "sql/name_variants.h"

namespace vudad {

namespace {

RoleTemplate Rec(const char* text) { return {RoleTemplate::Record, QString::fromLatin1(text), {}, false}; }
RoleTemplate Side(const char* text) { return {RoleTemplate::Side, QString::fromLatin1(text), {}, false}; }
RoleTemplate Var(const char* record, const char* tail, bool families = false) {
  // A Variants record text leaves its parenthesis open; the tail, or a lone ")", closes it.
  return {RoleTemplate::Variants, QString::fromLatin1(record), QString::fromLatin1(tail), families};
}

RoleTemplate Geboorten(int role) {
  switch (role) {
    // Role 0 searches every name role of the table at once.
    case 0: return Rec("($=N OR $Vader=N OR $Moeder=N OR $Erkend=N)");
    case 1:
    case 25: return Rec("$=N");
    case 2: return Rec("$Moeder=N");
    case 3: return Rec("$Vader=N");
    case 5: return Rec("$Erkend=N");
    case 4: return Rec("($Vader=N OR $Moeder=N OR $Erkend=N)");
    case 90: return Rec("($Vader=N OR $Erkend=N)");
    default: return {};
  }
}

RoleTemplate Huwelijken(int role) {
  switch (role) {
    case 0:
      return Var("($Man=N OR $Vrouw=N OR $VaderMan=N OR $MoederMan=N OR $VaderVrouw=N OR $MoederVrouw=N",
                 " OR $=N)");
    case 2: return Rec("($MoederMan=N OR $MoederVrouw=N)");
    case 3: return Rec("($VaderMan=N OR $VaderVrouw=N)");
    case 4: return Rec("($VaderMan=N OR $MoederMan=N OR $VaderVrouw=N OR $MoederVrouw=N)");
    case 6: return Rec("$Vrouw=N");
    case 7: return Rec("$Man=N");
    case 8:
    case 25: return Rec("($Man=N OR $Vrouw=N)");
    case 9: return Rec("$MoederVrouw=N");
    case 10: return Rec("$VaderVrouw=N");
    case 11: return Rec("($VaderVrouw=N OR $MoederVrouw=N)");
    case 12: return Rec("$MoederMan=N");
    case 13: return Rec("$VaderMan=N");
    case 14: return Rec("($VaderMan=N OR $MoederMan=N)");
    case 16: return Side("$=N");
    case 90: return Rec("($Man=N OR $VaderMan=N OR $VaderVrouw=N)");
    case 91: return Rec("($Vrouw=N OR $MoederMan=N OR $MoederVrouw=N)");
    default: return {};
  }
}

// Parents of the deceased: shared by deaths and burials.
RoleTemplate Ouders(int role) {
  switch (role) {
    case 2: return Rec("$Moeder=N");
    case 3: return Rec("$Vader=N");
    case 4: return Rec("($Vader=N OR $Moeder=N)");
    default: return {};
  }
}

RoleTemplate Overlijdens(int role) {
  switch (role) {
    case 0: return Var("($=N OR $Vader=N OR $Moeder=N", " OR $=N)");
    case 15:
    case 25: return Rec("$=N");
    case 16: return Side("$=N");
    case 90: return Rec("(&Geslacht=1 AND $=N)");
    case 91: return Rec("(&Geslacht=2 AND $=N)");
    // Deaths and burials fall back to the shared parent roles 2 to 4; any other role gets a
    // default-constructed template.
    default: return Ouders(role);
  }
}

RoleTemplate Dopen(int role) {
  switch (role) {
    case 0: return Var("($=N OR $Vader=N OR $Moeder=N OR $Peter=N OR $Meter=N", " OR $=N)");
    case 1:
    case 25: return Rec("$=N");
    case 2: return Rec("$Moeder=N");
    case 3: return Rec("$Vader=N");
    case 4: return Rec("($Vader=N OR $Moeder=N)");
    case 5:
    case 21:
    // "&Type=@" limits the side rows to the person's own role number, so roles 5, 21 and 22 share
    // one side table.
    case 22: return Side("($=N AND &Type=@)");
    case 17: return Rec("$Peter=N");
    case 18: return Rec("$Meter=N");
    case 19: return Rec("($Peter=N OR $Meter=N)");
    default: return {};
  }
}

RoleTemplate Trouwen(int role) {
  switch (role) {
    case 0: return Var("($Man=N OR $Vrouw=N", " OR $=N)");
    case 6: return Rec("$Vrouw=N");
    case 7: return Rec("$Man=N");
    case 8:
    case 25: return Rec("($Man=N OR $Vrouw=N)");
    case 16:
    case 20: return Side("($=N AND &Type=@)");
    default: return {};
  }
}

RoleTemplate Begraven(int role) {
  switch (role) {
    case 0: return Var("($=N OR $Vader=N OR $Moeder=N", " OR $=N)");
    case 15:
    case 25: return Rec("$=N");
    case 16: return Side("($=N AND &Type=@)");
    case 90: return Rec("($=N AND &Geslacht=1)");
    case 91: return Rec("($=N AND &Geslacht=2)");
    default: return Ouders(role);
  }
}

RoleTemplate InMemoriam(int role) {
  switch (role) {
    case 0: return Var("($=N", " OR $=N)", true);
    case 15:
    case 25: return Rec("$=N");
    case 16: return Side("$=N");
    default: return {};
  }
}

// One placeholder body ("$Man") with the person's comparison for one name.
QString Placeholder(const QString& body, const QString& prefix, const QString& column,
                    const QString& comparison) {
  QString field = body;
  // With prefix "huw", column "Naam" and comparison "='Peeters'", "$Man" gives
  // "huwNaamMan='Peeters'".
  field.replace(QLatin1Char('$'), prefix + column);
  field.replace(QLatin1Char('~'), column);
  // Expanding per placeholder keeps each "?" variant within its own column, as in
  // "(huwNaamMan='Pe_ters' OR huwNaamMan='Peeters')".
  return ExpandOptionalChars(field + comparison);
}

bool KlinktLast(const TSearchPerson& p) { return p.HasLastName() && p.LastNamePrefix == noKlinktAls; }
bool KlinktFirst(const TSearchPerson& p) { return p.HasFirstName() && p.FirstNamePrefix == noKlinktAls; }

// The conditions of one placeholder ("$Vader") for the names the person compares by their
// key: the column holds a spelling with that key. Empty when it compares none that way.
QStringList KeyPlaceholders(const QString& body, const QString& prefix, const TSearchPerson& person) {
  auto column = [&](const char* kind) {
    QString c = body;
    c.replace(QLatin1Char('$'), prefix + QLatin1String(kind));
    c.replace(QLatin1Char('~'), QLatin1String(kind));
    return c;
  };
  QStringList out;
  // Sound-alike names are compared by key, using LastName and FirstName; the other names use the
  // typed comparisons strLastName and strFirstName in ExpandTemplateText.
  if (KlinktLast(person)) out.append(SurnameVariantCondition(column("Naam"), person.LastName, person.CoreKey));
  if (KlinktFirst(person)) out.append(FirstNameVariantCondition(column("Voornaam"), person.FirstName));
  return out;
}

}  // namespace

RoleTemplate RoleTemplateOf(int type, int role) {
  switch (type) {
    // Types 9 and 10 share InMemoriam; any other type gets a default-constructed template.
    case 1: return Geboorten(role);
    case 2: return Huwelijken(role);
    case 3: return Overlijdens(role);
    case 4: return Dopen(role);
    case 5: return Trouwen(role);
    case 6: return Begraven(role);
    case 9:
    case 10: return InMemoriam(role);
    default: return {};
  }
}

QString ExpandTemplateText(const QString& tpl, const QString& prefix, const TSearchPerson& person) {
  if (!person.HasLastName() && !person.HasFirstName()) return QString();
  QString t = tpl;
  // "&" and "@" are replaced before the scan, so "&Type=@" never looks like a "$...=N"
  // placeholder.
  t.replace(QLatin1Char('&'), prefix);
  t.replace(QLatin1Char('@'), QString::number(person.Func));
  QString out;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype dollar = t.indexOf(QLatin1Char('$'), pos);
    // The body runs from "$" to the next "=N", and pos then moves past the "=N". A "$" without a
    // later "=N" is copied with the rest.
    const qsizetype end = dollar < 0 ? -1 : t.indexOf(QLatin1String("=N"), dollar);
    if (end < 0) {
      out += t.mid(pos);
      break;
    }
    out += t.mid(pos, dollar - pos);
    const QString body = t.mid(dollar, end - dollar);
    QStringList parts;
    parts.append(KeyPlaceholders(body, prefix, person));
    if (person.HasLastName() && !KlinktLast(person))
      parts.append(Placeholder(body, prefix, QStringLiteral("Naam"), person.strLastName));
    if (person.HasFirstName() && !KlinktFirst(person))
      parts.append(Placeholder(body, prefix, QStringLiteral("VoorNaam"), person.strFirstName));
    // With surname and first name the parts are joined, as in "(huwNaamMan='Peeters' AND
    // huwVoorNaamMan='Jan')". One part stands alone; the name test at the start rules out an empty
    // list.
    if (parts.size() > 1)
      out += QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    else
      out += parts.value(0);
    pos = end + 2;
  }
  return out;
}

QString ExpandRoleTemplate(const QString& tpl, const QString& prefix, const TSearchPerson& person) {
  const QString text = ExpandTemplateText(tpl, prefix, person);
  // The logical operator is added only when there is a condition, so a person without names adds
  // nothing.
  return text.isEmpty() ? text : LogOpText(person.LogOp) + text;
}

QString FamiliesCondition(const QString& prefix, const TSearchPerson& person,
                          const AccentClasses& classes) {
  // Only a person with a surname and no first name is also sought in the families list.
  if (!person.HasLastName() || person.HasFirstName()) return QString();
  if (person.LastNamePrefix == noKlinktAls)
    return QStringLiteral(" OR ") + FamiliesVariantCondition(prefix + QStringLiteral("Families"), person.LastName,
                                                              person.CoreKey);
  const QString name = person.DoNoAccents && person.LastNamePrefix != 8 && person.LastNamePrefix != 9
                           ? AccentPattern(person.LastName, classes)
                           : person.LastName;
  QString head, tail;
  // Names are stored between "|" marks. Operators 0 and 5 match a whole entry, 1 any part, 2 an
  // entry's start and 3 its end; for example, operator 2 gives "%|Pee%|%". Any other operator adds
  // no families clause.
  switch (person.LastNamePrefix) {
    case 0:
    case 5: head = "%|"; tail = "|%"; break;
    case 1: head = "%|%"; tail = "%|%"; break;
    case 2: head = "%|"; tail = "%|%"; break;
    case 3: head = "%|%"; tail = "|%"; break;
    default: return QString();
  }
  QString out;
  // Each "?" variant becomes its own OR alternative.
  for (const QString& variant : OptionalCharVariants(name))
    out += QStringLiteral(" OR ") + prefix + QStringLiteral("Families  LIKE ") + SqlQuote(head + variant + tail);
  return out;
}

QString PersonCondition(const SearchTable& table, int role, Variant variant, const QString& alias,
                        const TSearchPerson& person, const AccentClasses& classes) {
  // A person without names gives no condition, and AdvancedTableStatement then skips it.
  if (!person.HasLastName() && !person.HasFirstName()) return QString();
  const RoleTemplate tpl = RoleTemplateOf(table.type, role);
  const QString side = alias + QLatin1Char('.') + table.sidePrefix;
  switch (tpl.kind) {
    case RoleTemplate::Absent: return QString();
    case RoleTemplate::Record: return ExpandTemplateText(tpl.text, table.prefix, person);
    case RoleTemplate::Side: return ExpandTemplateText(tpl.text, side, person);
    case RoleTemplate::Variants: break;
  }
  // Variant C keeps only the side-row comparison, ignoring the record template.
  if (variant == Variant::C) return ExpandTemplateText(QStringLiteral("$=N"), side, person);
  QString out = ExpandTemplateText(tpl.text, table.prefix, person);
  if (tpl.families) out += FamiliesCondition(table.prefix, person, classes);
  // Variant A closes the open record text with the side tail, so the side row is an alternative;
  // any other variant closes it with ")" alone.
  if (variant == Variant::A)
    out += ExpandTemplateText(tpl.sideTail, side, person);
  else
    out += QLatin1Char(')');
  return out;
}

}  // namespace vudad
