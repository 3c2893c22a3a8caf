/*
 * Shows the program's message boxes through QMessageBox, mapping the core's Button flags and
 * MessageKind onto Qt buttons, roles and icons. RunBox adds only the requested buttons, in a fixed
 * order, picks the default and escape buttons and maps the clicked widget back to a Button. The
 * public functions wrap it for errors, information, questions and a box with a "don't show again"
 * check box, and SetDutchDialogTexts installs Qt's Dutch translations once per run.
 */
#include "app/message_boxes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <map>

namespace {

using vudad::Button;

// The order in which buttons are added to a box, whatever the order of their bits in the Buttons
// mask.
constexpr Button kAllButtons[] = {Button::Yes,   Button::No,       Button::Ok,
                                  Button::Cancel, Button::YesToAll, Button::NoToAll,
                                  Button::Abort, Button::Retry,    Button::Ignore,
                                  Button::All};

// The role decides where Qt's layout puts the button; None and any value outside the switch fall
// back to ActionRole.
QMessageBox::ButtonRole RoleOf(Button b) {
  switch (b) {
    case Button::Yes:
    case Button::YesToAll: return QMessageBox::YesRole;
    case Button::No:
    case Button::NoToAll: return QMessageBox::NoRole;
    case Button::Cancel:
    case Button::Abort: return QMessageBox::RejectRole;
    case Button::Ok:
    case Button::All: return QMessageBox::AcceptRole;
    case Button::Retry:
    case Button::Ignore: return QMessageBox::ActionRole;
    case Button::None: break;
  }
  return QMessageBox::ActionRole;
}

QMessageBox::Icon IconOf(vudad::MessageKind kind) {
  switch (kind) {
    case vudad::MessageKind::Information: return QMessageBox::Information;
    case vudad::MessageKind::Warning: return QMessageBox::Warning;
    case vudad::MessageKind::Error: return QMessageBox::Critical;
    case vudad::MessageKind::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Pops every stacked override cursor, so that a busy cursor does not stay over the box; ShowBox
// does this both before and after the box.
void RestoreNormalCursor() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

// Runs a box with our own buttons and returns the one pressed (None when closed otherwise).
Button RunBox(QMessageBox& box, vudad::Buttons buttons, Button defaultButton) {
  box.setTextFormat(Qt::PlainText);
  // Messages separate their lines with CR LF; one line break each is shown.
  box.setText(box.text().replace(QLatin1String("\r\n"), QLatin1String("\n")));
  // Maps each added widget back to its Button, because the box only reports the widget that was
  // clicked.
  std::map<QAbstractButton*, Button> byWidget;
  QAbstractButton* escape = nullptr;
  for (Button b : kAllButtons) {
    if (!(buttons & unsigned(b))) continue;
    QPushButton* w = box.addButton(vudad::ButtonCaption(b), RoleOf(b));
    byWidget[w] = b;
    if (b == defaultButton) box.setDefaultButton(w);
    // Cancel always wins as the escape button; otherwise the first No does. With Yes|No|Cancel, No
    // is taken first and Cancel then replaces it.
    if (b == Button::Cancel || (b == Button::No && !escape)) escape = w;
  }
  // An empty mask still gets an Ok button, so that the box can be answered.
  if (byWidget.empty()) {
    QPushButton* w = box.addButton(vudad::ButtonCaption(Button::Ok), QMessageBox::AcceptRole);
    byWidget[w] = Button::Ok;
  }
  if (escape) box.setEscapeButton(escape);
  box.exec();
  // clickedButton is null or not in the map when the box was closed without one of our buttons,
  // which gives None.
  const auto it = byWidget.find(box.clickedButton());
  return it == byWidget.end() ? Button::None : it->second;
}

void ShowBox(QWidget* parent, const QString& message, vudad::MessageKind kind) {
  RestoreNormalCursor();
  QMessageBox box(IconOf(kind), vudad::MessageTitle(kind), message, QMessageBox::NoButton,
                  parent);
  RunBox(box, unsigned(Button::Ok), Button::Ok);
  RestoreNormalCursor();
}

}  // namespace

void ShowErrorMessage(QWidget* parent, const QString& message) {
  ShowBox(parent, message, vudad::MessageKind::Error);
}

void ShowInfoMessage(QWidget* parent, const QString& message) {
  ShowBox(parent, message, vudad::MessageKind::Information);
}

Button AskQuestion(QWidget* parent, const QString& text, vudad::Buttons buttons,
                   Button defaultButton, vudad::MessageKind kind) {
  QMessageBox box(IconOf(kind), vudad::MessageTitle(kind), text, QMessageBox::NoButton, parent);
  const Button pressed = RunBox(box, buttons, defaultButton);
  // Closing the box without pressing a button counts as choosing the default button.
  return pressed == Button::None ? defaultButton : pressed;
}

void AskWithDontShowAgain(QWidget* parent, const QString& text, vudad::Buttons buttons,
                          Button& pressed, bool& showAgain) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Informatie"), text,
                  QMessageBox::NoButton, parent);
  auto* check = new QCheckBox(QStringLiteral("Deze boodschap niet meer tonen."));
  box.setCheckBox(check);
  // `pressed` is both in and out: it comes in as the default button and is kept when the box is
  // closed without a button.
  const Button b = RunBox(box, buttons, pressed);
  if (b != Button::None) pressed = b;
  showAgain = !check->isChecked();
}

void SetDutchDialogTexts() {
  // Once per run: the standard dialogs (file, folder, colour) and buttons speak Dutch with Qt's
  // own translations, installed with Qt or shipped beside the program.
  static bool installed = false;
  if (installed) return;
  // Parented to the application so it lives for the whole run; when no folder has the file it is
  // deleted and `installed` stays false, so a later call tries again.
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
  for (const QString& folder : folders) {
    if (translator->load(QStringLiteral("qtbase_nl"), folder)) {
      QCoreApplication::installTranslator(translator);
      installed = true;
      return;
    }
  }
  delete translator;
}
