#pragma once
// The "Debug" tab: developer aids whose texts the core computes; output goes to the memo.

#include <QWidget>

class QCheckBox;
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

  void TestCntBtnClick();
  void ShowCodesClick();
  void ShowDbInfoClick();

 private:
  void Append(const QStringList& lines);
  vudad::UserPort& port_;
  vudad::Session& session_;
  QString settingsPath_;
};
