// Text files of chart media split into lines.
#include "chartimport/text/TextLines.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace korvan::chartimport {

// Reads a whole file into memory and cuts it into lines in one pass, with `ends` deciding whether
// a lone CR ends a line.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file, LineEnds ends,
                                                      std::uintmax_t maxBytes)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Measured again, as the file may have grown since its size was taken.
    if (in.bad() || bytes.size() > maxBytes) return std::nullopt;

    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            size_t end = i;
            // The test against `from` keeps the look back inside the current line, also for an LF
            // at the very start.
            if (end > from && bytes[end - 1] == '\r') --end;
            lines.emplace_back(bytes, from, end - from);
            from = i + 1;
        } else if (c == '\r' && ends == LineEnds::CrLfAny && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) {
            // A CR before an LF is left to the LF branch, so "a\rb\r\n" gives "a" and "b" without
            // an empty line between.
            lines.emplace_back(bytes, from, i - from);
            from = i + 1;
        }
    }
    if (from < bytes.size()) {
        size_t end = bytes.size();
        // With CrLfAny a final CR has already ended its line above, so "a\r" gives "a" in both
        // modes.
        if (ends == LineEnds::Lf && bytes[end - 1] == '\r') --end;
        lines.emplace_back(bytes, from, end - from);
    }
    return lines;
}

}  // namespace korvan::chartimport
