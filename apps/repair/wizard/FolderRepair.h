#pragma once
// The repair of one data folder: its index files are thrown away and rebuilt from the data
// files, the files with variable-length records are compacted, the engine's status log is
// shown, and an object folder's objects are checked; when the check finds problems the
// rebuild program washes the folder.

#include <filesystem>
#include <string>

#include "apps/repair/common/RepairLog.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::repair {

// What the repair needs of the wizard's window.
class RepairView {
public:
    virtual ~RepairView() = default;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void AdvanceProgress(int steps) = 0;
    // Shows the final page with the text; the run over all folders stops after this folder.
    virtual void ShowErrorPage(const std::string& text) = 0;
    virtual bool DetailedLog() const = 0;
    // Paints the window now (the repair runs on the window's thread).
    virtual void Repaint() = 0;
};

inline constexpr const char* kHelperProgram = "LavendoHelper";
inline constexpr const char* kEngineStatusLog = "CTSTATUS.FCS";

class FolderRepair {
public:
    FolderRepair(std::filesystem::path programFolder, RepairLog& log, RepairView& view);

    void RepairDataFolder(int index);

    // The engine's progress during a rebuild or compaction.
    void RebuildProgressCallback(char event, const std::string& text);

    static bool RemoveIndexFiles(int index, const std::filesystem::path& base, std::string& error);
    bool GetFileInfo(const std::filesystem::path& dataFile, long& records, std::string& error);
    // The store engine's rebuild, or its compaction, of one data file and its index; `error`
    // may hold a remark for the log also on success.
    bool RebuildFile(const std::filesystem::path& dataFile, std::string& error);
    bool CompactFile(const std::filesystem::path& dataFile, std::string& error);
    bool RunFileRepair(const std::filesystem::path& dataFile, bool compact, std::string& error);
    void ShowEngineStatusLog();
    // Runs the rebuild program for the folder and waits for it; false with the reason when it
    // could not be started or its exit code not read.
    bool RunLavendoHelper(int index, int& exitCode, std::string& error);
    // The rebuild program: beside this program, else in the program folder.
    std::filesystem::path HelperProgram() const;

private:
    struct FileSteps;
    void ProcessFile(const std::filesystem::path& folder, const FileSteps& file);
    void CheckAndWash(int index);

    std::filesystem::path programFolder_;
    RepairLog& log_;
    RepairView& view_;
    rec::RecordEngine engine_;
    bool engineStarted_ = false;
    std::string stepName_;
};

}  // namespace korvan::repair
