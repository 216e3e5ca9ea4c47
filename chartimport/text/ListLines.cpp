// Line by line reading and whole-file writing of the S63SYS lists.
#include "chartimport/text/ListLines.h"

#include <algorithm>
#include <vector>

#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

// Reads a list forward one line at a time and writes a list back whole, converting between
// Windows-1252 in the file and UTF-8 in memory. The file is opened in binary mode so that CR and
// LF arrive as stored and Next can strip them itself.
ListLineReader::ListLineReader(const std::filesystem::path& file) : in_(file, std::ios::binary) {}

bool ListLineReader::Next(std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in_.rdbuf();
    if (!in_.is_open() || buffer == nullptr) return false;
    bool any = false;
    for (;;) {
        const std::streambuf::int_type c = buffer->sbumpc();
        if (c == std::streambuf::traits_type::eof()) break;
        // Tells an empty line from the end: a lone LF gives an empty line and true, no byte at all
        // gives false.
        any = true;
        if (c == '\n') break;
        // The rest of an overlong line is consumed but not kept, so the next call starts at the
        // following line.
        if (tooLong) continue;
        line.push_back(static_cast<char>(c));
        // Up to 4097 bytes are held: 4096 of text and a possible CR.
        if (line.size() > kMaxListLineBytes + 1) {  // room for the CR before the LF
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
        }
    }
    if (!any) return false;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Catches 4097 bytes that did not end in a CR.
    if (line.size() > kMaxListLineBytes) {
        tooLong = true;
        line.clear();
    }
    // Most lines are plain ASCII, the same in both encodings.
    if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        line = win::Cp1252ToUtf8(line);
    return true;
}

bool WriteListFile(const std::filesystem::path& file, std::string_view header, const std::vector<std::string>& lines,
                   std::string_view where)
{
    std::string bytes(header);
    bytes += "\r\n";
    for (const std::string& line : lines) bytes += win::Utf8ToCp1252(line) + "\r\n";
    // The complete text is built first, so one call replaces the file.
    const win::WriteResult written = win::AtomicWriteFile(file, bytes);
    if (!written) win::LogError(where, written.error);
    return bool(written);
}

}  // namespace korvan::chartimport
