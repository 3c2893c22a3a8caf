/*
 * Supplies the captions and field details of the choice lists for giving a column its meaning:
 * content kinds, name and date layouts, the three part positions, and the text shown for a meaning
 * in the grid. The two layout lists are built once on first call and handed out by reference.
 */
#include "import/meaning_choices.h"

namespace vudad {

QStringList ContentKindItems() {
  return {QStringLiteral("Voor- en/of achternaam"), QStringLiteral("Datum, datumveld of ouderdom"),
          QStringLiteral("Geslachtsaanduiding"), QStringLiteral("Enige andere inhoud"),
          QStringLiteral("Eigenschappen van de tafel")};
}

const QList<NameLayoutChoice>& NameLayoutChoices() {
  // Each entry pairs a caption with a detail; only the two undivided name layouts carry a second
  // detail other than fdUndefined.
  static const QList<NameLayoutChoice> choices = {
      {QStringLiteral("Voornaam, of -namen"), fdName_f, fdUndefined},
      {QStringLiteral("Achternaam, volledig met, indien van toepassing, het voorvoegsel vooraan"),
       fdName_s, fdUndefined},
      {QStringLiteral("Achternaam, steeds zonder een voorvoegsel. Deze optie gaat samen met de "
                      "keuze hieronder"),
       fdName_snp, fdUndefined},
      {QStringLiteral("Achternaam, volledig, in de volgorde naam, komma, voorvoegsel"), fdName_stp,
       fdUndefined},
      {QStringLiteral("Achternaam, volledig, in de volgorde naam en voorvoegsel, zonder een komma"),
       fdName_sbp, fdUndefined},
      {QStringLiteral("Voorvoegsel. Deze optie gaat samen met de keuze hierboven"), fdName_p,
       fdUndefined},
      {QStringLiteral("Achternaam en dan voornamen, niet gescheiden"), fdName_sf, fdName_csf},
      {QStringLiteral("Voornamen gevolgd door achternaam, niet gescheiden"), fdName_fs, fdName_fcs},
      {QStringLiteral("Achternaam, komma, voornamen. Dit is het standaard Merovald formaat."),
       fdName_qvz, fdUndefined},
  };
  return choices;
}

QString CapitalsBoxText() { return QStringLiteral("Achternaam is in HOOFDLETTERS"); }

const QList<DateLayoutChoice>& DateLayoutChoices() {
  static const QList<DateLayoutChoice> choices = {
      {QStringLiteral("Dag, maand en jaar"), fdDate_dmy},
      {QStringLiteral("Jaar, maand en dag"), fdDate_ymd},
      {QStringLiteral("Dag"), fdDate_d},
      {QStringLiteral("Maand"), fdDate_m},
      {QStringLiteral("Jaar"), fdDate_y},
      {QStringLiteral("Leeftijd"), fdDate_age},
  };
  return choices;
}

QStringList PartChoiceItems() {
  return {QStringLiteral("Voor"), QStringLiteral("Midden"), QStringLiteral("Achter")};
}

TFieldDetails PartDetail(TExcelField field, int index) {
  // Only indexes 0 to 2 map: for a page-number field index 1 gives fdBlad_1 + 1, and a field of
  // neither kind gives fdUndefined.
  if (index < 0 || index > 2) return fdUndefined;
  if (IsPageNumberField(field)) return TFieldDetails(fdBlad_1 + index);
  if (IsRemarkField(field)) return TFieldDetails(fdOpm_1 + index);
  return fdUndefined;
}

QString GridMeaningText(TExcelField field, TFieldDetails detail, const QString& contentText) {
  // A content text containing "negeren" in any case, such as "Kolom NEGEREN", shows "-Negeren-"
  // whatever the field and detail say.
  if (contentText.contains(QLatin1String("negeren"), Qt::CaseInsensitive))
    return QStringLiteral("-Negeren-");
  return MeaningText(field, detail);
}

}  // namespace vudad
