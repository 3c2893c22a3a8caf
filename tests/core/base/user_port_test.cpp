/*
 * Tests the text the user port produces and RecordingPort's scripted replies: the Dutch date
 * stamp, StatusInfo joined with LineInfo on one line, the timer line, and answers used in order
 * before the defaults.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "base/recording_port.h"

using namespace vudad;

TEST(UserPort, LogDateTimeUsesDutchMonthsAndTwoBlanks) {
  const QDateTime t(QDate(1850, 3, 5), QTime(14, 3, 9));
  // Day and month are zero-padded to two digits, and mrt is the Dutch three-letter month.
  EXPECT_EQ(LogDateTime(t), "05-mrt-1850  14:03:09");
}

TEST(UserPort, StatusInfoAndLineInfo) {
  RecordingPort port;
  port.StatusInfo(9);
  port.LineInfo(" extra");
  // LineInfo continues the line that StatusInfo started, so only one line is recorded.
  ASSERT_EQ(port.lines.size(), 1);
  EXPECT_EQ(port.lines[0].text,
            "Interne foutcode:  9. Databank herstellen sterk aanbevolen! extra");
}

TEST(UserPort, StopTimerFormatsSecondsInEightCharactersWithADecimalComma) {
  RecordingPort port;
  port.StartTimer();
  port.StopTimer();
  ASSERT_EQ(port.lines.size(), 1);
  // The timing is near zero, so the seconds show as d,ddd in five characters. The pattern's four
  // blanks are the one after the colon plus three of padding in the eight-character field.
  EXPECT_TRUE(port.lines[0].text.contains(
      QRegularExpression(R"( - Tijd nodig voor deze operatie: {4}\d,\d{3} sec$)")))
      << port.lines[0].text.toStdString();
}

TEST(RecordingPort, ScriptedAnswersThenDefault) {
  RecordingPort port;
  port.answers = {Button::No};
  // The single scripted answer serves the first question. The second question gets its default,
  // Yes, and both questions are recorded.
  EXPECT_EQ(port.Ask("a?", Button::Yes | Button::No, Button::Yes), Button::No);
  EXPECT_EQ(port.Ask("b?", Button::Yes | Button::No, Button::Yes), Button::Yes);
  EXPECT_EQ(port.questions, QStringList({"a?", "b?"}));
}
