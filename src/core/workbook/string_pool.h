#pragma once
// All texts of a workbook in one UTF-16 buffer, addressed by index. Saves one heap block
// per string: a sheet of millions of short texts costs two bytes a character plus eight.
// A text is cut at 32,767 characters, the most a spreadsheet cell holds.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "workbook/large_allocator.h"

namespace vudad {

// The longest text of a cell.
inline constexpr std::size_t kMaxCellChars = 32767;

class StringPool {
 public:
  StringPool() { offsets_.push_back(0); }
  // Appends a text and returns its index.
  std::uint32_t Add(QStringView s) {
    if (PendingSize() == 0 && std::size_t(s.size()) <= kMaxCellChars) {
      chars_.insert(chars_.end(), s.utf16(), s.utf16() + s.size());
      offsets_.push_back(chars_.size());
      return std::uint32_t(offsets_.size() - 2);
    }
    Append(s);
    return Commit();
  }
  // Appending in pieces: Append() any number of times, then Commit() returns the index.
  void Append(QStringView s) {
    const std::size_t pending = PendingSize();
    if (pending >= kMaxCellChars) return;
    const std::size_t take = std::min<std::size_t>(std::size_t(s.size()), kMaxCellChars + 1 - pending);
    chars_.insert(chars_.end(), s.utf16(), s.utf16() + take);
  }
  std::uint32_t Commit() {
    if (PendingSize() > kMaxCellChars) [[unlikely]] Cut();
    offsets_.push_back(chars_.size());
    return std::uint32_t(offsets_.size() - 2);
  }
  // Appends UTF-8 text; invalid sequences become U+FFFD.
  void AppendUtf8(std::string_view s);
  std::uint32_t AddUtf8(std::string_view s) {
    AppendUtf8(s);
    return Commit();
  }
  // Drops what was appended since the last Commit.
  void Discard() { chars_.resize(offsets_.back()); }
  std::size_t PendingSize() const { return chars_.size() - offsets_.back(); }

  std::size_t Count() const { return offsets_.size() - 1; }
  std::size_t CharCount() const { return chars_.size(); }
  QStringView View(std::uint32_t i) const {
    if (i + 1 >= offsets_.size()) return {};
    return QStringView(chars_.data() + offsets_[i], qsizetype(offsets_[i + 1] - offsets_[i]));
  }
  QString Get(std::uint32_t i) const { return View(i).toString(); }
  void Reserve(std::size_t strings) { offsets_.reserve(strings + 1); }

 private:
  // Cuts the pending text to kMaxCellChars, never inside a surrogate pair.
  void Cut();
  std::vector<char16_t, LargeAllocator<char16_t>> chars_;
  std::vector<std::uint64_t> offsets_;
};

}  // namespace vudad
