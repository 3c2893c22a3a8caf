#pragma once
// A small, strict XML tokenizer for the large parts of a workbook (sheets and shared
// strings), several times faster than a general parser. It streams the part a piece at a
// time and accepts only what those parts use: elements, attributes, text, CDATA, comments
// and processing instructions. A DTD is refused, and so is any entity but the five
// predefined ones and character references, so nothing can expand. Element names are given
// without their namespace prefix; the namespace an element belongs to is resolved on
// request, so that elements of extensions with the same local name can be told apart.
// Input in UTF-16 or a single-byte encoding is converted to UTF-8 on the way in.

#include <QStringDecoder>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/zip_archive.h"

namespace vudad {

class XmlScanner {
 public:
  enum class Token { Start, End, Text, Done, Error };

  XmlScanner(ZipArchive& zip, const QString& partName);
  // The next token. A self-closing element gives Start followed by End.
  Token Next();
  const ReadStatus& status() const { return status_; }
  // Bytes of the part as the container declares them (a size hint; 0 when unknown).
  std::int64_t DeclaredSize() const { return entry_->declaredSize(); }

  // Local name of the element of a Start or End token.
  std::string_view Name() const { return name_; }
  // Namespace URI of the element of a Start or End token (empty when it has none).
  std::string_view NamespaceUri() const;
  // The namespaces whose elements the reader looks for (their URIs must outlive the scanner).
  void SetWantedNamespaces(std::vector<std::string_view> uris) {
    wanted_ = std::move(uris);
    UpdateDefault();
  }
  // True when the element of a Start or End token is in a wanted namespace, or in none.
  bool InWantedNamespace() const {
    if (prefix_.empty()) return defaultWanted_;  // nearly every element: no lookup at all
    if (cachedVersion_ == bindingsVersion_ && cachedPrefix_.size() == prefix_.size() &&
        std::memcmp(cachedPrefix_.data(), prefix_.data(), prefix_.size()) == 0)
      return cachedWanted_;
    Resolve();
    return cachedWanted_;
  }
  // Value of an attribute (by local name) of the current Start token; empty when absent.
  std::string_view Attr(std::string_view localName) const;
  // Text of a Text token (entities decoded, UTF-8).
  std::string_view Text() const { return text_; }

 private:
  bool Fill();  // reads more input; false at the end or on error
  Token Fail(const QString& why);
  Token ParseTag(std::size_t end);
  bool Decode(std::string_view raw, std::string& out);
  std::size_t Find(std::string_view what, std::size_t from) const;
  std::size_t TagEnd(std::size_t from) const;
  void DetectEncoding();

  QString part_;
  std::unique_ptr<ZipArchive::Entry> entry_;
  std::vector<char> buf_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
  bool started_ = false;
  bool rootClosed_ = false;
  bool pendingEnd_ = false;
  std::unique_ptr<QStringDecoder> decoder_;  // non-UTF-8 input
  bool cp1252_ = false;
  std::vector<std::uint64_t> stack_;  // fingerprints of the open elements' names
  // Namespace declarations in scope: prefix ("" for the default), URI, and the depth of the
  // element that declared them (1 for the root).
  struct Binding {
    std::string prefix, uri;
    std::size_t depth;
  };
  std::vector<Binding> bindings_;
  void PopBindings();
  // The last prefix resolved, valid while the bindings stay as they were.
  void Resolve() const;
  bool IsWanted(std::string_view uri) const;
  // Whether unprefixed elements are wanted, after the bindings changed.
  void UpdateDefault();
  bool defaultWanted_ = true;
  bool popPending_ = false;  // declarations go out of scope at the next token
  std::uint64_t bindingsVersion_ = 0;
  mutable std::uint64_t cachedVersion_ = ~std::uint64_t(0);
  mutable std::string cachedPrefix_;
  mutable std::string_view cachedUri_;
  mutable bool cachedWanted_ = true;
  std::vector<std::string_view> wanted_;
  std::string_view name_;
  std::string_view prefix_;  // of the current element
  std::string_view text_;
  std::string textStore_;
  struct Attribute {
    std::string_view name, value;
  };
  std::vector<Attribute> attrs_;
  std::deque<std::string> attrStore_;
  ReadStatus status_;
};

}  // namespace vudad
