/*
 * Tests how named column formats are written to and read from INI sections, replaced, named,
 * listed and applied to a sheet's column names. MemoryIni keeps the sections in memory for
 * FormatStoreOn to write through, so the order of sections and keys can be compared line by line.
 * The layout is a formats section with LastFormat, a Format_n section per format and a Col_n_m
 * section per defined column, n and m counting from 1. Further tests cover line breaks in names,
 * stale sections after rewriting, a missing column section, damaged values, the replace question,
 * reserved names, the sorted list, applying and building.
 */
#include "import/excel_format.h"

#include <gtest/gtest.h>

#include <QList>
#include <utility>

#include "base/recording_port.h"

using namespace vudad;

namespace {

// Sections of keys in memory, in the order written, names compared without case as the
// settings file does. Rendered as the lines of an INI file to check order and content.
class MemoryIni {
 public:
  // Section and key names match ignoring case; a missing section or key gives def.
  QString ReadString(const QString& section, const QString& key, const QString& def) const {
    if (const Section* s = Find(section))
      for (const auto& kv : s->keys)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) return kv.second;
    return def;
  }
  // A new section goes at the end and a new key at the end of its section, while an existing key
  // changes in place, so Lines shows the order of first writes.
  void WriteString(const QString& section, const QString& key, const QString& value) {
    Section* s = Find(section);
    if (!s) {
      sections_.append({section, {}});
      // The pointer is taken after the append and used before sections_ changes again.
      s = &sections_.last();
    }
    for (auto& kv : s->keys)
      if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
        kv.second = value;
        return;
      }
    s->keys.append({key, value});
  }
  void EraseSection(const QString& section) {
    sections_.removeIf(
        [&](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
  }
  QStringList ReadSections() const {
    QStringList names;
    for (const Section& s : sections_) names << s.name;
    return names;
  }
  // No blank lines come between sections, so the expected lists compare as they are.
  QStringList Lines() const {
    QStringList lines;
    for (const Section& s : sections_) {
      lines << "[" + s.name + "]";
      for (const auto& kv : s.keys) lines << kv.first + "=" + kv.second;
    }
    return lines;
  }

 private:
  struct Section {
    QString name;
    QList<std::pair<QString, QString>> keys;
  };
  const Section* Find(const QString& name) const {
    for (const Section& s : sections_)
      if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
  }
  // Calls the const Find through std::as_const and casts the result back, which is valid because
  // the object itself is not const.
  Section* Find(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).Find(name));
  }
  QList<Section> sections_;
};

// Columns 1, 3 and 4 show that column numbers need not be consecutive; the empty entries of
// BladTxt and OpmTxt show that empty texts are not written.
TExcelFormat BirthFormat() {
  TExcelFormat f;
  f.Name = "Geboorten Oosterveld";
  f.ExcelType = etGeboorte;
  f.Indexed = true;
  f.FormatDef.TestType = 1;
  f.FormatDef.TestString = "onbekend";
  f.IsSame = true;
  f.BladTxt = {"Blad~", "", "r"};
  f.OpmTxt = {"", "Opm:", ""};
  f.GehuchtTxt = "Wijk";
  f.AddCol({1, "Akte", gtAkte, fdUndefined});
  f.AddCol({3, "Kind", gtNaam, fdName_f});
  f.AddCol({4, "Vader", gtVader, fdName_qvz});
  return f;
}

// Without BladTxt, OpmTxt or GehuchtTxt none of their keys are written; TypeHuwelijk is stored
// under HuwNaam.
TExcelFormat MarriageFormat() {
  TExcelFormat f;
  f.Name = "Huwelijken";
  f.ExcelType = etTrouw;
  f.TypeHuwelijk = 1;
  f.AddCol({2, "Bruidegom", ttMan, fdName_fcs});
  return f;
}

TEST(ExcelFormats, WriteAndReadBack) {
  MemoryIni ini;
  FormatStoreOn<MemoryIni> store(ini);
  TExcelFormats formats;
  formats.AddFormat(BirthFormat());
  formats.AddFormat(MarriageFormat());
  WriteExcelFormats(store, formats);

  // Booleans are written as 1 or 0, types, fields and details by name, FormatDef.oper as -1 by
  // default, and Colums after the sheet texts and before the remark texts. The section counts
  // defined columns while ColNr keeps the sheet column, so Col_1_2 holds ColNr=3.
  const QStringList expected = {"[formats]",
                                "LastFormat=2",
                                "[Format_1]",
                                "Name=Geboorten Oosterveld",
                                "ExcelType=etGeboorte",
                                "Indexed=1",
                                "FormatDef.oper=1",
                                "FormatDef.string=onbekend",
                                "FormatDef.upper=0",
                                "SameSurname=1",
                                "BladTxt1=Blad~",
                                "BladTxt3=r",
                                "Colums=3",
                                "OpmTxt2=Opm:",
                                "WoonTxt=Wijk",
                                "[Col_1_1]",
                                "ColNr=1",
                                "ColHeader=Akte",
                                "ColField=gtAkte",
                                "ColDetails=fdUndefined",
                                "[Col_1_2]",
                                "ColNr=3",
                                "ColHeader=Kind",
                                "ColField=gtNaam",
                                "ColDetails=fdName_f",
                                "[Col_1_3]",
                                "ColNr=4",
                                "ColHeader=Vader",
                                "ColField=gtVader",
                                "ColDetails=fdName_qvz",
                                "[Format_2]",
                                "Name=Huwelijken",
                                "ExcelType=etTrouw",
                                "Indexed=0",
                                "FormatDef.oper=-1",
                                "FormatDef.string=",
                                "FormatDef.upper=0",
                                "SameSurname=0",
                                "Colums=1",
                                "HuwNaam=1",
                                "[Col_2_1]",
                                "ColNr=2",
                                "ColHeader=Bruidegom",
                                "ColField=ttMan",
                                "ColDetails=fdName_fcs"};
  EXPECT_EQ(ini.Lines(), expected);

  TExcelFormats read;
  RecordingPort port;
  ASSERT_TRUE(ReadExcelFormats(store, read, port).ok());
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Format[0], formats.Format[0]);
  EXPECT_EQ(read.Format[1], formats.Format[1]);
  EXPECT_TRUE(port.errors.isEmpty());
}

TEST(ExcelFormats, HeadersCannotAddLinesOrSections) {
  MemoryIni ini;
  FormatStoreOn<MemoryIni> store(ini);
  TExcelFormats formats;
  TExcelFormat f = MarriageFormat();
  // The name and the header carry line breaks followed by section and key text.
  f.Name = "Naam\r\n[formats]\r\nLastFormat=99";
  f.ColDefs[0].Header = "Bruide-\ngom\n[Format_9]";
  formats.AddFormat(f);
  WriteExcelFormats(store, formats);
  for (const QString& line : ini.Lines()) EXPECT_FALSE(line.contains('\n') || line.contains('\r'));
  // Each CR and LF becomes a space, so "Naam\r\n[formats]" is stored as "Naam  [formats]" with two
  // spaces and stays one value.
  EXPECT_EQ(ini.ReadString("Format_1", "Name", {}), "Naam  [formats]  LastFormat=99");
  EXPECT_EQ(ini.ReadString("Col_1_1", "ColHeader", {}), "Bruide- gom [Format_9]");

  // The header as saved still matches the sheet's own column name.
  bool asked = false;
  QList<TExcelExtField> meanings;
  RecordingPort port;
  TExcelFormats read;
  ASSERT_TRUE(ReadExcelFormats(store, read, port).ok());
  // Applying compares the sheet's header, line breaks and all, with the stored one and finds them
  // equal, so no question is asked; format column 2 meets the second name.
  EXPECT_TRUE(ApplyExcelFormat(read.Format[0], {"A", "Bruide-\ngom\n[Format_9]"}, port, asked, meanings).ok());
  EXPECT_TRUE(port.questions.isEmpty());
}

TEST(ExcelFormats, RewritingDropsWhatNoLongerExists) {
  MemoryIni ini;
  FormatStoreOn<MemoryIni> store(ini);
  TExcelFormats formats;
  formats.AddFormat(BirthFormat());
  formats.AddFormat(MarriageFormat());
  WriteExcelFormats(store, formats);

  // The birth format loses its prefixes and a column; the marriage format is deleted.
  formats.Format[0].BladTxt = {};
  formats.Format[0].ColDefs.removeLast();
  formats.RemoveFormat(1);
  WriteExcelFormats(store, formats);

  // Rewriting erases Format_2, Col_2_1 and the birth format's third column section, so only
  // sections still in use remain.
  EXPECT_EQ(ini.ReadSections(), QStringList({"formats", "Format_1", "Col_1_1", "Col_1_2"}));
  TExcelFormats read;
  RecordingPort port;
  ASSERT_TRUE(ReadExcelFormats(store, read, port).ok());
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Format[0], formats.Format[0]);
}

TEST(ExcelFormats, MissingColumnStopsReading) {
  MemoryIni ini;
  FormatStoreOn<MemoryIni> store(ini);
  TExcelFormats formats;
  formats.AddFormat(MarriageFormat());
  formats.AddFormat(BirthFormat());
  WriteExcelFormats(store, formats);
  // Removes the second column section of the birth format, which is the second format written.
  ini.EraseSection("Col_2_2");

  TExcelFormats read;
  RecordingPort port;
  // Reading stops at the gap with code 1 and one error naming the section and the format.
  EXPECT_EQ(ReadExcelFormats(store, read, port).code(), 1);
  ASSERT_EQ(port.errors.size(), 1);
  EXPECT_EQ(port.errors[0],
            "Kolom Col_2_2 van format \"Geboorten Oosterveld\" werd niet gevonden. Het inlezen "
            "van het INI bestand werd afgebroken.");
  // Formats read before the gap are kept; the damaged one is dropped whole.
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Format[0].Name, "Huwelijken");
}

TEST(ExcelFormats, DamagedValuesGiveDefaults) {
  MemoryIni ini;
  FormatStoreOn<MemoryIni> store(ini);
  // Reading still succeeds with one format, so the count is not taken as proof that so many
  // sections exist.
  ini.WriteString("formats", "LastFormat", "2000000000");  // far more than exist
  ini.WriteString("Format_1", "Name", "Oud");
  ini.WriteString("Format_1", "ExcelType", "etGeenType");
  ini.WriteString("Format_1", "FormatDef.oper", "7");
  ini.WriteString("Format_1", "Colums", "1");
  ini.WriteString("Col_1_1", "ColNr", "2");
  ini.WriteString("Col_1_1", "ColField", "gtNieuw");

  TExcelFormats read;
  RecordingPort port;
  ASSERT_TRUE(ReadExcelFormats(store, read, port).ok());
  ASSERT_EQ(read.Count(), 1);
  const TExcelFormat& f = read.Format[0];
  // An unknown type name gives etOnbekend and an operator of 7 gives -1.
  EXPECT_EQ(f.ExcelType, etOnbekend);
  EXPECT_EQ(f.FormatDef.TestType, -1);
  ASSERT_EQ(f.ColCount(), 1);
  // A missing header reads as "Onbekend", an unknown field as exUndefined and a missing detail as
  // fdUndefined.
  EXPECT_EQ(f.ColDefs[0], (TColDef{2, "Onbekend", exUndefined, fdUndefined}));
}

TEST(ExcelFormats, SavingAsksBeforeReplacing) {
  MemoryIni ini;
  FormatStoreOn<MemoryIni> store(ini);
  TExcelFormats formats;
  RecordingPort port;

  // A format with no defined columns is saved with Colums=0 and no column sections.
  TExcelFormat empty = MarriageFormat();
  // Clear drops the columns but keeps the name, as the log line shows.
  empty.Clear();
  ASSERT_TRUE(SaveExcelFormat(formats, empty, store, port).ok());
  EXPECT_EQ(ini.ReadString("Format_1", "Colums", {}), "0");
  EXPECT_EQ(ini.ReadSections(), QStringList({"formats", "Format_1"}));
  EXPECT_TRUE(port.logged("Formaat \"Huwelijken\" succesvol toegevoegd"));

  // The same name again: "No" leaves everything as it was.
  const QStringList before = ini.Lines();
  port.answers = {Button::No};
  // Declining returns code 1 with the file lines and the in-memory format both unchanged.
  EXPECT_EQ(SaveExcelFormat(formats, MarriageFormat(), store, port).code(), 1);
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_EQ(port.questions[0],
            "Er is alreeds en formaat met deze naam. Het bestaande formaat vervangen?");
  EXPECT_EQ(ini.Lines(), before);
  EXPECT_EQ(formats.Format[0].ColCount(), 0);

  port.answers = {Button::Yes};
  // Accepting replaces the format in place; the list still holds one.
  EXPECT_TRUE(SaveExcelFormat(formats, MarriageFormat(), store, port).ok());
  EXPECT_EQ(formats.Count(), 1);
  EXPECT_EQ(ini.ReadString("Col_1_1", "ColField", {}), "ttMan");

  TExcelFormat unknown = MarriageFormat();
  unknown.ExcelType = etOnbekend;
  EXPECT_EQ(SaveExcelFormat(formats, unknown, store, port).code(), 1);
  EXPECT_EQ(port.errors.last(),
            "De inhoud van het Excel bestand werd niet bepaald en is dus onbekend. De gegevens "
            "kunnen niet worden toegevoegd.");
}

TEST(ExcelFormats, FormatNamesAndBoxItems) {
  RecordingPort port;
  // A name of spaces only counts as no name.
  EXPECT_EQ(CheckFormatName("  ", port).code(), 1);
  EXPECT_EQ(CheckFormatName("-Nieuw formaat-", port).code(), 1);
  EXPECT_EQ(CheckFormatName("-Std VUDad formaat-", port).code(), 1);
  EXPECT_TRUE(CheckFormatName("Dopen", port).ok());
  ASSERT_EQ(port.errors.size(), 3);
  EXPECT_EQ(port.errors[0],
            QString::fromUtf8("Er is geen naam gespecifieerd voor dit formaat. "
                              "Een naam is nodig om het formaat te identificéren."));
  EXPECT_EQ(port.errors[2], "Deze naam is gereserveerd voor een standaard VUDad format. ");

  TExcelFormats formats;
  for (const char* name : {"Zottegem", "aalst", "Brugge"}) {
    TExcelFormat f;
    f.Name = name;
    formats.AddFormat(f);
  }
  // The list starts with the new-format item and an item with id 1, then the saved names sorted
  // without regard to case: aalst, Brugge, Zottegem. A saved format's id is its index plus two, so
  // Zottegem at index 0 has id 2 and aalst at index 1 has id 3.
  const QList<FormatBoxItem> items = FormatBoxItems(formats, NewFormatItem());
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0].text, "-Nieuw formaat-");
  EXPECT_EQ(items[1].id, 1);
  EXPECT_EQ(items[2].text, "aalst");
  EXPECT_EQ(items[2].id, 3);
  EXPECT_EQ(items[3].text, "Brugge");
  EXPECT_EQ(items[4].id, 2);
  EXPECT_EQ(formats.FindFormat("Brugge"), 2);
  // FindFormat matches case exactly and gives a zero-based index.
  EXPECT_EQ(formats.FindFormat("brugge"), -1);
}

TEST(ExcelFormats, ApplyingToAWorkbook) {
  TExcelFormat f;
  QStringList names;
  // Only column 1 has a field; the others are defined as exUndefined.
  for (int c = 1; c <= 18; ++c) {
    names << QString("K%1").arg(c);
    f.AddCol({c, QString("K%1").arg(c), c == 1 ? gtAkte : exUndefined, fdUndefined});
  }
  RecordingPort port;
  bool asked = false;
  QList<TExcelExtField> meanings;

  // A format of 18 columns does not fit a sheet of 17.
  EXPECT_EQ(ApplyExcelFormat(f, names.mid(0, 17), port, asked, meanings).code(), 1);
  EXPECT_EQ(port.errors.last(),
            "Het geselecteerde format is niet verenigbaar met het geopende Excel bestand.");

  // Fits: every column gets its meaning.
  ASSERT_TRUE(ApplyExcelFormat(f, names, port, asked, meanings).ok());
  ASSERT_EQ(meanings.size(), 18);
  EXPECT_EQ(meanings[0], (TExcelExtField{gtAkte, fdUndefined}));

  // Another column name: asked once, "No" stops; not asked again on this visit.
  TExcelFormat g;
  g.AddCol({2, "Naam", gtNaam, fdName_qvz});
  g.AddCol({3, "Vader", gtVader, fdName_qvz});
  port.answers = {Button::No};
  // The header of column 2 differs, so a question is asked; No returns code 1 and sets asked.
  EXPECT_EQ(ApplyExcelFormat(g, {"Akte", "Kind", "Vader %1"}, port, asked, meanings).code(), 1);
  ASSERT_EQ(port.questions.size(), 1);
  EXPECT_EQ(port.questions[0],
            "De hoofding \"Kind\" van kolom 2 stemt niet overeen met de hoofding \"Naam\" zoals "
            "gedefineerd in het formaat. Doorgaan? Dit kan de fouten doen escaleren.");
  // asked is now true, so the same call goes through without a question.
  EXPECT_TRUE(ApplyExcelFormat(g, {"Akte", "Kind", "Vader %1"}, port, asked, meanings).ok());
  EXPECT_EQ(port.questions.size(), 1);
  // Column 1, absent from the format, gets the empty meaning.
  EXPECT_EQ(meanings, (QList<TExcelExtField>{{}, {gtNaam, fdName_qvz}, {gtVader, fdName_qvz}}));

  // A column number beyond the sheet.
  TExcelFormat h;
  h.AddCol({4, "X", gtNaam, fdName_qvz});
  // A column number beyond the sheet's two names is refused.
  EXPECT_EQ(ApplyExcelFormat(h, {"A", "B"}, port, asked, meanings).code(), 1);
}

TEST(ExcelFormats, BuiltFromTheDefinedColumns) {
  TExcelFormat settings = MarriageFormat();
  // Name and TypeHuwelijk come from the settings format, and one TColDef is made per defined
  // meaning with the undefined second column skipped; ColNr is the 1-based position, so "Man" at
  // index 2 gets ColNr 3.
  const TExcelFormat f =
      BuildExcelFormat(settings, {"Akte", "Leeg", "Man"},
                       {{ttAkte, fdUndefined}, {exUndefined, fdUndefined}, {ttMan, fdName_qvz}});
  EXPECT_EQ(f.Name, "Huwelijken");
  EXPECT_EQ(f.TypeHuwelijk, 1);
  EXPECT_EQ(f.ColDefs,
            (QList<TColDef>{{1, "Akte", ttAkte, fdUndefined}, {3, "Man", ttMan, fdName_qvz}}));
}

}  // namespace
