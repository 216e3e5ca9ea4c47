/*
 * Runs a chart load from registration to summary, and supplies the reporting, callback and window
 * steps that the delete and finalize jobs build on. Execute wraps RunLoad, which sends each
 * selected volume through ImportMedia and CellLoop and then passes the last result to Finalize.
 * One result variable travels by reference through these steps, and a negative or critical value
 * decides what is skipped. Manager and importer report back through callbacks holding this object,
 * so they must be taken away before it goes. The global stop flag is polled between volumes and
 * between cells, and is up whenever a job has ended.
 */
#include "chartimport/loading/ChartLoadThread.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/files/MediaFolders.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartimport/loading/ImportLog.h"
#include "chartimport/loading/JobFlags.h"
#include "chartimport/text/ImportTexts.h"
#include "chartimport/verify/S57Verification.h"
#include "core/helpers/Formatting.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;
using core::FormatText;

namespace {

// The bound itself still counts as a failure: -2000 is skipped as loaded already, while -1999 up
// to -1 are verification errors that put the cell among those not loaded.
constexpr int32_t kLoggedPrefixCodeLow = -1999;  // below: the cell is loaded already
// Ends the line of a file that is imported together with the next file of its cell.
constexpr const char* kPreparedText = "done";

// The cast gives %x the unsigned value it expects, so a negative HRESULT prints as its usual hex
// form: -1 reads 0xffffffff.
std::string HresultText(const char* format, win::HRESULT hr)
{
    return FormatText(format, static_cast<unsigned>(hr));
}

}  // namespace

ChartLoadThread::ChartLoadThread(const ChartJobContext& context, std::string logPath, std::string copyFolder)
    : context_(context), log_(std::move(logPath)), copyFolder_(std::move(copyFolder))
{
}

ChartLoadThread::~ChartLoadThread() = default;

void ChartLoadThread::WriteLog(const std::string& text, bool stamp, bool indent) const
{
    log_.Append(text, stamp, indent);
}

// The four fields pushed are text, stamp, keep and append. The last is false here, so the text
// starts a line of its own, whereas AppendMessage sets it to continue the line before.
void ChartLoadThread::AddMessage(const std::string& text, bool stamp, bool keep) const
{
    if (context_.progress != nullptr) context_.progress->PushMessage({text, stamp, keep, false});
}

void ChartLoadThread::AppendMessage(const std::string& text) const
{
    if (context_.progress != nullptr) context_.progress->PushMessage({text, false, false, true});
}

void ChartLoadThread::Report(const std::string& text) const
{
    AddMessage(text, false, false);
    WriteLog(text, true, false);
}

void ChartLoadThread::WriteEmptyLogLines(int count) const
{
    for (int i = 0; i < count; ++i) WriteLog("", false, false);
}

// Catching here lets the caller's end steps (Unregister, the flags, the window's last step) run
// after a failed job too, since they stand behind this call and not inside `steps`.
void ChartLoadThread::RunSteps(const char* where, const std::function<void()>& steps, const std::string& critical,
                               int emptyLines) const
{
    try {
        steps();
    } catch (const std::exception& e) {
        win::LogError(where, e.what());
        AddMessage(critical, false, true);
        WriteLog(critical, true, false);
        WriteEmptyLogLines(emptyLines);
    }
}

void ChartLoadThread::UpdateProgress(int32_t done, int32_t total, const std::string& status, const std::string& detail) const
{
    if (context_.progress != nullptr) context_.progress->Update(done, total, status, detail);
}

// Because RunAndWait blocks until the step is done, callers may capture locals by reference and
// read results from them straight afterwards. Without a window or main thread the step is dropped
// silently, so such a local must already hold a usable default.
void ChartLoadThread::OnMainThread(const std::function<void(ChartJobWindow&)>& step) const
{
    if (context_.window == nullptr || context_.mainThread == nullptr) return;
    ChartJobWindow& window = *context_.window;
    context_.mainThread->RunAndWait([&] { step(window); });
}

void ChartLoadThread::ReportStateProgress(int32_t done, int32_t total)
{
    // Counts that make no sense, such as 5 of 3 or a negative total, are dropped and the last
    // progress shown stays.
    if (done < 0 || total < 0 || done > total) return;
    UpdateProgress(done, total, "Updating chart database state...", "");
}

void ChartLoadThread::ReportCellProgress() const
{
    const S63Manager& m = *context_.manager;
    const int32_t n = m.QueueSize();
    const int32_t c = m.currentPosition;
    // At least 1, so an empty queue gives no total of zero and the clamp below keeps a valid
    // range.
    const int32_t total = std::max(n, 1);
    // The current cell is still being worked on, so only those before it count as done: at
    // position 3 of 10 the text says "cell 3 of 10" and the bar stands at 2. Position 0 would give
    // -1 and is raised to 0.
    const int32_t done = std::clamp(c - 1, 0, total);
    UpdateProgress(done, total, FormatText("Loading chart cell %d of %d", c, n),
                   m.remainingEstimate != 0 ? FormatTimeRemaining(m.remainingEstimate) : "");
}

void ChartLoadThread::AddCellNotLoaded(const std::string& cell)
{
    notLoadedFiles_.push_back(cell);
}

// The list feeds the summary, while the count decides in Finalize whether the database state is
// read again and whether a newly made database is removed.
void ChartLoadThread::AddCellLoaded(const std::string& cell)
{
    loadedFiles_.push_back(cell);
    ++loadedCount_;
}

ErrorReportAnswer ChartLoadThread::ShowErrorReport(const std::string& report, const std::string& cell)
{
    reportText_ = report;
    reportChart_ = cell;
    // Preset so that the importer is told to continue when OnMainThread drops the step; an answer
    // from an earlier question must not be returned again.
    reportAnswer_ = kReportContinue;
    OnMainThread([this](ChartJobWindow& window) { FillErrorReport(window); });
    return reportAnswer_;
}

void ChartLoadThread::FillErrorReport(ChartJobWindow& window) { reportAnswer_ = window.ShowErrorReport(reportText_, reportChart_); }

void ChartLoadThread::ReleaseLoaderLockStep() const
{
    OnMainThread([](ChartJobWindow& window) { window.ReleaseLoaderLock(); });
}

bool ChartLoadThread::AskYesNo(const std::string& question)
{
    // With no window to ask, the answer stays no.
    bool yes = false;
    OnMainThread([&](ChartJobWindow& window) { yes = window.AskYesNo(question); });
    return yes;
}

// Either argument may be null: the delete job passes only a manager and the finalize job only an
// importer. Each lambda captures this object, so Unregister has to run before the job is
// destroyed.
void ChartLoadThread::RegisterWith(S63Manager* manager, S57Importer* importer)
{
    if (manager != nullptr) {
        manager->loadingThread = this;
        manager->onLogLine = [this](const std::string& t, bool s, bool i) { WriteLog(t, s, i); };
        manager->onMessage = [this](const std::string& t, bool s, bool k) { AddMessage(t, s, k); };
        manager->onNotice = [this](const std::string& t) { AppendMessage(t); };
    }
    if (importer != nullptr) {
        importer->LoadThread = this;
        importer->OnLog = [this](const std::string& t, bool s, bool i) { WriteLog(t, s, i); };
        importer->OnMessage = [this](const std::string& t, bool s, bool k) { AddMessage(t, s, k); };
        importer->OnCellStatus = [this](const std::string& t) { AppendMessage(t); };
        // Unlike the other callbacks, this one holds the importer up until the main thread has run
        // the window step.
        importer->showImportError = [this](const std::string& t) {
            OnMainThread([&](ChartJobWindow& window) { window.ShowImportError(t); });
        };
    }
}

void ChartLoadThread::Unregister()
{
    // The check for this job keeps it from clearing callbacks that another job has set, and makes
    // the call harmless when RegisterWith was never reached.
    if (S63Manager* m = context_.manager; m != nullptr && m->loadingThread == this) {
        m->loadingThread = nullptr;
        m->onLogLine = nullptr;
        m->onMessage = nullptr;
        m->onNotice = nullptr;
    }
    if (S57Importer* i = context_.importer; i != nullptr && i->LoadThread == this) {
        i->LoadThread = nullptr;
        i->OnLog = nullptr;
        i->OnMessage = nullptr;
        i->OnCellStatus = nullptr;
        i->showImportError = nullptr;
    }
}

void ChartLoadThread::EndJobFlags() const
{
    ChartLoadingBusy = false;
    if (context_.importer != nullptr && context_.importer->Importing) context_.importer->Abort();
    // Left up between jobs, so each job must lower it after it starts; otherwise its loops would
    // end at once.
    ChartLoadingStopRequested = true;
}

void ChartLoadThread::CopyMedium(const std::string& source, const std::string& copyFolder) const
{
    try {
        // A negative result ends the copy before anything is written, so new charts are never
        // mixed with leftovers that could not be cleared.
        if (PrepareEmptyFolder(copyFolder, false) < 0) {
            Report(FormatText("Error: Failed to clear existing files from '%s', no charts copied", copyFolder.c_str()));
            return;
        }
        if (CopyMediaFolder(source, copyFolder) < 0)
            Report(FormatText("Error: Copying charts to '%s' failed, copy may be incomplete", copyFolder.c_str()));
    } catch (const std::exception& e) {
        win::LogError("ChartLoadThread::CopyMedium", e.what());
        Report(FormatText("Error: Exception occurred while copying charts to '%s', copy may be incomplete", copyFolder.c_str()));
    }
}

void ChartLoadThread::Execute()
{
    if (context_.manager != nullptr && context_.importer != nullptr)
        RunSteps("ChartLoadThread::Execute", [this] { RunLoad(); },
                 "Critical Error: Unhandled exception occurred during loading process!", 3);
    // The job is over before the window says so: a click on its "Close" right away closes, and
    // is no stop request to a job still counted busy.
    const bool stopped = ChartLoadingStopRequested;
    // Callbacks go first, so an Abort in EndJobFlags no longer reports into this job through them.
    Unregister();
    EndJobFlags();
    OnMainThread([stopped](ChartJobWindow& w) { w.ShowLoadFinished(stopped); });
}

void ChartLoadThread::RunLoad()
{
    S63Manager& manager = *context_.manager;
    S57Importer& importer = *context_.importer;
    ChartLoadingBusy = true;
    RegisterWith(&manager, &importer);
    importer.AutoDecide = true;  // no questions to the operator during a job
    OnMainThread([](ChartJobWindow& w) { w.ShowJobStarted(); });
    // The previous job left this true, and both the volume loop and the cell loop would quit
    // without loading anything.
    ChartLoadingStopRequested = false;
    loadedCount_ = 0;
    // The names are taken before ImportMedia runs, so a database created during this load is
    // missing from the list and RemoveDatabaseMadeInVain can recognise it.
    databasesBefore_.clear();
    ce::EngineInstall install;
    int32_t installed = 0;
    if (install.count(installed) >= 0)
        for (int32_t i = 0; i < installed; ++i)
            if (std::string name; install.nameAt(i, name) >= 0) databasesBefore_.push_back(name);

    if (const win::HRESULT hr = importer.PrepareLoading(); hr < 0) {
        Report(HresultText("S-57 Components error while preparing for loading: %#08x", hr));
        WriteEmptyLogLines(3);
        return;
    }

    const bool listing = manager.mediaListing.readOk;
    std::error_code ec;
    // The error_code overload reports a bad path as "no directory" instead of throwing, so a copy
    // folder that does not exist only means that no copy is made.
    if (!copyFolder_.empty() && fs::is_directory(copyFolder_, ec)) {
        const std::string source = listing ? manager.mediaListing.folder : manager.currentSet.path;
        // CopyMedium empties its target first, so a source inside the copy folder would be deleted
        // before it was read. The test looks for the folder's text anywhere in the source path,
        // and a match skips the copy.
        if (source.find(copyFolder_) == std::string::npos) {
            Report(FormatText("Copying charts being loaded to '%s'...", copyFolder_.c_str()));
            CopyMedium(source, copyFolder_);
        }
    }

    int32_t result = kSuccess;
    // Holds indexes into mediaListing.entries rather than pointers; with a listing, only the
    // selected entries are put in.
    std::vector<int32_t> volumes;  // -1: the single exchange set
    if (listing) {
        if (manager.mediaListing.entries.empty()) {
            ReleaseLoaderLockStep();
            return;
        }
        for (size_t i = 0; i < manager.mediaListing.entries.size(); ++i)
            if (manager.mediaListing.entries[i].selected) volumes.push_back(static_cast<int32_t>(i));
    } else {
        volumes.push_back(-1);
    }
    bool notFirst = false;
    for (const int32_t volume : volumes) {
        // A critical error from one volume's cells also ends the volumes behind it, because
        // CellLoop writes into the same `result`.
        if (ChartLoadingStopRequested || result == kCriticalError) break;
        // A null set stands for the single exchange set, which has no entry in the listing.
        S63_CD* set = volume < 0 ? nullptr : &manager.mediaListing.entries[static_cast<size_t>(volume)].exchangeSet;
        result = manager.ImportMedia(this, set, volume, notFirst);
        if (result < 0) {
            const std::string text = GetS63ResultText(result);
            if (listing) {
                Report("Exchange set loading aborted. Reason: " + text);
            } else {
                Report("Chart loading aborted! Reason: " + text);
                WriteEmptyLogLines(3);
            }
            // The next volume still gets its turn. `notFirst` stays as it was, so if volume 1
            // fails, volume 2 is still handed over as the first.
            continue;
        }
        ReportDamagedCells(manager.currentSet);
        CellLoop(result);
        notFirst = true;
    }
    // Looks at the last result alone: a failed volume followed by a good one still reaches
    // Finalize, whereas a failure in the last one ends the load here.
    if (result < 0) {
        ReleaseLoaderLockStep();
        return;
    }
    Finalize(result);
}

void ChartLoadThread::ReportDamagedCells(const S63_CD& set)
{
    for (const std::string& cell : set.damagedCells) {
        const std::string text = cell + " ERROR: " + kDamagedCellText;
        AddMessage(text, true, false);
        WriteLog(text, true, false);
        AddCellNotLoaded(cell);
    }
}

void ChartLoadThread::RemoveDatabaseMadeInVain(const std::string& database) const
{
    // One loaded cell is enough to keep the database. A database that was installed before the
    // load is kept as well, even when nothing went in.
    if (loadedCount_ > 0 || database.empty()) return;
    if (std::find(databasesBefore_.begin(), databasesBefore_.end(), database) != databasesBefore_.end()) return;
    ce::EngineInstall install;
    int32_t installed = 0;
    if (install.count(installed) < 0) return;
    for (int32_t i = 0; i < installed; ++i) {
        std::string name;
        // The index is looked up afresh by name because removeAt works by position; the function
        // returns after the first match, so no index is used once positions may have shifted.
        if (install.nameAt(i, name) < 0 || name != database) continue;
        if (install.removeAt(i) < 0) Report("Error: the empty chart database " + database + " could not be removed");
        else Report("No cell was loaded: the empty chart database " + database + " was removed");
        return;
    }
}

// Takes queue entries one at a time until the queue is finished, a stop is asked for, a critical
// error comes up or an import returns false. Every path that does not extend the current group
// calls importAccepted first, so files already accepted are not lost when the entry after them
// fails or is skipped.
void ChartLoadThread::CellLoop(int32_t& result)
{
    S63Manager& manager = *context_.manager;
    // The files accepted into the work folder: a cell and the updates that follow it in the
    // queue, imported together once the next entry is another cell's or is not taken.
    std::vector<ImportedCellFile> accepted;
    const auto importAccepted = [&]() -> bool {
        if (accepted.empty()) return true;
        // The list is emptied before the import, so the next call starts a new group and cannot
        // import these files twice.
        const std::vector<ImportedCellFile> files = std::exchange(accepted, {});
        const int32_t ready = manager.ReadyWorkCells();
        manager.workCells.clear();
        if (ready < 0) {
            const std::string text = GetS63ResultText(ready);
            AppendMessage("Error: " + text);
            for (const ImportedCellFile& file : files) {
                WriteLog(file.name + " ERROR: " + text, true, false);
                AddCellNotLoaded(file.name);
            }
            // When the work cells cannot be made ready, the whole group is named as not loaded,
            // but true lets the loop go on with the next cell. Only a false from Import ends it.
            return true;
        }
        return context_.importer->Import(manager.workFolder, manager.targetDatabase, files, manager.databaseFolder);
    };
    while (!ChartLoadingStopRequested && result != kCriticalError && result != kFinished) {
        ReportCellProgress();
        result = manager.PrepareNextCell();
        const std::string chart = manager.CurrentChartName();
        if (result < 0) {
            const std::string text = GetS63ResultText(result);
            AppendMessage("Error: " + text);
            WriteLog(chart + " ERROR: " + text, true, false);
            if (!importAccepted()) break;
            continue;
        }
        if (ChartLoadingStopRequested) break;
        // Taken after PrepareNextCell, and kept with the file in `accepted` because the member is
        // overwritten when the next code is set.
        const int32_t v = verificationCode_;
        if (result != kFinished && manager.simpleVerifierInUse) {
            if (v < kLoggedPrefixCodeLow) {
                const std::string text = GetS57VerifyResultText(v);
                AppendMessage(text);
                WriteLog(chart + ": " + text, true, false);
                AppendMessage("...skipped");
                WriteLog("(Import automatically skipped)", true, false);
                // A cell that is loaded already counts as skipped and does not join the files not
                // loaded, unlike the errors below.
                ++manager.skippedCount;
                if (!importAccepted()) break;
                continue;
            }
            if (v < 0) {
                // In an S-63 set, the two sequence codes are worded as the S-63 non-sequential
                // update error; a plain S-57 set keeps the verifier's own text.
                const bool s63Sequence = !manager.currentSet.plainS57 && (v == kS58ExtensionOutOfSequence || v == kS58UpdateOutOfSequence);
                const std::string text = s63Sequence ? GetS63ResultText(kNonSequentialUpdate) : GetS57VerifyResultText(v);
                AppendMessage(text);
                WriteLog(chart + " VERIFICATION ERROR: " + text, true, false);
                AppendMessage("...skipped");
                WriteLog("(Import automatically skipped)", true, false);
                AddCellNotLoaded(chart);
                if (!importAccepted()) break;
                continue;
            }
        }
        // Includes kFinished: the last group is imported here, and `continue` then lets the loop
        // condition end the loop.
        if (result != kSuccess) {
            if (!importAccepted()) break;
            continue;
        }
        manager.AcceptPreparedCell();
        accepted.push_back({chart, v});
        // The file waits in the work folder for the next file of its cell, which starts a line
        // of its own: this one is finished here, and the cell's result ends the last line.
        if (manager.NextQueuedFollows()) {
            AppendMessage(kPreparedText);
            continue;
        }
        if (!importAccepted()) break;
    }
    // A stop between the files of a cell leaves the accepted ones out, as the cell in progress.
    manager.workCells.clear();
}

void ChartLoadThread::Finalize(int32_t& result)
{
    S63Manager& manager = *context_.manager;
    S57Importer& importer = *context_.importer;
    const int32_t n = manager.QueueSize();
    UpdateProgress(n, n, "Finalizing...", "");
    OnMainThread([n](ChartJobWindow& w) { w.ShowFinalizing(n); });
    // Replaces the loop's result. A cleanup error does not prevent finalizing, but it keeps the
    // database state from being read and the medium from being registered.
    result = manager.CleanupAfterImport();
    if (result < 0) {
        AppendMessage("Cleanup Error: " + GetS63ResultText(result));
        WriteLog("Cleanup Error: " + GetS63ResultText(result), true, false);
    }
    Report("Finalizing import...");
    UpdateProgress(n, n, "Finalizing import...", "This may take up to an hour. Please wait.");
    const bool stopped = ChartLoadingStopRequested;
    OnMainThread([n, stopped](ChartJobWindow& w) { w.ShowFinalizingImport(n, stopped); });
    const std::string database = manager.targetDatabase;
    try {
        std::string pending;
        OnMainThread([&](ChartJobWindow& w) { pending = w.UnfinalizedDatabaseName(); });
        // The last argument is true only if the window's unfinalized database is the one just
        // loaded; with no window, `pending` stays empty.
        const win::HRESULT hr = importer.FinalizeDatabase(database, manager.databaseFolder, pending == database);
        if (hr < 0)
            Report(HresultText("Finalize Error: %#08x", hr));
        else
            OnMainThread([](ChartJobWindow& w) { w.ClearUnfinalizedDatabase(); });
    } catch (const std::exception& e) {
        win::LogError("ChartLoadThread::Finalize", e.what());
        Report("Error: Exception occurred while finalizing!");
    }
    // Comes after FinalizeDatabase, which still needs the database. It acts only at a loaded count
    // of 0 and the state update below only above 0, so a removed database is never read.
    RemoveDatabaseMadeInVain(database);

    std::map<std::string, S57_VerifyData> cells;
    // Both S-57 and S-63 names pass this prefix, but only "(S63" goes on to SaveDatabaseContents.
    // The size tests demand something after the prefix, so a bare "(S63" is not saved.
    if (loadedCount_ > 0 && result >= 0 && database.size() > 2 && database.starts_with("(S")) {
        Report("Updating chart database state...");
        UpdateProgress(n, n, "Updating chart database state...", "This may take up to an hour. Please wait.");
        OnMainThread([](ChartJobWindow& w) { w.ShowUpdatingState(); });
        result = manager.ReadDatabaseCells(database, cells, [this](int32_t d, int32_t t) { ReportStateProgress(d, t); });
        if (result < 0) Report("Chart database status update error: " + GetS63ResultText(result));
        if (result >= 0 && database.size() > 4 && database.starts_with("(S63")) {
            result = manager.SaveDatabaseContents(database, cells);
            if (result < 0) Report("Chart database status save error: " + GetS63ResultText(result));
        }
    }
    // A stopped or failed load must not record the medium as installed, as some of its cells may
    // be missing.
    if (!ChartLoadingStopRequested && result >= 0) {
        int32_t registered = kSuccess;
        if (manager.mediaListing.readOk) {
            // A listing is tested for "UPDATE" anywhere in its media type, a single set for
            // exactly that type; a single plain S-57 set is never registered.
            if (manager.mediaListing.mediaType.find("UPDATE") == std::string::npos)
                registered = manager.AddBaseEntry(manager.mediaListing.MakeBaseEntry());
        } else if (manager.currentSet.exchangeSetType != "UPDATE" && !manager.currentSet.plainS57) {
            registered = manager.AddBaseEntry(manager.currentSet.MakeBaseEntry());
        }
        if (registered < 0) {
            const std::string text = "Error registering media as installed: " + GetS63ResultText(registered);
            OnMainThread([&](ChartJobWindow& w) { w.ShowLoadError(text); });
        }
    }
    // Depends on the database name alone, so it also runs after a stop or an earlier error.
    if (database.size() > 4 && database.starts_with("(S57"))
        if (const int32_t outdated = manager.UpdateS57OutdatedList(); outdated < 0)
            Report("S57 outdated cell list update failed: " + GetS63ResultText(outdated));
    // `cells` is empty when the state was not read, and the summary then rests on the two file
    // lists alone.
    BuildSummary(cells, loadedFiles_, notLoadedFiles_, summaryLines_,
                 [&importer](uint32_t code) { return importer.GetAgencyName(code); });
    WriteResultLines();
}

}  // namespace korvan::chartimport
