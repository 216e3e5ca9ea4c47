/*
 * Trims at the front, appends at the back and joins the lines for display.
 */
#include "chartloading/window/ProcessingLines.h"

namespace korvan::chartloading {

void ProcessingLines::Add(std::string line, bool keepAll)
{
    // Checked before the new line goes in: 200 lines stay and become 201, while 201 lose their
    // oldest 51 and end at 151.
    if (!keepAll && lines_.size() > kMaxLines) lines_.erase(lines_.begin(), lines_.end() - kTrimmedLines);
    lines_.push_back(std::move(line));
}

void ProcessingLines::AppendToLast(const std::string& text)
{
    if (lines_.empty()) Add(text, false);
    else lines_.back() += text;
}

QString ProcessingLines::Text() const
{
    size_t length = 0;
    for (const std::string& line : lines_) length += line.size() + 1;
    std::string text;
    text.reserve(length);
    bool first = true;
    for (const std::string& line : lines_) {
        if (!first) text += '\n';
        text += line;
        first = false;
    }
    return QString::fromStdString(text);
}

}  // namespace korvan::chartloading
