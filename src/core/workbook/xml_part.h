#pragma once
// Streams one XML part of a zip container through QXmlStreamReader, a piece at a time, so
// that a sheet of hundreds of megabytes never sits in memory whole. Documents that carry a
// DTD are refused: no entity declarations, hence no entity expansion.

#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "workbook/zip_archive.h"

namespace vudad {

class XmlPart {
 public:
  XmlPart(ZipArchive& zip, const QString& name);
  // Advances to the next token; false at the end of the document or on an error (then
  // status() says what went wrong).
  bool Next();
  const ReadStatus& status() const { return status_; }
  QXmlStreamReader& xml() { return x_; }
  // The value of the attribute with this local name (empty when absent).
  QStringView Attr(QStringView localName);
  // Text of the current element up to its end tag (child elements' text included).
  QString ElementText();

 private:
  bool Feed();
  QString name_;
  std::unique_ptr<ZipArchive::Entry> entry_;
  QXmlStreamReader x_;
  QXmlStreamAttributes attrs_;
  std::vector<char> buf_;
  bool haveAttrs_ = false;
  bool eof_ = false;
  bool done_ = false;
  ReadStatus status_;
};

}  // namespace vudad
