#pragma once
// What the serial test reader needs of the windows above it: the main window's test panel and
// the sentence log window. The program's composition root connects both.

#include <string>

namespace korvan::setup {

// Provided by the main window.
class TestPanelForReader {
public:
    virtual ~TestPanelForReader() = default;
    // One complete received sentence of the selected input, from its "$" or "!" on.
    virtual void ShowTestSentence(const std::string& sentence) = 0;
    // The line-error text ("Error: Frame..."), shown on the panel's 15th line.
    virtual void ShowLineErrors(const std::string& text) = 0;
};

// Provided by the sentence log window.
class SentenceLogForReader {
public:
    virtual ~SentenceLogForReader() = default;
    virtual bool LogVisible() const = 0;
    virtual int LogLineCount() const = 0;
    virtual int LineLimit() const = 0;
    // "Raw" ticked: the log takes the pieces read, not the decoded sentences.
    virtual bool RawTicked() const = 0;
    virtual void AddLogLine(const std::string& line) = 0;
};

}  // namespace korvan::setup
