/*
 * Cuts a byte stream into lines of limited length and splits a line into verb and argument. Append
 * adds what was read, and Next hands out one line per call until it returns nothing.
 */
#include "platform/net/FtpCommandLines.h"

#include <algorithm>
#include <cctype>

namespace korvan::net {

void FtpCommandLines::Append(std::string_view bytes)
{
    // What was handed out goes before new bytes come; the rest moves at most once per read.
    if (read_ > 0) {
        buffer_.erase(0, read_);
        // scanned_ is never below read_, so this cannot underflow.
        scanned_ -= read_;
        read_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<FtpCommandLines::Line> FtpCommandLines::Next()
{
    for (;;) {
        // Resumes where the last search ended, so a line arriving in pieces is not searched again
        // from its start.
        const std::size_t end = buffer_.find('\n', scanned_);
        if (end == std::string::npos) {
            scanned_ = buffer_.size();
            if (skipping_) {
                read_ = buffer_.size();  // still the long line: dropped as it comes
                return std::nullopt;
            }
            if (buffer_.size() - read_ <= maxLineBytes_) return std::nullopt;
            // An overlong line is reported once, before its end has come. The rest, up to and
            // including its newline, is then dropped without a second report.
            skipping_ = true;
            read_ = buffer_.size();
            return Line{true, {}};
        }
        const std::size_t start = read_;
        read_ = scanned_ = end + 1;
        if (skipping_) {
            skipping_ = false;
            continue;
        }
        std::size_t stop = end;
        if (stop > start && buffer_[stop - 1] == '\r') --stop;
        if (stop - start > maxLineBytes_) return Line{true, {}};
        return Line{false, buffer_.substr(start, stop - start)};
    }
}

FtpCommand ParseFtpCommand(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    FtpCommand command;
    command.verb = std::string(line.substr(0, blank));
    std::transform(command.verb.begin(), command.verb.end(), command.verb.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    // Only the first blank splits: "stor my file" gives "STOR" and "my file".
    if (blank != std::string_view::npos) command.argument = std::string(line.substr(blank + 1));
    return command;
}

}  // namespace korvan::net
