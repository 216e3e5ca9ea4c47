/*
 * Runs one report command once the event loop is running, then ends the loop whether it succeeded
 * or not. Work goes through fixed steps, each needing the one before: folders, configuration,
 * optional route, component query, parsing, preparation, the copy into the form and the output.
 * The first step that fails stops the run with its reason in the error file. RunReportCommand adds
 * the handling of exceptions and the release of the form's pages.
 */
#include "apps/repolin/TMainWin.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "apps/repolin/ChartReportQuery.h"
#include "apps/repolin/ReportOutput.h"
#include "apps/repolin/ReportPaths.h"
#include "apps/repolin/TReportCharts.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::repolin {
namespace {

std::string Lower(std::string text)
{
    // Taking the character as unsigned matters: tolower is undefined for negative values, which
    // bytes above 127 can be in a signed char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool Fail(const std::string& reason)
{
    WriteErrorReport(reason);
    return false;
}

}  // namespace

void WriteErrorReport(const std::string& reason)
{
    const fs::path file = ErrorFile();
    const std::string text = win::Utf8ToCp1252("Repolin: " + reason);
    // Mode "w" empties the file first, so it holds only the latest reason.
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        win::LogError("WriteErrorReport", "cannot write " + file.string());
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose is called first in the condition so that the file is closed even after a short write;
    // its result counts because buffered text may reach the disk only then.
    if (std::fclose(out) != 0 || !written) win::LogError("WriteErrorReport", "cannot write " + file.string());
}

TMainWin::TMainWin(std::vector<std::string> arguments, TReportCharts* report, std::chrono::milliseconds pause)
    : arguments_(std::move(arguments)), report_(report), pause_(pause)
{
    setObjectName("ReportCharts");
    // The first idle moment of the running loop.
    QTimer::singleShot(0, this, [this] { RunReportCommand(); });
}

// Reads the first argument without a check, so it must not be called with an empty list;
// RunReportCommand sees to that.
bool TMainWin::Work()
{
    std::error_code ec;
    const fs::path temp = TempFolder();
    // Temp is only checked for, while Charts below it is created when missing.
    if (!fs::is_directory(temp, ec)) return Fail("Directory '" + temp.string() + "' missing.");
    const fs::path charts = ChartsFolder();
    fs::create_directories(charts, ec);
    if (!fs::is_directory(charts, ec)) return Fail("Directory '" + charts.string() + "' missing and unable to create it.");
    if (!report_) return Fail("Charts report component not initialized.");

    const auto config = win::FindNoCase(charts, "config.chd");
    if (!config) return Fail("Could not find chart report config file.");
    if (!Data.LoadReportConfig(*config)) return Fail("Could not load chart report config file.");
    // The route file is optional; without it RouteLoaded stays false and the content text reads
    // "Full".
    if (const auto route = win::FindNoCase(charts, "route.chd")) {
        if (const int32_t code = Data.LoadReportRoute(*route); code < 0)
            return Fail("Could not load chart report route file (error code " + std::to_string(code) + ").");
    }

    std::string xml;
    // The query answers with its failure text, so an empty string means success.
    if (std::string failure = RunChartReportQuery(Data, xml); !failure.empty()) return Fail(failure);
    if (xml.empty()) return Fail("Chart report component returned empty data.");
    std::string reason;
    if (!Data.ParseReportXml(xml, reason))
        return Fail(reason.empty() ? "Unknown error while processing chart report xml output."
                                   : "Failed to process chart report xml output.\nReason: " + reason);
    reason.clear();
    if (!Data.PrepareReportData(reason))
        return Fail(reason.empty() ? "Unknown error while preparing chart report data."
                                   : "Failed to prepare chart report data.\nReason: " + reason);
    // The form works from its own copy, so this must come after the preparation and before any
    // output.
    report_->Data = Data;

    const std::string command = Lower(arguments_.front());
    bool done = false;
    if (command == "screen") done = RenderScreenPages(*report_, arguments_);
    else if (command == "print") done = PrintReport(*report_);
    else if (command == "pdf") done = SaveReportPdf(*report_, arguments_);
    else return Fail("Unrecognized command.");
    // No reason is written here, as the output function has already put its own into the error
    // file.
    if (!done) return false;

    // After a success an error file from an earlier run is removed, so that one found later tells
    // of a failure.
    const fs::path errorFile = ErrorFile();
    if (fs::exists(errorFile, ec) && !fs::remove(errorFile, ec)) return Fail("Failed to delete error report file.");
    return true;
}

void TMainWin::RunReportCommand()
{
    // The command runs at most once for each window, however often this is called.
    if (started_) return;
    started_ = true;
    try {
        std::this_thread::sleep_for(pause_);
        // Without arguments nothing is run or reported, and the loop simply ends.
        if (!arguments_.empty()) succeeded_ = Work();
    } catch (const std::exception& e) {
        win::LogError("TMainWin::RunReportCommand", e.what());
        WriteErrorReport("Exception occurred (main).");
        succeeded_ = false;
    }
    // A separate block, so that a failing release is only logged and quit is still reached.
    try {
        if (report_) report_->ReleasePages();
    } catch (const std::exception& e) {
        win::LogError("TMainWin::RunReportCommand", e.what());
    }
    QCoreApplication::quit();
}

}  // namespace korvan::repolin
