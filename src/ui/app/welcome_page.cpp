/*
 * Builds the welcome page: a large title, a fixed text on the program's purpose, a bold selectable
 * line about the database, and two buttons. All of it sits in one column capped at 720 pixels,
 * centred horizontally and placed above the vertical middle. The buttons only emit signals for the
 * main window to act on. ShowDatabase fills the database line and, depending on whether a database
 * is open, chooses the default button and the caption of the open button.
 */
#include "app/welcome_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* Text(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Plain text, so characters in the shown strings are never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
  auto* title = new QLabel(QStringLiteral("VUDad"), this);
  QFont big = title->font();
  // The title is 2.5 times the default point size; e.g. 9 pt becomes 22.5 pt.
  big.setPointSizeF(big.pointSizeF() * 2.5);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignHCenter);

  QLabel* purpose = Text(
      QStringLiteral(
          "Een indexdatabank van akten uit Belgische archieven: de burgerlijke stand (geboorten, "
          "huwelijken, overlijdens), de parochieregisters (dopen, huwelijken, begrafenissen) en "
          "In Memoriam-documenten (rouwbrieven en bidprentjes).\n"
          "Lees Excel bestanden met getranscribeerde akten in op de Werkbank, en bekijk wat de "
          "databank bevat per gemeente, per tafel en per verzameling."),
      this);

  database_ = Text(QString(), this);
  database_->setObjectName(QStringLiteral("WelcomeDatabaseText"));
  database_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bold = database_->font();
  bold.setBold(true);
  database_->setFont(bold);

  new_ = new QPushButton(QStringLiteral("Nieuwe blanco databank aanmaken"), this);
  new_->setObjectName(QStringLiteral("WelcomeNewBtn"));
  open_ = new QPushButton(QStringLiteral("Databank openen"), this);
  open_->setObjectName(QStringLiteral("WelcomeOpenBtn"));
  for (QPushButton* b : {new_, open_}) b->setMinimumHeight(b->sizeHint().height() + 12);
  connect(new_, &QPushButton::clicked, this, &WelcomePage::newDatabaseRequested);
  connect(open_, &QPushButton::clicked, this, &WelcomePage::openDatabaseRequested);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(new_);
  buttons->addSpacing(16);
  buttons->addWidget(open_);
  buttons->addStretch();

  // The texts in a column of readable width in the middle of the page; the labels take the
  // column's whole width, so that their wrapped lines all show.
  auto* column = new QWidget(this);
  column->setMaximumWidth(720);
  auto* inner = new QVBoxLayout(column);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(title);
  inner->addSpacing(12);
  inner->addWidget(purpose);
  inner->addSpacing(24);
  inner->addWidget(database_);
  inner->addSpacing(16);
  inner->addLayout(buttons);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // With stretches 1:4:1 the column takes four sixths of the width until it reaches its 720-pixel
  // cap.
  row->addWidget(column, 4);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addLayout(row);
  // Stretch 1 above and 2 below puts the block a third of the way down the free height.
  layout->addStretch(2);
  // Starts in the state without a database: the new-database button is the default and the open
  // button reads "Databank openen".
  ShowDatabase(QString(), false);
}

void WelcomePage::ShowDatabase(const QString& text, bool open) {
  database_->setText(text);
  // Without a database the two ways forward are what the page is for.
  new_->setDefault(!open);
  open_->setText(open ? QStringLiteral("Andere databank openen") : QStringLiteral("Databank openen"));
}
