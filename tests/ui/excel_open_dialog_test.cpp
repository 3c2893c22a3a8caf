#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>

#include "import/excel_open_dialog.h"

using namespace vudad;

TEST(ExcelOpenDialog, OffersSeveralFilesAndTheSavedFormatsInItsOwnBox) {
  TExcelFormats formats;
  TExcelFormat zeta;
  zeta.Name = "Zeta";
  TExcelFormat alfa;
  alfa.Name = "alfa";
  formats.AddFormat(zeta);
  formats.AddFormat(alfa);
  ExcelOpenDialog dialog(formats, QString());
  EXPECT_EQ(dialog.windowTitle(), "MS Excel bestand openen");
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(dialog.defaultSuffix(), "xlsx");
  EXPECT_EQ(dialog.nameFilters().size(), 4);

  // The box lives inside the dialog, under its own caption.
  auto* group = dialog.findChild<QGroupBox*>("FormatGroup");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Formaat van de gegevens:");
  QComboBox* box = dialog.FormatBox();
  ASSERT_EQ(box->count(), 4);
  EXPECT_EQ(box->itemText(0), "<onbekend>");
  EXPECT_EQ(box->itemText(1), "-Std VUDad formaat-");
  EXPECT_EQ(box->itemText(2), "alfa");
  EXPECT_EQ(box->itemText(3), "Zeta");
  EXPECT_EQ(dialog.SelectedFormat(), 0);
  box->setCurrentIndex(3);
  // The id is the format's place in the saved list + 2, not its place in the sorted box.
  EXPECT_EQ(dialog.SelectedFormat(), 2);
  box->setCurrentIndex(2);
  EXPECT_EQ(dialog.SelectedFormat(), 3);
}
