// The import manager's tests of what kind of exchange set a folder holds.
#include <exception>
#include <optional>
#include <system_error>

#include "chartimport/S63Manager.h"
#include "chartimport/files/CellFileNames.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr int kSignedCellFileBudget = 5000;
constexpr int kCellFileEntries = 51;

bool IsFileNoCase(const fs::path& folder, std::string_view name)
{
    const std::optional<fs::path> found = win::FindNoCase(folder, name);
    std::error_code ec;
    return found && fs::is_regular_file(fs::symlink_status(*found, ec));
}

// In the folder or in its ENC_ROOT folder.
bool InSetNoCase(const fs::path& folder, std::string_view name)
{
    if (IsFileNoCase(folder, name)) return true;
    const std::optional<fs::path> root = win::FindNoCase(folder, "ENC_ROOT");
    std::error_code ec;
    return root && fs::is_directory(fs::symlink_status(*root, ec)) && IsFileNoCase(*root, name);
}

}  // namespace

bool S63Manager::IsS63ExchangeSet(const std::string& folder)
{
    try {
        if (folder.empty()) return false;
        if (!InSetNoCase(folder, "SERIAL.ENC") || !InSetNoCase(folder, "CATALOG.031")) return false;
        int budget = kSignedCellFileBudget;
        return HasSignedCell(folder, budget);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::IsS63ExchangeSet", e.what());
        return false;
    }
}

bool S63Manager::IsAIOExchangeSet(const std::string& folder)
{
    try {
        if (folder.empty()) return false;
        if (InSetNoCase(folder, "SERIAL.AIO") && InSetNoCase(folder, "CATALOG.031")) return true;
        return HasCellFiles(folder, true);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::IsAIOExchangeSet", e.what());
        return false;
    }
}

bool S63Manager::HasCellFiles(const std::string& folder, bool aio)
{
    try {
        if (folder.empty()) return false;
        std::error_code ec;
        fs::path look = folder;
        if (const std::optional<fs::path> root = win::FindNoCase(folder, "ENC_ROOT");
            root && fs::is_directory(fs::symlink_status(*root, ec)))
            look = *root;
        bool cell = false;
        int seen = 0;
        for (fs::directory_iterator it(look, ec), end; !ec && it != end && seen < kCellFileEntries; it.increment(ec), ++seen) {
            const std::string name = it->path().filename().string();
            if (IsSignatureFileName(name)) return false;
            if (IsCellOrSignatureFileName(name) && (!aio || IsAioFileName(name))) cell = true;
        }
        return cell;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::HasCellFiles", e.what());
        return false;
    }
}

}  // namespace korvan::chartimport
