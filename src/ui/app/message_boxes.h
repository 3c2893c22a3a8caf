#pragma once
// Dutch message boxes. Texts are shown as plain text; buttons carry the Dutch captions of the
// standard buttons ("&Ja", "&Nee", "&Annuleren", ...).

#include <QString>

#include "base/user_port.h"

class QWidget;

// Error box with an OK button; the busy cursor is gone afterwards.
void ShowErrorMessage(QWidget* parent, const QString& message);
// Information box with an OK button; the busy cursor is gone afterwards.
void ShowInfoMessage(QWidget* parent, const QString& message);
// A question with the given buttons and default; returns the button pressed, or the
// default when the box was closed without a button (Escape picks Cancel or No when offered).
vudad::Button AskQuestion(QWidget* parent, const QString& text, vudad::Buttons buttons,
                          vudad::Button defaultButton, vudad::MessageKind kind);
// "Informatie" box with the check box "Deze boodschap niet meer tonen.". `pressed` becomes
// the button pressed (unchanged when the box was closed otherwise); `showAgain` becomes false
// exactly when the box was ticked.
void AskWithDontShowAgain(QWidget* parent, const QString& text, vudad::Buttons buttons,
                          vudad::Button& pressed, bool& showAgain);
// Loads Qt's own Dutch texts for the standard dialogs (file, colour and folder dialogs), when
// they are installed (Qt's translations folder, or "translations" beside the program). Only
// the first successful call installs them.
void SetDutchDialogTexts();
