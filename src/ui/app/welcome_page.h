#pragma once
// The page "Welkom": what the program is for, what the open database holds, and the two ways
// forward for someone who has none yet ("Nieuwe blanco databank aanmaken", "Databank openen").

#include <QWidget>

class QLabel;
class QPushButton;

class WelcomePage : public QWidget {
  Q_OBJECT
 public:
  explicit WelcomePage(QWidget* parent = nullptr);

  // Shows the lines about the database (see WelcomeDatabaseText); `open` tells whether one is
  // open, which makes the buttons secondary.
  void ShowDatabase(const QString& text, bool open);

  QLabel* DatabaseText() const { return database_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* OpenButton() const { return open_; }

 Q_SIGNALS:
  void newDatabaseRequested();
  void openDatabaseRequested();

 private:
  QLabel* database_;
  QPushButton* new_;
  QPushButton* open_;
};
