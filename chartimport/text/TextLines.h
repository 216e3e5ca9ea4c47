#pragma once
// The text files of chart media (MEDIA.TXT, STATUS.LST, PRODUCTS.TXT, bases.dat) read as a list
// of lines, as the Windows programs that wrote them end lines. Lines are kept in the file's
// code page (Windows-1252): the readers count columns in it and convert the texts they keep.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvan::chartimport {

enum class LineEnds {
    Lf,       // text mode: a line ends at LF, a CR right before the LF is dropped
    CrLfAny,  // a string list: CR LF, LF or a lone CR ends a line
};

// Files of chart media are small; a larger one is refused unread.
inline constexpr std::uintmax_t kMaxMediaTextFileBytes = 64u << 20;

// The file's lines (a last line without its end counts; an empty file has none), or nullopt
// when it cannot be read or is larger than the bound.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file, LineEnds ends,
                                                      std::uintmax_t maxBytes = kMaxMediaTextFileBytes);

}  // namespace korvan::chartimport
