#pragma once
// Helpers for the workbook reader tests: building zip containers in memory and reading
// fixture files.

#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <ostream>
#include <utility>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vudad::test {

// A zip container with the given entries (name, content), deflated.
inline QByteArray MakeZip(const std::vector<std::pair<QString, QByteArray>>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buf = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* za = zip_open_from_source(buf, ZIP_TRUNCATE, &err);
  zip_source_keep(buf);
  for (const auto& [name, data] : entries) {
    auto* copy = static_cast<char*>(malloc(size_t(data.size()) + 1));
    memcpy(copy, data.constData(), size_t(data.size()));
    zip_source_t* s = zip_source_buffer(za, copy, zip_uint64_t(data.size()), 1);
    zip_file_add(za, name.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
  }
  zip_close(za);
  QByteArray out;
  zip_source_open(buf);
  zip_source_seek(buf, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buf);
  zip_source_seek(buf, 0, SEEK_SET);
  out.resize(qsizetype(size));
  zip_source_read(buf, out.data(), zip_uint64_t(size));
  zip_source_close(buf);
  zip_source_free(buf);
  zip_error_fini(&err);
  return out;
}

// A minimal .xlsx: one sheet with the given sheetData body (and optional extra parts).
inline QByteArray MakeXlsx(const QByteArray& sheetData,
                           std::vector<std::pair<QString, QByteArray>> extra = {},
                           const QByteArray& sheetPrefix = {}) {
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
  for (auto& x : extra) e.push_back(std::move(x));
  return MakeZip(e);
}

inline QByteArray ReadFixture(const QString& name) {
  QFile f(QStringLiteral(VUDAD_FIXTURES "/workbook/") + name);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline QString FixturePath(const QString& name) { return QStringLiteral(VUDAD_FIXTURES "/workbook/") + name; }

}  // namespace vudad::test
