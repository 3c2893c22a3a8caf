/*
 * Builds the "Debug" tab: a column of buttons and check boxes on the left and, on the right, a
 * read-only fixed-width memo that spans every row. Each button asks the core for a list of lines
 * (counter test, internal codes, database info, catalog listings) and appends them to the memo
 * through Append; the test, the database info and "Nu inlezen" first check that the session has a
 * database open and otherwise show an error. The two catalog check boxes set debug flags in the
 * session's catalogs, and PlanBox writes the query-plan setting to the settings file and applies
 * it to the session.
 */
#include "debug/debug_page.h"

#include "base/messages.h"
#include "base/user_port.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "debug/debug_info.h"
#include "debug/query_plan_setting.h"
#include "session/session.h"
#include "debug/catalog_debug.h"
#include "catalog/catalogs.h"
#include "sql/counter_check.h"

DebugPage::DebugPage(vudad::UserPort& port, vudad::Session& session, QString settingsPath, QWidget* parent)
    : QWidget(parent), port_(port), session_(session), settingsPath_(std::move(settingsPath)) {
  auto* grid = new QGridLayout(this);
  auto* testBtn = new QPushButton(QStringLiteral("Test IDs en Tellers"), this);
  HerstelBox = new QCheckBox(QStringLiteral("Herstel"), this);
  auto* codesBtn = new QPushButton(QStringLiteral("Toon Interne Codes"), this);
  auto* infoBtn = new QPushButton(QStringLiteral("Toon Databank Info"), this);
  auto* clearBtn = new QPushButton(QStringLiteral("Wissen"), this);
  auto* gemBox = new QCheckBox(QStringLiteral("Gemeenten "), this);
  auto* insBox = new QCheckBox(QStringLiteral("Instanties"), this);
  auto* loadBtn = new QPushButton(QStringLiteral("Nu inlezen"), this);
  auto* showGemBtn = new QPushButton(QStringLiteral("Toon Gemeenten"), this);
  auto* showInsBtn = new QPushButton(QStringLiteral("Toon Instanties"), this);
  auto* showVzmBtn = new QPushButton(QStringLiteral("Toon Verzamelingen"), this);
  PlanBox = new QCheckBox(QStringLiteral("Schrijf SQL plan naar schijf"), this);
  // The tooltip shows the path of the plan file, derived from the settings path.
  PlanBox->setToolTip(vudad::QueryPlanFilePath(settingsPath_));
  DebugMemo = new QPlainTextEdit(this);
  DebugMemo->setReadOnly(true);
  DebugMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Without wrapping, long lines of the listings stay on one line and their columns line up in the
  // fixed font.
  DebugMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  grid->addWidget(testBtn, 0, 0);
  grid->addWidget(HerstelBox, 0, 1);
  grid->addWidget(codesBtn, 1, 0);
  grid->addWidget(infoBtn, 2, 0);
  grid->addWidget(showGemBtn, 3, 0);
  grid->addWidget(showInsBtn, 4, 0);
  grid->addWidget(showVzmBtn, 5, 0);
  grid->addWidget(gemBox, 6, 0);
  grid->addWidget(insBox, 6, 1);
  grid->addWidget(loadBtn, 7, 0);
  grid->addWidget(PlanBox, 8, 0, 1, 2);
  grid->addWidget(clearBtn, 9, 0);
  // Row 10 takes the spare height, pushing the controls to the top.
  grid->setRowStretch(10, 1);
  // The memo spans rows 0 to 10 of column 2, and column 2 gets all spare width.
  grid->addWidget(DebugMemo, 0, 2, 11, 1);
  grid->setColumnStretch(2, 1);

  // The stored value is set before the toggled handler is connected further down, so restoring it
  // at start neither writes the setting again, nor re-applies it, nor logs a message.
  PlanBox->setChecked(vudad::ReadQueryPlanSetting(settingsPath_));
  connect(testBtn, &QPushButton::clicked, this, &DebugPage::TestCntBtnClick);
  connect(codesBtn, &QPushButton::clicked, this, &DebugPage::ShowCodesClick);
  connect(infoBtn, &QPushButton::clicked, this, &DebugPage::ShowDbInfoClick);
  // "Wissen" empties the memo directly; no core call is involved.
  connect(clearBtn, &QPushButton::clicked, DebugMemo, &QPlainTextEdit::clear);
  connect(showGemBtn, &QPushButton::clicked, this,
          [this] { Append(vudad::GemeentenListing(session_.catalogs())); });
  connect(showInsBtn, &QPushButton::clicked, this,
          [this] { Append(vudad::InstantiesListing(session_.catalogs())); });
  connect(showVzmBtn, &QPushButton::clicked, this,
          [this] { Append(vudad::VerzamelingenListing(session_.catalogs())); });
  // These boxes start unticked and the flags change only when the person toggles them; the
  // catalogs' current flags are not read here.
  connect(gemBox, &QCheckBox::toggled, this, [this](bool on) { session_.catalogs().debug.gemeenten = on; });
  connect(insBox, &QCheckBox::toggled, this, [this](bool on) { session_.catalogs().debug.instanties = on; });
  // The result of LoadInstanties is discarded; only the open-database check gives feedback here.
  connect(loadBtn, &QPushButton::clicked, this, [this] {
    if (!session_.DatabaseOpen()) {
      port_.ShowErrorMessage(vudad::msg::DatabaseNotOpen());
      return;
    }
    (void)vudad::LoadInstanties(port_, session_.db(), session_.catalogs());
  });
  // Order: the setting is written to disk first, then applied to the open session, then the change
  // is logged with the plan file's path.
  connect(PlanBox, &QCheckBox::toggled, this, [this](bool on) {
    vudad::WriteQueryPlanSetting(settingsPath_, on);
    vudad::ApplyQueryPlanSetting(session_, settingsPath_, on);
    port_.DatedInfo(on ? QStringLiteral("SQL plan wordt geschreven naar ") +
                                       vudad::QueryPlanFilePath(settingsPath_)
                                 : QStringLiteral("SQL plan wordt niet meer geschreven"));
  });
}

// Each line becomes its own paragraph at the end of the memo; an empty list adds nothing.
void DebugPage::Append(const QStringList& lines) {
  for (const QString& l : lines) DebugMemo->appendPlainText(l);
}

void DebugPage::TestCntBtnClick() {
  if (!session_.DatabaseOpen()) {
    port_.ShowErrorMessage(vudad::msg::DatabaseNotOpen());
    return;
  }
  // The "Herstel" tick is read at click time, so changing it later has no effect on a run already
  // done.
  Append(vudad::TestCounters(port_, session_.db(), HerstelBox->isChecked()));
}

// Needs no database, so there is no open check here.
void DebugPage::ShowCodesClick() { Append(vudad::InternalCodesLines()); }

void DebugPage::ShowDbInfoClick() {
  if (!session_.DatabaseOpen()) {
    port_.ShowErrorMessage(vudad::msg::DatabaseNotOpen());
    return;
  }
  Append(vudad::DatabankInfoLines(session_.db()));
}
