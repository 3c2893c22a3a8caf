/*
 * Builds in-memory .xlsx packages from a sheetData fragment and finds workbook fixture files under
 * the build-defined VUDAD_FIXTURES directory. MakeXlsx chains the root relationships to
 * xl/workbook.xml and that part's relationships to worksheets/sheet1.xml, and the workbook lists
 * that one sheet as Blad1, so a reader following the relationships reaches exactly the given
 * sheet.
 */
#pragma once
// Helpers for the workbook reader tests: building zip containers in memory and reading
// fixture files.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <ostream>
#include <utility>
#include <vector>

#include "support/make_zip.h"

namespace vudad::test {

// A minimal .xlsx: one sheet with the given sheetData body (and optional extra parts).
inline QByteArray MakeXlsx(const QByteArray& sheetData,
                           std::vector<std::pair<QString, QByteArray>> extra = {},
                           const QByteArray& sheetPrefix = {}) {
  // sheetPrefix lands between the XML declaration and the worksheet element, where a DOCTYPE can
  // go; sheetData is pasted unescaped, so a caller can close sheetData early and add sibling
  // elements such as mergeCells.
  std::vector<std::pair<QString, QByteArray>> e = {
      {"_rels/.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/worksheets/sheet1.xml",
       "<?xml version=\"1.0\"?>" + sheetPrefix +
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheetData +
           "</sheetData></worksheet>"},
  };
  // Extra parts are stored after the four fixed ones.
  for (auto& x : extra) e.push_back(std::move(x));
  return MakeZip(e);
}

inline QByteArray ReadFixture(const QString& name) {
  QFile f(QStringLiteral(VUDAD_FIXTURES "/workbook/") + name);
  // A fixture that cannot be opened yields an empty array, which the tests check with isEmpty.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline QString FixturePath(const QString& name) { return QStringLiteral(VUDAD_FIXTURES "/workbook/") + name; }

}  // namespace vudad::test
