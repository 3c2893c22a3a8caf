#pragma once
// Where a role is written in each record table, as templates of literal SQL with
// placeholders, and their expansion for one person. A placeholder runs from "$" to the next
// "=N": "$VaderMan=N" becomes huwNaamVaderMan='Peeters' for a surname, huwVoorNaamVaderMan
// LIKE '%Jan%' for a first name. Before expansion "&" becomes the prefix and "@" the role code.
// A name compared with "Klinkt als" becomes a look-up of the spellings with its key
// (sql/name_variants.h): huwNaamVaderMan IN (SELECT naam FROM Naamvarianten WHERE
// sleutel = 'PETER'), which the name column's index answers.

#include <QString>

#include "search/name_condition.h"
#include "search/search_person.h"
#include "search/search_tables.h"

namespace vudad {

struct RoleTemplate {
  enum Kind {
    Absent,    // the role does not occur in the table
    Record,    // a column group of the record itself
    Side,      // rows of the side-table
    Variants,  // role 0 of a table with a side-table: variants A, B and C
  };
  Kind kind = Absent;
  // Record / Side: the template. Variants: the record part of A and B, not yet closed.
  QString text;
  // Variants: the side part of A (" OR $=N)"); B closes the record part with ")" and C is
  // the side template "$=N".
  QString sideTail;
  // In Memoriam role 0: the Families condition follows the record part.
  bool families = false;
};

// The template of a role in a record table (type 1..10); Absent when it does not occur.
RoleTemplate RoleTemplateOf(int type, int role);

// The three forms of role 0 where a side-table exists: A record fields and side-table in one
// condition, B record fields only, C side-table only.
enum class Variant { A, B, C };

// The template expanded for one person without its connector; empty for a person without
// names. "&" becomes `prefix`, "@" the role code. Field names are made before the comparison
// text is appended, so nothing the person typed is taken for a placeholder or a mark.
QString ExpandTemplateText(const QString& tpl, const QString& prefix, const TSearchPerson& person);

// The person's connector (LogOp) followed by ExpandTemplateText; empty without names.
QString ExpandRoleTemplate(const QString& tpl, const QString& prefix, const TSearchPerson& person);

// " OR <prefix>Families  LIKE '%|name|%'" (the pattern per operator) for a person with a
// surname and no first name; empty otherwise. A "?" gives one such term per variant. With
// "Klinkt als" the families are looked up by their keys.
QString FamiliesCondition(const QString& prefix, const TSearchPerson& person,
                          const AccentClasses& classes);

// The condition of one person in a table for a role and variant: record parts with the
// table prefix, side parts with `alias` "." side prefix (for example p1.prs). Empty for a
// person without names or a role the table lacks.
QString PersonCondition(const SearchTable& table, int role, Variant variant, const QString& alias,
                        const TSearchPerson& person, const AccentClasses& classes);

}  // namespace vudad
