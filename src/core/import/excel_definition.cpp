/*
 * Translates between three forms of a column definition: the grid rows the page edits, the
 * option-sheet controls (MeaningChoice) and the state stored in TExcel. FillExcelGrid builds bare
 * rows, and ChangeExcelFormat fills them from a saved format. ChosenMeaning and ChoiceOfMeaning
 * convert one column's meaning to and from the controls. AcceptExcelDefinition writes rows and
 * options into the workbook and runs CheckExcelDefinition; SaveExcelDefinition and the
 * non-standard path of CloseExcelDefinition both go through it. The int-returning operations give
 * 0 for success, 1 when refused, or the result of the check or the save callback.
 */
#include "import/excel_definition.h"

#include "import/definition_check.h"
#include "import/meaning_choices.h"

namespace vudad {

namespace {

// MeaningText would render exUndefined with its "<onbekend>" caption; an undefined meaning gets an
// empty cell instead, as DefinitionRow::Text requires.
QString RowText(const TExcelExtField& m) {
  return m.Field == exUndefined ? QString() : MeaningText(m.Field, m.Details);
}

// Shown by CloseExcelDefinition when the type box still holds etOnbekend.
const QString kUnknownContent = QStringLiteral(
    "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens kunnen "
    "niet worden toegevoegd.");

}  // namespace

// Row i is numbered FirstCol + i, so with data starting in column 3 the rows read 3, 4, 5 and so
// on. value(i) gives an empty name if FieldNames is shorter than FieldCount.
QList<DefinitionRow> FillExcelGrid(const TExcel& excel) {
  QList<DefinitionRow> rows;
  for (int i = 0; i < excel.FieldCount(); ++i)
    rows.append({excel.FirstCol() + i, excel.FieldNames().value(i), QString(), {}});
  return rows;
}

// An unhandled sheet value would leave m with its default members; only the properties sheet
// yields no meaning.
std::optional<TExcelExtField> ChosenMeaning(const MeaningChoice& c) {
  TExcelExtField m;
  switch (c.sheet) {
    case ContentSheet::Naam: {
      m.Field = c.role;
      const auto& layouts = NameLayoutChoices();
      if (c.nameLayout >= 0 && c.nameLayout < layouts.size()) {
        const NameLayoutChoice& l = layouts[c.nameLayout];
        // The capitals variant is used only when the box is ticked and the layout has one;
        // otherwise the plain detail. An out-of-range layout index leaves Details at its default.
        m.Details = c.capitals && l.capitalsDetail != fdUndefined ? l.capitalsDetail : l.detail;
      }
      break;
    }
    case ContentSheet::Datum: {
      m.Field = c.event;
      const auto& layouts = DateLayoutChoices();
      if (c.dateLayout >= 0 && c.dateLayout < layouts.size())
        m.Details = layouts[c.dateLayout].detail;
      break;
    }
    case ContentSheet::Tekst:
      m.Field = c.varia;
      m.Details = PartDetail(c.varia, c.part);
      break;
    case ContentSheet::Last:
      // For types whose SexFieldOfType is exUndefined (for example etHuwelijk), this sheet gives
      // an undefined meaning.
      m.Field = SexFieldOfType(c.excelType);
      break;
    case ContentSheet::Properties:
      return std::nullopt;
  }
  // Ensures an undefined field never carries a layout or part detail.
  if (m.Field == exUndefined) m.Details = fdUndefined;
  return m;
}

// The tests run in a fixed order: the type's sex field, then role fields, then event fields;
// anything else is treated as other content. An undefined meaning returns the default choice (name
// sheet, all indexes -1).
MeaningChoice ChoiceOfMeaning(const TExcelExtField& m, int excelType) {
  MeaningChoice c;
  c.excelType = excelType;
  if (m.Field == exUndefined) return c;
  if (m.Field == SexFieldOfType(excelType)) {
    c.sheet = ContentSheet::Last;
    return c;
  }
  if (RoleFields(excelType).contains(m.Field)) {
    c.sheet = ContentSheet::Naam;
    c.role = m.Field;
    const auto& layouts = NameLayoutChoices();
    // When several layouts match, the last index wins. A match on capitalsDetail also ticks
    // capitals.
    for (int i = 0; i < layouts.size(); ++i) {
      if (layouts[i].detail == m.Details) c.nameLayout = i;
      if (layouts[i].capitalsDetail != fdUndefined && layouts[i].capitalsDetail == m.Details) {
        c.nameLayout = i;
        c.capitals = true;
      }
    }
    return c;
  }
  if (EventFields(excelType).contains(m.Field)) {
    c.sheet = ContentSheet::Datum;
    c.event = m.Field;
    const auto& layouts = DateLayoutChoices();
    for (int i = 0; i < layouts.size(); ++i)
      if (layouts[i].detail == m.Details) c.dateLayout = i;
    return c;
  }
  c.sheet = ContentSheet::Tekst;
  c.varia = m.Field;
  // Parts whose PartDetail is fdUndefined are skipped, so a meaning without a part keeps part at
  // -1.
  for (int part = 0; part < 3; ++part)
    if (PartDetail(m.Field, part) != fdUndefined && PartDetail(m.Field, part) == m.Details) c.part = part;
  return c;
}

DefinitionOptions OptionsOfFormat(const TExcelFormat& f) {
  DefinitionOptions o;
  o.ExcelType = f.ExcelType;
  o.Blank = f.FormatDef;
  o.SameSurname = f.IsSame;
  o.BladText = f.BladTxt;
  o.OpmText = f.OpmTxt;
  o.GehuchtText = f.GehuchtTxt;
  o.Partners = f.TypeHuwelijk == 1;
  return o;
}

// If ApplyExcelFormat refuses, rows and options are left as they were. The grid is rebuilt from
// the sheet, and value(i) gives an undefined meaning to any column the format does not cover.
int ChangeExcelFormat(const TExcelFormat& format, const TExcel& excel, UserPort& port,
                      bool& headerQuestionAsked, QList<DefinitionRow>& rows,
                      DefinitionOptions& options) {
  QList<TExcelExtField> meanings;
  if (ApplyExcelFormat(format, excel.FieldNames(), port, headerQuestionAsked, meanings) != 0)
    return 1;
  QList<DefinitionRow> result = FillExcelGrid(excel);
  for (int i = 0; i < result.size(); ++i) {
    result[i].Meaning = meanings.value(i);
    result[i].Text = RowText(result[i].Meaning);
  }
  rows = result;
  options = OptionsOfFormat(format);
  return 0;
}

int AcceptExcelDefinition(TExcel& excel, const QList<DefinitionRow>& rows,
                          const DefinitionOptions& options, const QString& formatName,
                          UserPort& port) {
  // Also refused when the sheet has no data rows.
  if (!excel.CurrentSheet() || excel.RecordCount() < 1) {
    port.ShowErrorMessage(QStringLiteral("Er is geen bestand open."));
    return 1;
  }
  excel.SetIndexed(false);
  excel.SetUserFormat(true);
  const QString name = formatName.trimmed();
  // The "new format" item is stored as no format name.
  excel.SetFileFormat(name == NewFormatItem() ? QString() : name);
  // TestType below 0 means the explicit-blank box is unticked, so the default rule is stored.
  excel.FormatDef = options.Blank.TestType < 0 ? TFormatDef() : options.Blank;
  QList<TExcelExtField> meanings;
  for (const DefinitionRow& r : rows) meanings.append(r.Meaning);
  excel.SetFieldExtContent(meanings);
  excel.SetExcelType(options.ExcelType);
  excel.SetSameSurname(options.SameSurname);
  // The setters take 1-based indexes 1..3, so array slot i goes to index i + 1.
  for (int i = 0; i < 3; ++i) {
    excel.SetBladText(i + 1, options.BladText[i]);
    excel.SetOpmText(i + 1, options.OpmText[i]);
  }
  excel.SetGehuchtText(options.GehuchtText);
  const bool marriage = options.ExcelType == etHuwelijk || options.ExcelType == etTrouw;
  // The partner wording is kept only for the two marriage types; every other type stores 0.
  excel.SetSoortHuwelijk(marriage && options.Partners ? 1 : 0);
  // The workbook already holds the new definition even if this check fails.
  return CheckExcelDefinition(options.ExcelType, excel.FieldExtContent(), port,
                              options.SameSurname);
}

TExcelFormat FormatOfExcel(const TExcel& excel, const QString& name) {
  TExcelFormat f;
  f.Name = name;
  // The stored type is read without triggering recognition, so an unknown type stays unknown in
  // the format.
  f.ExcelType = TExcelType(excel.StoredExcelType());
  f.FormatDef = excel.FormatDef;
  f.Indexed = excel.Indexed();
  f.IsSame = excel.SameSurname();
  for (int i = 0; i < 3; ++i) {
    f.BladTxt[i] = excel.GetBladText(i + 1);
    f.OpmTxt[i] = excel.GetOpmText(i + 1);
  }
  f.GehuchtTxt = excel.GehuchtText();
  f.TypeHuwelijk = excel.SoortHuwelijk();
  return BuildExcelFormat(f, excel.FieldNames(), excel.FieldExtContent());
}

int SaveExcelDefinition(TExcel& excel, const QList<DefinitionRow>& rows,
                        const DefinitionOptions& options, const QString& name, UserPort& port,
                        const std::function<int(const TExcelFormat&)>& save) {
  // A rejected name returns before the workbook is touched. The save callback receives the trimmed
  // name.
  if (CheckFormatName(name, port) != 0) return 1;
  if (AcceptExcelDefinition(excel, rows, options, name, port) != 0) return 1;
  return save(FormatOfExcel(excel, name.trimmed()));
}

int CloseExcelDefinition(TExcel& excel, const QList<DefinitionRow>& rows,
                         const DefinitionOptions& options, const QString& formatText,
                         bool nameTyped, const TExcelFormats& formats, UserPort& port,
                         const std::function<int()>& saveAs) {
  if (!excel.CurrentSheet()) {
    port.ShowErrorMessage(QStringLiteral("Er is geen bestand open."));
    return 1;
  }
  // The type from the box is stored before the unknown test, so the workbook keeps it even when
  // refused.
  excel.SetExcelType(options.ExcelType);
  if (excel.StoredExcelType() == etOnbekend) {
    port.ShowErrorMessage(kUnknownContent);
    return 1;
  }
  const QString text = formatText.trimmed();
  if (text == StandardFormatItem()) {
    // The standard layout: the meanings come from the column names again.
    const int type = excel.StoredExcelType();
    // Indexed unless the type lies between etOvlBerichten and etBidprenten in enum order.
    excel.SetIndexed(type < etOvlBerichten || type > etBidprenten);
    excel.SetUserFormat(false);
    excel.SetFileFormat(QString());
    excel.UpdateValueList();
    // TakeDuplicateMeaningLines returns only the lines not yet logged for this sheet, so repeated
    // OKs log each line once.
    for (const QString& line : excel.TakeDuplicateMeaningLines()) port.Info(line);
    return 0;
  }
  // A name that matches no saved format: if it was typed, the user is asked whether to save, and
  // Yes returns saveAs's result. No, or a name that was not typed, falls through to accepting
  // under that name.
  if (!text.isEmpty() && text != NewFormatItem() && formats.FindFormat(text) < 0) {
    if (nameTyped) {
      if (port.Ask(QStringLiteral("Het formaat \"%1\" opslaan?").arg(text),
                   Button::Yes | Button::No, Button::Yes) == Button::Yes)
        return saveAs();
    } else {
      port.Info(QStringLiteral("Fout: formaat niet gevonden"));
    }
  }
  return AcceptExcelDefinition(excel, rows, options, text, port);
}

}  // namespace vudad
