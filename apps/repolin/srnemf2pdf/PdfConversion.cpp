/*
 * Turns a numbered series of report page files into one PDF and reports a failure through the log,
 * an error file beside the PDF and the exit code. The arguments are checked in turn, and the
 * destination comes first because the error file's place depends on it.
 */
#include "apps/repolin/srnemf2pdf/PdfConversion.h"

#include <charconv>
#include <filesystem>

#include "apps/repolin/ReportPaths.h"
#include "platform/print/PdfFromPages.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::repolin {
namespace {

int Failed(const fs::path& errorFile, const std::string& reason)
{
    win::LogError("Srnemf2pdf", reason);
    // If the error file cannot be written, that is just logged as well; the exit code stays the
    // same.
    if (const auto written = win::AtomicWriteFile(errorFile, win::Utf8ToCp1252(reason) + "\r\n"); !written)
        win::LogError("Srnemf2pdf", written.error);
    return kConversionFailed;
}

}  // namespace

int RunPdfConversion(const std::vector<std::string>& arguments)
{
    // Without a third argument there is no folder for an error file, so this failure goes to the
    // log alone.
    if (arguments.size() < 3) {
        win::LogError("Srnemf2pdf", "usage: Srnemf2pdf \"first page file\" page-count \"destination pdf\"");
        return kConversionFailed;
    }
    // Made absolute so that a bare "out.pdf" still has a parent folder, the current one.
    const fs::path destination = fs::absolute(arguments[2]);
    const fs::path errorFile = destination.parent_path() / kConverterErrorFileName;
    std::error_code ec;
    fs::remove(errorFile, ec);

    int count = 0;
    const std::string& countText = arguments[1];
    const auto [end, parsed] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // The whole text must be a number: "12x" parses as 12 but stops before its end, and "0" fails
    // the last test.
    if (parsed != std::errc() || end != countText.data() + countText.size() || count < 1)
        return Failed(errorFile, "Invalid page count: " + countText);
    const auto pages = print::PageFileSeries(arguments[0], count);
    if (!pages) return Failed(errorFile, "The page files cannot be numbered from " + arguments[0]);
    if (std::string error = print::WritePdfFromPages(*pages, destination); !error.empty()) {
        // No partly written PDF is left for the caller to take as a result.
        fs::remove(destination, ec);
        return Failed(errorFile, error);
    }
    return 0;
}

}  // namespace korvan::repolin
