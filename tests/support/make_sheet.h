#pragma once
// Small one-sheet .xlsx workbooks for the import tests: rows of texts and merged ranges.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/make_zip.h"
#include "workbook/workbook.h"

namespace vudad::test {

// A one-sheet .xlsx whose rows hold inline texts (an empty text is no cell) and whose merged
// ranges are given as "A1:C1".
inline QByteArray MakeSheet(const std::vector<QStringList>& rows, const QStringList& merges = {}) {
  QByteArray data;
  for (int r = 0; r < int(rows.size()); ++r) {
    data += "<row r=\"" + QByteArray::number(r + 1) + "\">";
    for (int c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c].isEmpty()) continue;
      const QByteArray ref = ColumnName(c + 1).toLatin1() + QByteArray::number(r + 1);
      data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
              rows[r][c].toHtmlEscaped().toUtf8() + "</t></is></c>";
    }
    data += "</row>";
  }
  QByteArray merged;
  for (const QString& m : merges) merged += "<mergeCell ref=\"" + m.toLatin1() + "\"/>";
  const QByteArray sheet =
      "<?xml version=\"1.0\"?><worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
      data + "</sheetData>" +
      (merged.isEmpty() ? QByteArray() : "<mergeCells>" + merged + "</mergeCells>") +
      "</worksheet>";
  return MakeZip({
      {"_rels/.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/worksheets/sheet1.xml", sheet},
  });
}

// `count` data rows of `width` cells ("x").
inline std::vector<QStringList> DataRows(int count, int width) {
  return std::vector<QStringList>(size_t(count), QStringList(width, QStringLiteral("x")));
}

// The rows of several parts one after the other.
inline std::vector<QStringList> Rows(std::initializer_list<std::vector<QStringList>> parts) {
  std::vector<QStringList> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Writes `data` to `path`; false when that fails.
inline bool WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace vudad::test
