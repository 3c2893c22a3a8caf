/*
 * Runs the akte command of the command-line tool and compares its output with what the library
 * builds for the same akte. An akte is found by its id, or by an office together with an akte
 * number. An optional type settles a number that several akte types share. A lookup that fails
 * exits with 1, a bad argument list exits with 2 and a usage text, and neither prints anything to
 * standard output.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/recording_port.h"
#include "inspector/akte_inspector.h"
#include "inspector/akte_text.h"
#include "session/session.h"
#include "support/inspector_fixture.h"
#include "support/cli_run.h"

using namespace vudad;

namespace {

using test::CliRun;
// Every call goes through the akte subcommand, so the cases list only its arguments.
CliRun Cli(const QStringList& args) { return test::Cli(QStringList{"akte"} + args); }

TEST(CmdAkte, PrintsTheRowsByIdAndByNumber) {
  test::InspectorDb file;
  RecordingPort port;
  Session session;
  ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok());
  AkteView view;
  ASSERT_TRUE(AkteInfo(port, session, test::kHuwelijk, false, {}, view).ok());
  // The expected output is built from AkteTextLines with a closing newline, so the tool and the
  // library must agree line for line.
  const QString expected = AkteTextLines(view).join('\n') + '\n';

  CliRun r = Cli({file.path(), QString::number(test::kHuwelijk)});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_EQ(r.out, expected);
  EXPECT_TRUE(r.out.startsWith("Huwelijksakte\nBurgerlijke Stand: Antwerpen\nAktenummer: ANT-1875-40\n"));

  // By office and number, with or without the office's code; the type only where the
  // number is ambiguous.
  for (const char* nummer : {"ANT-1875-40", "1875-40", "ant 1875 40"}) {
    r = Cli({file.path(), "--instantie", QString::number(test::kCivielAntwerpen), "--nummer", nummer});
    EXPECT_EQ(r.code, 0) << nummer << r.errors.toStdString();
    EXPECT_EQ(r.out, expected) << nummer;
  }
  // Giving every death akte the marriage's number makes "1875-40" match two akte types in the same
  // office.
  file.Exec(QStringLiteral("UPDATE BSoverlijden SET ovlAkteNr=%1").arg(test::Nr(1875, 40)));
  r = Cli({file.path(), "--instantie", QString::number(test::kCivielAntwerpen), "--nummer", "1875-40"});
  // An ambiguous number is an error that lists each match by id and table.
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.errors.contains("meerdere akten met dit nummer: 10 (BS Huwelijken), 11 (BS Overlijdens)"))
      << r.errors.toStdString();
  // Type 3 picks the death akte out of the two matches.
  r = Cli({file.path(), "--instantie", QString::number(test::kCivielAntwerpen), "--nummer", "1875-40", "--soort", "3"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.out.startsWith("Overlijdensakte\n"));

  // A parish office's numbers carry its code without the "0".
  r = Cli({file.path(), "--instantie", QString::number(test::kParochieAntwerpen), "--nummer", "ANT-1790-3"});
  EXPECT_EQ(r.code, 0) << r.errors.toStdString();
  EXPECT_TRUE(r.out.startsWith("Doopakte\n"));
}

TEST(CmdAkte, JsonOfOneAkte) {
  test::InspectorDb file;
  // No session is opened here; the command opens the file itself.
  const CliRun r = Cli({file.path(), QString::number(test::kRouwbrief), "--json"});
  ASSERT_EQ(r.code, 0) << r.errors.toStdString();
  const QJsonObject akte = QJsonDocument::fromJson(r.out.toUtf8()).object();
  EXPECT_EQ(akte.value("id").toInt(), test::kRouwbrief);
  EXPECT_EQ(akte.value("type").toInt(), 9);
  EXPECT_EQ(akte.value("rijen").toArray().first().toObject().value("titel").toString(), "Rouwbrief");
}

TEST(CmdAkte, RefusesBadArgumentsAndReportsMissingAktes) {
  test::InspectorDb file;
  const QString db = file.path();
  const QString office = QString::number(test::kCivielAntwerpen);
  test::TempDir dir;
  struct Case {
    QStringList args;
    int code;
    const char* error;
  };
  // Exit code 2 with the usage text: no arguments, no id, an id that is not a number, an id
  // together with --instantie and --nummer, only one of that pair, or --soort 9 alongside an id.
  const Case cases[] = {
      {{}, 2, "gebruik"},
      {{db}, 2, "gebruik"},
      {{db, "abc"}, 2, "gebruik"},
      {{db, "9", "--instantie", office, "--nummer", "1850-12"}, 2, "gebruik"},
      {{db, "--instantie", office}, 2, "gebruik"},
      {{db, "--nummer", "1850-12"}, 2, "gebruik"},
      {{db, "9", "--soort", "9"}, 2, "gebruik"},
      {{db, "801"}, 1, "De gegevens konden niet worden gelocaliseerd."},
      {{db, "--instantie", office, "--nummer", "1850-99"}, 1, "De gevraagde gegevens zijn niet in de databank aanwezig."},
      {{db, "--instantie", office, "--nummer", "geen nummer"}, 1, "is geen aktenummer van instantie"},
      {{db, "--instantie", "77", "--nummer", "1850-12"}, 1, "instantie 77 bestaat niet"},
      {{dir.path("ontbreekt.mdb"), "9"}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.error))) << r.errors.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
}

}  // namespace
