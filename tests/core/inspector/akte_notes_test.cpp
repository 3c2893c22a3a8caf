/*
 * Tests adding, editing and deleting the notes of an akte against a test database. The fixture
 * opens the file, shows the death akte and then empties the port's recorded lines, so each test
 * checks only the output of its own calls. The tests check the ids that the notes counter hands
 * out, the update lines written to the port, the rows left in DBnotities, and what a refreshed
 * view lists. They also check that a write refused by a database trigger leaves the file, the
 * in-memory counter and the log as they were.
 */
#include "inspector/akte_notes.h"

#include <gtest/gtest.h>

#include "base/recording_port.h"
#include "inspector/akte_inspector.h"
#include "session/session.h"
#include "support/inspector_fixture.h"
#include "support/status_ok.h"

using namespace vudad;

namespace {

class Notes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
    Show(test::kOverlijden);
    // Opening and showing write to the port too; without this the exact comparisons of
    // port.texts() in the tests would also see those lines.
    port.lines.clear();
  }
  void Show(int id) { ASSERT_TRUE(AkteInfo(port, session, id, false, {}, view).ok()); }
  // Keeps only the note rows, in the order the view lists them, so a test can compare what is
  // shown after a refresh.
  QStringList NoteTexts() const {
    QStringList texts;
    for (const InspectorRow& r : view.rows)
      if (r.field == notNotitie) texts.append(r.value);
    return texts;
  }

  test::InspectorDb file;
  RecordingPort port;
  Session session;
  AkteView view;
};

TEST_F(Notes, AddedNotesGetConsecutiveIdsFromTheCounter) {
  const int first = OkValue(AddNotitie(port, session.db(), view), -1);
  const int second = OkValue(AddjdNotitie(port, session.db(), view, "Genoteerd ", QDate(2024, 3, 5)), -1);
  // The counter stands at 3 after setup (the failure test checks that value), so the two new notes
  // take 4 and 5 in turn.
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 5);
  EXPECT_EQ(port.texts(), (QStringList{"DB Update - notitie toegevoegd voor akte 11",
                                       "DB Update - notitie toegevoegd voor akte 11"}));
  // The counter is stored with the notes.
  EXPECT_EQ(file.Value("SELECT cntNotities FROM DBCounters").toInt(), 5);
  ASSERT_TRUE(RefreshAkte(port, session, {}, view).ok());
  // A plain added note shows as "<notitie>"; the dated one adds the date to its prefix with the
  // day unpadded, so 5 March 2024 becomes "5/03/2024".
  EXPECT_EQ(NoteTexts(), (QStringList{"zie ook kerkregister", "Genoteerd 1/02/2024", "<notitie>", "Genoteerd 5/03/2024"}));
  EXPECT_EQ(view.NoteIDs(), (QVector<int>{1, 2, 4, 5}));
}

TEST_F(Notes, EditedAndDeletedNotesAreStoredAndLogged) {
  ASSERT_TRUE(UpdateNotitie(port, session.db(), 1, "zie ook 'kerkregister'").ok());
  // Single quotes in the new text are doubled in the logged assignment.
  EXPECT_EQ(port.texts(), QStringList{"DB Update - 1: notNotitie='zie ook ''kerkregister'''"});
  ASSERT_TRUE(DeleteNotities(port, session.db(), {2, 3}).ok());
  // mid(1) skips the update line checked above; each deleted note gets its own line.
  EXPECT_EQ(port.texts().mid(1),
            (QStringList{"DB Update - gegevens 2 verwijderd", "DB Update - gegevens 3 verwijderd"}));
  ASSERT_TRUE(RefreshAkte(port, session, {}, view).ok());
  EXPECT_EQ(NoteTexts(), QStringList{"zie ook 'kerkregister'"});
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBnotities").toInt(), 1);
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST_F(Notes, AFailedWriteChangesNothingAndLogsNoUpdate) {
  // The trigger refuses only note 2, so the delete of {1, 2} fails part way; a count of 3
  // afterwards shows that note 1's delete was undone as well.
  file.Exec("CREATE TRIGGER weiger BEFORE DELETE ON DBnotities WHEN old.notID = 2 BEGIN "
            "SELECT RAISE(ABORT, 'geweigerd'); END");
  const Status s = DeleteNotities(port, session.db(), {1, 2});
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(port.errors, QStringList{"Fout met de databank. De opdracht kon niet worden uitgevoerd."});
  EXPECT_FALSE(port.logged("verwijderd"));
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBnotities").toInt(), 3);

  file.Exec("CREATE TRIGGER weiger2 BEFORE INSERT ON DBnotities BEGIN SELECT RAISE(ABORT, 'vol'); END");
  port.errors.clear();
  EXPECT_TRUE(IsReportedFailure(AddNotitie(port, session.db(), view).status()));
  EXPECT_EQ(port.errors.size(), 1);
  // The counter in memory is as it was: the next note gets the next id after all.
  EXPECT_EQ(session.db().counters.Get(cntNotities), 3);
  EXPECT_FALSE(port.logged("toegevoegd"));
}

TEST_F(Notes, AktesThatTakeNoNotesRefuseThem) {
  // The birth akte from Brugge has notesAllowed false, so adding a note there is refused before
  // anything is written.
  Show(test::kGeboorteBrugge);
  ASSERT_FALSE(view.notesAllowed);
  EXPECT_TRUE(IsReportedFailure(AddNotitie(port, session.db(), view).status()));
  EXPECT_EQ(port.errors.size(), 1);
  EXPECT_EQ(file.Value("SELECT COUNT(*) FROM DBnotities").toInt(), 3);
}

}  // namespace
