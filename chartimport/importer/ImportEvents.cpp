// The S-57 importer's handling of the catalogue manager's events: the phase of the current
// cell, its error report with the Continue/Skip/Stop decision, its result, and the progress of a
// finalization with the estimate of the remaining time; the import log through OnLog and the
// cell's own log "<cell>.LLL" in the database folder.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>

#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/text/ImportTexts.h"
#include "chartimport/text/TextFields.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;
using win::HRESULT;

namespace {

const std::string kDashes(44, '-');

// Report lines of cells of the "NO" producer that say nothing to the operator.
constexpr std::string_view kInsignificant[] = {
    "Error: [LG0101]  meaningless value of 'watlev' in <Underwater/awash rock>",
    "Error: [LG0063] (T1553) value of 'scamin' is above compilation scale (object is invisible)",
};

// The values index kOutcomeTexts, so both must keep the same order.
enum class CellOutcome { NotLoaded, Loaded, Errors, Warnings, Unmarked };

// The three wordings of one outcome: for the cell status, for the import log, where the text
// follows the cell name and so starts with a space, and for the cell's own log.
struct OutcomeTexts {
    const char* status;
    const char* importLog;
    const char* cellLog;
};
constexpr OutcomeTexts kOutcomeTexts[] = {
    {"NOT loaded (See Log)", " NOT loaded", "NOT loaded"},
    {"loaded successfully", " loaded successfully", "Loaded successfully"},
    {"loaded with ERRORS (See Log)", " loaded with Errors", "Loaded with Errors"},
    {"loaded with WARNINGS (See Log)", " loaded with Warnings", "Loaded with Warnings"},
    {"", "", ""},  // loaded, flags of no known meaning
};

// The file names a cell's files from the engine: no folder parts, so that its logs stay in the
// database folder.
bool IsPlainName(std::string_view name)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // refused as control characters.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A log file appended to; closed with the object.
class CellLog {
public:
    // Binary mode keeps the "\r\n" of Line as written on each platform, and append mode lets the
    // start line, the report and the result of a cell gather in one file although each opens it
    // anew.
    explicit CellLog(const fs::path& file) : out_(file, std::ios::binary | std::ios::app) {}
    bool IsOpen() const { return out_.is_open(); }
    void Line(const std::string& text) { out_ << text << "\r\n"; }

private:
    std::ofstream out_;
};

// Splits at '\n' and drops each '\r'. Blank lines inside the report are kept, but a final line end
// adds none: "A\r\n\r\nB\r\n" gives "A", "" and "B".
std::vector<std::string> ReportLines(const std::string& report)
{
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(std::move(line));
    }
    return lines;
}

// Gives an empty text for a date that cannot be decoded, so the start line of a cell log is still
// written, only without its time.
std::string DateTimeText(double oleDate)
{
    const std::optional<win::DateTimeParts> p = win::DecodeOleDate(oleDate);
    if (!p) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", p->day, p->month, p->year, p->hour, p->minute,
                  p->second);
    return text;
}

bool IsText(const win::Variant& v) { return v.Is<std::string>(); }
bool IsInt(const win::Variant& v) { return v.Is<int32_t>(); }

}  // namespace

// Checks the number and types of the arguments before a handler reads them, since the handlers
// dereference Get without a test of their own. The text, info and file events are accepted without
// any action.
HRESULT S57Importer::OnEvent(int32_t dispatchId, std::vector<win::Variant>* arguments)
{
    if (arguments == nullptr) return DISP_E_PARAMNOTFOUND;
    std::vector<win::Variant>& a = *arguments;
    // Tests the leading arguments by position; further ones are allowed, and too few count as a
    // type mismatch.
    const auto typed = [&](std::initializer_list<bool (*)(const win::Variant&)> types) {
        if (a.size() < types.size()) return false;
        size_t i = 0;
        for (auto is : types)
            if (!is(a[i++])) return false;
        return true;
    };
    switch (dispatchId) {
    case kEventText:
    case kEventInfo: return typed({IsText}) ? win::S_OK : win::DISP_E_TYPEMISMATCH;
    case kEventFileText: return typed({IsText, IsText, IsInt}) ? win::S_OK : win::DISP_E_TYPEMISMATCH;
    case kEventFileProgress: return win::S_OK;
    case kEventPhase:
        if (!typed({IsText})) return win::DISP_E_TYPEMISMATCH;
        OnPhase(*a[0].Get<std::string>());
        return win::S_OK;
    case kEventMessage: {
        if (a.size() < 4) return DISP_E_PARAMNOTFOUND;
        int32_t kind = 0, answer = 0;
        a[0].ToInt32(kind);
        a[3].ToInt32(answer);
        // A file or report that is not text is passed on as empty text instead of refusing the
        // event, so the engine still gets an answer.
        const std::string* file = a[1].Get<std::string>();
        const std::string* report = a[2].Get<std::string>();
        OnMessageEvent(kind, file ? *file : std::string(), report ? *report : std::string(), answer);
        // The answer travels back in the fourth argument, where the message handler set in
        // Initialize reads it as an int32_t.
        a[3] = win::Variant(answer);
        return win::S_OK;
    }
    case kEventCellResult:
        if (!typed({IsText, IsText, IsInt, IsInt})) return win::DISP_E_TYPEMISMATCH;
        OnCellResult(*a[1].Get<std::string>(), *a[3].Get<int32_t>());
        return win::S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// Recognises a phase by a part of its name in any letter case. Verification is shown only when an
// S63Manager exists and its simple verifier is not in use; otherwise the text is still tested for
// compilation.
void S57Importer::OnPhase(const std::string& phase)
{
    const S63Manager* manager = TheS63Manager;
    if (manager != nullptr && !manager->simpleVerifierInUse && ContainsNoCase(phase, "verif")) {
        CellStatus("verifying...");
        ForEachCellFile([this] { Log(CellName + " S57 Verification", true, false); });
    } else if (ContainsNoCase(phase, "compi")) {
        CellStatus("compiling...");
        ForEachCellFile([this] { Log(CellName + " CM93/3 Compilation", true, false); });
    }
}

// Exceptions end here, so that none passes through the engine that raised the event; the engine is
// then told to continue.
void S57Importer::OnMessageEvent(int32_t kind, const std::string& file, const std::string& report, int32_t& answer)
{
    try {
        // The cell name is the first eight characters of the file name: "AB5X01NE.000" gives
        // "AB5X01NE". A name that is not plain leaves cellLog empty, which turns the cell's own
        // log off.
        const std::string cell = file.substr(0, 8);
        const fs::path cellLog = IsPlainName(cell) ? fs::path(DatabaseFolder + cell + ".LLL") : fs::path();
        if (kind == ce::import::kMsgCellStart) {
            // A skip counts for one cell only, so the flag of the cell before must not reach the
            // result of this one.
            CellSkipped = false;
            if (!cellLog.empty()) {
                CellLog log(cellLog);
                const std::string started = DateTimeText(Now());
                ForEachCellFile([&] { log.Line(started + " Starting Import for " + CellName); });
            }
        }
        // Only an error or warning event with a report needs a decision; with an empty report it
        // is answered with Continue like the other kinds.
        if ((kind == ce::import::kMsgErrors || kind == ce::import::kMsgWarnings) && !report.empty()) {
            answer = DecideOnReport(cellLog.string(), report, answer);
            return;
        }
        answer = ce::import::kAnswerContinue;
        if (kind == ce::import::kMsgProgress || kind == ce::import::kMsgFinalizeProgress) OnProgress(report);
    } catch (const std::exception& e) {
        win::LogError("S57Importer::OnMessageEvent", e.what());
        answer = ce::import::kAnswerContinue;
    }
}

// Writes the filtered report to the import log and the cell's log, then settles the answer, from
// the operator or, with AutoDecide, from the proposal. When there is no cell log to write to, the
// proposal is returned as it came.
int32_t S57Importer::DecideOnReport(const std::string& cellLogFile, const std::string& report, int32_t proposal)
{
    const bool suppress = CellName.starts_with("NO");
    const auto insignificant = [&](const std::string& line) {
        return suppress && std::any_of(std::begin(kInsignificant), std::end(kInsignificant),
                                       [&](std::string_view known) { return ContainsNoCase(line, known); });
    };
    const auto dropped = [](const std::string& line) {
        return line.find("Chart:") != std::string::npos || line.find("Loading chart") != std::string::npos;
    };
    std::vector<std::string> kept;
    std::string first;  // the first line past the chart lines
    int32_t suppressed = 0;
    for (const std::string& line : ReportLines(report)) {
        if (dropped(line)) continue;
        // Taken before the filter, so a suppressed line can be the first one too. A blank line in
        // that place goes into kept and ends the search, which leaves first empty and the report
        // not critical.
        if (first.empty() && kept.empty() && suppressed == 0) first = line;
        if (insignificant(line)) ++suppressed;
        else kept.push_back(line);
    }
    const std::string countLine = "(" + std::to_string(suppressed) + " insignificant warnings were supressed)";

    Log(CellName + " Errors/Warnings:", true, false);
    Log(kDashes, false, true);
    for (const std::string& line : kept) Log(line, false, true);
    if (suppressed > 0) Log(countLine, false, true);

    if (cellLogFile.empty()) return proposal;
    CellLog log{fs::path(cellLogFile)};
    if (!log.IsOpen()) return proposal;
    log.Line("Import Errors/Warnings:");
    log.Line(kDashes);
    for (const std::string& line : kept) log.Line(line);
    if (suppressed > 0) log.Line(countLine);
    // Both searches respect letter case, and a line holding both texts is not critical.
    const bool critical = first.find("Non critical errors") == std::string::npos &&
                          first.find("Critical Errors") != std::string::npos;
    // Only Continue is raised to Skip; a proposed Stop stays, since it decides below which choices
    // the operator gets.
    if (critical && proposal == ce::import::kAnswerContinue) proposal = ce::import::kAnswerSkip;

    int32_t answer = ce::import::kAnswerContinue;
    if (!AutoDecide) {
        if (ErrorReport != nullptr) ErrorReport->EnableContinueAndSkip(proposal != ce::import::kAnswerStop);
        // The operator sees the whole report, including the chart lines and the suppressed ones
        // that the logs leave out.
        const ErrorReportAnswer asked = AskErrorAction(report, CellName);
        answer = asked == kReportContinue ? ce::import::kAnswerContinue
                 : asked == kReportSkip   ? ce::import::kAnswerSkip
                                          : ce::import::kAnswerStop;
    } else {
        // A critical report for which the engine proposed Continue arrives here as Skip, so an
        // unattended import leaves that cell out.
        answer = proposal == ce::import::kAnswerSkip ? ce::import::kAnswerSkip : ce::import::kAnswerContinue;
    }
    const char* decision = answer == ce::import::kAnswerContinue ? "(Import of file continued)"
                           : answer == ce::import::kAnswerSkip   ? "(Import of file was skipped)"
                                                                 : "(Import was stopped)";
    // Set for Skip and Stop alike. OnCellResult then reports the cell as not loaded whatever its
    // flags say, and Import uses the flag to tell a skipped cell from a failed import.
    if (answer != ce::import::kAnswerContinue) CellSkipped = true;
    Log(decision, false, true);
    log.Line(decision);
    log.Line(kDashes);
    return answer;
}

void S57Importer::OnProgress(const std::string& report)
{
    int32_t percent = 100;
    const std::string text(Trim(report));
    // from_chars stores what it could read before it stops, so "45%" has already put 45 into
    // percent; the reset makes any text that is not wholly a number count as 100.
    if (const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), percent);
        ec != std::errc() || end != text.data() + text.size())
        percent = 100;
    std::string detail;
    const double now = Now();
    if (percent == 100) {
        detail = "Please wait...";
    } else if (ProgressStartPercent == -1) {
        ProgressStartTime = now;
        ProgressStartPercent = percent;
        detail = "Estimating remaining time...";
    } else if (percent > ProgressStartPercent) {
        // The times are in days. From 10 percent to 30 percent in 40 seconds is 2 seconds a
        // percent, so (101 - 30) * 2 gives 142 seconds left. The condition above keeps the divisor
        // positive; a percent that has not risen leaves the detail empty.
        const double perPercent = (now - ProgressStartTime) / (percent - ProgressStartPercent);
        detail = FormatTimeRemaining((101 - percent) * perPercent);
    }
    if (S63_ProgressData* progress = ChartLoadProgress) progress->Update(percent, 100, "Finalizing import...", detail);
}

void S57Importer::OnCellResult(const std::string& file, int32_t flags)
{
    if (!IsPlainName(file)) {
        win::LogError("S57Importer::OnCellResult", "refused the cell file name " + Printable(file));
        return;
    }
    const std::string base = file.size() < 15 ? DatabaseFolder + file : file;
    CellOutcome outcome = CellOutcome::Unmarked;
    // The order ranks the outcomes: not loaded or skipped comes first, and a negative value, with
    // its top bit set, means errors even when the warning bit is set too.
    if ((flags & ce::import::kCellNotLoaded) != 0 || CellSkipped) outcome = CellOutcome::NotLoaded;
    else if (flags == 0) outcome = CellOutcome::Loaded;
    else if (flags < 0) outcome = CellOutcome::Errors;
    else if ((flags & ce::import::kCellWarnings) != 0) outcome = CellOutcome::Warnings;
    else if ((flags & ce::import::kCellLoaded) != 0) outcome = CellOutcome::Loaded;
    const OutcomeTexts& texts = kOutcomeTexts[static_cast<int>(outcome)];
    CellStatus(texts.status);

    // The cell's .LLL is not in this list, because the result is appended to it below. A file that
    // is missing or cannot be deleted is passed over.
    for (const char* other : {".L00", ".err", "_verify.log", ".log"}) {
        std::error_code ec;
        fs::remove(base + other, ec);
    }
    S63Manager* manager = TheS63Manager;
    CellLog log{fs::path(base + ".LLL")};
    // Runs once for each file of the import, so a cell with several files is counted and logged
    // under each name.
    ForEachCellFile([&] {
        if (outcome == CellOutcome::NotLoaded) {
            if (LoadThread != nullptr) LoadThread->AddCellNotLoaded(CellName);
        } else if (manager != nullptr && LoadThread != nullptr) {
            LoadThread->AddCellLoaded(CellName);
        }
        Log(CellName + texts.importLog, true, false);
        // Leaves only this step: the files after it are still counted and written to the import
        // log.
        if (!log.IsOpen()) return;
        if (VerifyCode == kVerifyCodeCancellation) log.Line("INFO: This is a cell cancellation update.");
        log.Line(texts.cellLog);
        log.Line("");
    });
    if (outcome != CellOutcome::NotLoaded && manager != nullptr && manager->simpleVerifierInUse)
        manager->presentCellInfo = manager->newCellInfo;
}

// Asks through the load thread when there is one, else directly through the report window; with
// neither there is nobody to ask, and the import continues.
ErrorReportAnswer S57Importer::AskErrorAction(const std::string& report, const std::string& cell)
{
    if (LoadThread != nullptr) return LoadThread->ShowErrorReport(report, cell);
    if (ErrorReport != nullptr) return ErrorReport->AskAboutReport(report);
    return kReportContinue;
}

}  // namespace korvan::chartimport
