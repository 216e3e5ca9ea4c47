#pragma once
// The source files of the cells a database holds (the base file and the updates applied to it),
// kept in the database folder's "Sources/<cell>/", so that an update that arrives later without
// its base (an update medium) can be applied: the cell is read again from its kept files with the
// new updates beside them, and replaces the stored one.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ce::import {

// Update files of `folder` and its subfolders (extension .001 to .999), by cell name, each cell's
// in the order of their extensions.
std::map<std::string, std::vector<std::filesystem::path>> updateFilesByCell(const std::filesystem::path& folder);

// The update files of `folder` (as updateFilesByCell) whose base file (.000) is not there.
std::map<std::string, std::vector<std::filesystem::path>> updatesWithoutBase(const std::filesystem::path& folder);

// Keeps the base file and its updates beside it as the database's sources of that cell
// (replacing what was kept). False when they cannot be copied; what was kept before stays.
bool keepCellSources(const std::filesystem::path& databaseFolder, const std::filesystem::path& baseFile);

// The kept base file of a cell (its kept updates beside it); empty when none is kept.
std::filesystem::path keptBaseFile(const std::filesystem::path& databaseFolder, const std::string& cellName);

// Drops the kept sources of a cell.
void dropCellSources(const std::filesystem::path& databaseFolder, const std::string& cellName);

// The outcome of putting new updates beside a cell's kept sources.
struct StagedCell {
    std::filesystem::path baseFile;  // empty when the cell cannot be staged
    std::string refusal;             // why not: no base kept, an update missing in the sequence
};

// A new update file and the place in the cell's sequence it takes (1..999: its extension there).
struct StagedUpdate {
    std::filesystem::path file;
    int number;
};

// A staging folder with the kept base and updates of the cell and the new updates (one of the
// same number replacing the kept one); refused without kept sources, or when a new update would
// leave a gap in the sequence.
StagedCell stageUpdates(const std::filesystem::path& databaseFolder, const std::string& cellName,
                        const std::vector<StagedUpdate>& updates);
// The same, each update taking the place its file's extension names.
StagedCell stageUpdates(const std::filesystem::path& databaseFolder, const std::string& cellName,
                        const std::vector<std::filesystem::path>& updates);

// Removes the staging folder of the cell.
void dropStaging(const std::filesystem::path& databaseFolder, const std::string& cellName);

}  // namespace ce::import
