#pragma once
// The import driver's workbook without a window: a workbook object, the saved formats and the
// definition the page would hold, for vudad-cli and the tests.

#include <QList>

#include "import/excel.h"
#include "import/excel_definition.h"
#include "import/excel_format.h"
#include "import/import_workbench.h"

namespace vudad {

class Session;
class UserPort;
struct Settings;

// Adds the open, defined workbook of `excel` with the import switches of `settings`: what
// every workbench does for ImportWorkbench::AddFileToDB.
int AddExcelToDB(UserPort& port, Session& session, const TExcel& excel, int instantie, const AddFileSettings& add,
                 const Settings& settings);

class ExcelWorkbench : public ImportWorkbench {
 public:
  // `settings` gives the import switches (debug, blank record numbers, hash statistics).
  ExcelWorkbench(UserPort& port, Session& session, TExcelFormats& formats, const Settings& settings);

  TExcel& Excel() { return excel_; }

  int OpenExcelFile(const QString& path, const QString& formatName, bool reuseDefinition) override;
  int ExcelType() override { return excel_.ExcelType(); }
  void SetExcelType(int type) override { excel_.SetExcelType(type); }
  bool Indexed() const override { return excel_.Indexed(); }
  const TExcelFormats& Formats() const override { return formats_; }
  int ChangeExcelFormat(int index) override;
  void ClearFileFormat() override { excel_.SetFileFormat(QString()); }
  int AddFileToDB(int instantie, const AddFileSettings& settings) override;

 private:
  UserPort& port_;
  Session& session_;
  TExcelFormats& formats_;
  const Settings& settings_;
  TExcel excel_;
  QList<DefinitionRow> rows_;
  DefinitionOptions options_;
  bool headerQuestionAsked_ = false;
};

}  // namespace vudad
