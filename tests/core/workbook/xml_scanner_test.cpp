/*
 * Tests the streaming XML scanner by zipping one part as p.xml and reading its tokens back.
 * ScanPart turns the token sequence into one trace string, so each case compares against a single
 * expected value. The cases cover namespace prefixes, entity and character references, CDATA,
 * byte-order marks, declared encodings, UTF-16, tokens cut by the scanner's reads, and malformed
 * or DTD-bearing parts that must fail.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "workbook/xml_scanner.h"
#include "workbook_test_util.h"

using namespace vudad;

namespace {

// Scans one part and writes its tokens as a compact trace: "<name a=v>", "</name>", "'text'".
struct Scan {
  QString trace;
  ReadStatus status;
};

// Only the listed attribute names are traced, and only when non-empty; names come back without
// namespace prefix, and any token other than Start, End, Done or Error is traced as quoted text.
Scan ScanPart(const QByteArray& xml, std::vector<std::string> attrs = {"a", "r"}) {
  ZipArchive zip(ReadLimits{});
  EXPECT_TRUE(zip.OpenMemory(vudad::test::MakeZip({{"p.xml", xml}})).ok());
  XmlScanner x(zip, "p.xml");
  Scan out;
  for (;;) {
    const XmlScanner::Token t = x.Next();
    // Error ends the loop like Done, so failing cases are judged by status.ok() rather than by the
    // trace.
    if (t == XmlScanner::Token::Done || t == XmlScanner::Token::Error) break;
    if (t == XmlScanner::Token::Start) {
      out.trace += "<" + QString::fromUtf8(x.Name());
      for (const std::string& a : attrs)
        if (!x.Attr(a).empty()) out.trace += " " + QString::fromStdString(a) + "=" + QString::fromUtf8(x.Attr(a));
      out.trace += ">";
    } else if (t == XmlScanner::Token::End) {
      out.trace += "</" + QString::fromUtf8(x.Name()) + ">";
    } else {
      out.trace += "'" + QString::fromUtf8(x.Text()) + "'";
    }
  }
  out.status = x.status();
  return out;
}

TEST(XmlScanner, WellFormedPartsGiveTheirTokens) {
  struct Case {
    QByteArray xml;
    QString trace;
  };
  // Comments and processing instructions give no token, and an empty element gives Start then End;
  // the xmlns:r declaration is not taken for the r attribute, and a declared windows-1252 maps
  // 0xE9 to é and 0x80 to €.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<a a=\"1\"><b/><!-- c --><?pi x?>t</a>", "<a a=1><b></b>'t'</a>"},
      {"<x:a xmlns:x=\"u\" x:r=\"B2\"><x:b>z</x:b></x:a>", "<a r=B2><b>'z'</b></a>"},
      {"<c xmlns:r=\"urn:x\" r=\"C3\" xmlns=\"urn:y\"/>", "<c r=C3></c>"},
      {"<a a=\"&lt;&#65;&#x42;&amp;\">&amp;&quot;&apos;&gt;&#233;&#x1F600;</a>", "<a a=<AB&>'&\"'>é😀'</a>"},
      {"<a><![CDATA[<b>&amp;]]></a>", "<a>'<b>&amp;'</a>"},
      {"<a a='>'>x</a>", "<a a=>>'x'</a>"},
      {"\xEF\xBB\xBF<a>é</a>", "<a>'é'</a>"},
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a a=\"\xE9\">\x80</a>", "<a a=é>'€'</a>"},
  };
  for (const Case& c : cases) {
    const Scan s = ScanPart(c.xml);
    EXPECT_TRUE(s.status.ok()) << c.xml.toStdString() << ": " << s.status.error.toStdString();
    EXPECT_EQ(s.trace, c.trace) << c.xml.toStdString();
  }
}

TEST(XmlScanner, Utf16PartsAreConverted) {
  QStringEncoder enc(QStringEncoder::Utf16LE);
  // The FF FE byte-order mark alone tells the scanner the part is UTF-16LE; there is no XML
  // declaration.
  const QByteArray xml = "\xFF\xFE" + QByteArray(enc.encode(QStringLiteral("<a r=\"Zoë\">Œuvray</a>")));
  const Scan s = ScanPart(xml);
  ASSERT_TRUE(s.status.ok()) << s.status.error.toStdString();
  EXPECT_EQ(s.trace, "<a r=Zoë>'Œuvray'</a>");
}

TEST(XmlScanner, TokensAcrossReadBoundariesStayWhole) {
  // Several megabytes, read a megabyte at a time: tags, attribute values and texts are cut
  // at arbitrary places by the reads.
  QByteArray xml = "<a>";
  const QByteArray longText(300000, 'x');
  // Each text is 300000 bytes plus &amp;, which decodes to one byte, so 20 elements give 20 *
  // 300001 text bytes, about 6 MB.
  for (int i = 0; i < 20; ++i) xml += "<b r=\"" + QByteArray::number(i) + "\">" + longText + "&amp;</b>";
  xml += "</a>";
  ZipArchive zip(ReadLimits{});
  ASSERT_TRUE(zip.OpenMemory(vudad::test::MakeZip({{"p.xml", xml}})).ok());
  XmlScanner x(zip, "p.xml");
  int bs = 0;
  std::size_t textBytes = 0;
  for (XmlScanner::Token t; (t = x.Next()) != XmlScanner::Token::Done;) {
    ASSERT_NE(t, XmlScanner::Token::Error) << x.status().error.toStdString();
    if (t == XmlScanner::Token::Start && x.Name() == "b") {
      EXPECT_EQ(x.Attr("r"), std::to_string(bs));
      ++bs;
    }
    // One element's text may arrive as several Text tokens, so sizes are summed rather than
    // compared per token.
    if (t == XmlScanner::Token::Text) textBytes += x.Text().size();
  }
  EXPECT_EQ(bs, 20);
  EXPECT_EQ(textBytes, 20 * (longText.size() + 1));
}

TEST(XmlScanner, MalformedOrDangerousPartsAreRefused) {
  const QByteArray nested = QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300);
  const QByteArray cases[] = {
      "<a><b></a></b>",                         // end tag does not match
      "<a>&foo;</a>",                           // an entity without a definition
      "<a>&#0;</a>",                            // a character XML cannot carry
      "<a></a>text",                            // text after the document
      "<a></a><b/>",                            // a second root element
      "<a><b>",                                 // cut short
      "<a b=\"<\"/>",                           // '<' in an attribute value
      "<a b=1/>",                               // unquoted attribute
      "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>",
      "<a><!ENTITY x \"y\"></a>",
      nested,                                   // nested too deep
      "",                                       // empty part
      "<?xml version=\"1.0\" encoding=\"EBCDIC\"?><a/>",
  };
  for (const QByteArray& xml : cases) {
    const Scan s = ScanPart(xml);
    EXPECT_FALSE(s.status.ok()) << xml.left(60).toStdString();
  }
  // Even a DOCTYPE with no internal subset is refused, and the message names the DTD.
  EXPECT_TRUE(ScanPart("<!DOCTYPE a><a/>").status.error.contains("DTD"));
}

}  // namespace
