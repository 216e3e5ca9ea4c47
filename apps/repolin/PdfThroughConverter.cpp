// Page files of a prepared report form converted into a PDF by the converter program.
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>
#include <system_error>

#include "apps/repolin/PdfThroughConverter.h"
#include "apps/repolin/ReportPaths.h"
#include "platform/print/PageFiles.h"
#include "platform/win/Process.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/TextCodec.h"
#include "platform/win/TextLines.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::repolin {
namespace {

constexpr std::chrono::milliseconds kPoll{100};

// The PDF as the converter writes it, before it replaces the destination.
fs::path PendingPdf(const fs::path& destination) { return fs::path(destination).concat(".tmp"); }

// What the converter's error file says, or empty when it left none.
std::string ConverterFailure(const fs::path& errorFile)
{
    std::error_code ec;
    if (!fs::exists(errorFile, ec)) return {};
    std::string reason;
    try {
        if (const auto lines = win::ReadTextLines(errorFile))
            reason = lines->empty() ? "PDF generator failed with unknown error."
                                    : "PDF generator failed.\nReason: " + win::Cp1252ToUtf8(lines->front());
    } catch (const std::exception& e) {
        win::LogError("TReportCharts::ExportReportPdf", e.what());
    }
    if (!fs::remove(errorFile, ec) && reason.empty()) reason = "Failed to delete pdf generator error report.";
    return reason.empty() ? "PDF generator failed." : reason;
}

}  // namespace

bool WritePdfThroughConverter(const print::BandReport& form, const fs::path& workFolder, const std::string& destinationText,
                              std::string& reason)
{
    reason.clear();
    std::vector<fs::path> written;
    if (destinationText.empty()) {
        reason = "No destination filename specified.";
        return false;
    }
    const fs::path destination = fs::absolute(destinationText);
    std::error_code ec;
    const fs::path folder = destination.parent_path();
    if (fs::exists(destination, ec) && (!fs::is_regular_file(destination, ec) || ::access(folder.c_str(), W_OK) != 0)) {
        reason = "Destination file already exists and could not be deleted.";
        return false;
    }
    const fs::path converter = ConverterProgram();
    if (converter.empty()) {
        reason = "srnemf2pdf.exe is missing.";
        return false;
    }
    fs::create_directories(workFolder, ec);
    if (!fs::is_directory(workFolder, ec)) {
        reason = "Failed to create temporary directory.";
        return false;
    }
    if (!form.HasPages()) {
        reason = "Report preparation failed.";
        return false;
    }
    for (int n = 1; n <= form.PageCount(); ++n) {
        const fs::path page = PdfPageFile(workFolder, n);
        const std::string error = print::WriteSvgPage(page, form.Page().SizeMm(), [&](QPainter& painter, const QRectF& sheet) {
            form.PaintPage(n, painter, sheet);
        });
        if (!error.empty()) {
            win::LogError("WritePdfThroughConverter", error);
            reason = "Error saving report page " + std::to_string(n) + ".";
            return false;
        }
        written.push_back(page);
    }
    if (written.empty()) {
        reason = "No report pages generated.";
        return false;
    }
    const auto removePages = [&] {
        for (const fs::path& page : written) fs::remove(page, ec);
        fs::remove(workFolder, ec);  // only when empty
    };

    const fs::path pending = PendingPdf(destination);
    fs::remove(pending, ec);
    std::string startError;
    std::optional<win::Process> process;
    try {
        process = win::Process::Start(converter, {written.front().string(), std::to_string(written.size()), pending.string()}, {},
                                      &startError);
    } catch (const std::exception& e) {
        win::LogError("WritePdfThroughConverter", e.what());
        reason = "Exception when generating pdf.";
        return false;
    }
    if (!process) {
        reason = startError.empty() ? "Failed to launch pdf generator." : "Failed to launch pdf generator.\nReason: " + startError;
        return false;
    }
    // The program keeps answering while it waits, and stops waiting when asked to end.
    while (!process->Wait(kPoll, kPoll)) {
        QCoreApplication::processEvents();
        if (win::TerminationRequested()) {
            process->Kill(true);
            process->WaitForever();
            fs::remove(pending, ec);
            return false;  // an empty reason
        }
    }
    reason = ConverterFailure(folder / kConverterErrorFileName);
    if (reason.empty() && process->ExitCode() != 0)
        reason = process->TermSignal() != 0 ? "PDF generator ended by signal " + std::to_string(process->TermSignal()) + "."
                                            : "PDF generator failed with exit code " + std::to_string(process->ExitCode()) + ".";
    if (reason.empty() && (fs::file_size(pending, ec) == 0 || ec)) reason = "PDF generator wrote no pdf file.";
    if (reason.empty()) {
        fs::rename(pending, destination, ec);
        if (ec) reason = "Could not replace '" + destination.string() + "': " + ec.message();
    }
    if (!reason.empty()) {
        fs::remove(pending, ec);
        return false;
    }
    removePages();
    return true;
}

}  // namespace korvan::repolin
