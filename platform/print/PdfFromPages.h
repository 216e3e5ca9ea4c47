#pragma once
// A PDF made of report page files (PageFiles.h): one PDF page for each page file, of the page's
// own size, the page's drawing replayed into it as vector graphics with its texts as text.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvan::print {

// The page files of a run named by its first page file and the page count: the first page's
// name ends in its number ("temp0001.emf"), and the following pages carry the next numbers in
// as many digits ("temp0002.emf", ...). None when the name holds no number before its extension,
// the count is below 1, or a number would need more digits.
std::optional<std::vector<std::filesystem::path>> PageFileSeries(const std::filesystem::path& firstPage, int pageCount);

// Writes the pages into `pdf` (created or replaced). Empty when done; otherwise the reason: a
// page that is missing or no page document, or a PDF that could not be written.
std::string WritePdfFromPages(const std::vector<std::filesystem::path>& pages, const std::filesystem::path& pdf);

}  // namespace korvan::print
