/*
 * Shows the options for a new database as six check boxes, one label and three buttons, each
 * created as a child of the dialog. The offer passed to the constructor decides which of the three
 * export and copy boxes can be used. The buttons set Result to 1 (OK) or 2 (Afbreken), and the
 * caller then reads the ticked boxes through Options(). "Alles aanvaarden" toggles every box at
 * once and changes its own caption, so its caption is the only record of which way the next click
 * goes.
 */
#include "app/new_db_options.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TNewDBOpt::TNewDBOpt(const vudad::NewDatabaseOffer& offer, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Nieuwe databank aanmaken - opties"));
  // Every box is parented to the dialog, so Qt deletes them with it. The object name is kept equal
  // to the member name.
  auto box = [this](const QString& caption, const char* name) {
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  ComDataText = box(QStringLiteral("Namen, voornamen, plaatsen en bladnummers comprimeren"), "ComDataText");
  ComOpmText = box(QStringLiteral("Opmerkingen en notities comprimeren"), "ComOpmText");
  ComSysText = box(QStringLiteral("Bestandnamen, mappen, bronnen, enz. comprimeren"), "ComSysText");
  ExportGrenzen = box(QStringLiteral("Gemeentegrenzen exporteren"), "ExportGrenzen");
  ExportMicro = box(QStringLiteral("Beeldinformatie exporteren"), "ExportMicro");
  CopyObjects = box(QString::fromUtf8("Extra tabellen en andere objecten copiëren "), "CopyObjects");
  CopyLabel = new QLabel(QString::fromUtf8("Extra informatie direct copiëren (indien aanwezig)"), this);
  // Boxes the offer cannot serve stay visible but greyed out. The label is dimmed together with
  // its copy box.
  ExportGrenzen->setEnabled(offer.exportGrenzen);
  ExportMicro->setEnabled(offer.exportMicro);
  CopyObjects->setEnabled(offer.copyObjects);
  CopyLabel->setEnabled(offer.copyObjects);

  AcceptBtn = new QPushButton(QStringLiteral("Alles aanvaarden"), this);
  AcceptBtn->setObjectName(QStringLiteral("AcceptBtn"));
  CloseBtn = new QPushButton(QStringLiteral("OK"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CancelBtn = new QPushButton(QStringLiteral("Afbreken"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // Enter presses OK, not the toggle button on the left.
  CloseBtn->setDefault(true);
  connect(AcceptBtn, &QPushButton::clicked, this, &TNewDBOpt::AcceptBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    // Closing the window runs neither lambda, so Result keeps its initial value of 2 and counts as
    // cancelled.
    Result = 1;
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, [this] {
    Result = 2;
    reject();
  });

  auto* v = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(ComDataText), static_cast<QWidget*>(ComOpmText),
                     static_cast<QWidget*>(ComSysText), static_cast<QWidget*>(ExportGrenzen),
                     static_cast<QWidget*>(ExportMicro), static_cast<QWidget*>(CopyLabel),
                     static_cast<QWidget*>(CopyObjects)})
    v->addWidget(w);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AcceptBtn);
  buttons->addStretch();
  buttons->addWidget(CloseBtn);
  buttons->addWidget(CancelBtn);
  v->addLayout(buttons);
}

void TNewDBOpt::AcceptBtnClick() {
  // The caption says which way this click goes. "Alles aanvaarden" ticks all six boxes, disabled
  // ones too, and the caption then flips to "Niets aanvaarden".
  const bool all = AcceptBtn->text() == QLatin1String("Alles aanvaarden");
  for (QCheckBox* b : {ComDataText, ComOpmText, ComSysText, ExportGrenzen, ExportMicro, CopyObjects})
    b->setChecked(all);
  AcceptBtn->setText(all ? QStringLiteral("Niets aanvaarden") : QStringLiteral("Alles aanvaarden"));
}

vudad::NewDatabaseOptions TNewDBOpt::Options() const {
  // Ticks left on disabled boxes, for example by the toggle button, are dropped here.
  auto on = [](const QCheckBox* b) { return b->isEnabled() && b->isChecked(); };
  vudad::NewDatabaseOptions o;
  o.comDataText = on(ComDataText);
  o.comOpmText = on(ComOpmText);
  o.comSysText = on(ComSysText);
  o.exportGrenzen = on(ExportGrenzen);
  o.exportMicro = on(ExportMicro);
  o.copyObjects = on(CopyObjects);
  return o;
}
