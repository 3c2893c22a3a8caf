/*
 * Keeps the log book: a dock widget around a read-only QTextEdit. Info, BoldInfo and RedInfo each
 * start a new block through AppendLine with the character format of their style. LineInfo and the
 * tail of ColorInfo keep writing in the last block. A nesting counter from BeginUpdate and
 * EndUpdate pauses repainting and the scroll to the end during bulk output. The constructor makes
 * the three menu actions and wires them to Clear and SaveWithDialog.
 */
#include "app/log_book.h"

#include <QAction>
#include <QFileDialog>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "app/message_boxes.h"
#include "app/ui_colors.h"

TLogForm::TLogForm(QWidget* parent) : QDockWidget(QStringLiteral("Logboek"), parent) {
  setObjectName(QStringLiteral("TLogForm"));
  memo_ = new QTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setReadOnly(true);
  memo_->setAcceptRichText(false);
  // Without an undo history, the document does not keep a second copy of everything appended.
  memo_->setUndoRedoEnabled(false);
  memo_->setLineWrapMode(QTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The style hint lets Qt pick another fixed-width font when Courier New is not installed.
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(12);
  memo_->setFont(font);
  setWidget(memo_);

  // The toggle action belongs to the dock widget itself; only its text is changed here.
  viewAction_ = toggleViewAction();
  viewAction_->setText(QStringLiteral("&Logboek tonen"));
  clearAction_ = new QAction(QStringLiteral("Logboek &wissen"), this);
  connect(clearAction_, &QAction::triggered, this, &TLogForm::Clear);
  saveAction_ = new QAction(QStringLiteral("&Logboek opslaan"), this);
  connect(saveAction_, &QAction::triggered, this, &TLogForm::SaveWithDialog);
}

void TLogForm::AppendLine(const QString& text, Style style) {
  QTextCursor cursor(memo_->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  if (style == Style::Bold) format.setFontWeight(QFont::Bold);
  // The colour is chosen when the line is appended, so lines already shown keep their colour after
  // a later SetDarkTheme.
  if (style == Style::Red) format.setForeground(ToQColor(dark_ ? vudad::kYellow : vudad::kRed));
  // The first line goes into the empty block that the document already has, so the log never
  // starts with a blank line.
  if (!memo_->document()->isEmpty()) cursor.insertBlock(QTextBlockFormat(), format);
  cursor.setCharFormat(format);
  cursor.insertText(text, format);
  ShowEnd();
}

void TLogForm::Info(const QString& text) { AppendLine(text, Style::Plain); }
void TLogForm::BoldInfo(const QString& text) { AppendLine(text, Style::Bold); }
void TLogForm::RedInfo(const QString& text) { AppendLine(text, Style::Red); }

void TLogForm::LineInfo(const QString& text) {
  QTextCursor cursor(memo_->document());
  cursor.movePosition(QTextCursor::End);
  // An insert without a format uses the cursor's format at the end, which is that of the last
  // character, so bold or red text stays bold or red.
  cursor.insertText(text);  // takes the attributes of the text before it
  ShowEnd();
}

void TLogForm::ColorInfo(const QString& s1, const QString& s2, const QString& s3,
                         vudad::Rgb color) {
  AppendLine(s1, Style::Plain);
  QTextCursor cursor(memo_->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat colored;
  colored.setForeground(ToQColor(color));
  cursor.insertText(s2, colored);
  // The empty format resets s3 to the default attributes, so the colour of s2 does not run on into
  // s3.
  cursor.insertText(s3, QTextCharFormat());
  ShowEnd();
}

void TLogForm::BeginUpdate() {
  // Only the first of nested calls disables updates; the post-increment tests the depth from
  // before the call.
  if (updateDepth_++ == 0) memo_->setUpdatesEnabled(false);
}

void TLogForm::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the depth never goes below 0.
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) {
    memo_->setUpdatesEnabled(true);
    ShowEnd();
  }
}

void TLogForm::ShowEnd() {
  // While updates are suspended the scroll is skipped; the last EndUpdate scrolls once for the
  // whole batch.
  if (updateDepth_ > 0) return;
  QScrollBar* bar = memo_->verticalScrollBar();
  bar->setValue(bar->maximum());
}

void TLogForm::Clear() { memo_->clear(); }

QString TLogForm::PlainText() const { return memo_->toPlainText(); }

bool TLogForm::SaveToFile(const QString& path, QString* error) const {
  QString text = PlainText();
  // Only a non-empty log gets the closing "\n", so an empty log saves as an empty file.
  if (!text.isEmpty()) text += QLatin1Char('\n');
  const QByteArray bytes = text.toUtf8();
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
  // here leaves an existing file as it was; a short write counts as a failure too.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

void TLogForm::SaveWithDialog() {
  QFileDialog dialog(this, QStringLiteral("Logboek opslaan"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilter(QStringLiteral("Tekst bestand (*.log *.txt)"));
  // A cancelled dialog returns silently; the default suffix adds ".txt" to a name typed without
  // one.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  QString error;
  if (!SaveToFile(path, &error))
    ShowErrorMessage(this, QStringLiteral("Het logboek kon niet worden opgeslagen in \"%1\": %2")
                               .arg(path, error));
}
