/*
 * Carries out one route report command, screen, print or pdf, and leaves word of a failure in an
 * error file. RunRouteReport checks the command, loads the route data into a form and hands the
 * form to the function for that command. These give up by throwing Failure, which RunRouteReport
 * catches and turns into the file's single line. A run that succeeds returns 0 and leaves no error
 * file behind.
 */
#include "apps/routereport/RouteReportRun.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "apps/repolin/PdfThroughConverter.h"
#include "apps/routereport/TReportRoute.h"
#include "platform/print/PageFiles.h"
#include "platform/print/Printers.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::routereport {
namespace {

constexpr char kErrorFile[] = "SrnReportRoute_error.txt";
// Page names have four digits; page10000.emf would sort before page9999.emf.
constexpr int kPageLimit = 9999;
// This is 16 MiB, 16777216 bytes, and bounds what LoadData reads into memory in one piece.
constexpr std::uintmax_t kDataFileLimit = 16u << 20;

fs::path RouteFolder() { return win::ProgramPath("Temp/Route"); }
fs::path ScreenFolder() { return win::ResolveNoCase(RouteFolder(), "Screen"); }

// Page 7 becomes page0007.emf. The content is written by WriteSvgPage in spite of the extension.
fs::path ScreenPage(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "page%04d.emf", n);
    return ScreenFolder() / name;
}

// It does not derive from std::exception, so its text reaches the error file while the details of
// other exceptions go to the log.
struct Failure {
    std::string reason;
};

int64_t Number(const std::string& text)
{
    int64_t value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "12a" stops at the a and "0x80" at the x, and both are
    // refused, as is a value too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) throw Failure{"Invalid colour '" + text + "' specified."};
    return value;
}

void LoadData(TReportRoute& form)
{
    const fs::path file = win::ResolveNoCase(RouteFolder(), "route.rpd");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw Failure{"Could not find route report data file."};
    if (fs::file_size(file, ec) > kDataFileLimit || ec) throw Failure{"Could not load route report data file."};
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A file that cannot be opened is refused here. An empty one gets past this line and is left
    // to the parser.
    if (!in && !in.eof()) throw Failure{"Could not load route report data file."};
    std::optional<reports::TReportRouteData> data = reports::ParseRouteReportFile(bytes.str());
    if (!data) throw Failure{"Could not load route report data file."};
    form.Data = std::move(*data);
}

void Screen(TReportRoute& form, const std::vector<std::string>& arguments)
{
    // The verb and three colours make four arguments. With fewer, the form keeps its own colours
    // and none is parsed.
    if (arguments.size() >= 4) {
        form.TextColour = ColourArgument(Number(arguments[1]), form.TextColour);
        form.BandColour = ColourArgument(Number(arguments[2]), form.BandColour);
        form.HeaderColour = ColourArgument(Number(arguments[3]), form.HeaderColour);
    }
    std::error_code ec;
    fs::create_directories(ScreenFolder(), ec);
    // What counts is that the folder is there, whether or not this run created it.
    if (!fs::is_directory(ScreenFolder(), ec)) throw Failure{"Could not create directory '" + ScreenFolder().string() + "'."};
    // Old files go first, since a shorter report would leave some behind: 3 new pages over 7 old
    // ones would keep pages 4 to 7. Subfolders stay.
    for (fs::directory_iterator it(ScreenFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec) && !fs::remove(it->path(), ec)) throw Failure{"Failed to delete '" + it->path().string() + "'."};
    form.Prepare();
    if (form.PageCount() > kPageLimit) throw Failure{"Route report contains too many pages."};
    for (int n = 1; n <= form.PageCount(); ++n) {
        const std::string error = print::WriteSvgPage(ScreenPage(n), form.Page().SizeMm(),
                                                      [&](QPainter& painter, const QRectF& sheet) { form.PaintPage(n, painter, sheet); });
        if (!error.empty()) {
            win::LogError("SrnReportRoute", error);
            // If page 3 fails, pages 1 and 2 are removed, so that part of a report is not taken
            // for the whole.
            for (int written = 1; written < n; ++written) fs::remove(ScreenPage(written), ec);
            throw Failure{"Failed to save page " + std::to_string(n) + "."};
        }
    }
}

void Print(TReportRoute& form)
{
    const std::unique_ptr<QPrinter> printer = print::PrinterInstalled() ? print::OpenDefaultPrinter("Route Report") : nullptr;
    if (!printer) throw Failure{"No printer is installed."};
    if (!form.Print(*printer)) throw Failure{"The printer could not be printed on."};
}

void Pdf(TReportRoute& form, const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2 || arguments[1].empty()) throw Failure{"No pdf filename specified."};
    form.Prepare();
    std::string reason;
    // The converter step may fail without giving a reason, which is then reported as "stopped".
    if (!repolin::WritePdfThroughConverter(form, win::ProgramPath("pdf_gen_route"), arguments[1], reason))
        throw Failure{"Save to PDF failed. Reason: " + (reason.empty() ? std::string("stopped") : reason)};
}

}  // namespace

int RunRouteReport(const std::vector<std::string>& arguments)
{
    const fs::path errorFile = win::ProgramPath(kErrorFile);
    std::string reason;
    try {
        if (arguments.empty()) throw Failure{"No command specified."};
        std::string verb = arguments[0];
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast.
        for (char& c : verb) c = char(std::tolower(static_cast<unsigned char>(c)));
        TReportRoute form;
        // This comes before LoadData, so a mistyped command is not reported as a missing data
        // file.
        if (verb != "screen" && verb != "print" && verb != "pdf") throw Failure{"Unrecognized command."};
        LoadData(form);
        if (verb == "screen") Screen(form, arguments);
        else if (verb == "print") Print(form);
        else Pdf(form, arguments);
        std::error_code ec;
        fs::remove(errorFile, ec);
        // Removing a file that is not there is no error, so what matters is whether one is left. A
        // leftover would look like a failure, so the run then counts as failed even though its
        // output is done.
        if (fs::exists(errorFile, ec)) throw Failure{"Could not delete the old error file."};
        return 0;
    } catch (const Failure& failure) {
        reason = failure.reason;
    } catch (const std::exception& e) {
        win::LogError("SrnReportRoute", e.what());
        reason = "Exception occurred.";
    }
    const win::WriteResult written = win::AtomicWriteFile(errorFile, "SrnReportRoute: " + reason + "\r\n");
    // If the error file cannot be written, the log and the return value still tell of the failure.
    if (!written) win::LogError("SrnReportRoute", written.error);
    return kRunFailed;
}

}  // namespace korvan::routereport
