/*
 * Tests WindowPort's forwarding of progress to a status-bar QProgressBar and of log lines to a
 * TLogForm, the TProgressForm dialog, and the message-box helpers. Each test builds its own
 * widgets and passes nullptr for the WindowPort parts it does not use. A message box blocks until
 * it is answered, so its callback is registered with OnNextMessageBox before the call that opens
 * it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "app/log_book.h"
#include "app/message_boxes.h"
#include "app/progress_form.h"
#include "app/window_port.h"
#include "modal_helper.h"

using vudad::Button;


TEST(WindowPort, StatusBarProgressEdgeCases) {
  QProgressBar bar;
  WindowPort port(nullptr, nullptr, &bar, nullptr);
  port.SetProgressBar(0, 10);
  port.SetProgressPos(4);
  EXPECT_EQ(bar.value(), 4);
  // Positions outside 0..10 are ignored and the bar stays at 4, while the end value 10 itself is
  // accepted.
  for (int outside : {11, -1, 1000}) {
    port.SetProgressPos(outside);
    EXPECT_EQ(bar.value(), 4) << outside;
  }
  port.SetProgressPos(10);
  EXPECT_EQ(bar.value(), 10);

  // With a reversed range (5, 3), the value is clamped to the minimum 5, and 6 is refused because
  // the range ends at 5.
  port.SetProgressBar(5, 3);
  EXPECT_EQ(bar.minimum(), 5);
  EXPECT_EQ(bar.value(), 5);
  // The range ends at 5; the bar itself keeps a width, as an empty range would make it run as
  // a busy indicator.
  EXPECT_GT(bar.maximum(), bar.minimum());
  port.SetProgressPos(6);
  EXPECT_EQ(bar.value(), 5);

  // Busy calls are not counted: after two SetBusy calls, a single SetNotBusy removes the wait
  // cursor.
  port.SetBusy();
  port.SetBusy();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  port.SetNotBusy();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one SetNotBusy ends two SetBusy";
  // After the operation the bar is empty and still: no progress, no busy animation.
  EXPECT_EQ(bar.value(), bar.minimum());
  EXPECT_GT(bar.maximum(), bar.minimum());
}

TEST(WindowPort, LogLinesReachTheLogBook) {
  TLogForm log;
  WindowPort port(&log, nullptr, nullptr, nullptr);
  port.SetDarkTheme(true);
  // After the BeginUpdate/EndUpdate pair the memo's updates are expected to be enabled again.
  port.BeginUpdate();
  port.DatedInfo("Databank openen");
  port.RedInfo("let op");
  port.EndUpdate();
  port.StatusInfo(8);
  const QStringList lines = log.PlainText().split('\n');
  // Three lines are expected: the dated line, the red line and the status-info line.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith(" - Databank openen"));
  // Code 8 is written with two spaces after the colon.
  EXPECT_EQ(lines[2], "Interne foutcode:  8. Databank herstellen sterk aanbevolen!");
  EXPECT_TRUE(log.Memo()->updatesEnabled());
}

// "&" is shown, not taken as the mark of a shortcut letter, and markup stays text.
TEST(ProgressForm, TextsAreShownLiterally) {
  TProgressForm form;
  form.SetText("Kaart & Co <b>vet</b>");
  form.SetHeaderText("Tafels & reeksen");
  EXPECT_EQ(form.ProgressText->text(), "Kaart & Co <b>vet</b>");
  EXPECT_EQ(form.HeaderText->text(), "Tafels & reeksen");
  for (QLabel* label : {form.ProgressText, form.HeaderText}) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // No buddy is set, so the label binds no shortcut letter.
    EXPECT_EQ(label->buddy(), nullptr);
    // A label that swallowed the "&" would ask for less room than the full text needs.
    label->setWordWrap(false);
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text()));
  }
}

TEST(ProgressForm, RangeAbortAndClose) {
  TProgressForm form;
  // Unlike WindowPort, the form collapses a reversed range to 5..5.
  form.Init(5, 3);
  EXPECT_EQ(form.ProgressBar1->minimum(), 5);
  EXPECT_EQ(form.ProgressBar1->maximum(), 5);
  EXPECT_EQ(form.ProgressBar1->value(), 5);
  form.Init(0, 10);
  form.SetPos(3);
  // IncPos adds one to the position: 3 becomes 4.
  form.IncPos();
  EXPECT_EQ(form.ProgressBar1->value(), 4);

  form.show();
  EXPECT_FALSE(form.MustAbort());
  form.AbortBtn->click();
  EXPECT_TRUE(form.MustAbort());
  EXPECT_EQ(form.AbortText->text(), "De operatie wordt zo gauw als mogelijk afgebroken...");
  form.CancelAbort();
  EXPECT_FALSE(form.MustAbort());
  EXPECT_TRUE(form.AbortText->text().isEmpty());

  // Closing the window asks to stop; only the operation closes it.
  form.close();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.MustAbort());
  // DoClose hides the form and resets the bar to 0.
  form.DoClose();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.ProgressBar1->value(), 0);
  form.show();
  EXPECT_FALSE(form.MustAbort()) << "showing the dialog again clears an old request";
  form.DoClose();
}

TEST(MessageBoxes, DontShowAgainReportsButtonAndTick) {
  Button pressed = Button::Yes;
  bool showAgain = true;
  OnNextMessageBox([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "Informatie");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    ASSERT_NE(box->checkBox(), nullptr);
    EXPECT_EQ(box->checkBox()->text(), "Deze boodschap niet meer tonen.");
    box->checkBox()->setChecked(true);
    ButtonWithText(box, "&Nee")->click();
  });
  // The markup is passed on purpose: the box uses plain text, so "<b>" stays visible. Ticking the
  // box turns showAgain false.
  AskWithDontShowAgain(nullptr, "<b>Doorgaan?</b>", Button::Yes | Button::No, pressed,
                       showAgain);
  EXPECT_EQ(pressed, Button::No);
  EXPECT_FALSE(showAgain);

  // This time there is no tick, and showAgain comes back true, so the helper writes the flag on
  // every call.
  OnNextMessageBox([](QMessageBox* box) { ButtonWithText(box, "&Ja")->click(); });
  AskWithDontShowAgain(nullptr, "Doorgaan?", Button::Yes | Button::No, pressed, showAgain);
  EXPECT_EQ(pressed, Button::Yes);
  EXPECT_TRUE(showAgain);
}

TEST(MessageBoxes, EscapeAnswersCancelAndErrorsEndTheBusyCursor) {
  OnNextMessageBox([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "Waarschuwing");
    // Escape gives Cancel even though Ignore is the default button.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &esc);
  });
  EXPECT_EQ(AskQuestion(nullptr, "Verder?", Button::Ignore | Button::Cancel, Button::Ignore,
                        vudad::MessageKind::Warning),
            Button::Cancel);

  // An error message is expected to end a wait cursor that was set before it.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  OnNextMessageBox([](QMessageBox* box) {
    EXPECT_EQ(box->windowTitle(), "Fout");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    ButtonWithText(box, "OK")->click();
  });
  ShowErrorMessage(nullptr, "De databank is niet open. ");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
