/*
 * Wraps QXmlStreamReader around one zip entry and hands it a further piece of the entry each time
 * it stops for lack of data. Next filters the tokens: it refuses DTDs and entity references and
 * turns parse errors into a ReadStatus. Attr and ElementText work on the token that Next returned
 * last.
 */
#include "workbook/xml_part.h"

#include <algorithm>

namespace vudad {

XmlPart::XmlPart(ZipArchive& zip, const QString& name) : name_(name), entry_(zip.Open(name)) {
  status_ = entry_->status();
  // A part that could not be opened ends at once, so the first Next returns false with the open
  // error in status().
  if (!status_.ok()) done_ = true;
  x_.setNamespaceProcessing(true);
}

bool XmlPart::Feed() {
  if (buf_.empty()) {
    const std::int64_t declared = entry_->declaredSize();
    // The buffer size follows the declared entry size, held between 4 KiB and 1 MiB: a 100-byte
    // part gets 4096 bytes and a 50 MB part 1 MiB; when the size is unknown it is 64 KiB.
    buf_.resize(declared > 0 ? std::size_t(std::clamp<std::int64_t>(declared, 4096, 1 << 20)) : 65536);
  }
  const std::int64_t n = entry_->Read(buf_.data(), std::int64_t(buf_.size()));
  if (n < 0) {
    status_ = entry_->status();
    return false;
  }
  if (n == 0) {
    eof_ = true;
    return false;
  }
  x_.addData(QByteArray(buf_.data(), qsizetype(n)));
  return true;
}

bool XmlPart::Next() {
  if (done_) return false;
  for (;;) {
    const QXmlStreamReader::TokenType t = x_.readNext();
    if (t == QXmlStreamReader::Invalid) {
      // Running out of data is not an error while the entry still has more to give.
      if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !eof_) {
        if (Feed()) continue;
        if (!status_.ok()) { done_ = true; return false; }
        continue;  // the data ended: the next read reports the truncated document
      }
      // The parser's own words go to the log only.
      status_ = ReadStatus::Fail(
          DamagedFileMessage(QStringLiteral("onderdeel \"%1\", regel %2").arg(name_).arg(x_.lineNumber())),
          x_.errorString());
      done_ = true;
      return false;
    }
    if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) {
      status_ = ReadStatus::Fail(QStringLiteral(
          "Het onderdeel \"%1\" van het Excel bestand bevat een DTD of entiteiten; om veiligheidsredenen wordt het niet gelezen.")
                                     .arg(name_));
      done_ = true;
      return false;
    }
    if (t == QXmlStreamReader::EndDocument) {
      done_ = true;
      return false;
    }
    // Makes the next Attr call copy this token's attributes afresh.
    haveAttrs_ = false;
    return true;
  }
}

QStringView XmlPart::Attr(QStringView localName) {
  if (!haveAttrs_) {
    attrs_ = x_.attributes();
    haveAttrs_ = true;
  }
  for (const QXmlStreamAttribute& a : attrs_)
    if (a.name() == localName) return a.value();
  return {};
}

QString XmlPart::ElementText() {
  QString out;
  int depth = 1;
  while (depth > 0 && Next()) {
    switch (x_.tokenType()) {
      case QXmlStreamReader::StartElement: ++depth; break;
      case QXmlStreamReader::EndElement: --depth; break;
      case QXmlStreamReader::Characters: out += x_.text(); break;
      default: break;
    }
    // Stops after 16,777,216 characters and leaves the reader inside the element.
    if (out.size() > (1 << 24)) break;
  }
  return out;
}

}  // namespace vudad
