// Fuzzes the Jet SQL translator: its tokenizer (strings, bracketed names, comments) and every
// rewrite over the tokens, on arbitrary statement texts.
#include <cstddef>
#include <cstdint>

#include "sql/jet_sql.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString once = vudad::TranslateJetSql(sql);
  // The translation once more: its input is then made of the forms the translator writes.
  (void)vudad::TranslateJetSql(once);
  const qsizetype cut = sql.indexOf(QLatin1Char('\n'));
  if (cut > 0) (void)vudad::SqliteIndexName(sql.left(cut), sql.mid(cut + 1));
  return 0;
}
