#pragma once
// Text semantics of the original engine on SQLite: comparisons and LIKE that ignore case over
// all of Unicode but keep accents ("é" = "É", "é" <> "e"), and LIKE patterns with "%", "_",
// "[abc]", "[!abc]" and "[a-z]". Registered on every connection we open.

#include <QString>
#include <string_view>

struct sqlite3;

namespace vudad {

// Replaces the NOCASE collation and the like() function of this connection. Text columns
// are declared COLLATE NOCASE, so `=`, `<`, IN, DISTINCT and ORDER BY follow these rules,
// while the stock sqlite3 shell still reads the file with its own ASCII NOCASE.
// Returns an SQLite result code.
int RegisterJetText(sqlite3* db);

// Three-way comparison of two UTF-8 texts under the rules above. Texts that differ only in
// accents sort next to each other (e before é before f).
int JetCompare(std::string_view a, std::string_view b);

// True when `text` matches the LIKE `pattern` (both UTF-8). `escape` (0 = none) makes the
// next pattern character literal.
bool JetLike(std::string_view pattern, std::string_view text, char32_t escape = 0);

// The letter a text is ordered by before its accents are: case folded, and for Latin letters
// with diacritics the plain letter (é → e, Ç → c). Other characters give their folded self.
char32_t JetBaseLetter(char32_t cp);

// Convenience forms for QString.
int JetCompare(const QString& a, const QString& b);
bool JetLike(const QString& pattern, const QString& text);

}  // namespace vudad
