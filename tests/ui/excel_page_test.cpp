// The page "Excel bestand" as a view: it shows the import document, also when the document is
// changed elsewhere, and its controls edit the document. What the definition means is tested
// on the document itself (tests/core/import/import_document_test.cpp).
#include "import/excel_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "base/recording_port.h"
#include "import/meaning_choices.h"
#include "support/make_sheet.h"

using namespace vudad;

namespace {

QString Fixture(const char* name) { return QStringLiteral(VUDAD_FIXTURES "/workbook/") + name; }

int NameLayout(TFieldDetails d) {
  for (int i = 0; i < NameLayoutChoices().size(); ++i)
    if (NameLayoutChoices()[i].detail == d) return i;
  return -1;
}

QString Cell(QTableView* view, int row, int col) {
  return view->model()->data(view->model()->index(row, col)).toString();
}

class ExcelPageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(doc.ReloadFormats(port), 0); }
  void Choose(QComboBox* box, int data) {
    const int i = box->findData(data);
    ASSERT_GE(i, 0) << data;
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
  }
  // Gives grid row `row` the meaning chosen on the option sheet `sheet`.
  void Define(int row, ContentSheet sheet, int field, QButtonGroup* layouts = nullptr, int layout = -1) {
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
  ImportDocument doc{ini};
  ExcelPage page{nullptr, port, doc};
};

// The fixture has merged top headers (Kind A1:C1, Ouders D1:E1), fills and a merged closing
// line; no word of its column names names a record type, so with top headers it reads as
// memorial cards.
TEST_F(ExcelPageTest, ThePageShowsTheDocument) {
  EXPECT_EQ(page.FileLabel->text(), "Geen bestand geopend");
  EXPECT_FALSE(page.ExcelCloseBtn->isEnabled());
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);

  EXPECT_EQ(page.FileLabel->text(), "Bestand: geboorten.xlsx");
  EXPECT_EQ(page.BladBox->count(), 2);
  EXPECT_EQ(page.BladBox->itemText(1), QString::fromUtf8("Décès Liège"));
  EXPECT_EQ(page.BladLabel->text(), "Er zijn 2 bladen in het Excel bestand.");
  EXPECT_TRUE(page.ExcelCloseBtn->isEnabled());

  // The sheet grid: shown texts, fill colours, the row of column names in bold, merged cells.
  EXPECT_EQ(Cell(page.ExcelGrid, 2, 0), "Peeters, Jan");
  EXPECT_EQ(Cell(page.ExcelGrid, 3, 2), "28 februari 1900");
  const QAbstractItemModel* sheet = page.ExcelGrid->model();
  EXPECT_EQ(sheet->data(sheet->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_FALSE(sheet->data(sheet->index(2, 1), Qt::BackgroundRole).isValid());
  EXPECT_TRUE(sheet->data(sheet->index(1, 0), Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(page.ExcelGrid->columnSpan(0, 0), 3);
  EXPECT_EQ(page.ExcelGrid->columnSpan(0, 3), 2);
  EXPECT_EQ(page.ExcelGrid->columnSpan(7, 0), 8);
  EXPECT_EQ(sheet->headerData(7, Qt::Horizontal).toString(), "H");

  // The definition: type, rows with their proposals, the In Memoriam blank rule, the format.
  EXPECT_EQ(page.TypeText->text(), "Bidprenten");
  EXPECT_EQ(page.ExcelFormatBox->currentText(), "-Nieuw formaat-");
  ASSERT_EQ(page.dbExcelGrid->model()->rowCount(), 8);
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 1), "Naam van vader");
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 3), "Naam");
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 2), "");
  EXPECT_TRUE(page.BlankCheck->isChecked());
  EXPECT_TRUE(page.BlankTextBox->isEnabled());
  EXPECT_EQ(page.BlankBox->currentText(), "Begint met");
  EXPECT_EQ(page.BlankTextBox->text(), "**");

  // Changes made elsewhere (the import driver) show at once.
  doc.SetExcelType(etHuwelijk);
  EXPECT_EQ(page.TypeText->text(), "BS Huwelijken");
  EXPECT_EQ(page.ExcelTypeBox->currentData().toInt(), etHuwelijk);
  EXPECT_TRUE(page.PartnerBox->isEnabled());
  MeaningChoice groom;
  groom.role = htMan;
  groom.nameLayout = NameLayout(fdName_qvz);
  ASSERT_EQ(doc.SetMeaning(4, groom, "", port), 0);
  EXPECT_EQ(Cell(page.dbExcelGrid, 4, 2), "Naam van bruidegom (achternaam -komma- voornamen)");

  doc.CloseFile();
  EXPECT_EQ(page.FileLabel->text(), "Geen bestand geopend");
  EXPECT_EQ(page.BladBox->count(), 0);
  EXPECT_EQ(page.ExcelGrid->model()->rowCount(), 0);
  EXPECT_EQ(page.dbExcelGrid->model()->rowCount(), 0);
  EXPECT_EQ(page.TypeText->text(), "<onbekend>");
  EXPECT_FALSE(page.ExcelCloseBtn->isEnabled());
}

TEST_F(ExcelPageTest, TheControlsEditTheDocument) {
  int accepted = 0;
  QObject::connect(&page, &ExcelPage::definitionAccepted, [&] { ++accepted; });
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);

  // Nothing selected: refused.
  page.AcceptBtn->click();
  EXPECT_EQ(port.errors, QStringList({"Er is geen veld geselecteerd. De opdracht kan niet worden uitgevoerd."}));

  // Births chosen in the type box; the columns defined one by one.
  Choose(page.ExcelTypeBox, etGeboorte);
  EXPECT_EQ(doc.Options().ExcelType, etGeboorte);
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 3), "Naam van vader");  // proposals follow the type
  Define(0, ContentSheet::Naam, gtNaam, page.NameLayoutGroup, NameLayout(fdName_qvz));
  Define(1, ContentSheet::Last, 0);
  Define(2, ContentSheet::Datum, gtDatum, page.DateLayoutGroup, 0);
  Define(3, ContentSheet::Naam, gtVader, page.NameLayoutGroup, NameLayout(fdName_sf));
  // The row stays selected: accepted again with the capitals box.
  page.SfCapitals->setChecked(true);
  page.AcceptBtn->click();
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 2), "Naam van vader (ACHTERNAAM voornamen)");
  Define(6, ContentSheet::Naam, gtMoeder, page.NameLayoutGroup, NameLayout(fdName_qvz));
  page.ClearBtn->click();
  EXPECT_EQ(doc.Rows()[6].Meaning, TExcelExtField{});
  const QList<TExcelExtField> expected = {{gtNaam, fdName_qvz}, {gtSex, fdUndefined}, {gtDatum, fdDate_dmy},
                                          {gtVader, fdName_csf}, {}, {}, {}, {}};
  QList<TExcelExtField> rows;
  for (const DefinitionRow& r : doc.Rows()) rows << r.Meaning;
  EXPECT_EQ(rows, expected);

  // Selecting a row shows that column's meaning in the editor beside the grid.
  page.dbExcelGrid->selectRow(2);
  EXPECT_EQ(page.ColContentBox->currentIndex(), int(ContentSheet::Datum));
  EXPECT_EQ(page.GebeurenBox->currentData().toInt(), int(gtDatum));
  EXPECT_EQ(page.DateLayoutGroup->checkedId(), 0);
  page.dbExcelGrid->selectRow(3);
  EXPECT_EQ(page.ColContentBox->currentIndex(), int(ContentSheet::Naam));
  EXPECT_EQ(page.RollenBox->currentData().toInt(), int(gtVader));
  EXPECT_EQ(page.NameLayoutGroup->checkedId(), NameLayout(fdName_sf));
  EXPECT_TRUE(page.SfCapitals->isChecked());
  page.dbExcelGrid->selectRow(1);
  EXPECT_EQ(page.ColContentBox->currentIndex(), int(ContentSheet::Last));

  // The options beside the grid.
  page.ZelfdeNaam->setChecked(true);
  page.BlankBox->setCurrentIndex(0);  // "Gelijk aan"
  page.BlankTextBox->setText("NN ");
  page.Blad2Text->setText("~r");
  page.WoonEdit->setText("Wijk");
  EXPECT_TRUE(doc.Options().SameSurname);
  EXPECT_EQ(doc.Options().Blank, (TFormatDef{false, 0, "NN"}));
  EXPECT_EQ(doc.Options().BladText[1], "~r");
  EXPECT_EQ(doc.Options().GehuchtText, "Wijk");
  EXPECT_EQ(page.BlankTextBox->text(), "NN ");  // what is typed stays as typed
  page.BlankCheck->setChecked(false);
  EXPECT_EQ(doc.Options().Blank.TestType, -1);
  page.BlankCheck->setChecked(true);

  page.ExcelCloseBtn->click();
  EXPECT_EQ(accepted, 1) << port.errors.join('\n').toStdString();
  EXPECT_EQ(doc.Excel().FieldExtContent(), expected);
  EXPECT_EQ(doc.Excel().FormatDef, (TFormatDef{false, 0, "NN"}));

  // Saved under the name typed in the format box.
  page.ExcelFormatBox->setEditText("Brugge");
  EXPECT_EQ(doc.FormatText(), "Brugge");
  page.ExcelSaveBtn->click();
  EXPECT_EQ(doc.Formats().FindFormat("Brugge"), 0);
  EXPECT_EQ(page.ExcelFormatBox->findText("Brugge"), 2);
  EXPECT_TRUE(page.ExcelDeleteBtn->isEnabled());
  // Chosen from the box, it is applied to a fresh definition.
  Choose(page.ExcelTypeBox, etGeboorte);
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 2), "");
  page.ExcelFormatBox->setCurrentIndex(2);
  Q_EMIT page.ExcelFormatBox->activated(2);
  EXPECT_EQ(Cell(page.dbExcelGrid, 3, 2), "Naam van vader (ACHTERNAAM voornamen)");

  // "OK" under the sheet box makes the chosen sheet current.
  page.BladBox->setCurrentIndex(1);
  page.BladOKBtn->click();
  EXPECT_EQ(doc.ChosenSheet(), 2);
  EXPECT_EQ(page.dbExcelGrid->model()->rowCount(), 3);
  EXPECT_EQ(Cell(page.ExcelGrid, 1, 0), QString::fromUtf8("Lambert, Hélène"));
  EXPECT_EQ(page.ExcelTypeBox->currentIndex(), -1);
}

// A port that looks at the page at every log line.
class WatchingPort : public RecordingPort {
 public:
  std::function<void()> watch;

 protected:
  void OnLine(const Line&) override {
    if (watch) watch();
  }
};

TEST(ExcelPageView, WhileAWorkbookIsReplacedThePageHoldsNoneOfTheOldOne) {
  QTemporaryDir dir;
  WatchingPort port;
  ImportDocument doc{QString()};
  ExcelPage page{nullptr, port, doc};
  ASSERT_EQ(doc.OpenFile(Fixture("geboorten.xlsx"), QString(), false, port), 0);
  ASSERT_GT(page.ExcelGrid->model()->rowCount(), 0);

  // The log lines of an opening let the window paint; the old workbook is freed by then.
  const QString other = dir.filePath("b.xlsx");
  ASSERT_TRUE(test::WriteFile(other, test::MakeSheet({{"Naam geboreling", "Datum"}, {"a", "b"}, {"c", "d"}})));
  QList<int> shown;
  port.watch = [&] { shown << page.ExcelGrid->model()->rowCount(); };
  ASSERT_EQ(doc.OpenFile(other, QString(), false, port), 0);
  port.watch = nullptr;
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown, QList<int>(shown.size(), 0));
  EXPECT_EQ(page.ExcelGrid->model()->rowCount(), 3);
  EXPECT_EQ(Cell(page.dbExcelGrid, 0, 1), "Naam geboreling");
}

}  // namespace
