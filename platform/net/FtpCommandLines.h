#pragma once
// The command lines of an FTP control connection (RFC 959): text ended by LF (a CR before it is
// dropped), read in one pass over what arrived, however it was cut into reads. A line longer
// than the bound is never held whole: it is reported once as too long and skipped up to its
// end. What is held stays within the bound plus the last read.
//
//   FtpCommandLines lines(4096);
//   lines.Append(bytes);
//   while (std::optional<FtpCommandLines::Line> line = lines.Next()) ...

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::net {

class FtpCommandLines {
public:
    struct Line {
        bool tooLong = false;  // over the bound: `text` is empty
        std::string text;      // without its line end
    };

    explicit FtpCommandLines(std::size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

    void Append(std::string_view bytes);
    // The next whole line, or a too-long one; nullopt when no more is whole yet.
    std::optional<Line> Next();
    // Bytes held: the start of a line not yet ended.
    std::size_t HeldBytes() const { return buffer_.size() - read_; }

private:
    std::size_t maxLineBytes_;
    std::string buffer_;
    std::size_t read_ = 0;      // lines before this were handed out
    std::size_t scanned_ = 0;   // no line end between read_ and this
    bool skipping_ = false;     // inside a line reported as too long
};

// One command line split: the verb in capitals and the argument after the first blank.
struct FtpCommand {
    std::string verb;
    std::string argument;
};
FtpCommand ParseFtpCommand(std::string_view line);

}  // namespace korvan::net
