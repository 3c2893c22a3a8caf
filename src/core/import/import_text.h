#pragma once
// Texts on their way into the import files: quoting, and page numbers and remarks put
// together from up to three columns.

#include <QString>
#include <array>

namespace vudad {

// A text as the import files hold it: cut to 255 characters, every double quote doubled,
// enclosed in double quotes; an empty text stays empty.
QString QuoteImportText(const QString& text);

// A page number or remark from its three part columns, each preceded by its prefix (with
// "~" standing for a blank): prefix 1 + part 1 + prefix 2 + part 2 + prefix 3 + part 3,
// trimmed. A prefix is only written before a part that is not empty.
QString AssembleParts(const std::array<QString, 3>& prefixes, const std::array<QString, 3>& parts);

}  // namespace vudad
