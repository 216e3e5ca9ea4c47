#pragma once
// The semicolon lists of the S63SYS folder (database contents, outdated cells) read a line at a
// time, as they may hold tens of thousands of rows: a line ends at LF with a CR before it
// dropped, and a line longer than kMaxListLineBytes is refused without being held, the reading
// going on at the next line. Lines are converted from Windows-1252.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::chartimport {

inline constexpr size_t kMaxListLineBytes = 4096;

class ListLineReader {
public:
    explicit ListLineReader(const std::filesystem::path& file);
    // The file could be opened.
    bool IsOpen() const { return in_.is_open() && !in_.bad(); }
    // The next line; false at the end of the file or on a read error. `tooLong` says that the
    // line was refused (`line` is then empty).
    bool Next(std::string& line, bool& tooLong);
    // Lines read so far (the one Next gave last is this number).
    size_t LineNumber() const { return lineNumber_; }
    // A read error ended the file early.
    bool Failed() const { return in_.bad(); }

private:
    std::ifstream in_;
    size_t lineNumber_ = 0;
};

// The list written back: the header and the lines, each ending in CR LF, in Windows-1252,
// replacing the file whole. False (logged with `where`) when it cannot be written.
bool WriteListFile(const std::filesystem::path& file, std::string_view header, const std::vector<std::string>& lines,
                   std::string_view where);

}  // namespace korvan::chartimport
