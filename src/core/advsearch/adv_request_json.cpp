/*
 * Turns a JSON object into an AdvSearchRequest. ReadAdvSearchRequest parses the bytes and resets
 * the request, then a Reader checks the keys and fills the fields in a fixed order. It stops at
 * the first problem and leaves a Dutch message in `error`. Operators, roles and whole numbers may
 * be given as words or as numbers. A list of municipalities is confirmed through the port.
 */
#include "advsearch/adv_request_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iterator>

#include "catalog/catalogs.h"

namespace vudad {

// The position of a word in kWords is its operator code; matching ignores case but does not trim,
// so callers trim first.
int NameOperatorOfWord(const QString& word) {
  static const char* const kWords[] = {"gelijk", "bevat",  "begint",     "eindigt",  "lijst",       "sql",
                                       "blanco", "nietblanco", "identiek", "verschillend", "klinkt"};
  // Fails to compile if an operator is added without its word, so the index-to-code mapping stays
  // in step.
  static_assert(std::size(kWords) == kNameOperatorCount, "a word for every operator");
  for (int i = 0; i < kNameOperatorCount; ++i)
    if (word.compare(QLatin1String(kWords[i]), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

namespace {

// A value that is a whole number within bounds, given as a JSON number or a text of digits.
bool IntOf(const QJsonValue& v, int low, int high, int& out) {
  if (v.isDouble()) {
    const double d = v.toDouble();
    // Rejects fractional numbers: 2.5 fails, while 2.0 becomes 2.
    if (d != double(qint64(d))) return false;
    // Clamps to one past each bound before narrowing to int, so a huge number cannot wrap into
    // range. For example, 1e12 with high 10 becomes 11 and fails the range check below.
    out = int(qBound<qint64>(low - 1, qint64(d), qint64(high) + 1));
  } else if (v.isString()) {
    bool ok = false;
    // Surrounding spaces are allowed (" 7 " gives 7), but "7.0" fails toInt.
    out = v.toString().trimmed().toInt(&ok);
    if (!ok) return false;
  } else {
    return false;
  }
  return out >= low && out <= high;
}

// Returns the word's position in `words`, ignoring case, or -1; the word is not trimmed here.
int WordIndex(const QString& word, std::initializer_list<const char*> words) {
  int i = 0;
  for (const char* w : words) {
    if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return i;
    ++i;
  }
  return -1;
}

bool Operator(const QJsonValue& v, int& op) {
  // A word is tried first; a digit string such as "3" is not a word, so it falls through to IntOf
  // and is read as code 3.
  if (v.isString() && (op = NameOperatorOfWord(v.toString().trimmed())) >= 0) return true;
  return IntOf(v, 0, kNameOperatorCount - 1, op);
}

bool Role(const QJsonValue& v, int& role) {
  if (v.isString())
    for (int r = 0; r < kRoleCount; ++r)
      if (v.toString().trimmed().compare(RoleName(r), Qt::CaseInsensitive) == 0) {
        role = r;
        return true;
      }
  return IntOf(v, 0, kRoleCount - 1, role);
}

class Reader {
 public:
  Reader(const Catalogs& catalogs, UserPort& port, AdvSearchRequest& r, QString& error)
      : catalogs_(catalogs), port_(port), r_(r), error_(error) {}

  bool Read(const QJsonObject& o) {
    static const QStringList kKnown = {"pagina", "soort",      "gemeente", "niet_gemeente", "max",
                                       "accentloos", "datum",  "aktenummer", "personen",    "voorwaarde",
                                       "sql",    "sql_alleen", "verzamelingen", "zonder_voorvoegsel"};
    // Any unknown key rejects the whole request, so a misspelt option is not silently ignored.
    for (const QString& key : o.keys())
      if (!kKnown.contains(key)) return Fail(QStringLiteral("Onbekend veld \"%1\".").arg(key));
    if (o.contains("pagina")) {
      // The word's position equals the TAdvPage value, for example "personen" gives 2. A
      // non-string value reads as empty and fails.
      r_.page = WordIndex(o["pagina"].toString(), {"datum", "aktenummer", "personen", "sql", "verzamelingen"});
      if (r_.page < 0) return Fail(QStringLiteral("\"pagina\" is datum, aktenummer, personen, sql of verzamelingen."));
    } else {
      // With no page, StartAdvancedSearch does nothing and the caller runs the simple search
      // instead.
      r_.page = apVerzamelingen;
    }
    if (o.contains("soort") && !IntOf(o["soort"], -3, 10, r_.kind))
      return Fail(QStringLiteral("\"soort\" is een soort akten van -3 tot 10."));
    // "niet_gemeente" is only read together with "gemeente"; when it is missing it counts as
    // false.
    if (o.contains("gemeente") && !Gemeente(o["gemeente"], o["niet_gemeente"].toBool())) return false;
    if (o.contains("max")) {
      const QJsonValue m = o["max"];
      // Only the exact text "alles" turns the limit off. A number is rounded to text with no
      // decimals (12.7 gives "13"), and any other string is kept as written.
      if (m.isString() && m.toString() == QLatin1String("alles")) {
        r_.limitEnabled = false;
      } else {
        r_.limitEnabled = true;
        r_.limitText = m.isDouble() ? QString::number(m.toDouble(), 'f', 0) : m.toString();
      }
    }
    // A missing or non-boolean value gives false.
    r_.accentloos = o["accentloos"].toBool();
    r_.zonderVoorvoegsel = o["zonder_voorvoegsel"].toBool();
    if (o.contains("datum") && !Datum(o["datum"])) return false;
    // A missing record number gives an empty string.
    r_.akteNr = o["aktenummer"].toString();
    if (o.contains("personen") && !Personen(o["personen"])) return false;
    if (o.contains("voorwaarde")) {
      r_.useCondition = true;
      r_.condition = o["voorwaarde"].toString();
    }
    if (o.contains("sql")) {
      r_.useLiteral = true;
      r_.literal = o["sql"].toString();
      // "sql_alleen" is only read when "sql" is present.
      r_.literalOnly = o["sql_alleen"].toBool();
    }
    if (o.contains("verzamelingen") && !Verzamelingen(o["verzamelingen"])) return false;
    return true;
  }

 private:
  bool Fail(const QString& text) {
    error_ = text;
    return false;
  }

  bool Gemeente(const QJsonValue& v, bool exclude) {
    QStringList names;
    if (v.isString()) {
      names.append(v.toString());
    } else if (v.isArray()) {
      for (const QJsonValue& n : v.toArray()) names.append(n.toString());
    } else {
      return Fail(QStringLiteral("\"gemeente\" is een naam of een lijst van namen."));
    }
    // A single name that is not excluded never fails. An unknown name keeps its typed spelling
    // with kGemNotFound, the way a name typed into the box would be kept.
    if (names.size() == 1 && !exclude) {
      const int id = catalogs_.gemeenten.IDOfName(names.front().trimmed());
      r_.gemeenteCode = id >= 0 ? id : kGemNotFound;
      // The catalog's spelling, as the window's box gives it (the date search looks it up exactly).
      r_.gemeenteText = id >= 0 ? catalogs_.gemeenten.Naam(id) : names.front();
      return true;
    }
    // A list, or any exclusion, needs every name to exist; the first unknown name fails the
    // request.
    QList<int> ids;
    for (const QString& name : names) {
      const int id = catalogs_.gemeenten.IDOfName(name.trimmed());
      if (id < 0) return Fail(QStringLiteral("De gemeente '%1' komt in deze databank niet voor.").arg(name));
      ids.append(id);
    }
    r_.gemeenteCode = kGemSelection;
    // The selection is confirmed through the port, and an invalid result fails the request.
    r_.selection = ConfirmGemeenteSelection(catalogs_.gemeenten, ids, exclude, port_);
    return r_.selection.IsValid() || Fail(QStringLiteral("Er werden geen gemeenten gekozen."));
  }

  bool Datum(const QJsonValue& v) {
    // A "datum" value that is not an object reads as empty, which leaves the date type and period
    // at their defaults and the dates empty.
    const QJsonObject d = v.toObject();
    if (d.contains("soort")) {
      r_.datumSoort = WordIndex(d["soort"].toString(), {"gebeurtenis", "geboorte", "overlijden", "begrafenis"});
      if (r_.datumSoort < 0)
        return Fail(QStringLiteral("\"datum.soort\" is gebeurtenis, geboorte, overlijden of begrafenis."));
    }
    if (d.contains("periode")) {
      r_.periode = WordIndex(d["periode"].toString(), {"op", "voor", "na", "van/tot"});
      if (r_.periode < 0) return Fail(QStringLiteral("\"datum.periode\" is op, voor, na of van/tot."));
    }
    r_.datum1 = d["van"].toString();
    r_.datum2 = d["tot"].toString();
    return true;
  }

  bool Personen(const QJsonValue& v) {
    if (!v.isArray()) return Fail(QStringLiteral("\"personen\" is een lijst."));
    const QJsonArray list = v.toArray();
    // At most kMaxAdvPersons (100), the same cap that AddPerson enforces.
    if (list.size() > kMaxAdvPersons)
      return Fail(QStringLiteral("Er zijn teveel personen. Het maximum aantal is %1.").arg(kMaxAdvPersons));
    r_.persons.clear();
    for (int i = 0; i < list.size(); ++i) {
      // An entry that is not an object reads as empty and then fails on the missing "rol".
      const QJsonObject o = list[i].toObject();
      const QString where = QStringLiteral("Persoon %1: ").arg(i + 1);
      AdvPerson p;
      p.lastName = o["naam"].toString();
      p.firstName = o["voornaam"].toString();
      if (o.contains("naam_op") && !Operator(o["naam_op"], p.lastOp))
        return Fail(where + QStringLiteral("onbekende \"naam_op\"."));
      if (o.contains("voornaam_op") && !Operator(o["voornaam_op"], p.firstOp))
        return Fail(where + QStringLiteral("onbekende \"voornaam_op\"."));
      // Every person needs a role; names and operators may be left out.
      if (!o.contains("rol") || !Role(o["rol"], p.role)) return Fail(where + QStringLiteral("\"rol\" ontbreekt of is onbekend."));
      r_.persons.append(p);
    }
    // The selectors as the window starts them, then the ones given.
    for (int i = 0; i < r_.persons.size(); ++i) {
      // Runs as a second pass because SelectorChoices needs the whole list. With three persons,
      // person 1 defaults to 2 and the others to 1; a lone person gets Niemand.
      const QList<int> choices = SelectorChoices(r_, i);
      AdvPerson& p = r_.persons[i];
      p.lastRef = p.firstRef = choices.isEmpty() ? kNiemand : choices.front();
      const QJsonObject o = list[i].toObject();
      for (const auto& [key, ref] : {std::pair<const char*, int*>{"naam_persoon", &p.lastRef},
                                     std::pair<const char*, int*>{"voornaam_persoon", &p.firstRef}}) {
        if (!o.contains(key)) continue;
        // Accepts 0 through the number of persons but not the person's own number; for example,
        // "naam_persoon": 2 on person 2 fails.
        if (!IntOf(o[key], 0, int(r_.persons.size()), *ref) || *ref == i + 1)
          return Fail(QStringLiteral("Persoon %1: \"%2\" is 0 (niemand) of het nummer van een andere persoon.")
                          .arg(i + 1)
                          .arg(QLatin1String(key)));
      }
    }
    return true;
  }

  bool Verzamelingen(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    // The mere presence of "verzamelingen" turns the restriction on, even with no names.
    r_.verzamelingen.active = true;
    r_.verzamelingen.exclude = o["uitsluiten"].toBool();
    r_.verzamelingen.checked.clear();
    for (const QJsonValue& n : o["namen"].toArray()) {
      // Collection names are looked up as written, without the trimming municipality names get.
      const int id = catalogs_.verzamelingen.IDOfName(n.toString());
      if (id < 0) return Fail(QStringLiteral("De verzameling '%1' komt in deze databank niet voor.").arg(n.toString()));
      r_.verzamelingen.checked.append(id);
    }
    return true;
  }

  const Catalogs& catalogs_;
  UserPort& port_;
  AdvSearchRequest& r_;
  QString& error_;
};

}  // namespace

bool ReadAdvSearchRequest(const QByteArray& json, const Catalogs& catalogs, UserPort& port, AdvSearchRequest& r,
                          QString& error) {
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  // A top-level array or scalar is rejected too, not just JSON that fails to parse.
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    error = QStringLiteral("De zoekopdracht is geen JSON object: %1").arg(parseError.errorString());
    return false;
  }
  // The reset makes every field missing from the JSON take the struct's default rather than a
  // value left from an earlier request.
  r = AdvSearchRequest();
  return Reader(catalogs, port, r, error).Read(doc.object());
}

}  // namespace vudad
