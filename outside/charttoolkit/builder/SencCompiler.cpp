#include "outside/charttoolkit/builder/SencCompiler.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <system_error>
#include <vector>

#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/SdkTime.h"
#include "outside/charttoolkit/ToolkitFolders.h"
#include "outside/charttoolkit/builder/WorkFolders.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "platform/win/Trace.h"

namespace sdk::gdb::senc {

namespace fs = std::filesystem;

namespace {

// Puts the complete folder in place of `target`, which keeps its old content until then. An
// existing target is swapped with the built folder in one step, so that a process killed at any
// moment leaves either the old or the new database in place; where the file system cannot swap,
// the old one is moved aside first.
SDKResult Replace(WorkFolder& built, const fs::path& target)
{
    std::error_code ec;
    WorkFolder old(target, "old");
    const bool hadOld = fs::exists(fs::symlink_status(target, ec));
    if (hadOld && ::renameat2(AT_FDCWD, built.path().c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        fs::remove_all(built.path(), ec);  // the old database, now under the work folder's name
        return SDK_OK;
    }
    if (hadOld) {
        fs::rename(target, old.path(), ec);
        if (ec) return SDK_E_INTERNAL;
    }
    fs::rename(built.path(), target, ec);
    if (ec) {
        if (hadOld) fs::rename(old.path(), target, ec);
        return SDK_E_INTERNAL;
    }
    built.release();
    return SDK_OK;
}

// Checks the target and makes its folder; what killed jobs left there goes first.
SDKResult CheckTarget(const fs::path& target)
{
    if (target.empty() || !target.is_absolute() || !target.has_filename()) return SDK_E_ARGUMENT;
    if (IsLink(target) || IsLink(target.parent_path())) return SDK_E_ARGUMENT;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) return SDK_E_ARGUMENT;
    RemoveLeftoverWorkFolders(target.parent_path());
    return SDK_OK;
}

int32_t Percent(std::size_t done, std::size_t count) { return count ? int32_t(done * 100 / count) : 100; }

// Copies a folder tree, refusing links; true when complete.
bool CopyTree(const fs::path& from, const fs::path& to, const std::function<bool(std::size_t, std::size_t)>& step)
{
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (entry.is_symlink()) throw std::runtime_error("the source holds a link: " + entry.path().string());
        entries.push_back(entry);
    }
    fs::create_directories(to);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!step(i, entries.size())) return false;
        const fs::path into = to / fs::relative(entries[i].path(), from);
        if (entries[i].is_directory())
            fs::create_directories(into);
        else
            fs::copy_file(entries[i].path(), into, fs::copy_options::overwrite_existing);
    }
    return step(entries.size(), entries.size());
}

// The S-57 cell files below a source folder: numeric extensions, and names whose third
// character is the digit of the navigational purpose (S-63 signature files have a letter there).
std::vector<fs::path> CellFiles(const fs::path& source)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (name.size() != 12 || name[8] != '.' || !std::isdigit(static_cast<unsigned char>(name[2]))) continue;
        if (!std::all_of(name.begin() + 9, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Copies the cell files into `into`, one folder per cell holding its base cell and updates, as
// the importer reads them; false when cancelled.
bool StageCells(const std::vector<fs::path>& files, const fs::path& into, int32_t stage, SencReporter& reporter)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (reporter.Stage(stage, 1, 1, Percent(i, files.size()))) return false;
        const std::string name = files[i].filename().string();
        const fs::path folder = into / name.substr(0, 8);
        fs::create_directories(folder);
        fs::copy_file(files[i], folder / name, fs::copy_options::overwrite_existing);
    }
    return true;
}

// The text and picture files beside the cells (".TXT", ".TIF", ".TIFF" in any case), which the
// features name by bare name, into the database's files folder; links are not followed. Of two
// files of one name the first in path order is kept.
bool CopyFeatureFiles(const fs::path& source, const fs::path& database)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (entry.is_symlink() || !entry.is_regular_file()) continue;
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (extension == ".TXT" || extension == ".TIF" || extension == ".TIFF") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    const fs::path into = database / kDatabaseFilesFolder;
    std::error_code ec;
    fs::create_directories(into, ec);
    if (ec) return false;
    for (const fs::path& file : files) {
        const fs::path target = into / file.filename();
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::copy_file(file, target, ec);
        if (ec) return false;
    }
    return true;
}

SDKResult Compile(const CompileJob& job, SencReporter& reporter)
{
    if (!IsDatabaseName(job.name)) return SDK_E_ARGUMENT;
    if (const SDKResult checked = CheckTarget(job.target); SDKFailed(checked)) return checked;
    if (reporter.Stage(kStageReadSourceCatalog, 1, 1, 0)) return SDK_E_CANCELLED;
    std::error_code ec;
    if (!fs::is_directory(job.source, ec)) return SDK_E_SOURCE;
    const std::vector<fs::path> files = CellFiles(job.source);

    // The cells are read from a copy of their own: kept as the ENC data of the database when
    // asked, else beside the database until the build ends. A medium pulled out meanwhile
    // fails the copy.
    std::optional<fs::path> kept;
    if (job.encStorage) {
        kept = *job.encStorage / job.name;
        if (SDKFailed(CheckTarget(*kept))) return SDK_E_ARGUMENT;
    }
    WorkFolder staged(kept ? *kept : job.target, kept ? "enc" : "cells");
    if (!StageCells(files, staged.path(), kept ? kStageUpdateInternalEnc : kStageReadSourceCatalog, reporter)) return SDK_E_CANCELLED;
    const std::vector<fs::path> cells = fs::is_directory(staged.path(), ec) ? ce::import::baseCells(staged.path()) : std::vector<fs::path>{};
    if (cells.empty()) return SDK_E_SOURCE;

    WorkFolder built(job.target, "build");
    std::vector<std::string> loaded;
    bool failedCell = false, cancelled = false;
    {
        ce::import::CatalogueManager importer;
        if (importer.selectDatabaseAt(built.path(), job.name) != korvan::win::S_OK) return SDK_E_INTERNAL;
        std::size_t started = 0;
        ce::import::CatalogueEvents events;
        events.message = [&](int32_t kind, const std::string& file, const std::string& report, int32_t&) {
            if (kind == ce::import::kMsgCellStart) {
                if (reporter.Stage(job.sourceStage, int32_t(started + 1), int32_t(cells.size()), Percent(started, cells.size()))) {
                    cancelled = true;
                    importer.abort();
                }
                ++started;
            } else if (kind == ce::import::kMsgErrors || kind == ce::import::kMsgWarnings) {
                reporter.ConverterMessage(kind == ce::import::kMsgErrors, file + ": " + report);
            }
        };
        events.cellResult = [&](const std::string& cell, const std::string&, int32_t, int32_t flags) {
            if (flags == ce::import::kCellNotLoaded) {
                failedCell = true;
                reporter.BuilderMessage(SDK_E_SOURCE, cell);
            } else {
                loaded.push_back(cell);
            }
        };
        importer.setEvents(std::move(events));
        importer.beginRun();
        const korvan::win::HRESULT imported = importer.importFolder(staged.path().string());
        if (cancelled || imported == ce::import::kImportCancelled) return SDK_E_CANCELLED;
        if (failedCell || imported != korvan::win::S_OK) return SDK_E_SOURCE;
        if (reporter.Stage(kStageMakeSenc, 1, 1, 0)) return SDK_E_CANCELLED;
        if (importer.finalize({}) != korvan::win::S_OK) return SDK_E_INTERNAL;
        reporter.MakeSencMessage(false, "Compiled " + std::to_string(loaded.size()) + " cells into " + job.name);
    }
    if (!CopyFeatureFiles(job.source, built.path())) return SDK_E_INTERNAL;
    if (!WriteRootCatalog(built.path(), {job.name, SDKTimeNow(), job.navStick, loaded})) return SDK_E_INTERNAL;
    if (reporter.Stage(kStageMakeSenc, 1, 1, 100)) return SDK_E_CANCELLED;
    if (kept && SDKFailed(Replace(staged, *kept))) return SDK_E_INTERNAL;
    return Replace(built, job.target);
}

}  // namespace

bool IsDatabaseName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.front() != '.';
}

SDKResult CompileSenc(const CompileJob& job, SencReporter& reporter)
{
    try {
        return Compile(job, reporter);
    } catch (const std::exception& e) {
        korvan::win::LogError("SENCBuilder", e.what());
        reporter.MakeSencMessage(true, e.what());
        return SDK_E_SOURCE;
    }
}

SDKResult CopySencDatabase(const fs::path& source, const fs::path& target, SencReporter& reporter)
{
    try {
        if (IsLink(source) || !ReadRootCatalog(source)) return SDK_E_SOURCE;
        if (const SDKResult checked = CheckTarget(target); SDKFailed(checked)) return checked;
        WorkFolder copy(target, "copy");
        const bool copied = CopyTree(source, copy.path(), [&](std::size_t done, std::size_t count) {
            return !reporter.Stage(kStageCopySenc, int32_t(done < count ? done + 1 : count), int32_t(count), Percent(done, count));
        });
        if (!copied) return SDK_E_CANCELLED;
        if (!ReadRootCatalog(copy.path())) return SDK_E_SOURCE;  // the medium went away meanwhile
        return Replace(copy, target);
    } catch (const std::exception& e) {
        korvan::win::LogError("SENCBuilder", e.what());
        reporter.MakeSencMessage(true, e.what());
        return SDK_E_SOURCE;
    }
}

SDKResult ForgetEncData(const std::string& name, const fs::path& encStorage)
{
    if (!IsDatabaseName(name) || encStorage.empty()) return SDK_E_ARGUMENT;
    std::error_code ec;
    const fs::path kept = encStorage / name;
    if (IsLink(kept))
        fs::remove(kept, ec);
    else
        fs::remove_all(kept, ec);
    return ec ? SDK_E_INTERNAL : SDK_OK;
}

}  // namespace sdk::gdb::senc
