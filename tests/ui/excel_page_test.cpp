#include "import/excel_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "base/recording_port.h"
#include "import/meaning_choices.h"

using namespace vudad;

namespace {

QString Fixture(const char* name) { return QStringLiteral(VUDAD_FIXTURES "/workbook/") + name; }

class ExcelPageTest : public ::testing::Test {
 protected:
  QString Cell(QTableView* view, int row, int col, int role = Qt::DisplayRole) {
    return view->model()->data(view->model()->index(row, col), role).toString();
  }
  void Choose(QComboBox* box, int data) {
    const int i = box->findData(data);
    ASSERT_GE(i, 0) << data;
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
  }
  // Gives grid row `row` the meaning chosen on the option sheet `sheet`.
  void Define(int row, ContentSheet sheet, int field, QButtonGroup* layouts = nullptr,
              int layout = -1) {
    page.dbExcelGrid->selectRow(row);
    page.ColContentBox->setCurrentIndex(int(sheet));
    if (sheet == ContentSheet::Naam) Choose(page.RollenBox, field);
    if (sheet == ContentSheet::Datum) Choose(page.GebeurenBox, field);
    if (layouts) layouts->button(layout)->click();
    page.AcceptBtn->click();
  }
  QTemporaryDir dir;
  QString ini = dir.filePath("QVZ.ini");
  RecordingPort port;
  ExcelPage page{nullptr, port, ini};
};

int NameLayout(TFieldDetails d) {
  for (int i = 0; i < NameLayoutChoices().size(); ++i)
    if (NameLayoutChoices()[i].detail == d) return i;
  return -1;
}

// The fixture has merged top headers (Kind A1:C1, Ouders D1:E1), fills and a merged closing
// line; no word of its column names names a record type, so with top headers it reads as
// memorial cards until the person chooses births.
TEST_F(ExcelPageTest, ShowsTheSheetAndADefinitionReachesTheWorkbook) {
  int opened = 0, accepted = 0;
  QObject::connect(&page, &ExcelPage::workbookChanged, [&] { ++opened; });
  QObject::connect(&page, &ExcelPage::definitionAccepted, [&] { ++accepted; });
  ASSERT_EQ(page.OpenFile(Fixture("geboorten.xlsx")), 0) << port.errors.join('\n').toStdString();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(page.HasFile());
  EXPECT_EQ(page.BladBox->count(), 2);
  EXPECT_EQ(page.BladBox->itemText(1), QString::fromUtf8("Décès Liège"));
  EXPECT_EQ(page.BladLabel->text(), "Er zijn 2 bladen in het Excel bestand.");

  // The sheet grid: shown texts, fill colours, the row of column names in bold, merged cells.
  EXPECT_EQ(Cell(page.ExcelGrid, 2, 0), "Peeters, Jan");
  EXPECT_EQ(Cell(page.ExcelGrid, 3, 2), "28 februari 1900");
  const QModelIndex red = page.ExcelGrid->model()->index(2, 0);
  EXPECT_EQ(page.ExcelGrid->model()->data(red, Qt::BackgroundRole).value<QColor>(),
            QColor(255, 0, 0));
  EXPECT_FALSE(page.ExcelGrid->model()
                   ->data(page.ExcelGrid->model()->index(2, 1), Qt::BackgroundRole)
                   .isValid());
  EXPECT_TRUE(page.ExcelGrid->model()
                  ->data(page.ExcelGrid->model()->index(1, 0), Qt::FontRole)
                  .value<QFont>()
                  .bold());
  EXPECT_EQ(page.ExcelGrid->columnSpan(0, 0), 3);
  EXPECT_EQ(page.ExcelGrid->columnSpan(0, 3), 2);
  EXPECT_EQ(page.ExcelGrid->columnSpan(7, 0), 8);
  EXPECT_EQ(page.ExcelGrid->model()->headerData(7, Qt::Horizontal).toString(), "H");

  // Recognised type and the definition grid with the proposals.
  EXPECT_EQ(page.TypeText->text(), "Bidprenten");
  EXPECT_EQ(page.ExcelFormatBox->currentText(), "-Nieuw formaat-");
  ASSERT_EQ(page.dbExcelGrid->model()->rowCount(), 8);
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 1), "Naam van vader");
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 3), "Naam");
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 2), "");
  // In Memoriam: a cell beginning with "**" is blank.
  EXPECT_TRUE(page.BlankCheck->isChecked());
  EXPECT_EQ(page.BlankBox->currentText(), "Begint met");
  EXPECT_EQ(page.BlankTextBox->text(), "**");

  // Nothing selected: refused.
  page.AcceptBtn->click();
  EXPECT_EQ(port.errors,
            QStringList({"Er is geen veld geselecteerd. De opdracht kan niet worden uitgevoerd."}));

  // Births chosen by hand; the columns defined one by one.
  Choose(page.ExcelTypeBox, etGeboorte);
  EXPECT_EQ(page.TypeText->text(), "BS Geboorten");
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 3), "Naam van vader");  // proposals follow the type
  Define(0, ContentSheet::Naam, gtNaam, page.NameLayoutGroup, NameLayout(fdName_qvz));
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 2), "Naam van kind (achternaam -komma- voornamen)");
  Define(1, ContentSheet::Last, 0);
  Define(2, ContentSheet::Datum, gtDatum, page.DateLayoutGroup, 0);
  Define(3, ContentSheet::Naam, gtVader, page.NameLayoutGroup, NameLayout(fdName_sf));
  page.SfCapitals->setChecked(true);
  page.AcceptBtn->click();
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 2), "Naam van vader (ACHTERNAAM voornamen)");
  Define(6, ContentSheet::Naam, gtMoeder, page.NameLayoutGroup, NameLayout(fdName_qvz));
  page.ClearBtn->click();
  EXPECT_EQ(Cell(page.dbExcelGrid, 6, 2), "");
  EXPECT_EQ(
      page.dbExcelGrid->model()->data(page.dbExcelGrid->model()->index(3, 2), Qt::UserRole).toInt(),
      gtVader);
  page.ZelfdeNaam->setChecked(true);
  page.BlankBox->setCurrentIndex(0);  // "Gelijk aan"
  page.BlankTextBox->setText("NN");

  page.ExcelCloseBtn->click();
  EXPECT_EQ(accepted, 1) << port.errors.join('\n').toStdString();
  TExcel& excel = page.Excel();
  EXPECT_EQ(excel.StoredExcelType(), etGeboorte);
  EXPECT_TRUE(excel.UserFormat());
  EXPECT_TRUE(excel.SameSurname());
  EXPECT_EQ(excel.FormatDef, (TFormatDef{false, 0, "NN"}));
  const QList<TExcelExtField> expected = {{gtNaam, fdName_qvz},
                                          {gtSex, fdUndefined},
                                          {gtDatum, fdDate_dmy},
                                          {gtVader, fdName_csf},
                                          {},
                                          {},
                                          {},
                                          {}};
  EXPECT_EQ(excel.FieldExtContent(), expected);

  // Saved as a format and chosen again when the workbook is opened anew.
  page.ExcelFormatBox->setEditText("Brugge");
  page.ExcelSaveBtn->click();
  EXPECT_TRUE(port.logged("Formaat \"Brugge\" succesvol toegevoegd"));
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Name=Brugge"));
  EXPECT_TRUE(page.ExcelDeleteBtn->isEnabled());
  ASSERT_EQ(page.OpenFile(Fixture("geboorten.xlsx"), "Brugge"), 0);
  EXPECT_EQ(page.ExcelFormatBox->currentText(), "Brugge");
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 2), "Naam van vader (ACHTERNAAM voornamen)");
  EXPECT_EQ(page.Excel().FileFormat(), "Brugge");
  EXPECT_EQ(page.Excel().FieldExtContent(), expected);
  EXPECT_TRUE(page.ZelfdeNaam->isChecked());

  // The import driver applies a saved format to a workbook opened without one, then accepts it.
  ASSERT_EQ(page.OpenFile(Fixture("geboorten.xlsx")), 0);
  EXPECT_EQ(page.ExcelFormatBox->currentText(), "-Nieuw formaat-");
  ASSERT_EQ(page.ChangeExcelFormat(page.Formats().FindFormat("Brugge")), 0);
  EXPECT_EQ(page.ExcelFormatBox->currentText(), "Brugge");
  EXPECT_EQ(page.TypeText->text(), "BS Geboorten");
  ASSERT_EQ(page.AcceptExcelDefinition(), 0);
  EXPECT_EQ(page.Excel().FileFormat(), "Brugge");
  EXPECT_EQ(page.Excel().FieldExtContent(), expected);

  // Another type chosen by hand undoes every meaning, in the grid and in the workbook.
  Choose(page.ExcelTypeBox, etDoop);
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 2), "");
  EXPECT_EQ(page.Excel().FieldExtContent(), QList<TExcelExtField>(8));
}

TEST_F(ExcelPageTest, OtherSheetAndClosing) {
  ASSERT_EQ(page.OpenFile(Fixture("geboorten.xlsx")), 0);
  int changed = 0;
  QObject::connect(&page, &ExcelPage::workbookChanged, [&] { ++changed; });
  page.BladBox->setCurrentIndex(1);
  page.BladOKBtn->click();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(page.Excel().CurrSheet(), 2);
  EXPECT_EQ(page.Excel().RecordCount(), 1);  // one data row is enough
  EXPECT_EQ(page.dbExcelGrid->model()->rowCount(), 3);
  EXPECT_EQ(Cell(page.ExcelGrid, 1, 0), QString::fromUtf8("Lambert, Hélène"));
  EXPECT_EQ(page.TypeText->text(), "<onbekend>");
  EXPECT_EQ(page.ExcelTypeBox->currentIndex(), -1);

  // OK with an unknown type is refused.
  port.errors.clear();
  page.ExcelCloseBtn->click();
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_TRUE(port.errors[0].startsWith("De inhoud van het Excel bestand werd niet bepaald"));

  // A file that is not there leaves the open workbook as it was.
  EXPECT_EQ(page.OpenFile(dir.filePath("weg.xlsx")), 1);
  EXPECT_EQ(port.errors.last(), "Het bestand kon niet worden gevonden");
  EXPECT_EQ(page.Excel().CurrSheet(), 2);
  EXPECT_EQ(page.dbExcelGrid->model()->rowCount(), 3);

  page.CloseFile();
  EXPECT_FALSE(page.HasFile());
  EXPECT_EQ(page.ExcelGrid->model()->rowCount(), 0);
  EXPECT_EQ(page.dbExcelGrid->model()->rowCount(), 0);
  EXPECT_FALSE(page.ExcelCloseBtn->isEnabled());
  EXPECT_EQ(page.OpenFile(dir.filePath("weg.xlsx")), 1);
  EXPECT_EQ(port.errors.last(), "Het bestand kon niet worden gevonden");
}

}  // namespace
