#pragma once
// Builds zip containers in memory (tests and fuzz targets make .xlsx files with it).

#include <zip.h>

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace vudad::test {

// A zip container with the given entries (name, content), deflated.
inline QByteArray MakeZip(const std::vector<std::pair<QString, QByteArray>>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buf = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* za = zip_open_from_source(buf, ZIP_TRUNCATE, &err);
  zip_source_keep(buf);
  for (const auto& [name, data] : entries) {
    zip_source_t* s = nullptr;
    if (data.isEmpty()) {
      s = zip_source_buffer(za, nullptr, 0, 0);
    } else {
      auto* copy = static_cast<char*>(std::malloc(size_t(data.size())));
      std::memcpy(copy, data.constData(), size_t(data.size()));
      s = zip_source_buffer(za, copy, zip_uint64_t(data.size()), 1);  // libzip frees the copy
    }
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

}  // namespace vudad::test
