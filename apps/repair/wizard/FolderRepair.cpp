/*
 * Repairs one data folder in a fixed order: old index files are removed, the engine is started,
 * each data file present is inspected and rebuilt, and object folders are then checked and, if
 * needed, washed by a separate program. One engine object serves all steps, and engineStarted_
 * records whether it still has to be stopped, since the wash stops it early. A file that fails is
 * logged and the next one is still processed, while a failure to remove indexes or start the
 * engine ends the repair. The current step name is shared with the progress callback, which the
 * engine calls during a rebuild or compaction.
 */
#include "apps/repair/wizard/FolderRepair.h"

#include "apps/repair/common/DataFolders.h"
#include "apps/repair/common/StoreEngine.h"
#include "apps/repair/wizard/ConsistencyCheck.h"
#include "platform/win/Process.h"

#include <QCoreApplication>

#include <array>
#include <cctype>
#include <fstream>
#include <vector>

namespace korvan::repair {

namespace fs = std::filesystem;

// The texts and progress steps of one store file.
struct FolderRepair::FileSteps {
    // The name without extension; it selects the store definition, forms the file name and appears
    // in the log.
    const char* base;
    bool variable;       // compacted after a successful rebuild
    int failedRebuild;   // steps when the rebuild fails
};

namespace {

constexpr long kProgressStep = 16;
constexpr const char* kCheckText = "Completed database integrity fixes, checking for data consistency.";

std::string Quote(const std::string& base) { return "'" + base + ".dat'"; }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII letters.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

FolderRepair::FolderRepair(fs::path programFolder, RepairLog& log, RepairView& view)
    : programFolder_(std::move(programFolder)), log_(log), view_(view) {
    // The engine writes its status log to the folder where ShowEngineStatusLog looks for it, so
    // the two must stay the same.
    engine_.SetStatusLogFolder(programFolder_);
}

bool FolderRepair::RemoveIndexFiles(int index, const fs::path& base, std::string& error) {
    const fs::path folder = DataFolderPath(index, base);
    if (folder.empty()) return false;
    std::vector<std::string> files;
    if (index == kReplayFolder) {
        files = {kReplayFile};
    } else {
        files.assign(kObjectFolderFiles.begin(), kObjectFolderFiles.end());
    }
    for (const std::string& file : files) {
        std::error_code ec;
        const fs::path idx = folder / (file + ".idx");
        // An index file that is not there is no failure, so a repair can be repeated after one
        // that stopped halfway. The first file that cannot be deleted ends the loop, and those
        // already removed stay removed.
        if (fs::exists(idx, ec) && !fs::remove(idx, ec)) {
            error = index == kReplayFolder ? "Failed to delete aisinfo.idx"
                                           : DataFolderName(index) + ": Failed to delete '" + file + ".idx'.";
            return false;
        }
    }
    return true;
}

// The result only feeds the log: RepairDataFolder rebuilds the file even when this fails. It opens
// the data file alone, as the index files have been removed by then.
bool FolderRepair::GetFileInfo(const fs::path& dataFile, long& records, std::string& error) {
    records = 0;
    const int16_t number = engine_.FreeFileNumber();
    if (const rec::Status s = engine_.OpenDataFile(number, dataFile, rec::kOpenUnclean)) {
        error = "Could not open " + dataFile.string() + ". Error " + std::to_string(s);
        return false;
    }
    bool ok = false;
    rec::FileDef stored;
    const bool sized = engine_.StoredIfilSize(number) != 0;
    // The size is tested first, so the stored definition is read only when there is one. The flag
    // is kept because it later picks between two texts: no definition in the file at all, or one
    // that could not be delivered.
    if (!sized || engine_.StoredIfil(number, stored) != rec::kNoError) {
        const rec::Status s = engine_.LastIsamError();
        if (s != rec::kIfilNotStored) error = "Could not get IFIL information. Error = " + std::to_string(s) + ".";
        else error = sized ? "IFIL information not stored for this file." : "File does not contain IFIL information.";
    } else if (const int type = engine_.FileType(number); type < 0) {
        error = "Could not get file type information. Error = " + std::to_string(engine_.LastIsamError()) + ".\n";
    } else {
        // Type 2 reports 0 instead of asking the engine for a count. RepairDataFolder prints no
        // number for the files marked variable.
        records = type == 2 ? 0 : engine_.ActiveRecordCount(number);
        ok = true;
    }
    // Both outcomes after a successful open pass here, so the file is not left open for the
    // rebuild that follows.
    engine_.CloseDataFile(number);
    return ok;
}

bool FolderRepair::RebuildFile(const fs::path& dataFile, std::string& error) { return RunFileRepair(dataFile, false, error); }
bool FolderRepair::CompactFile(const fs::path& dataFile, std::string& error) { return RunFileRepair(dataFile, true, error); }

bool FolderRepair::RunFileRepair(const fs::path& dataFile, bool compact, std::string& error) {
    error.clear();
    const std::string name = dataFile.filename().string();
    // The search takes the first base whose name with .dat occurs anywhere in the file name, so
    // the order matters. "aisinfo.dat" also contains "info.dat"; with info listed before aisinfo,
    // the replay file would be rebuilt with the definition of the info file.
    static constexpr std::array<const char*, 5> kOrder = {"point", "aisinfo", "id", "info", "seadpt"};
    std::optional<rec::FileDef> def;
    for (const char* base : kOrder) {
        if (Lower(name).find(std::string(base) + ".dat") != std::string::npos) {
            def = StoreFileDef(base, dataFile.parent_path());
            // The definition comes from the matched base, but the file worked on is the one passed
            // in. A file called old_point.dat is thus handled with the layout of point under its
            // own name, given without extension.
            def->fileName = (dataFile.parent_path() / dataFile.stem()).string();
            break;
        }
    }
    if (!def) {
        error = "Repair support for '" + name + "' not yet implemented.";
        return false;
    }
    def->tempFileNumber = kTempForRebuild;
    // The callback is set before either operation, so compaction reports its progress the same
    // way. It passes the engine's text on as a string of its own and drops the number.
    const rec::Status cb = engine_.SetCallbackOnRebuild(
        [this](char event, long, std::string_view text) { RebuildProgressCallback(event, std::string(text)); }, kProgressStep);
    if (cb != rec::kNoError) {
        error = "SetCallbackOnRebuild ERROR " + std::to_string(cb);
        return false;
    }
    const char* operation = compact ? "CompactIFile" : "RebuildIFile";
    const rec::Status s = compact ? engine_.CompactIFile(*def) : engine_.RebuildIFile(*def);
    if (s == rec::kNoError) return true;
    // Purged duplicates count as success, with the remark left in error. Callers must therefore
    // judge by the return value and not by whether error is empty.
    if (s == rec::kDuplicatesPurged) {
        error = "Duplicate records successfully purged.";
        return true;
    }
    if (s == rec::kFileOpenError) {
        // Data and index file have different file numbers, so the number of the failed file tells
        // which extension to name in the message.
        const bool dataFileFailed = engine_.LastErrorFileNumber() == def->dataFileNumber;
        error = std::string(operation) + " could not open '" + dataFile.stem().string() + (dataFileFailed ? ".dat" : ".idx") +
                "' (" + std::to_string(engine_.LastIsamError()) + ").";
        return false;
    }
    error = std::string(operation) + " ERROR (" + std::to_string(s) + ").";
    return false;
}

void FolderRepair::RebuildProgressCallback(char event, const std::string& text) {
    // Only 'm' events move the progress bar and write to the log. Other events just repaint, which
    // keeps the window drawn while the repair occupies its thread.
    if (event == 'm') {
        view_.AdvanceProgress(1);
        view_.SetProgressText(stepName_ + ": " + text + ". Please wait.");
        log_.AddLine(text, true);
    }
    view_.Repaint();
}

void FolderRepair::ShowEngineStatusLog() {
    const fs::path file = programFolder_ / kEngineStatusLog;
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::vector<std::string> lines;
    {
        // The inner block closes the stream before the file is removed below; Windows would
        // normally refuse to delete it while it is open. A trailing carriage return is cut so that
        // it does not end up in the repair log.
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    if (lines.empty()) {
        log_.AddLine("(CTSTATUS.FCS is empty)", true);
    } else {
        log_.AddLine("", false);
        log_.AddLine("Contents of CTSTATUS.FCS:", false);
        log_.AddLine(std::string(75, '-'), false);
        for (const std::string& line : lines) log_.AddLine(line, false);
        log_.AddLine(std::string(75, '-'), false);
    }
    // Removed also when it was empty, so that the repair of the next folder does not show the same
    // lines again.
    fs::remove(file, ec);
}

fs::path FolderRepair::HelperProgram() const {
    // Installed beside this program; a program folder of its own may hold it too.
    const fs::path beside = fs::path(QCoreApplication::applicationDirPath().toStdString()) / kHelperProgram;
    std::error_code ec;
    // A failed existence test counts as not found. The path returned may not exist either, which
    // is why CheckAndWash tests it before starting the program.
    return fs::exists(beside, ec) ? beside : programFolder_ / kHelperProgram;
}

// True means only that the program ran and its exit code was read; whether the wash worked is for
// the caller to judge from exitCode. The call blocks until the program ends, with no time limit.
bool FolderRepair::RunLavendoHelper(int index, int& exitCode, std::string& error) {
    std::string startError;
    std::optional<win::Process> helper =
        win::Process::Start(HelperProgram(), {"DoRebuild", std::to_string(index)}, {}, &startError);
    if (!helper) {
        error = startError;
        return false;
    }
    helper->WaitForever();
    exitCode = helper->ExitCode();
    if (exitCode == win::kExitCodeUnreadable || exitCode == win::kExitCodeNotRead) {
        error = "Executed command but couldn't get exit code.";
        return false;
    }
    return true;
}

void FolderRepair::ProcessFile(const fs::path& folder, const FileSteps& file) {
    const std::string base = file.base;
    // Must be set before the rebuild, because the progress callback puts this name in front of the
    // engine's text.
    stepName_ = base;
    log_.AddLine("Starting processing of " + Quote(base) + ".", true);
    view_.SetProgressText("Rebuilding " + base + ".dat...");
    std::string error;
    const fs::path dataFile = folder / (base + ".dat");
    if (!RebuildFile(dataFile, error)) {
        log_.AddLine("Failed to rebuild " + Quote(base) + " (" + error + ").", true);
        // A success adds 1 here while the callback adds 1 for each 'm' event; a failure adds its
        // whole share at once, for point 2 + 1 = 3 steps. No compaction is tried on a file whose
        // rebuild failed.
        view_.AdvanceProgress(file.failedRebuild + 1);
        return;
    }
    if (!error.empty()) log_.AddLine(error, true);
    if (!file.variable) {
        log_.AddLine("Rebuild of " + Quote(base) + " succeeded.", true);
        view_.AdvanceProgress(1);
        return;
    }
    log_.AddLine("Rebuild of " + Quote(base) + " succeeded, compressing.", true);
    view_.AdvanceProgress(1);
    view_.SetProgressText("Compressing " + base + ".dat...");
    // RunFileRepair clears error at its start, so a remark left by the rebuild is not logged a
    // second time here.
    if (CompactFile(dataFile, error)) {
        if (!error.empty()) log_.AddLine(error, true);
        log_.AddLine("Successfully compressed " + Quote(base) + ".", true);
        view_.AdvanceProgress(1);
    } else {
        log_.AddLine("Failed to compress " + Quote(base) + " (" + error + ").", true);
        view_.AdvanceProgress(3);
    }
}

void FolderRepair::RepairDataFolder(int index) {
    static const std::array<FileSteps, 5> kFiles = {{
        {"point", false, 2}, {"id", false, 4}, {"info", true, 5}, {"seadpt", true, 5}, {"aisinfo", false, 2}}};
    stepName_.clear();
    std::string error;
    view_.SetProgressText("Removing .idx files");
    log_.AddLine("Removing .idx files", true);
    // This comes before the engine is started, so the engine does not hold the index files open
    // while they are deleted.
    if (!RemoveIndexFiles(index, programFolder_, error)) {
        log_.AddLine("Failed to delete .idx files (" + error + ").", true);
        log_.AddLine("User data repair aborted.", true);
        view_.ShowErrorPage("Failed to remove the old .idx files, the repair process has been aborted.");
    } else {
        view_.SetProgressText("Initializing database and collecting information");
        log_.AddLine("Initializing database engine.", true);
        if (!StartEngine(engine_, error)) {
            log_.AddLine("Failed to initialze database engine (" + error + ").", true);
            log_.AddLine("User data repair aborted.", true);
            view_.ShowErrorPage("Failed to initialize the database engine, the repair process has been aborted.");
        } else {
            engineStarted_ = true;
            log_.AddLine("Collecting data file information.", true);
            const fs::path folder = DataFolderPath(index, programFolder_);
            std::vector<const FileSteps*> marked;
            for (const FileSteps& file : kFiles) {
                const bool replayFile = std::string(file.base) == kReplayFile;
                // Skips the file unless both sides agree: the replay folder takes only the replay
                // file, and object folders take the others. A data file that does not exist is
                // passed over without an error.
                if (replayFile != (index == kReplayFolder)) continue;
                if (!fs::exists(folder / (std::string(file.base) + ".dat"))) continue;
                // Marked before it is inspected, so a file whose information cannot be read is
                // still rebuilt.
                marked.push_back(&file);
                long records = 0;
                if (GetFileInfo(folder / (std::string(file.base) + ".dat"), records, error)) {
                    log_.AddLine(file.variable ? Quote(file.base) + " inspected"
                                               : Quote(file.base) + " contains " + std::to_string(records) + " records",
                                 true);
                } else {
                    log_.AddLine("Failed to get " + Quote(file.base) + " info (" + error + ").", true);
                }
            }
            for (const FileSteps* file : marked) ProcessFile(folder, *file);
            // Comes after all files are processed, so what the engine noted during the rebuilds is
            // in the log ahead of the check's own lines.
            ShowEngineStatusLog();
            if (index != kReplayFolder) CheckAndWash(index);
            // CheckAndWash clears the flag when it stops the engine for the wash, and the engine
            // must not be stopped twice.
            if (engineStarted_) {
                log_.AddLine("Shutting down the database engine.", true);
                engineStarted_ = false;
                if (!StopEngine(engine_, error)) {
                    log_.AddLine("Failed to shut down the database engine (" + error + ").", true);
                    view_.ShowErrorPage("Failed to shut down the database engine.");
                }
            }
        }
    }
    // The engine's temporary files.
    std::error_code ec;
    // Runs on every path, also after an aborted repair. A folder that cannot be read gives an
    // empty loop, and files that cannot be removed are passed over in silence.
    for (const auto& entry : fs::directory_iterator(programFolder_, ec)) {
        if (entry.path().extension() == ".$$$") fs::remove(entry.path(), ec);
    }
}

void FolderRepair::CheckAndWash(int index) {
    log_.AddLine(kCheckText, true);
    view_.SetProgressText(kCheckText);
    view_.Repaint();
    const CheckResult check = CheckUserObjects(engine_, index, programFolder_, log_, view_.DetailedLog());
    // The engine is still running on this return and the next one, so RepairDataFolder stops it.
    // That also releases store files the check left open after a failure.
    if (!check.ok) {
        log_.AddLine("Error during database integrity check (" + check.error + ").", true);
        return;
    }
    if (!check.problems) {
        log_.AddLine("Contistency check found no problems.", true);
        return;
    }
    view_.SetProgressText("Washing data. This will take time, please wait!");
    view_.Repaint();
    log_.AddLine("Consistency check uncovered problems, running Lavendo helper...", true);
    std::string error;
    // Cleared before the attempt, so that RepairDataFolder does not try again after a failed stop.
    // The engine is stopped here because the rebuild program is a process of its own that works on
    // the same folder.
    engineStarted_ = false;
    if (!StopEngine(engine_, error)) {
        log_.AddLine("Failed to shut down the database engine (" + error + ").", true);
        view_.ShowErrorPage("Failed to shut down the database engine.");
    }
    if (!fs::exists(HelperProgram())) {
        log_.AddLine("'LavendoHelper.exe' is missing, cannot fix the uncovered data problems.", true);
        view_.ShowErrorPage("'LavendoHelper' is missing: the data problems of " + DataFolderName(index) +
                            " are not fixed.");
        return;
    }
    int exitCode = 0;
    const bool ran = RunLavendoHelper(index, exitCode, error);
    log_.Reload();  // the rebuild program added its lines to the file
    view_.Repaint();
    // Three outcomes are kept apart: the program did not run or gave no exit code, it ended with
    // 0, or it ended with another code. Only the last one brings up the error page; the first is
    // just logged.
    if (!ran) {
        log_.AddLine(error, true);
    } else if (exitCode == 0) {
        log_.AddLine("Lavendo helper succeeded.", true);
    } else {
        log_.AddLine("Lavendo helper failed (exit code " + std::to_string(exitCode) + "); the old data files are kept.", true);
        view_.ShowErrorPage("Failed to wash the user data of " + DataFolderName(index) + "; the old data files are kept.");
    }
}

}  // namespace korvan::repair
