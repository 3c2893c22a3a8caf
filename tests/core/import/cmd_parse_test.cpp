/*
 * Runs the built vudad-cli binary as a subprocess for the parse command and compares its standard
 * output exactly. Each input text gives one line: the text, a tab, the parsed fields, and the
 * status as hexadecimal followed by the names of the set flags.
 */
#include <gtest/gtest.h>

#include <QProcess>

namespace {

// Runs vudad-cli with the arguments; returns its standard output, or a note on failure.
QString RunCli(const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(VUDAD_CLI, args);
  // After 20 seconds the process is abandoned and "<timeout>" is returned without writing
  // exitCode, so the caller's variable keeps its previous value.
  if (!p.waitForFinished(20000)) return "<timeout>";
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(CliParse, PrintsValueCodeAndStatusPerText) {
  EXPECT_EQ(RunCli({"parse", "datum", "12 mei 1850", "3 maanden"}),
            "12 mei 1850\tdag=12 maand=5 jaar=1850 code=18500512 tekst=[12 mei 1850] "
            "status=0x00007000 {fcDay, fcMonth, fcYear}\n"
            "3 maanden\tdag=0 maand=0 jaar=0 code=0 tekst=[] status=0x00000001 {fcError}\n");
  // With --leeftijd the same text "3 maanden" is read as an age, not a date, so it parses with
  // fcMonths and fcAge instead of fcError.
  EXPECT_EQ(RunCli({"parse", "datum", "--leeftijd", "3 maanden"}),
            "3 maanden\tleeftijd code=-30000 tekst=[3 maanden] status=0x01040000 {fcMonths, "
            "fcAge}\n");
  EXPECT_EQ(RunCli({"parse", "aktenr", "--prefixen", "b", "--codes", "abc2", "ABC2-1850-B-12",
                    "XYZ-1850-1"}),
            "ABC2-1850-B-12\tgemeente=[ABC] instantie=[ABC2] jaar=1850 boek=1 nummer=12 "
            "letter=0 code=21207449696 tekst=ABC2-1850-B12 probleem=0 status=0x04004000 {fcYear, "
            "fcNumber}\n"
            "XYZ-1850-1\tgemeente=[XYZ] instantie=[XYZ] jaar=1850 boek=0 nummer=1 letter=0 "
            "code=0 probleem=1 status=0x04004021 {fcError, fcGemCode, fcYear, fcNumber}\n");
  EXPECT_EQ(RunCli({"parse", "naam", "--layout", "sbp", "--blanco", "0:NN", "Broeck van den"}),
            "Broeck van den\tachternaam=[van den Broeck] voornamen=[] probleem=0 "
            "status=0x00200000 {fcLast}\n");
}

TEST(CliParse, RefusesUnknownKindsAndOptions) {
  // code starts at 0, so a run that times out leaves 0 and fails the check for 2. Unknown kinds,
  // unknown layouts and a missing text must all exit with 2.
  int code = 0;
  RunCli({"parse", "kleur", "rood"}, &code);
  EXPECT_EQ(code, 2);
  RunCli({"parse", "naam", "--layout", "dmy", "Jan"}, &code);
  EXPECT_EQ(code, 2);
  RunCli({"parse", "datum"}, &code);
  EXPECT_EQ(code, 2);
}

}  // namespace
