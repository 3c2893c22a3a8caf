#pragma once
// The "Debug" tab: developer aids whose texts the core computes; output goes to the memo.

#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace vudad {
class Session;
class UserPort;
}

class DebugPage : public QWidget {
  Q_OBJECT

 public:
  DebugPage(vudad::UserPort& port, vudad::Session& session, QString settingsPath, QWidget* parent = nullptr);

  QPlainTextEdit* DebugMemo;
  QCheckBox* HerstelBox;
  QCheckBox* PlanBox;
  QLineEdit* HerhaalEdit;

  // The simple search the benchmark repeats: the number of results, or -1 when it did not run.
  void SetSearchRunner(std::function<int()> runner) { searchRunner_ = std::move(runner); }
  // "Zoek": the search repeated as often as "Herhaal" says, with its statistics in the memo.
  void SearchBenchmarkClick();

  void TestCntBtnClick();
  void ShowCodesClick();
  void ShowDbInfoClick();

 private:
  void Append(const QStringList& lines);
  vudad::UserPort& port_;
  vudad::Session& session_;
  QString settingsPath_;
  std::function<int()> searchRunner_;
};
