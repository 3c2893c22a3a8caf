#include "app/welcome_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* Text(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
  auto* title = new QLabel(QStringLiteral("VUDad"), this);
  QFont big = title->font();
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
  purpose->setMaximumWidth(720);

  database_ = Text(QString(), this);
  database_->setObjectName(QStringLiteral("WelcomeDatabaseText"));
  database_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  database_->setMaximumWidth(720);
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

  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(title);
  layout->addSpacing(12);
  layout->addWidget(purpose, 0, Qt::AlignHCenter);
  layout->addSpacing(24);
  layout->addWidget(database_, 0, Qt::AlignHCenter);
  layout->addSpacing(16);
  layout->addLayout(buttons);
  layout->addStretch(2);
  ShowDatabase(QString(), false);
}

void WelcomePage::ShowDatabase(const QString& text, bool open) {
  database_->setText(text);
  // Without a database the two ways forward are what the page is for.
  new_->setDefault(!open);
  open_->setText(open ? QStringLiteral("Andere databank openen") : QStringLiteral("Databank openen"));
}
