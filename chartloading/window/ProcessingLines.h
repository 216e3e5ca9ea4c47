#pragma once
// The lines of the processing list: a line added with or without its time stamp, text added to
// the last line, and the trimming that keeps the list short: before a line is added to a list of
// more than kMaxLines lines, the oldest go until kTrimmedLines remain, unless the line asks to
// keep them all. The list shows the lines; many lines of one progress tick are shown at once.
// Lines are kept as the UTF-8 text they come in, so that lines trimmed before they are shown
// cost no conversion.

#include <QString>

#include <deque>
#include <string>

namespace korvan::chartloading {

class ProcessingLines {
public:
    static constexpr size_t kMaxLines = 200;
    static constexpr size_t kTrimmedLines = 150;

    void Add(std::string line, bool keepAll);
    // Onto the last line; a line of its own when there is none.
    void AppendToLast(const std::string& text);
    void Clear() { lines_.clear(); }
    size_t Count() const { return lines_.size(); }
    // The lines as one text, "\n" between them.
    QString Text() const;

private:
    std::deque<std::string> lines_;
};

}  // namespace korvan::chartloading
