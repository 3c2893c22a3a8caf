#pragma once
// The import driver's workbook in the window: the "Excel bestand" page, so that every file the
// driver opens shows there with its definition.

#include "import/import_workbench.h"

class ExcelPage;

namespace vudad {
class Session;
class UserPort;
struct Settings;
}  // namespace vudad

class PageWorkbench : public vudad::ImportWorkbench {
 public:
  PageWorkbench(vudad::UserPort& port, vudad::Session& session, ExcelPage& page,
                const vudad::Settings& settings);

  int OpenExcelFile(const QString& path, const QString& formatName, bool reuseDefinition) override;
  int ExcelType() override;
  void SetExcelType(int type) override;
  bool Indexed() const override;
  const vudad::TExcelFormats& Formats() const override;
  int ChangeExcelFormat(int index) override;
  void ClearFileFormat() override;
  int AddFileToDB(int instantie, const vudad::AddFileSettings& settings) override;

 private:
  vudad::UserPort& port_;
  vudad::Session& session_;
  ExcelPage& page_;
  const vudad::Settings& settings_;
};
