#include "workbook/string_pool.h"

namespace vudad {

void StringPool::Cut() {
  std::size_t end = std::size_t(offsets_.back()) + kMaxCellChars;
  if (QChar::isHighSurrogate(chars_[end - 1])) --end;
  chars_.resize(end);
}

void StringPool::AppendUtf8(std::string_view s) {
  if (PendingSize() >= kMaxCellChars) return;  // the rest would be cut anyway
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  // Each byte gives at most one character: a longer run cannot all be kept.
  const std::size_t n = std::min(s.size(), 4 * (kMaxCellChars + 1));
  // Room for the worst case (one UTF-16 unit per byte), written through a pointer and cut
  // back to what was written.
  const std::size_t start = chars_.size();
  chars_.resize(start + n);
  char16_t* out = chars_.data() + start;
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      *out++ = char16_t(c);
      ++i;
      continue;
    }
    int len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (c >= 0xF5) len = 0;
    char32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    bool ok = len > 0 && i + std::size_t(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      if ((p[i + std::size_t(k)] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (p[i + std::size_t(k)] & 0x3F);
    }
    if (ok && ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) {
      *out++ = char16_t(0xFFFD);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *out++ = char16_t(0xD800 + (cp >> 10));
      *out++ = char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      *out++ = char16_t(cp);
    }
    i += std::size_t(len);
  }
  chars_.resize(std::size_t(out - chars_.data()));
}

}  // namespace vudad
