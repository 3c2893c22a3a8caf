// Opening a Jet (.mdb) file in the main window offers to convert it into a new database file
// beside it, and opens that one; the Jet file is never written.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/log_book.h"
#include "app/main_window.h"
#include "base/recording_port.h"
#include "convert/database_row_source.h"
#include "convert/jet_signature.h"
#include "support/filled_database.h"
#include "ui/modal_helper.h"

namespace {

QByteArray Sha(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class JetInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The head of a Jet 4 file; what the window reads of it comes from `source` instead, a
    // database of ours with every table filled, as no Jet file of our schema exists in public.
    QByteArray head(4096, '\0');
    head[1] = 1;
    head.replace(4, 16, QByteArray("Standard Jet DB\0", 16));
    head[0x14] = 1;
    QFile f(jet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(head);
    f.close();
    ASSERT_EQ(vudad::DetectJetFile(jet), vudad::JetKind::Jet4);
    vudad::test::FillEveryTable(source, 4, 0);
  }
  std::unique_ptr<TMainForm> Window(vudad::UserPort* port, bool fromSource = true) {
    StartupOptions o;
    o.programDir = dir.path();
    o.settingsPath = dir.filePath("QVZ.ini");
    o.port = port;
    if (fromSource)
      o.openJetFile = [this](const QString&) { return std::make_unique<vudad::DatabaseRowSource>(source); };
    auto w = std::make_unique<TMainForm>(o);
    w->FirstShow();
    return w;
  }
  QStringList Entries() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
  QTemporaryDir dir;
  // Not the name the start looks for beside the program.
  QString jet = dir.filePath("Oud.mdb");
  QString source = dir.filePath("bron.db");
};

// At the start the database beside the program is a Jet file: with the window's own message
// boxes and progress dialog, "Ja" converts it and opens the new file, which the settings keep.
TEST_F(JetInWindow, AtTheStartYesConvertsBesideTheJetFileAndOpensTheNewFile) {
  const QString merovald = dir.filePath("Merovald.mdb");
  ASSERT_TRUE(QFile::rename(jet, merovald));
  const QByteArray before = Sha(merovald);
  QString question;
  OnNextMessageBox([&question](QMessageBox* box) {
    question = box->text();
    if (QAbstractButton* yes = ButtonWithText(box, "&Ja")) yes->click();
  });
  auto w = Window(nullptr);
  const QString converted = dir.filePath("Merovald (omgezet).mdb");
  EXPECT_TRUE(question.contains("Het oude bestand blijft ongewijzigd.")) << question.toStdString();
  EXPECT_TRUE(question.contains(converted));
  EXPECT_TRUE(w->session().DatabaseOpen());
  EXPECT_EQ(w->session().databasePath(), converted);
  EXPECT_EQ(w->settings().database, converted);
  EXPECT_EQ(w->fileNamePanel()->text(), "Merovald (omgezet).mdb");
  EXPECT_EQ(Sha(merovald), before);
  EXPECT_EQ(Entries(), QStringList({"Merovald (omgezet).mdb", "Merovald.mdb", "bron.db"}));
  const QString log = w->logBook()->PlainText();
  EXPECT_TRUE(log.contains("BSgeboorten: 3 rijen")) << log.toStdString();
  EXPECT_TRUE(log.contains("De databank werd omgezet naar " + converted));
  // The catalogs come from the new file.
  EXPECT_EQ(w->session().catalogs().VerzamelingCount(), 3);
}

// Opened from the menu's path: the same offer; the settings take the new file.
TEST_F(JetInWindow, OpeningAJetFileLaterConvertsItToo) {
  vudad::RecordingPort port;
  auto w = Window(&port);
  port.answers.push_back(vudad::Button::Yes);
  ASSERT_TRUE(w->OpenDatabase(jet)) << port.texts().join('\n').toStdString();
  EXPECT_EQ(w->session().databasePath(), dir.filePath("Oud (omgezet).mdb"));
  EXPECT_EQ(w->settings().database, dir.filePath("Oud (omgezet).mdb"));
  EXPECT_EQ(port.progressHeaders, QStringList({"Omzetten van de databank"}));
}

TEST_F(JetInWindow, NoLeavesEverythingAsItWas) {
  vudad::RecordingPort port;
  auto w = Window(&port);
  port.answers.push_back(vudad::Button::No);
  EXPECT_FALSE(w->OpenDatabase(jet));
  EXPECT_EQ(port.questions.size(), 1);
  EXPECT_FALSE(w->session().DatabaseOpen());
  EXPECT_EQ(Entries(), QStringList({"Oud.mdb", "bron.db"}));
}

// A real Jet file of another program, read through the helper: refused, nothing written.
TEST_F(JetInWindow, AJetFileOfAnotherSchemaIsRefused) {
  const QString nwind = dir.filePath("nwind.mdb");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VUDAD_FIXTURES "/mdb/nwind.mdb"), nwind));
  vudad::RecordingPort port;
  auto w = Window(&port, false);
  port.answers.push_back(vudad::Button::Yes);
  port.errors.clear();  // the start found no database
  EXPECT_FALSE(w->OpenDatabase(nwind));
  EXPECT_EQ(port.errors, QStringList({vudad::OtherSchemaMessage(nwind)}));
  EXPECT_FALSE(w->session().DatabaseOpen());
  EXPECT_EQ(Entries(), QStringList({"Oud.mdb", "bron.db", "nwind.mdb"}));
}

}  // namespace
