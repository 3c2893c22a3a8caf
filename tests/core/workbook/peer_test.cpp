// Compares what our reader sees in the fixture workbooks with what independent readers
// (openpyxl for .xlsx, xlrd for .xls) recorded in expected/*.json (make_expected.py).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <map>
#include <set>

#include "workbook/open_workbook.h"
#include "workbook_test_util.h"

using namespace vudad;
using vudad::test::FixturePath;
using vudad::test::ReadFixture;

namespace {

// Gives the kind names used in the expected JSON, so a kind can be compared as text. "?" covers a
// value outside the enumerators.
const char* KindName(CellKind k) {
  switch (k) {
    case CellKind::Number: return "number";
    case CellKind::Text: return "text";
    case CellKind::Bool: return "bool";
    case CellKind::Error: return "error";
    case CellKind::Empty: return "empty";
  }
  return "?";
}

// Six upper-case hex digits, zero-padded, after '#': 0x95B3D7 gives "#95B3D7" and 0xFF gives
// "#0000FF".
QString RgbText(Rgb c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')).toUpper(); }

class PeerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PeerTest, ValuesTypesFillsAndMergesAgreeWithPeer) {
  const QString file = QString::fromLatin1(GetParam());
  // The expected data is read from the JSON file with the same name as the fixture.
  const QJsonObject expected = QJsonDocument::fromJson(ReadFixture("expected/" + file + ".json")).object();
  ASSERT_FALSE(expected.isEmpty()) << "no expected data for " << GetParam();
  Workbook wb;
  const Status s = ReadWorkbookFile(FixturePath(file), wb);
  ASSERT_TRUE(s.ok()) << s.message().toStdString();
  EXPECT_EQ(wb.Date1904(), expected["date1904"].toBool());
  const QJsonArray sheets = expected["sheets"].toArray();
  ASSERT_EQ(wb.SheetCount(), sheets.size());
  for (int si = 0; si < sheets.size(); ++si) {
    const QJsonObject es = sheets[si].toObject();
    // Sheets are numbered from 1, so peer sheet si is our sheet si + 1.
    const Sheet& sheet = *wb.SheetAt(si + 1);
    SCOPED_TRACE(sheet.Name().toStdString());
    EXPECT_EQ(sheet.Name(), es["name"].toString());

    // Every cell the peer sees, with its kind and value; and no value cell beyond them.
    std::set<std::pair<int, int>> peerCells;
    for (const QJsonValue& v : es["cells"].toArray()) {
      const QJsonArray c = v.toArray();
      const int row = c[0].toInt(), col = c[1].toInt();
      const QString kind = c[2].toString();
      peerCells.insert({row, col});
      SCOPED_TRACE(QStringLiteral("%1%2").arg(ColumnName(col)).arg(row).toStdString());
      // A wrong kind stops this sheet, because comparing its value would be meaningless.
      ASSERT_EQ(KindName(sheet.Kind(row, col)), kind.toStdString());
      if (kind == u"number") {
        EXPECT_NEAR(sheet.Number(row, col), c[3].toDouble(), 1e-9);
      } else if (kind == u"bool") {
        // A bool is held as a number, and any non-zero value counts as true.
        EXPECT_EQ(sheet.Number(row, col) != 0, c[3].toBool());
      } else {
        EXPECT_EQ(sheet.ValueText(row, col), c[3].toString());
      }
    }
    // The reverse check: stored columns count from zero, hence col0 + 1. Empty stored cells, which
    // carry only formatting, may appear where the peer sees nothing.
    for (std::size_t i = 0; i < sheet.StoredRowCount(); ++i) {
      const Sheet::RowRef r = sheet.StoredRow(i);
      for (const StoredCell* c = r.begin; c != r.end; ++c) {
        if (c->kind != CellKind::Empty) {
          EXPECT_TRUE(peerCells.count({r.row, c->col0 + 1})) << "extra cell " << r.row << "," << c->col0 + 1;
        }
      }
    }

    std::map<std::pair<int, int>, QString> peerFills;
    for (const QJsonValue& v : es["fills"].toArray()) {
      const QJsonArray f = v.toArray();
      peerFills[{f[0].toInt(), f[1].toInt()}] = f[2].toString();
    }
    // Every fill the peer reports must also be present in ours, with the same colour.
    for (const auto& [rc, rgb] : peerFills) {
      const std::optional<Rgb> ours = sheet.Fill(rc.first, rc.second);
      ASSERT_TRUE(ours.has_value()) << "no fill at " << rc.first << "," << rc.second;
      EXPECT_EQ(RgbText(*ours), rgb) << "at " << rc.first << "," << rc.second;
    }
    // Theme colours the peer does not resolve: the spreadsheet's own values for accent 1
    // lighter 40% and accent 2 darker 25% of the classic theme.
    const std::map<std::pair<int, int>, QString> themeFills =
        file == u"huwelijken.xlsx"
            ? std::map<std::pair<int, int>, QString>{{{2, 1}, "#95B3D7"}, {{3, 1}, "#953735"}, {{4, 5}, "#95B3D7"}}
            : std::map<std::pair<int, int>, QString>{};
    // Any fill we find that the peer lacks must be one of the known theme fills, with its exact
    // colour.
    for (std::size_t i = 0; i < sheet.StoredRowCount(); ++i) {
      const Sheet::RowRef r = sheet.StoredRow(i);
      for (const StoredCell* c = r.begin; c != r.end; ++c) {
        const auto fill = sheet.Fill(*c);
        if (!fill || peerFills.count({r.row, c->col0 + 1})) continue;
        auto it = themeFills.find({r.row, c->col0 + 1});
        ASSERT_NE(it, themeFills.end()) << "fill the peer does not see at " << r.row << "," << c->col0 + 1;
        EXPECT_EQ(RgbText(*fill), it->second);
      }
    }

    // Our ranges are sorted by top, left, bottom, right, so the expected list must be in that same
    // order to match index by index.
    std::vector<MergedRange> merged = sheet.MergedRanges();
    std::sort(merged.begin(), merged.end(), [](const MergedRange& a, const MergedRange& b) {
      return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
    });
    const QJsonArray em = es["merged"].toArray();
    ASSERT_EQ(int(merged.size()), em.size());
    for (int i = 0; i < em.size(); ++i) {
      const QJsonArray m = em[i].toArray();
      EXPECT_EQ(merged[std::size_t(i)], (MergedRange{m[0].toInt(), m[1].toInt(), m[2].toInt(), m[3].toInt()}));
    }
  }
  // Summary properties openpyxl reads.
  const QJsonObject summary = expected["summary"].toObject();
  // A property we lack leaves ours empty, which fails unless the peer value is empty too. If a
  // name repeats, the last one found wins.
  for (auto it = summary.begin(); it != summary.end(); ++it) {
    QString ours;
    for (const DocumentProperty& p : wb.properties.summary)
      if (p.name == it.key()) ours = p.value;
    EXPECT_EQ(ours, it.value().toString()) << it.key().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PeerTest,
                         ::testing::Values("geboorten.xlsx", "mac1904.xlsx", "huwelijken.xlsx", "dopen.xls",
                                           "dopen1904.xls"),
                         [](const auto& c) {
                           // Test names allow only letters, digits and underscores, so "dopen.xls"
                           // becomes "dopen_xls".
                           std::string n = c.param;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
