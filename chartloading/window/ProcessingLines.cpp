#include "chartloading/window/ProcessingLines.h"

namespace korvan::chartloading {

void ProcessingLines::Add(const QString& line, bool keepAll)
{
    if (!keepAll && lines_.size() > kMaxLines) lines_.erase(lines_.begin(), lines_.end() - kTrimmedLines);
    lines_.push_back(line);
}

void ProcessingLines::AppendToLast(const QString& text)
{
    if (lines_.empty()) Add(text, false);
    else lines_.back() += text;
}

QString ProcessingLines::Text() const
{
    qsizetype length = 0;
    for (const QString& line : lines_) length += line.size() + 1;
    QString text;
    text.reserve(length);
    bool first = true;
    for (const QString& line : lines_) {
        if (!first) text += '\n';
        text += line;
        first = false;
    }
    return text;
}

}  // namespace korvan::chartloading
