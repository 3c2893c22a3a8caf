/*
 * Builds the progress dialog that a long operation on the window thread drives. Each setter except
 * IncPos processes pending events, so the dialog repaints and "Afbreken" can be clicked. The
 * button, closing the window and Escape (through reject) only set abort_, which the operation
 * reads through MustAbort. Only DoClose really closes, by raising closing_ around close().
 * showEvent clears any earlier stop request. An event filter on the button swaps the application's
 * override cursor for an arrow while pointer or focus is on it, and puts the saved cursor back
 * once both have left.
 */
#include "app/progress_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TProgressForm::TProgressForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TProgressForm"));
  setWindowTitle(QStringLiteral("Monitor vooruitgang"));
  setWindowModality(Qt::ApplicationModal);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  HeaderText = PlainLabel(this);
  HeaderText->setObjectName(QStringLiteral("HeaderText"));
  HeaderText->setMargin(8);
  QFont headerFont = HeaderText->font();
  headerFont.setBold(true);
  HeaderText->setFont(headerFont);
  HeaderText->setAutoFillBackground(true);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressText = PlainLabel(this);
  ProgressText->setObjectName(QStringLiteral("ProgressText"));
  AbortText = PlainLabel(this);
  AbortText->setObjectName(QStringLiteral("AbortText"));
  QFont abortFont = AbortText->font();
  abortFont.setBold(true);
  AbortText->setFont(abortFont);
  QPalette abortPalette = AbortText->palette();
  abortPalette.setColor(QPalette::WindowText, Qt::red);
  AbortText->setPalette(abortPalette);

  AbortBtn = new QPushButton(QStringLiteral("Afbreken"), this);
  AbortBtn->setObjectName(QStringLiteral("AbortBtn"));
  // Not auto-default, so Enter does not land on "Afbreken" by default.
  AbortBtn->setAutoDefault(false);
  // The filter receives the button's enter, leave and focus events for the cursor swap in
  // eventFilter.
  AbortBtn->installEventFilter(this);
  connect(AbortBtn, &QPushButton::clicked, this, &TProgressForm::RequestAbort);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 8, 12, 12);
  body->addWidget(ProgressBar1);
  body->addWidget(ProgressText);
  body->addWidget(AbortText);
  body->addWidget(AbortBtn, 0, Qt::AlignHCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(HeaderText);
  layout->addLayout(body);
  setFixedSize(420, 190);
  ColourHeader();
}

void TProgressForm::Init(int aMin, int aMax) {
  // A maximum below the minimum is raised to it; e.g. Init(5, 2) gives the range 5..5 at position
  // 5.
  ProgressBar1->setRange(aMin, std::max(aMin, aMax));
  ProgressBar1->setValue(aMin);
  // Processes events so the reset bar is painted before the operation goes on.
  QCoreApplication::processEvents();
}

void TProgressForm::SetPos(int aPos) {
  ProgressBar1->setValue(aPos);
  QCoreApplication::processEvents();
}

void TProgressForm::IncPos() { ProgressBar1->setValue(ProgressBar1->value() + 1); }

void TProgressForm::SetText(const QString& text) {
  ProgressText->setText(text);
  QCoreApplication::processEvents();
}

void TProgressForm::SetHeaderText(const QString& text) {
  HeaderText->setText(text);
  QCoreApplication::processEvents();
}

bool TProgressForm::MustAbort() {
  QCoreApplication::processEvents();
  return abort_;
}

void TProgressForm::CancelAbort() {
  abort_ = false;
  AbortText->clear();
  // The busy cursor is put back only when the arrow is currently standing in for it.
  if (onAbortButton_) LeaveAbortButton();
  QCoreApplication::processEvents();
}

void TProgressForm::DoClose() {
  ProgressBar1->setValue(ProgressBar1->minimum());
  if (onAbortButton_) LeaveAbortButton();
  // closing_ lets closeEvent and reject pass to QDialog for this one call only; it is cleared
  // right after, so later attempts by the person count as stop requests again.
  closing_ = true;
  close();
  closing_ = false;
}

void TProgressForm::SetDarkTheme(bool dark) {
  dark_ = dark;
  ColourHeader();
}

void TProgressForm::RequestAbort() {
  abort_ = true;
  AbortText->setText(QStringLiteral("De operatie wordt zo gauw als mogelijk afgebroken..."));
}

void TProgressForm::ColourHeader() {
  // The band: the header colour above a lower edge in white (shadow in the dark theme).
  const QPalette& base = palette();
  // The light theme uses a fixed light blue band with a white edge; the dark theme takes band,
  // text and edge from the palette, so they follow the dark palette in force.
  const QColor band = dark_ ? base.color(QPalette::Window) : QColor(0xA6, 0xCA, 0xF0);
  const QColor edge = dark_ ? base.color(QPalette::Shadow) : QColor(Qt::white);
  HeaderText->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; "
                                           "border-bottom: 6px solid %3; }")
                                .arg(band.name(), dark_ ? base.color(QPalette::WindowText).name()
                                                        : QStringLiteral("#000000"),
                                     edge.name()));
}

void TProgressForm::showEvent(QShowEvent* event) {
  // Each showing starts a new operation, so a stop request left from the previous one is dropped.
  abort_ = false;
  AbortText->clear();
  ColourHeader();
  QDialog::showEvent(event);
}

void TProgressForm::closeEvent(QCloseEvent* event) {
  if (closing_) {
    QDialog::closeEvent(event);
    return;
  }
  // Closing the window while the operation runs counts as "Afbreken"; the operation closes it.
  event->ignore();
  // Ignoring the event keeps the dialog open; the operation sees the request at its next MustAbort
  // and then closes it with DoClose.
  RequestAbort();
}

void TProgressForm::reject() {
  // Escape arrives here; outside DoClose it only requests a stop.
  if (closing_) {
    QDialog::reject();
    return;
  }
  RequestAbort();
}

bool TProgressForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AbortBtn) {
    switch (event->type()) {
      case QEvent::Enter:
      case QEvent::FocusIn:
        if (!onAbortButton_) EnterAbortButton();
        break;
      case QEvent::Leave:
      case QEvent::FocusOut:
        // The arrow stays while either the pointer or the focus is still on the button; the cursor
        // is restored only when both are gone.
        if (onAbortButton_ && !AbortBtn->underMouse() && !AbortBtn->hasFocus())
          LeaveAbortButton();
        break;
      default: break;
    }
  }
  // The event is never consumed, so the button still handles it normally.
  return QDialog::eventFilter(watched, event);
}

// While the pointer or focus is on "Afbreken" the normal arrow is shown, even during a busy
// operation; the busy cursor comes back on leaving.
void TProgressForm::EnterAbortButton() {
  onAbortButton_ = true;
  // Only an override cursor set by the operation is replaced; without one nothing is saved, and
  // leaving restores nothing.
  if (const QCursor* current = QGuiApplication::overrideCursor()) {
    savedCursor_ = *current;
    QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
  } else {
    savedCursor_.reset();
  }
}

void TProgressForm::LeaveAbortButton() {
  onAbortButton_ = false;
  // If the operation removed its override cursor in the meantime, the saved cursor is not pushed
  // back.
  if (savedCursor_ && QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(*savedCursor_);
  savedCursor_.reset();
}
