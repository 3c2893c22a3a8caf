/*
 * Builds text listings of the catalogs for inspection: gemeenten and verzamelingen each with their
 * instanties, and every instantie with the owners it points to. The owner listings check that each
 * instantie in an owner's list names that owner's ID, and end with one line saying whether any did
 * not. The instantie listing checks the other direction, that the gemeente an instantie names also
 * lists it. Lines go back as a QStringList and the catalogs are only read.
 */
#include "debug/catalog_debug.h"

#include "catalog/catalogs.h"
#include "model/record_type.h"

namespace vudad {

namespace {

// One owner (municipality or collection) and its instanties; `belongs` says whether an
// instantie's own reference names this owner.
template <class Belongs>
void ListOwner(QStringList& out, const Catalogs& c, int number, int id, const QVector<int>& inst,
               const QString& code, const QString& naam, Belongs belongs, bool& errors) {
  // A header line with the owner's position, ID, instantie count, code and name, then one line per
  // instantie.
  out.append(QString::asprintf("%3d ID =  %3d Instanties: %d %s  %s", number, id, int(inst.size()),
                               qUtf8Printable(code), qUtf8Printable(naam)));
  for (int j = 0; j < inst.size(); ++j) {
    // inst holds positions into the instanties list, not IDs; the line shows the position and the
    // ID side by side.
    const TInstantie& ins = c.instanties.At(inst[j]);
    out.append(QString::asprintf("    Instantie %d Nr = %3d ID =  %3d Type = %d (%s) %s", j, inst[j],
                                 ins.insID, ins.insType, qUtf8Printable(InsTypeShortName(ins.insType)),
                                 qUtf8Printable(ins.insNaam)));
    // The check comes from the caller's lambda; errors is only ever set to true, so one mismatch
    // under any owner marks the whole listing.
    if (belongs(ins)) {
      out.append(QStringLiteral("    De instantie heeft een correct gemeente ID"));
    } else {
      out.append(QStringLiteral(">>> FOUT: de instantie heeft een verkeerde gemeente ID"));
      errors = true;
    }
  }
}

void Conclude(QStringList& out, bool errors) {
  out.append(errors ? QStringLiteral(">>> Er zijn fouten") : QStringLiteral("--- Er werden geen fouten gevonden"));
}

// Maps kinds 1 to 3 onto one shared numbering: kInsBurgerlijkeStand keeps 1 to 3, kInsInMemoriam
// gets 8 to 10, any other type 4 to 6; kind 2 of an In memoriam instantie gives 9.
int CodeOfKind(int insType, int kind) {
  switch (insType) {
    case kInsBurgerlijkeStand: return kind;
    case kInsInMemoriam: return kind + 7;
    default: return kind + 3;
  }
}

}  // namespace

QStringList GemeentenListing(const Catalogs& c) {
  QStringList out;
  out.append(QStringLiteral("Er zijn %1 gemeenten").arg(c.gemeenten.Count()));
  bool errors = false;
  for (int i = 0; i < c.gemeenten.Count(); ++i) {
    const TGemeente& g = c.gemeenten.Lijst[i];
    ListOwner(out, c, i, g.gemID, g.Inst, g.gemCode, g.gemNaam,
              [&](const TInstantie& ins) { return ins.insGem == g.gemID; }, errors);
  }
  Conclude(out, errors);
  return out;
}

QStringList VerzamelingenListing(const Catalogs& c) {
  QStringList out;
  out.append(QStringLiteral("Er zijn %1 verzamelingen").arg(c.verzamelingen.Count()));
  bool errors = false;
  for (int i = 0; i < c.verzamelingen.Count(); ++i) {
    const TVerzameling& v = c.verzamelingen.Lijst[i];
    ListOwner(out, c, i, v.vzmID, v.Inst, v.vzmCode, v.vzmNaam,
              [&](const TInstantie& ins) { return ins.insVerzameling == v.vzmID; }, errors);
  }
  Conclude(out, errors);
  return out;
}

QStringList InstantiesListing(const Catalogs& c) {
  QStringList out;
  out.append(QStringLiteral("Er zijn %1 instanties").arg(c.instanties.Count()));
  for (int p = 0; p < c.instanties.Count(); ++p) {
    const TInstantie& ins = c.instanties.At(p);
    out.append(QString::asprintf("%3d ID = %3d Type = %d (%s) Code = %s %s", p, ins.insID, ins.insType,
                                 qUtf8Printable(InsTypeName(ins.insType)), qUtf8Printable(ins.insCode),
                                 qUtf8Printable(ins.insNaam)));
    // Position turns the stored ID into a list index, -1 when no gemeente has that ID.
    const int g = c.gemeenten.Position(ins.insGem);
    if (g < 0) {
      out.append(QStringLiteral("    Niet gekoppeld aan een gemeente"));
    } else {
      const TGemeente& gem = c.gemeenten.Lijst[g];
      out.append(QStringLiteral("    Gemeente %1 (ID = %2, code %3)").arg(gem.gemNaam).arg(gem.gemID).arg(gem.gemCode));
      // Inst holds positions, so p is looked up rather than insID.
      out.append(gem.Inst.contains(p) ? QStringLiteral("    Opgenomen in de lijst van de gemeente")
                                      : QStringLiteral(">>> FOUT: niet opgenomen in de lijst van de gemeente"));
    }
    // A verzameling line appears only when the ID is found; an unknown ID leaves no line and no
    // error mark.
    if (const int v = c.verzamelingen.Position(ins.insVerzameling); v >= 0)
      out.append(QStringLiteral("    Verzameling %1 (ID = %2), reeks %3")
                     .arg(c.verzamelingen.Lijst[v].vzmNaam)
                     .arg(ins.insVerzameling)
                     .arg(ins.insParNaam));
    // The kinds are counted 1 to 3 for CodeOfKind while insAkten is indexed 0 to 2.
    for (int k = 1; k <= 3; ++k) {
      const TAkteDetails& d = ins.insAkten[size_t(k - 1)];
      out.append(QString::asprintf("    Type akten = %d Begin = %d Einde = %d Aantal = %d",
                                   CodeOfKind(ins.insType, k), d.begJaar, d.endJaar, d.Aantal));
    }
  }
  return out;
}

}  // namespace vudad
