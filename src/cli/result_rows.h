#pragma once
// How vudad-cli prints the rows of a result grid: tab-separated (ID, tafel, gemeente, soort,
// naam, voornaam, naam 2, voornaam 2, datum as text) or as JSON lines.

#include "search/search_results.h"

namespace vudad::cli {

void PrintResultRow(const SearchResultRow& row, bool json);

}  // namespace vudad::cli
