/*
 * Cuts text into lines in a single forward scan, and reads a whole file into memory to cut it the
 * same way.
 */
#include "platform/win/TextLines.h"

#include <fstream>
#include <iterator>

namespace korvan::win {

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end that closes the text leaves `start` at the size, so no empty line follows it.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // CR LF counts as one end: in "a\r\nb" the CR is at 1 and the next line starts at 3.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file)
{
    // Binary mode, so that the line ends reach the splitter unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return SplitTextLines(bytes);
}

}  // namespace korvan::win
