#pragma once
// A chart loading set-up for the job tests: a program folder with its Platform.ini (an Internet
// cache folder holding Content.IE5, which takes the work folder), the chart engine installed, the
// import manager started and trusting the test authorities' scheme administrator, the S-57
// importer, the progress record, and a recorder in the place of the chart loading window whose
// steps run straight on the job's thread.

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "chartimport/ChartImportStartup.h"
#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport::test {

// The chart loading window as the jobs see it: records its steps and answers its questions.
struct WindowRecorder final : ChartJobWindow, MainThreadForJobs {
    std::mutex lock;
    std::vector<std::string> steps, questions, errors;
    bool answerYes = false;
    std::string unfinalized;

    void Note(const std::string& step)
    {
        std::lock_guard guard(lock);
        steps.push_back(step);
    }
    bool RunAndWait(const std::function<void()>& step) override
    {
        step();
        return true;
    }
    void ShowJobStarted() override { Note("started"); }
    void ShowFinalizing(int32_t) override { Note("finalizing"); }
    void ShowFinalizingImport(int32_t, bool stopped) override { Note(stopped ? "finalizing import (Aborted)" : "finalizing import"); }
    void ShowUpdatingState() override { Note("updating state"); }
    void ReleaseLoaderLock() override { Note("lock released"); }
    void ShowLoadFinished(bool) override { Note("load finished"); }
    void ShowFinalizeFinished() override { Note("finalize finished"); }
    void ShowDeleteFinished() override { Note("delete finished"); }
    ErrorReportAnswer ShowErrorReport(const std::string&, const std::string&) override { return kReportSkip; }
    bool AskYesNo(const std::string& question) override
    {
        std::lock_guard guard(lock);
        questions.push_back(question);
        return answerYes;
    }
    void ShowLoadError(const std::string& text) override
    {
        std::lock_guard guard(lock);
        errors.push_back(text);
    }
    void ShowImportError(const std::string& text) override { ShowLoadError(text); }
    std::string UnfinalizedDatabaseName() override { return unfinalized; }
    void ClearUnfinalizedDatabase() override { unfinalized.clear(); }
};

class LoadingSetup {
public:
    LoadingSetup();
    ~LoadingSetup();

    // Analyses `folder` into the manager's current set (S-57 data accepted) and sets the target.
    void Select(const std::filesystem::path& folder, const std::string& targetDatabase = {});
    // Runs a load job to its end; false when it could not start.
    bool Load(const std::string& copyFolder = {});
    // The import log as written so far.
    std::string Log() const;
    // The lines queued for the processing list, taken.
    std::vector<std::string> TakeLines();
    // The cells of the database from the chart engine.
    DatabaseStateMap DatabaseCells(const std::string& database) const;
    std::filesystem::path DatabaseFolder(const std::string& database) const;
    std::string LogPath() const { return (home / "Log" / "S63Import test.log").string(); }

    korvan::test::TempProgramFolder home;
    S63Manager manager;
    S57Importer importer;
    S63_ProgressData progress;
    WindowRecorder window;
    ChartJobRunner runner;
    ChartImportStartup startup;
};

}  // namespace korvan::chartimport::test
