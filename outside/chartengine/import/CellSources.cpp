/*
 * Copies a cell's base file and updates into a folder per cell under the database folder, and
 * finds them again by cell name. stageUpdates starts from that kept copy, makes a second one in
 * the staging folder and puts the new updates there, so the kept files are not touched by it. The
 * chart data itself is not read here: a file's cell and number come from its name alone. File
 * operations report through std::error_code, and the callers get false, an empty path or a refusal
 * text.
 */
#include "outside/chartengine/import/CellSources.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>
#include <utility>

#include "outside/chartengine/import/CellHistory.h"

namespace ce::import {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSourcesFolder = "Sources";
constexpr const char* kStagingFolder = "Staging";
constexpr size_t kCellNameLength = 8;  // S-57 cell files; the catalogue CATALOG.031 is none

// 1..999 for an update file's extension, 0 for a base file, -1 otherwise.
int fileNumber(const fs::path& file)
{
    // AB123456.012 gives 12 and AB123456.000 gives 0, while CATALOG.031 has a stem of seven
    // characters and gives -1. The digit test runs before std::stoi, which would throw on letters.
    const std::string ext = file.extension().string();
    if (file.stem().string().size() != kCellNameLength || ext.size() != 4 || !std::all_of(ext.begin() + 1, ext.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    return std::stoi(ext.substr(1));
}

fs::path keptFolder(const fs::path& databaseFolder, const std::string& cellName)
{
    return databaseFolder / kSourcesFolder / cellName;
}

fs::path stagingFolder(const fs::path& databaseFolder, const std::string& cellName)
{
    // Lies among the cells' own folders; its seven-letter name cannot equal a cell name of
    // kCellNameLength characters.
    return databaseFolder / kSourcesFolder / kStagingFolder / cellName;
}

// The base file and its updates beside it into `target` (emptied first).
bool copyCell(const fs::path& baseFile, const fs::path& target)
{
    std::error_code ec;
    // Without this, an old .003 left in the target would be counted as the successor of a newly
    // copied .002.
    fs::remove_all(target, ec);
    fs::create_directories(target, ec);
    if (ec) return false;
    if (!fs::copy_file(baseFile, target / baseFile.filename(), ec)) return false;
    const int updates = countUpdateFiles(baseFile);
    for (int n = 1; n <= updates; ++n) {
        const fs::path update = updateFile(baseFile, n);
        if (!fs::copy_file(update, target / update.filename(), ec)) return false;
    }
    return true;
}

}  // namespace

std::map<std::string, std::vector<fs::path>> updateFilesByCell(const fs::path& folder)
{
    std::map<std::string, std::vector<fs::path>> updates;
    std::error_code ec;
    // A folder that cannot be opened gives an empty map, and a failure on the way ends the walk
    // with what was found so far.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (fileNumber(it->path()) > 0) updates[it->path().stem().string()].push_back(it->path());
    }
    for (auto& [cellName, files] : updates)
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            // The path breaks ties, so two files with the same number from different folders both
            // stay, in an order that does not depend on the directory walk.
            return std::pair(fileNumber(a), a) < std::pair(fileNumber(b), b);
        });
    return updates;
}

std::map<std::string, std::vector<fs::path>> updatesWithoutBase(const fs::path& folder)
{
    std::set<std::string> bases;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && fileNumber(it->path()) == 0) bases.insert(it->path().stem().string());
    std::map<std::string, std::vector<fs::path>> updates = updateFilesByCell(folder);
    std::erase_if(updates, [&](const auto& cell) { return bases.count(cell.first) != 0; });
    return updates;
}

bool keepCellSources(const fs::path& databaseFolder, const fs::path& baseFile)
{
    const std::string cellName = baseFile.stem().string();
    const fs::path kept = keptFolder(databaseFolder, cellName);
    // Copied beside the kept folder first, so a failed copy leaves the kept files alone.
    const fs::path fresh = kept.string() + ".new";
    if (!copyCell(baseFile, fresh)) {
        std::error_code ec;
        fs::remove_all(fresh, ec);
        return false;
    }
    std::error_code ec;
    // Must precede the rename, which does not replace a folder that has files in it. The copy is
    // complete by now, so baseFile may itself lie in the kept folder.
    fs::remove_all(kept, ec);
    fs::rename(fresh, kept, ec);
    return !ec;
}

fs::path keptBaseFile(const fs::path& databaseFolder, const std::string& cellName)
{
    const fs::path base = keptFolder(databaseFolder, cellName) / (cellName + ".000");
    std::error_code ec;
    return !cellName.empty() && fs::is_regular_file(base, ec) ? base : fs::path();
}

void dropCellSources(const fs::path& databaseFolder, const std::string& cellName)
{
    std::error_code ec;
    // With an empty name the path would be the folder of all kept cells, and every one of them
    // would be removed.
    if (!cellName.empty()) fs::remove_all(keptFolder(databaseFolder, cellName), ec);
}

StagedCell stageUpdates(const fs::path& databaseFolder, const std::string& cellName, const std::vector<StagedUpdate>& updates)
{
    const fs::path keptBase = keptBaseFile(databaseFolder, cellName);
    std::error_code ec;
    if (keptBase.empty()) return {{}, "the base cell of this update is not installed"};
    const fs::path staging = stagingFolder(databaseFolder, cellName);
    if (!copyCell(keptBase, staging)) return {{}, "the installed cell's files cannot be copied"};
    const fs::path stagedBase = staging / keptBase.filename();
    for (const auto& [update, number] : updates) {
        // Counted anew for each update, because the copy below may lengthen the sequence. With
        // .001 and .002 kept, 3 followed by 4 passes, but 4 followed by 3 is refused at 4, so
        // callers pass the updates in ascending order.
        if (number < 1 || number > countUpdateFiles(stagedBase) + 1)
            return {{}, "update " + update.filename().string() + " is out of sequence: an earlier update is missing"};
        if (!fs::copy_file(update, updateFile(stagedBase, number), fs::copy_options::overwrite_existing, ec))
            return {{}, "the update " + update.filename().string() + " cannot be copied"};
    }
    return {stagedBase, {}};
}

StagedCell stageUpdates(const fs::path& databaseFolder, const std::string& cellName, const std::vector<fs::path>& updates)
{
    std::vector<StagedUpdate> numbered;
    // A name that is no update file's gives 0 or -1 here, which the sequence check then refuses.
    for (const fs::path& update : updates) numbered.push_back({update, fileNumber(update)});
    return stageUpdates(databaseFolder, cellName, numbered);
}

void dropStaging(const fs::path& databaseFolder, const std::string& cellName)
{
    std::error_code ec;
    fs::remove_all(stagingFolder(databaseFolder, cellName), ec);
}

}  // namespace ce::import
