#pragma once
// Test helpers for written workbooks: what an independent reader (openpyxl, xlrd) sees in a
// file, and what our own reader sees, as texts per cell.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <map>

#include "workbook/open_workbook.h"

namespace vudad::test {

// One cell as the peer reports it.
struct PeerCell {
  QString type;   // "s" text, "n" number, "f" formula, "blank"
  QString value;  // the value as text
  bool bold = false;
  QString color;  // RRGGBB, empty for the automatic colour
  QString right, bottom, align;
};

struct PeerSheet {
  QString name;
  std::map<std::pair<int, int>, PeerCell> cells;  // (row, col), 0-based
  std::map<int, double> widths;                   // column -> width in characters
  QString Text(int row, int col) const {
    auto it = cells.find({row, col});
    return it == cells.end() ? QString() : it->second.value;
  }
};

struct PeerBook {
  int active = -1;
  std::vector<PeerSheet> sheets;
};

inline QString JsonText(const QJsonValue& v) {
  if (v.isNull() || v.isUndefined()) return {};
  if (v.isString()) return v.toString();
  if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
  return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

// Runs the peer reader on `path`; fails the test when it cannot read the file.
inline PeerBook ReadWithPeer(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VUDAD_FIXTURES "/export/read_peer.py"), path});
  EXPECT_TRUE(p.waitForFinished(300000));
  const QByteArray out = p.readAllStandardOutput();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  PeerBook book;
  const QJsonObject o = QJsonDocument::fromJson(out).object();
  book.active = o["active"].toInt(-1);
  for (const QJsonValue& sv : o["sheets"].toArray()) {
    const QJsonObject so = sv.toObject();
    PeerSheet s;
    s.name = so["name"].toString();
    for (const QJsonValue& cv : so["cells"].toArray()) {
      const QJsonArray c = cv.toArray();
      PeerCell cell{c[2].toString(), JsonText(c[3]), c[4].toBool(), JsonText(c[5]), JsonText(c[6]), JsonText(c[7]), JsonText(c[8])};
      s.cells[{c[0].toInt(), c[1].toInt()}] = cell;
    }
    const QJsonObject w = so["widths"].toObject();
    for (auto it = w.begin(); it != w.end(); ++it) s.widths[it.key().toInt()] = it.value().toDouble();
    book.sheets.push_back(std::move(s));
  }
  return book;
}

// Our own reader's view of a written file.
inline bool ReadOurs(const QString& path, Workbook& wb) {
  const ReadStatus s = ReadWorkbookFile(path, wb);
  EXPECT_TRUE(s.ok()) << s.error.toStdString();
  return s.ok();
}

}  // namespace vudad::test
