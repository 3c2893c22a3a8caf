#pragma once
// The log book: a dockable window with a read-only rich-text view to which long operations
// append plain, bold, red and coloured lines. Texts are always inserted as plain text, never
// read as markup. The main window docks it and puts its actions in the menu.

#include <QDockWidget>

#include "base/user_port.h"

class QAction;
class QTextEdit;

class TLogForm : public QDockWidget {
  Q_OBJECT
 public:
  explicit TLogForm(QWidget* parent = nullptr);

  // Appends a new line.
  void Info(const QString& text);
  // Appends to the end of the last line, in the attributes the line ends with.
  void LineInfo(const QString& text);
  // Appends a new line in bold.
  void BoldInfo(const QString& text);
  // Appends a new line in red, or in yellow while the dark theme is in use.
  void RedInfo(const QString& text);
  // Appends a new line of three parts, the middle one in `color`.
  void ColorInfo(const QString& s1, const QString& s2, const QString& s3, vudad::Rgb color);

  // Suspends repainting during bulk output; calls nest, the last EndUpdate shows the end.
  void BeginUpdate();
  void EndUpdate();
  // Removes all lines ("Logboek &wissen").
  void Clear();
  // Writes the lines as UTF-8 text, one "\n" per line, through a temporary file.
  bool SaveToFile(const QString& path, QString* error = nullptr) const;
  // Asks for a file name and saves ("&Logboek opslaan"); reports a failure in a message box.
  void SaveWithDialog();

  // Red lines become yellow in the dark theme.
  void SetDarkTheme(bool dark) { dark_ = dark; }
  // All lines as plain text.
  QString PlainText() const;

  QTextEdit* Memo() const { return memo_; }
  // "&Logboek tonen" (checkable; unticks itself when the floating window is closed),
  // "Logboek &wissen", "&Logboek opslaan".
  QAction* ViewAction() const { return viewAction_; }
  QAction* ClearAction() const { return clearAction_; }
  QAction* SaveAction() const { return saveAction_; }

 private:
  enum class Style { Plain, Bold, Red };
  void AppendLine(const QString& text, Style style);
  void ShowEnd();

  QTextEdit* memo_;
  QAction* viewAction_;
  QAction* clearAction_;
  QAction* saveAction_;
  bool dark_ = false;
  int updateDepth_ = 0;
};
