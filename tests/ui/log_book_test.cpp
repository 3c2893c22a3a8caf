/*
 * Checks TLogForm, a log view whose contents are inspected through the document of its Memo().
 * Each line is a text block, and each block splits into fragments wherever the character format
 * changes. The helpers address a fragment by line and index. The tests cover the attributes of
 * each kind of line, plain-text export and saving, the dark theme, clearing, and nested update
 * suspension.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include "app/log_book.h"

namespace {

// The character format of the fragment `index` of line `line`.
QTextCharFormat Fragment(const TLogForm& log, int line, int index) {
  // Walks the fragments of block `line` and counts until it reaches `index`. If the index runs
  // past the end it records a failure and returns a default format.
  const QTextBlock block = log.Memo()->document()->findBlockByNumber(line);
  int i = 0;
  for (auto it = block.begin(); !it.atEnd(); ++it, ++i)
    if (i == index) return it.fragment().charFormat();
  ADD_FAILURE() << "no fragment " << index << " on line " << line;
  return {};
}

// Unlike Fragment, a missing fragment yields an empty string with no failure recorded.
QString FragmentText(const TLogForm& log, int line, int index) {
  const QTextBlock block = log.Memo()->document()->findBlockByNumber(line);
  int i = 0;
  for (auto it = block.begin(); !it.atEnd(); ++it, ++i)
    if (i == index) return it.fragment().text();
  return {};
}

}  // namespace

// Every kind of line lands as typed, markup included, with its own attributes, and the saved
// file holds exactly the lines as UTF-8 text.
TEST(LogBook, LineKindsShowTextLiterallyAndSaveAsText) {
  TLogForm log;
  log.Info("Databank openen");
  log.BoldInfo("<b>x</b>");
  log.RedInfo("Fout & <i>één</i>");
  log.LineInfo(" erbij");
  log.ColorInfo("Tafel ", "Gent", " toegevoegd", 0x00AA00);
  log.Info("&amp; einde");

  const QString expected =
      "Databank openen\n<b>x</b>\nFout & <i>één</i> erbij\nTafel Gent toegevoegd\n&amp; einde";
  EXPECT_EQ(log.PlainText(), expected);

  EXPECT_NE(Fragment(log, 0, 0).fontWeight(), QFont::Bold);
  EXPECT_EQ(Fragment(log, 1, 0).fontWeight(), QFont::Bold);
  EXPECT_EQ(Fragment(log, 2, 0).foreground().color(), QColor(Qt::red));
  EXPECT_EQ(FragmentText(log, 3, 1), "Gent");
  EXPECT_EQ(Fragment(log, 3, 1).foreground().color(), QColor(0x00, 0xAA, 0x00));
  EXPECT_EQ(Fragment(log, 3, 2).foreground().style(), Qt::NoBrush)
      << "the colour is reset after the middle part";
  EXPECT_EQ(Fragment(log, 4, 0).foreground().style(), Qt::NoBrush);

  QTemporaryDir dir;
  const QString path = dir.filePath("logboek.txt");
  ASSERT_TRUE(log.SaveToFile(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The saved file ends with a newline after the last line, which PlainText does not add.
  EXPECT_EQ(f.readAll(), (expected + "\n").toUtf8());

  QString error;
  // A path in a directory that does not exist fails, and the reason is written to error.
  EXPECT_FALSE(log.SaveToFile(dir.filePath("geen/map/logboek.txt"), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(LogBook, RedIsYellowInTheDarkThemeAndClearEmpties) {
  TLogForm log;
  log.SetDarkTheme(true);
  log.RedInfo("waarschuwing");
  // In the dark theme, red lines are drawn in yellow.
  EXPECT_EQ(Fragment(log, 0, 0).foreground().color(), QColor(Qt::yellow));
  log.Clear();
  EXPECT_TRUE(log.PlainText().isEmpty());
  log.Info("eerste");
  EXPECT_EQ(log.PlainText(), "eerste") << "no empty line left before the first line";
}

// BeginUpdate calls nest. Updates come back only when the count returns to zero, and an extra
// EndUpdate leaves them enabled.
TEST(LogBook, UpdatesResumeOnlyAfterTheOutermostEndUpdate) {
  TLogForm log;
  log.BeginUpdate();
  log.BeginUpdate();
  for (int i = 0; i < 3; ++i) log.Info(QString::number(i));
  log.EndUpdate();
  EXPECT_FALSE(log.Memo()->updatesEnabled());
  log.EndUpdate();
  EXPECT_TRUE(log.Memo()->updatesEnabled());
  log.EndUpdate();  // one too many does no harm
  EXPECT_TRUE(log.Memo()->updatesEnabled());
  EXPECT_EQ(log.PlainText(), "0\n1\n2");
}
