#pragma once
// Text files read as a list of lines, as the Windows string lists read them: CR LF, a lone LF
// or a lone CR ends a line, and a line end after the last line adds no further (empty) line.
// The bytes of a line are kept as they stand (no code page conversion, no trimming).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::win {

std::vector<std::string> SplitTextLines(std::string_view text);

// The lines of a file; none when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file);

}  // namespace korvan::win
