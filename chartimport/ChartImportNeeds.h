#pragma once
// What the chart import engines need of the layers above them: the callbacks through which an
// import reports to the chart loading window and its log, the loading thread that runs an
// import, the error report window that asks the operator, and the maker of the folder
// control's fonts. The chart loading window and its threads implement them; the composition
// root connects what exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace korvan::chartimport {

// A line of the run's import log: `timeStamped` puts the time in front, `indented` as many
// blanks instead.
using LogLineCallback = std::function<void(const std::string& text, bool timeStamped, bool indented)>;
// A line of the chart loading window's processing list: `timeStamped` as above, `keep` adds it
// without shortening the list first.
using MessageCallback = std::function<void(const std::string& text, bool timeStamped, bool keep)>;
// Text appended to the last line of the processing list (the state of the current cell), or a
// plain line of it.
using NoticeCallback = std::function<void(const std::string& text)>;

// The operator's answers to the error report of a cell.
enum ErrorReportAnswer : int32_t { kReportContinue = 1, kReportSkip = 2, kReportStop = 3 };

// The chart loading thread that runs an import, as the import engines see it.
class LoadThreadForImport {
public:
    virtual ~LoadThreadForImport() = default;
    // The run's lists of cells: one not loaded; one loaded (also counted).
    virtual void AddCellNotLoaded(const std::string& cell) = 0;
    virtual void AddCellLoaded(const std::string& cell) = 0;
    // Shows the error report window on the main thread and waits for the answer.
    virtual ErrorReportAnswer ShowErrorReport(const std::string& report, const std::string& cell) = 0;
    // The own verification's result of the cell just prepared.
    virtual void SetVerificationCode(int32_t code) = 0;
    // Progress of reading a database's state (done of total data sets).
    virtual void ReportStateProgress(int32_t done, int32_t total) = 0;
    // A Yes/No question to the operator ("KORVAN Chart Loading"), waited for: true for Yes.
    virtual bool AskYesNo(const std::string& question) = 0;
};

// The error report window "S63/S57 Import Errors Report".
class ErrorReportForImport {
public:
    virtual ~ErrorReportForImport() = default;
    // Enables or disables its Continue and Skip buttons (Stop stays).
    virtual void EnableContinueAndSkip(bool enabled) = 0;
    // Shows the report modally and gives the operator's answer.
    virtual ErrorReportAnswer AskAboutReport(const std::string& report) = 0;
};

// One font of the chart loading window's folder control.
struct ListFontDescription {
    std::string face;
    int points = 0;
    int weight = 400;   // 400 normal, 700 bold
    int charset = 1;    // the default character set
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// A font made for the folder control; the window that uses it knows its kind.
class ListFont {
public:
    virtual ~ListFont() = default;
    virtual const ListFontDescription& Description() const = 0;
};

class ListFontMaker {
public:
    virtual ~ListFontMaker() = default;
    // The font, or none when it cannot be made.
    virtual std::shared_ptr<const ListFont> MakeListFont(const ListFontDescription& description) const = 0;
};

// The folder control's appearance: it takes the three fonts (the third slot's first); which font
// dresses which part of it is the control's business. False when it refuses them.
class DirectoryControlAppearance {
public:
    virtual ~DirectoryControlAppearance() = default;
    virtual bool SetAppearanceFonts(const ListFont* first, const ListFont* second, const ListFont* third) = 0;
};

}  // namespace korvan::chartimport
