/*
 * Works out the paths of the report printer's folders, page files and converter, anew on each
 * call. Charts and Screen are resolved level by level below Temp without regard to case, so a
 * folder already there in another spelling can be used.
 */
#include "apps/repolin/ReportPaths.h"

#include <cstdio>

#include "platform/win/Paths.h"

namespace fs = std::filesystem;

namespace korvan::repolin {
namespace {

fs::path Numbered(const fs::path& folder, const char* prefix, int number)
{
    // Pads to at least four digits, 7 giving "page0007.emf"; up to kPageLimit the names keep one
    // length and sort in page order.
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.emf", prefix, number);
    return folder / name;
}

}  // namespace

fs::path TempFolder() { return win::ProgramPath("Temp"); }
fs::path ChartsFolder() { return win::ResolveNoCase(TempFolder(), "Charts"); }
fs::path ScreenPageFolder() { return win::ResolveNoCase(ChartsFolder(), "Screen"); }
fs::path PdfWorkFolder() { return win::ProgramPath("pdf_gen"); }
fs::path ErrorFile() { return win::ProgramPath(kErrorFileName); }

fs::path ConverterProgram()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto found = win::FindNoCase(self.parent_path(), kConverterName);
    // A folder of the converter's name counts as absent.
    return found && fs::is_regular_file(*found, ec) ? *found : fs::path();
}

fs::path ScreenPageFile(int number) { return Numbered(ScreenPageFolder(), "page", number); }
fs::path PdfPageFile(int number) { return Numbered(PdfWorkFolder(), "temp", number); }
fs::path PdfPageFile(const fs::path& workFolder, int number) { return Numbered(workFolder, "temp", number); }

}  // namespace korvan::repolin
