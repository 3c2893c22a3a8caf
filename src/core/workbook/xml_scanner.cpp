/*
 * Tokenizes an XML part held in one growing byte buffer. Fill reads the zip entry a chunk at a
 * time, moves the unread bytes to the front and converts non-UTF-8 input in place. Next slices out
 * text runs, skips comments and processing instructions, and hands tags to ParseTag. Nesting is
 * checked against a stack of name fingerprints. Namespace declarations are kept with the depth of
 * the element that made them and dropped one token after it ends. Name, Attr and Text return views
 * into the buffer or its side stores, valid only until the next call to Next, which may move or
 * refill them.
 */
#include "workbook/xml_scanner.h"

#include <algorithm>
#include <cstring>

#include "workbook/text_reader.h"

namespace vudad {
namespace {

// The largest single read from the entry; it also caps the free space Fill asks for before it
// grows the buffer.
constexpr std::size_t kChunk = 1 << 20;
// Once more unread bytes than this are held and the buffer would still have to grow, Fill fails.
constexpr std::size_t kMaxToken = 64u << 20;  // one tag or text run
// The most open elements allowed; four times this bounds the namespace declarations in scope.
constexpr std::size_t kMaxDepth = 256;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Strips an attribute's prefix; a name with several colons keeps what follows the last one.
std::string_view Local(std::string_view qname) {
  const std::size_t colon = qname.rfind(':');
  return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// Splits a qualified name into its prefix (empty when none) and local name, given the
// position of its last colon (npos when none), found while the name was scanned.
inline void SplitName(std::string_view qname, std::size_t colon, std::string_view& prefix, std::string_view& local) {
  if (colon == std::string_view::npos) {
    prefix = {};
    local = qname;
  } else {
    prefix = qname.substr(0, colon);
    local = qname.substr(colon + 1);
  }
}

// A fingerprint of an element name, to match end tags with start tags.
std::uint64_t NameKey(std::string_view name) {
  // Seeding with the length sets names of different lengths apart from the start; the same name
  // always gives the same key.
  std::uint64_t h = 1469598103934665603ull ^ name.size();
  for (char c : name) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
  return h;
}

// Decode passes only values up to 0x10FFFF outside the surrogate range. For U+00E9, 0xE9 is below
// 0x800, which gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace

XmlScanner::XmlScanner(ZipArchive& zip, const QString& partName) : part_(partName), entry_(zip.Open(partName)) {
  status_ = entry_->status();
  // A small part gets a small buffer; a big one reads a megabyte at a time.
  const std::int64_t declared = entry_->declaredSize();
  // A 10,000-byte part gets 10,016 bytes, a 5 MB part 2 MiB, and a part of unknown size 64 KiB. A
  // failed open only sets status_, which stops Fill before any read.
  buf_.resize(declared > 0 ? std::clamp<std::size_t>(std::size_t(declared) + 16, 4096, kChunk * 2) : 65536);
}

XmlScanner::Token XmlScanner::Fail(const QString& why) {
  // Only the first failure is kept; returning Error lets callers write return Fail(...).
  if (status_.ok()) status_ = ReadStatus::Fail(DamagedFileMessage(QStringLiteral("onderdeel \"%1\": %2").arg(part_, why)));
  return Token::Error;
}

void XmlScanner::DetectEncoding() {
  // Called on the first raw bytes, before any conversion; sets up a decoder when needed.
  const char* p = buf_.data() + pos_;
  const std::size_t n = end_ - pos_;
  // A UTF-8 byte-order mark is skipped and needs no decoder.
  if (n >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
    pos_ += 3;
    return;
  }
  if (n >= 2 && (std::memcmp(p, "\xFF\xFE", 2) == 0 || std::memcmp(p, "\xFE\xFF", 2) == 0)) {
    decoder_ = std::make_unique<QStringDecoder>(p[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    pos_ += 2;
    return;
  }
  // Without a byte-order mark, a '<' paired with a zero byte shows UTF-16 and its byte order.
  if (n >= 2 && p[0] == '<' && p[1] == 0) {
    decoder_ = std::make_unique<QStringDecoder>(QStringDecoder::Utf16LE);
    return;
  }
  if (n >= 2 && p[0] == 0 && p[1] == '<') {
    decoder_ = std::make_unique<QStringDecoder>(QStringDecoder::Utf16BE);
    return;
  }
  // The declaration may name another single-byte encoding.
  const std::string_view head(p, std::min<std::size_t>(n, 200));
  // Without a declaration the input is taken as UTF-8.
  if (head.substr(0, 5) != "<?xml") return;
  const std::size_t declEnd = head.find("?>");
  const std::size_t enc = head.find("encoding");
  // Only the first 200 bytes are searched, and an "encoding" that comes after "?>" belongs to the
  // content, not to the declaration.
  if (enc == std::string_view::npos || (declEnd != std::string_view::npos && enc > declEnd)) return;
  std::size_t q = head.find_first_of("\"'", enc);
  if (q == std::string_view::npos) return;
  const std::size_t q2 = head.find(head[q], q + 1);
  if (q2 == std::string_view::npos) return;
  // The name is taken between matching quotes and lowered, so "UTF-8" and "utf-8" compare alike.
  const QString name = QString::fromLatin1(head.substr(q + 1, q2 - q - 1)).toLower();
  if (name == u"utf-8" || name == u"utf8") return;
  if (name == u"iso-8859-1" || name == u"latin1" || name == u"us-ascii")
    decoder_ = std::make_unique<QStringDecoder>(QStringDecoder::Latin1);
  else if (name == u"windows-1252" || name == u"cp1252")
    cp1252_ = true;
  else if (name.startsWith(u"utf-16"))
    decoder_ = std::make_unique<QStringDecoder>(QStringDecoder::Utf16LE);
  else
    Fail(QStringLiteral("tekencodering \"%1\" wordt niet ondersteund").arg(name));
}

bool XmlScanner::Fill() {
  if (eof_ || !status_.ok()) return false;
  // Keep the unread part at the front; grow when a single token fills the buffer.
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  // The buffer doubles when its free space is below min(1 MiB, half the buffer): a 4096-byte
  // buffer holding 3000 unread bytes has 1096 free, which is under 2048, so it becomes 8192.
  if (buf_.size() - end_ < std::min(kChunk, buf_.size() / 2)) {
    if (end_ > kMaxToken) {
      Fail(QStringLiteral("element of tekst te groot"));
      return false;
    }
    buf_.resize(buf_.size() * 2);
  }
  const std::size_t rawStart = end_;
  const std::int64_t got = entry_->Read(buf_.data() + end_, std::int64_t(std::min(kChunk, buf_.size() - end_)));
  if (got < 0) {
    status_ = entry_->status();
    return false;
  }
  if (got == 0) {
    eof_ = true;
    return false;
  }
  end_ += std::size_t(got);
  if (!started_) {
    started_ = true;
    // The encoding is sniffed once, on the first bytes read, and this may move pos_ past a
    // byte-order mark.
    DetectEncoding();
    if (!status_.ok()) return false;
  }
  if (decoder_ || cp1252_) {
    // Convert the new bytes to UTF-8 in place.
    const std::size_t from = std::max(rawStart, pos_);
    const QByteArrayView raw(buf_.data() + from, qsizetype(end_ - from));
    const QByteArray utf8 = decoder_ ? QString(decoder_->decode(raw)).toUtf8() : DecodeWindows1252(raw).toUtf8();
    // Converted text can be longer than the raw bytes, since a Latin-1 byte above 0x7F becomes two
    // UTF-8 bytes, so the buffer grows to fit first.
    if (from + std::size_t(utf8.size()) > buf_.size()) buf_.resize(from + std::size_t(utf8.size()) + kChunk);
    std::memcpy(buf_.data() + from, utf8.constData(), std::size_t(utf8.size()));
    end_ = from + std::size_t(utf8.size());
  }
  return true;
}

std::size_t XmlScanner::Find(std::string_view what, std::size_t from) const {
  // Only the filled part is searched, from an absolute offset; npos means the text is not yet in
  // the buffer.
  const std::string_view hay(buf_.data(), end_);
  const std::size_t at = hay.find(what, from);
  return at;
}

std::size_t XmlScanner::TagEnd(std::size_t from) const {
  // Fast path: the first '>' ends the tag unless it lies inside a quoted value, which shows
  // as an odd number of quotes before it.
  const char* p = buf_.data();
  const void* gt = std::memchr(p + from, '>', end_ - from);
  if (!gt) return std::string_view::npos;
  const std::size_t at = std::size_t(static_cast<const char*>(gt) - p);
  bool balanced = true;
  char quote = 0;
  for (std::size_t i = from; i < at; ++i) {
    const char c = p[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    }
  }
  balanced = quote == 0;
  if (balanced) return at;
  // A quote is still open at the first '>', so the scan resumes there with that quote state. In <a
  // b="x>y"> it skips the quoted '>' and returns the last one.
  for (std::size_t i = at; i < end_; ++i) {
    const char c = p[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  // npos makes the caller read more input.
  return std::string_view::npos;
}

bool XmlScanner::Decode(std::string_view raw, std::string& out) {
  out.clear();
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(i));
      break;
    }
    out.append(raw.substr(i, amp - i));
    const std::size_t semi = raw.find(';', amp);
    // Every accepted entity has at most 11 characters between '&' and ';', so longer ones are
    // refused without looking further; a '&' with no ';' after it fails too.
    if (semi == std::string_view::npos || semi - amp > 12) return false;
    const std::string_view ent = raw.substr(amp + 1, semi - amp - 1);
    if (ent == "lt") out += '<';
    else if (ent == "gt") out += '>';
    else if (ent == "amp") out += '&';
    else if (ent == "quot") out += '"';
    else if (ent == "apos") out += '\'';
    else if (ent.size() >= 2 && ent[0] == '#') {
      char32_t cp = 0;
      const bool hex = ent[1] == 'x';
      const std::string_view digits = ent.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      for (char c : digits) {
        int d = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        // The range is checked after each digit, so cp never exceeds 0x10FFFF before it is
        // multiplied and cannot wrap. For example, &#233; gives 233, which is written as two UTF-8
        // bytes.
        cp = cp * (hex ? 16 : 10) + char32_t(d);
        if (cp > 0x10FFFF) return false;
      }
      // Zero and surrogate halves are not characters, so they are refused.
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      AppendUtf8(out, cp);
    } else {
      return false;  // no DTD, so no other entity exists
    }
    i = semi + 1;
  }
  return true;
}

std::string_view XmlScanner::NamespaceUri() const {
  // Nearly every element of a sheet has the same prefix: resolved once per change of scope.
  if (cachedVersion_ != bindingsVersion_ || cachedPrefix_ != prefix_) Resolve();
  return cachedUri_;
}

void XmlScanner::Resolve() const {
  cachedVersion_ = bindingsVersion_;
  cachedPrefix_.assign(prefix_);
  cachedUri_ = {};
  // The newest binding is searched first, so an inner declaration of a prefix hides an outer one.
  // An unbound prefix resolves to an empty URI, which IsWanted accepts.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
    if (it->prefix == prefix_) {
      cachedUri_ = it->uri;
      break;
    }
  cachedWanted_ = IsWanted(cachedUri_);
}

bool XmlScanner::IsWanted(std::string_view uri) const {
  // An empty wanted list accepts every namespace.
  if (uri.empty() || wanted_.empty()) return true;
  for (std::string_view w : wanted_)
    if (uri == w) return true;
  return false;
}

void XmlScanner::UpdateDefault() {
  defaultWanted_ = true;
  // Only the innermost default declaration counts; with none in scope, unprefixed elements are
  // wanted.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
    if (it->prefix.empty()) {
      defaultWanted_ = IsWanted(it->uri);
      break;
    }
}

void XmlScanner::PopBindings() {
  // Drops declarations made by elements deeper than the current stack. An element opened at stack
  // size 2 declared at depth 3; once its end tag brings the stack back to 2, those declarations
  // go.
  while (!bindings_.empty() && bindings_.back().depth > stack_.size()) {
    bindings_.pop_back();
    ++bindingsVersion_;
  }
  UpdateDefault();
}

std::string_view XmlScanner::Attr(std::string_view localName) const {
  // The first match by local name wins, so of two attributes that differ only in prefix, the first
  // one is returned.
  for (const Attribute& a : attrs_)
    if (a.name == localName) return a.value;
  return {};
}

XmlScanner::Token XmlScanner::ParseTag(std::size_t e) {
  const std::string_view tag(buf_.data() + pos_ + 1, e - pos_ - 1);
  pos_ = e + 1;
  if (!tag.empty() && tag[0] == '/') {
    std::size_t k = 1, colon = std::string_view::npos;
    for (; k < tag.size() && !IsSpace(tag[k]); ++k)
      if (tag[k] == ':') colon = k - 1;
    const std::string_view qname = tag.substr(1, k - 1);
    if (stack_.empty() || stack_.back() != NameKey(qname)) return Fail(QStringLiteral("eindtag past niet bij begintag"));
    stack_.pop_back();
    SplitName(qname, colon, prefix_, name_);
    // The ended element's declarations stay visible for this End token and are dropped at the next
    // call.
    popPending_ = !bindings_.empty() && bindings_.back().depth > stack_.size();
    if (stack_.empty()) rootClosed_ = true;
    return Token::End;
  }
  const bool selfClosing = !tag.empty() && tag.back() == '/';
  const std::string_view body = selfClosing ? tag.substr(0, tag.size() - 1) : tag;
  std::size_t k = 0, colon = std::string_view::npos;
  for (; k < body.size() && !IsSpace(body[k]); ++k)
    if (body[k] == ':') colon = k;
  const std::string_view qname = body.substr(0, k);
  if (qname.empty()) return Fail(QStringLiteral("element zonder naam"));
  // A start tag after the root has closed would be a second root.
  if (rootClosed_) return Fail(QStringLiteral("inhoud na het einde van het document"));
  attrs_.clear();
  if (!attrStore_.empty()) attrStore_.clear();
  while (k < body.size()) {
    while (k < body.size() && IsSpace(body[k])) ++k;
    if (k >= body.size()) break;
    const std::size_t nameStart = k;
    while (k < body.size() && body[k] != '=' && !IsSpace(body[k])) ++k;
    const std::string_view an = body.substr(nameStart, k - nameStart);
    while (k < body.size() && IsSpace(body[k])) ++k;
    if (k >= body.size() || body[k] != '=') return Fail(QStringLiteral("ongeldig attribuut"));
    ++k;
    while (k < body.size() && IsSpace(body[k])) ++k;
    if (k >= body.size() || (body[k] != '"' && body[k] != '\'')) return Fail(QStringLiteral("ongeldig attribuut"));
    const char q = body[k++];
    const std::size_t vs = k;
    bool amp = false, lt = false;
    while (k < body.size() && body[k] != q) {
      amp |= body[k] == '&';
      lt |= body[k] == '<';
      ++k;
    }
    // A '<' inside a value is refused, and a value that runs to the tag's end has no closing
    // quote.
    if (k >= body.size() || lt) return Fail(QStringLiteral("ongeldig attribuut"));
    std::string_view value = body.substr(vs, k - vs);
    ++k;
    if (amp) {
      // A deque keeps earlier decoded values at their addresses while later ones are added, so the
      // views already in attrs_ stay valid.
      attrStore_.emplace_back();
      if (!Decode(value, attrStore_.back())) return Fail(QStringLiteral("onbekende entiteit"));
      value = attrStore_.back();
    }
    // Namespace declarations are not attributes of the element.
    const bool declaration = an.substr(0, 5) == "xmlns" && (an.size() == 5 || an[5] == ':');
    if (declaration) {
      if (bindings_.size() >= 4 * kMaxDepth) return Fail(QStringLiteral("te veel naamruimten"));
      // xmlns declares the default namespace (empty prefix) and xmlns:p the prefix p; the depth
      // recorded is that of the element being opened.
      bindings_.push_back({std::string(an.size() == 5 ? std::string_view() : an.substr(6)), std::string(value),
                           stack_.size() + 1});
      ++bindingsVersion_;
      if (an.size() == 5) UpdateDefault();
    } else if (attrs_.size() < 64) {
      attrs_.push_back({Local(an), value});
    }
  }
  SplitName(qname, colon, prefix_, name_);
  if (selfClosing) {
    pendingEnd_ = true;
    // A self-closing element is never pushed, yet its declarations carry depth stack size + 1, so
    // they are marked for removal after its End token.
    popPending_ = !bindings_.empty() && bindings_.back().depth > stack_.size();
    return Token::Start;
  }
  // Only elements that stay open count toward the depth limit.
  if (stack_.size() >= kMaxDepth) return Fail(QStringLiteral("te diep geneste elementen"));
  stack_.push_back(NameKey(qname));
  return Token::Start;
}

XmlScanner::Token XmlScanner::Next() {
  if (!status_.ok()) return Token::Error;
  // This is the second half of a self-closing element; when that element was the root, the
  // document is now complete.
  if (pendingEnd_) {
    pendingEnd_ = false;
    if (stack_.empty()) rootClosed_ = true;
    return Token::End;
  }
  // The declarations of the element that just ended go out of scope.
  if (popPending_) {
    popPending_ = false;
    PopBindings();
  }
  auto needMore = [&]() -> bool {
    if (eof_) return false;
    // This is also true when the entry has just ended without error, so the loop makes one more
    // pass and treats what is buffered as final.
    return Fill() || (status_.ok() && eof_);
  };
  for (;;) {
    if (pos_ >= end_) {
      if (!Fill()) {
        if (!status_.ok()) return Token::Error;
        // The entry has ended, and only a closed root with nothing left open makes a complete
        // document.
        if (!stack_.empty() || !rootClosed_) return Fail(QStringLiteral("onvolledig document"));
        return Token::Done;
      }
      continue;
    }
    const char* p = buf_.data();
    if (p[pos_] != '<') {
      const void* lt = std::memchr(p + pos_, '<', end_ - pos_);
      // Text with no '<' in view may continue in the next chunk, so it is not cut until more is
      // read or the entry ends.
      if (!lt && !eof_) {
        if (!needMore()) return status_.ok() ? Fail(QStringLiteral("onvolledig document")) : Token::Error;
        continue;
      }
      const std::size_t stop = lt ? std::size_t(static_cast<const char*>(lt) - p) : end_;
      const std::string_view raw(p + pos_, stop - pos_);
      pos_ = stop;
      // Only whitespace, such as line breaks around the root, may stand outside the root element.
      if (stack_.empty()) {
        for (char c : raw)
          if (!IsSpace(c)) return Fail(QStringLiteral("tekst buiten een element"));
        continue;
      }
      if (raw.find('&') != std::string_view::npos) {
        if (!Decode(raw, textStore_)) return Fail(QStringLiteral("onbekende entiteit"));
        text_ = textStore_;
      } else {
        text_ = raw;
      }
      return Token::Text;
    }
    // Nine bytes are needed to tell <![CDATA[ from other markup; at the end of the entry a shorter
    // tail such as <a/> is taken as it is.
    if (end_ - pos_ < 9 && !eof_) {
      if (!needMore()) return status_.ok() ? Fail(QStringLiteral("onvolledig document")) : Token::Error;
      continue;
    }
    const std::string_view head(p + pos_, std::min<std::size_t>(9, end_ - pos_));
    std::string_view close;
    std::size_t skip = 0;
    // Processing instructions, including the XML declaration, and comments are skipped whole; any
    // other <! construct is refused.
    if (head.substr(0, 2) == "<?") close = "?>", skip = 2;
    else if (head.substr(0, 4) == "<!--") close = "-->", skip = 4;
    else if (head == "<![CDATA[") close = "]]>", skip = 9;
    else if (head.substr(0, 2) == "<!") {
      status_ = ReadStatus::Fail(QStringLiteral(
          "Het onderdeel \"%1\" van het Excel bestand bevat een DTD of entiteiten; om veiligheidsredenen wordt het niet gelezen.")
                                     .arg(part_));
      return Token::Error;
    }
    if (!close.empty()) {
      const std::size_t e = Find(close, pos_ + skip);
      if (e == std::string_view::npos) {
        if (!needMore()) return status_.ok() ? Fail(QStringLiteral("onvolledig document")) : Token::Error;
        continue;
      }
      const std::size_t start = pos_ + skip;
      pos_ = e + close.size();
      if (skip == 9) {  // CDATA: text as it stands
        if (stack_.empty()) return Fail(QStringLiteral("tekst buiten een element"));
        // CDATA is not entity-decoded, and text just before it arrives as a separate Text token.
        text_ = std::string_view(buf_.data() + start, e - start);
        return Token::Text;
      }
      continue;
    }
    // The search starts after the '<', and ParseTag takes the tag between it and the '>' that was
    // found.
    const std::size_t e = TagEnd(pos_ + 1);
    if (e == std::string_view::npos) {
      if (!needMore()) return status_.ok() ? Fail(QStringLiteral("onvolledig document")) : Token::Error;
      continue;
    }
    return ParseTag(e);
  }
}

}  // namespace vudad
