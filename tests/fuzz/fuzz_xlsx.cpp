// Fuzzes the .xlsx reader. Inputs that are zip files are read as they are; any other input
// is cut at "\n--\n" into a sheet, shared strings, styles and workbook part and zipped into an
// otherwise valid workbook, so that mutations reach the XML readers instead of dying in the
// zip layer.
#include "fuzz_common.h"
#include "support/make_zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
  if (in.startsWith("PK")) {
    vudad::fuzz::ReadAndWalk(data, size);
    return 0;
  }
  QList<QByteArray> parts = in.split('\n');
  QList<QByteArray> pieces{QByteArray()};
  for (const QByteArray& line : parts) {
    if (line == "--" && pieces.size() < 4) pieces.append(QByteArray());
    else pieces.last() += line + '\n';
  }
  while (pieces.size() < 4) pieces.append(QByteArray());
  const QByteArray rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
  const QByteArray wbRels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="x/styles" Target="styles.xml"/></Relationships>)";
  const QByteArray workbook = pieces[3].trimmed().isEmpty()
                                  ? QByteArray(R"(<workbook><sheets><sheet name="a" r:id="rId1" xmlns:r="r"/></sheets></workbook>)")
                                  : pieces[3];
  const QByteArray zip = vudad::test::MakeZip({{"_rels/.rels", rels},
                                               {"xl/_rels/workbook.xml.rels", wbRels},
                                               {"xl/workbook.xml", workbook},
                                               {"xl/worksheets/sheet1.xml", pieces[0]},
                                               {"xl/sharedStrings.xml", pieces[1]},
                                               {"xl/styles.xml", pieces[2]}});
  vudad::fuzz::ReadAndWalk(reinterpret_cast<const std::uint8_t*>(zip.constData()), std::size_t(zip.size()));
  return 0;
}
