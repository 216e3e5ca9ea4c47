/*
 * Delivers an already filled report form as screen pages, on a printer or as a PDF. Each of the
 * three entry points ends a failure through Fail, which writes the reason to the error file and
 * yields false, so a caller only has to pass the false on. Standard exceptions are caught here,
 * logged and turned into such a failure. The argument list holds the command word at index 0, so a
 * command's own values begin at index 1.
 */
#include "apps/repolin/ReportOutput.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "apps/repolin/ReportPaths.h"
#include "apps/repolin/TMainWin.h"
#include "platform/print/PageFiles.h"
#include "platform/print/Printers.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::repolin {
namespace {

// A decimal integer; -1 for text that is none.
int64_t ColourArgument(const std::string& text)
{
    // Parsed in 64 bits so that a number beyond the 32-bit range is still read and then refused by
    // the range test: "4294967295" gives -1, as do "" and "255x", where parsing stops before the
    // end.
    int64_t value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = ec == std::errc() && end == text.data() + text.size() && !text.empty();
    return whole && value >= INT32_MIN && value <= INT32_MAX ? value : -1;
}

bool Fail(const std::string& reason)
{
    WriteErrorReport(reason);
    return false;
}

// Removes every file of the folder (sub-folders stay); the first that cannot go is named.
bool EmptyPageFolder(const fs::path& folder)
{
    try {
        for (const auto& entry : fs::directory_iterator(folder)) {
            // The error_code forms do not throw, so one unreadable entry does not end the loop; an
            // exception comes from the directory walk itself.
            std::error_code ec;
            if (entry.is_directory(ec)) continue;
            // remove answers false without an error when the file is already gone, and that counts
            // as a failure too.
            if (!fs::remove(entry.path(), ec) || ec) return Fail("Failed to delete '" + entry.path().string() + "'.");
        }
    } catch (const std::exception& e) {
        win::LogError("RenderScreenPages", e.what());  // the deletion ends, the pages are made
    }
    return true;
}

}  // namespace

bool RenderScreenPages(TReportCharts& form, const std::vector<std::string>& arguments)
{
    try {
        const fs::path folder = ScreenPageFolder();
        std::error_code ec;
        fs::create_directories(folder, ec);
        // The folder itself is tested, not the result of creating it, because create_directories
        // also answers false for a folder that already existed.
        if (!fs::is_directory(folder, ec)) return Fail("Could not create directory '" + folder.string() + "'.");
        if (arguments.size() >= 4) {
            // All three are read and checked before the first is assigned, so a bad one leaves the
            // form's colour set as it was.
            const int64_t fg = ColourArgument(arguments[1]), bg = ColourArgument(arguments[2]), header = ColourArgument(arguments[3]);
            if (fg == -1) return Fail("Invalid fg_col specified.");
            if (bg == -1) return Fail("Invalid bg_col specified.");
            if (header == -1) return Fail("Invalid bg_col_header specified.");
            // The mask keeps the low 24 bits, so -2 passes the check above and becomes 0xFFFFFE.
            form.ScreenTextColor = TColor(fg) & 0xFFFFFF;
            form.ScreenBandColor = TColor(bg) & 0xFFFFFF;
            form.ScreenHeaderColor = TColor(header) & 0xFFFFFF;
        }
        // Done after the colour checks, so a bad colour leaves the earlier pages in place, but
        // before the preparation, so a report that fails there leaves no old pages behind.
        if (!EmptyPageFolder(folder)) return false;
        form.PrepareForScreen(false);
        if (!form.HasPages()) return Fail("Charts report preparation failed.");
        if (form.PageCount() > kPageLimit) return Fail("Charts report contains too many pages.");
        if (form.PageCount() <= 0) return Fail("Route report contains no pages.");
        for (int n = 1; n <= form.PageCount(); ++n) {
            const fs::path file = ScreenPageFile(n);
            const std::string error = print::WriteSvgPage(file, form.Page().SizeMm(), [&](QPainter& painter, const QRectF& sheet) {
                form.PaintPage(n, painter, sheet);
            });
            if (!error.empty()) {
                win::LogError("RenderScreenPages", error);
                // No half run of pages is left for the viewer.
                for (int written = 1; written < n; ++written) fs::remove(ScreenPageFile(written), ec);
                return Fail("Exception occurred while saving page " + std::to_string(n) + " (screen).");
            }
        }
        return true;
    } catch (const std::exception& e) {
        win::LogError("RenderScreenPages", e.what());
        return Fail("Exception occurred (screen).");
    }
}

bool PrintReport(TReportCharts& form)
{
    try {
        // A null printer stands for both cases, none installed and a default one that could not be
        // opened, and both give the same message.
        const std::unique_ptr<QPrinter> printer = print::PrinterInstalled() ? print::OpenDefaultPrinter("ENC Update Status Report") : nullptr;
        if (!printer) return Fail("No printer is installed.");
        if (!form.Print(*printer)) {
            win::LogError("PrintReport", "the printer could not be painted on");
            return Fail("Exception occurred (print).");
        }
        return true;
    } catch (const std::exception& e) {
        win::LogError("PrintReport", e.what());
        return Fail("Exception occurred (print).");
    }
}

bool SaveReportPdf(TReportCharts& form, const std::vector<std::string>& arguments)
{
    try {
        if (arguments.size() < 2) return Fail("No pdf filename specified.");
        std::string reason;
        if (!form.ExportReportPdf(arguments[1], reason)) return Fail("Save to PDF failed. Reason: " + reason);
        return true;
    } catch (const std::exception& e) {
        win::LogError("SaveReportPdf", e.what());
        return Fail("Exception occurred (pdf).");
    }
}

}  // namespace korvan::repolin
