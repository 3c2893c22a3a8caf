/*
 * Builds the two property-set streams as bytes. NamedValues turns name/value pairs into ids and
 * wide-string values. Section lays out one section with its code-page property, an optional
 * dictionary and the values. Stream wraps the sections in the stream header with their offsets.
 * Each value ends padded to four bytes, so every offset written stays aligned.
 */
#include "workbook/property_set_writer.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>

namespace vudad {
namespace {

const char kSummaryFmtid[16] = {'\xE0', '\x85', '\x9F', '\xF2', '\xF9', '\x4F', '\x68', '\x10',
                                '\xAB', '\x91', '\x08', '\x00', '\x2B', '\x27', '\xB3', '\xD9'};
const char kDocumentFmtid[16] = {'\x02', '\xD5', '\xCD', '\xD5', '\x9C', '\x2E', '\x1B', '\x10',
                                 '\x93', '\x97', '\x08', '\x00', '\x2B', '\x2C', '\xF9', '\xAE'};
const char kUserDefinedFmtid[16] = {'\x05', '\xD5', '\xCD', '\xD5', '\x9C', '\x2E', '\x1B', '\x10',
                                    '\x93', '\x97', '\x08', '\x00', '\x2B', '\x2C', '\xF9', '\xAE'};

constexpr std::uint16_t kVtI2 = 2;
constexpr std::uint16_t kVtLpwstr = 31;
constexpr std::uint16_t kCodePageUtf16 = 1200;

const std::map<QString, std::uint32_t>& SummaryIds() {
  static const std::map<QString, std::uint32_t> ids = {
      {"Title", 2},     {"Subject", 3},    {"Author", 4},     {"Keywords", 5}, {"Comments", 6},
      {"Template", 7},  {"LastAuthor", 8}, {"RevNumber", 9},  {"AppName", 18}};
  return ids;
}
const std::map<QString, std::uint32_t>& DocumentIds() {
  static const std::map<QString, std::uint32_t> ids = {{"Category", 2}, {"Manager", 14}, {"Company", 15}};
  return ids;
}

void Put32(QByteArray& b, std::uint32_t v) {
  // Little-endian: lowest byte first.
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
void Put16(QByteArray& b, std::uint16_t v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
void Pad4(QByteArray& b) {
  while (b.size() % 4) b.append('\0');
}
// Characters with their terminating zero: the count, then UTF-16LE, padded to four bytes.
void PutWide(QByteArray& b, const QString& s) {
  // The count is characters including the terminating zero: "ab" writes 3, then six bytes, then
  // two bytes of padding. Pad4 pads the whole buffer, which lines up with the string because every
  // caller has written a multiple of four bytes before it.
  Put32(b, std::uint32_t(s.size() + 1));
  for (QChar c : s) Put16(b, c.unicode());
  Put16(b, 0);
  Pad4(b);
}

// The id of a property named by number or by name; nothing when unknown.
std::optional<std::uint32_t> IdOf(const QString& name, const std::map<QString, std::uint32_t>& ids) {
  bool ok = false;
  // A number from 2 up to 0x7FFFFFFF is accepted without consulting the map; 0 and 1 are taken by
  // the dictionary and code page. A name is matched after trimming, with its case as written.
  const uint n = name.trimmed().toUInt(&ok);
  if (ok && n >= 2 && n < 0x80000000u) return std::uint32_t(n);
  auto it = ids.find(name.trimmed());
  if (it != ids.end()) return it->second;
  return std::nullopt;
}

struct Value {
  std::uint32_t id;
  QByteArray bytes;  // type and value
};

// One section: the code page, an optional dictionary, the values.
QByteArray Section(const std::vector<Value>& values, const std::map<std::uint32_t, QString>* dictionary) {
  std::vector<Value> all;
  QByteArray codepage;
  // The code-page value is the type word (kVtI2 plus padding), then 1200 and two bytes of padding:
  // eight bytes in all.
  Put16(codepage, kVtI2);
  Put16(codepage, 0);
  Put16(codepage, kCodePageUtf16);
  Put16(codepage, 0);
  all.push_back({1, codepage});
  if (dictionary) {
    QByteArray d;
    Put32(d, std::uint32_t(dictionary->size()));
    for (const auto& [id, name] : *dictionary) {
      Put32(d, id);
      PutWide(d, name);
    }
    all.push_back({0, d});
  }
  all.insert(all.end(), values.begin(), values.end());
  // Offsets count from the section start: the 8-byte size and count, then one 8-byte id/offset
  // pair per property. Example: the code page plus two values gives 32, so the first value sits at
  // 32.
  const std::uint32_t headerSize = 8 + 8 * std::uint32_t(all.size());
  QByteArray head, body;
  for (const Value& v : all) {
    Put32(head, v.id);
    Put32(head, headerSize + std::uint32_t(body.size()));
    body.append(v.bytes);
  }
  QByteArray out;
  Put32(out, headerSize + std::uint32_t(body.size()));
  Put32(out, std::uint32_t(all.size()));
  out.append(head);
  out.append(body);
  return out;
}

QByteArray WideValue(const QString& s) {
  QByteArray b;
  Put16(b, kVtLpwstr);
  Put16(b, 0);
  PutWide(b, s);
  return b;
}

std::vector<Value> NamedValues(const std::vector<DocumentProperty>& props, const std::map<QString, std::uint32_t>& ids) {
  std::map<std::uint32_t, QByteArray> byId;
  // Keyed by id, so a later property with the same id replaces an earlier one and the values come
  // out sorted by id; names without an id are dropped.
  for (const DocumentProperty& p : props)
    if (const auto id = IdOf(p.name, ids)) byId[*id] = WideValue(p.value);
  std::vector<Value> out;
  for (auto& [id, bytes] : byId) out.push_back({id, bytes});
  return out;
}

QByteArray Stream(const std::vector<std::pair<const char*, QByteArray>>& sections) {
  QByteArray out;
  Put16(out, 0xFFFE);
  Put16(out, 0);
  Put32(out, 0x00020006);  // written on a 32-bit Windows-like system
  out.append(QByteArray(16, '\0'));
  Put32(out, std::uint32_t(sections.size()));
  // The header is 28 bytes and each section entry is 20 (format id and offset), so one section
  // starts at 48 and two start at 68.
  std::uint32_t offset = 28 + 20 * std::uint32_t(sections.size());
  for (const auto& [fmtid, bytes] : sections) {
    out.append(fmtid, 16);
    Put32(out, offset);
    offset += std::uint32_t(bytes.size());
  }
  for (const auto& s : sections) out.append(s.second);
  return out;
}

}  // namespace

QByteArray SummaryInformationStream(const std::vector<DocumentProperty>& summary) {
  // An empty list still yields a section holding only the code-page property.
  return Stream({{kSummaryFmtid, Section(NamedValues(summary, SummaryIds()), nullptr)}});
}

QByteArray DocumentSummaryInformationStream(const std::vector<DocumentProperty>& document,
                                            const std::vector<DocumentProperty>& userDefined) {
  std::vector<std::pair<const char*, QByteArray>> sections = {
      {kDocumentFmtid, Section(NamedValues(document, DocumentIds()), nullptr)}};
  if (!userDefined.empty()) {
    std::map<std::uint32_t, QString> names;
    std::vector<Value> values;
    // User-defined properties get ids 2, 3, ... in list order, with their names in the dictionary;
    // duplicate names keep separate ids.
    std::uint32_t id = 2;
    for (const DocumentProperty& p : userDefined) {
      names[id] = p.name;
      values.push_back({id, WideValue(p.value)});
      ++id;
    }
    sections.push_back({kUserDefinedFmtid, Section(values, &names)});
  }
  return Stream(sections);
}

}  // namespace vudad
