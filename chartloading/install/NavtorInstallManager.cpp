/*
 * Queues a SENC build or validation on the worker thread and follows it from the main thread. A
 * start method makes a fresh listener, queues the job, wakes the worker and starts the window's
 * timer; each Poll then reads progress and messages from that listener. Once the worker is done,
 * Complete turns its result into an outcome text, releases the listener and, after a build, may
 * register the medium. The window may be null, in which case only the log is written.
 */
#include "chartloading/install/NavtorInstallManager.h"

#include <cmath>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/loading/ImportLog.h"
#include "chartloading/install/InstallWindow.h"
#include "chartloading/install/JobEndWait.h"
#include "chartloading/install/SdkResultText.h"
#include "outside/charttoolkit/SdkResult.h"

namespace korvan::chartloading {

namespace {

using sorna::CompilationMessage;
using sorna::SencMessageKind;

constexpr const char* kDashes = "----------------------------------------";

// The share of the whole job done: each stage of an item weighs the same.
double OverallPercent(const sorna::SencProgress& p)
{
    // Both counts are divisors below; while either is zero the step's own percentage stands for
    // the whole.
    if (p.stepCount == 0 || p.fileCount == 0) return p.stepPercent;
    const double share = 100.0 / p.stepCount;
    const double stage = (p.step - 1) * share + share * p.stepPercent / 100.0;
    return p.fileIndex * stage / p.fileCount;
}

}  // namespace

std::string ListenerText(const sorna::WideString& text, size_t limit)
{
    // One character more than the limit is taken, so that a longer text can be recognised after
    // the conversion. With a limit of 5, "ABCDEFG" is read as "ABCDEF", found too long and
    // returned as "ABCDE...", while "ABCDE" stays whole.
    std::string line = sorna::WideToNarrow(std::u16string_view(text).substr(0, limit + 1));
    // Control characters, line breaks among them, become spaces so that a message stays on one
    // line. The cast matters where char is signed: bytes from 0x80 up would be negative and be
    // blanked too.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (line.size() > limit) line = line.substr(0, limit) + "...";
    return line;
}

NavtorInstallManager::NavtorInstallManager(sorna::TProcessSENCThread* worker, chartimport::S63Manager* imports, InstallWindow* window,
                                           InstallProgram program, std::chrono::milliseconds stopWait)
    : worker_(worker), imports_(imports), window_(window), program_(program), stopWait_(stopWait)
{
}

NavtorInstallManager::~NavtorInstallManager()
{
    // Only a running job is stopped and waited for, and the wait blocks this thread for at most
    // about stopWait_.
    if (worker_ != nullptr && Running()) {
        Abort();
        // A job that does not stop stays with the worker, which holds its listener; it ends as
        // cancelled at its next look at the request, leaving the database as it was.
        if (!WaitForJobEnd([this] { return WorkerDone(); }, stopWait_, "NavtorInstallManager"))
            WriteLog("The chart job did not stop when asked and was abandoned", true, false);
    }
    // Messages still held by the listeners are taken and dropped; they reach neither the window
    // nor the log.
    std::vector<CompilationMessage> rest;
    if (build_) build_->TakeMessages(rest);
    if (validation_) validation_->TakeMessages(rest);
    build_.reset();
    validation_.reset();
}

// The three flags are read by RegisterMedium when a build ends, where any one of them keeps the
// medium from being registered.
void NavtorInstallManager::SetSourceKind(bool isAio, bool isNavStick, bool isSenc)
{
    sourceIsAio_ = isAio;
    sourceIsNavStick_ = isNavStick;
    sourceIsSenc_ = isSenc;
}

void NavtorInstallManager::WriteLog(const std::string& text, bool stamped, bool indented) const
{
    chartimport::AppendImportLogLine(logPath_, text, stamped, indented);
}

// Writes to the memo and to the log; WriteLog alone is used for what the operator is not shown.
void NavtorInstallManager::Line(const std::string& text, bool stamped)
{
    if (window_ != nullptr) window_->AddMemoLine(text, stamped);
    WriteLog(text, stamped, false);
}

void NavtorInstallManager::Announce(uint32_t item)
{
    // Items count from 1, so item 2 is importNames_[1]. The number is kept even when there is no
    // name for it, so Poll does not come back to the same item at every tick.
    announcedItem_ = item;
    if (item >= 1 && importNames_.size() >= item) Line("Starting import of " + importNames_[item - 1], true);
}

// Returns 0 once the job is queued, and otherwise a code that says why it was not. The build's own
// result arrives later, through Poll and Complete.
uint32_t NavtorInstallManager::StartInstall(int32_t mode, const std::vector<std::string>& sources, const std::string& target,
                                            const std::string& text, const std::vector<std::string>& startLines,
                                            const std::string& logPath, const std::vector<std::string>& importNames)
{
    validationMode_ = false;
    logPath_ = logPath;
    importNames_ = importNames;
    // A worker that has terminated would never take the job, so the start is refused before the
    // window changes.
    if (worker_ == nullptr || worker_->HasTerminated()) return kNotInitialised;
    pollCount_ = 0;
    if (window_ != nullptr) window_->ShowInstallStart();
    problems_.clear();
    finished_ = false;
    for (const std::string& line : startLines) Line(line, true);
    // The first item counts as announced from the start, so Poll speaks up only from the second
    // on. Its line is written here, and only when there are several sources and a name for each.
    announcedItem_ = 1;
    if (sources.size() > 1 && importNames_.size() >= sources.size()) Announce(1);
    if (window_ != nullptr) {
        window_->SetStageText("Unknown stage");
        window_->SetProgress(0);
    }
    int32_t job = 0;
    // Modes 0 and 1 are the same job and differ only in the flag passed to QueueBuild; 2 to 4 are
    // used as job numbers as they stand, and any other mode is turned away before a job is queued.
    if (mode == 0 || mode == 1) job = sorna::kSencJobBuildFromSources;
    else if (mode >= 2 && mode <= 4) job = mode;
    else return kCannotBePerformed;
    validation_.reset();
    // A new listener for each job keeps progress and messages of an earlier one out of this one.
    build_ = sdk::SDKRefPtr<sorna::SENCBuilderEventsListener>(new sorna::SENCBuilderEventsListener);
    worker_->QueueBuild(job, build_, mode == 1, sources, target, text);
    // Set after the job is queued, so that the worker finds it when it wakes.
    worker_->m_hPoke.Set();
    if (window_ != nullptr) window_->RunPollTimer(true);
    return 0;
}

// Returns the worker's status code as read right after queuing; the outcome shown to the operator
// is worked out in Complete.
uint32_t NavtorInstallManager::StartValidation(const std::string& target, bool installed, const std::vector<std::string>& startLines,
                                               const std::string& logPath)
{
    validationMode_ = true;
    logPath_ = logPath;
    if (worker_ == nullptr || worker_->HasTerminated()) return kNotInitialised;
    pollCount_ = 0;
    if (window_ != nullptr) window_->ShowValidationStart();
    finished_ = false;
    // Followed to its end here, so its report holds its own problems only.
    problems_.clear();
    // Without names Announce writes no import lines while a validation moves from item to item.
    importNames_.clear();
    WriteLog(kDashes, false, false);
    for (const std::string& line : startLines) Line(line, true);
    if (window_ != nullptr) {
        window_->SetStageText("Validating...");
        window_->SetProgress(0);
    }
    build_.reset();
    validation_ = sdk::SDKRefPtr<sorna::SENCValidationEventsListener>(new sorna::SENCValidationEventsListener);
    worker_->QueueValidation(validation_, installed, target);
    worker_->m_hPoke.Set();
    if (window_ != nullptr) window_->RunPollTimer(true);
    sorna::WideString path;
    int32_t code = 0;
    worker_->GetStatus(path, code);
    return uint32_t(code);
}

// A worker that has terminated counts as done, since it will never report its job finished. The
// worker must not be null here; the callers check that first.
bool NavtorInstallManager::WorkerDone() const { return worker_->IsJobFinished() || worker_->HasTerminated(); }

bool NavtorInstallManager::JobEnded() const { return worker_ != nullptr && Running() && WorkerDone(); }

void NavtorInstallManager::Poll()
{
    // Both listeners share this base, so the rest of the method need not know which kind of job is
    // running.
    sorna::SencJobRecord* listener = validationMode_ ? static_cast<sorna::SencJobRecord*>(validation_.get())
                                                     : static_cast<sorna::SencJobRecord*>(build_.get());
    // Complete releases both listeners, so a timer tick that still arrives after the end stops
    // here.
    if (listener == nullptr || worker_ == nullptr) return;
    ++pollCount_;
    sorna::SencProgress progress;
    listener->GetProgress(progress);
    if (progress.stage != stage_) stage_ = progress.stage;
    // An index of 0 names no item and is ignored; any other is announced only when it differs from
    // the last one.
    if (progress.fileIndex > 0 && uint32_t(progress.fileIndex) != announcedItem_) Announce(uint32_t(progress.fileIndex));
    if (window_ != nullptr) {
        if (finished_) window_->SetProgress(100);
        else window_->SetProgress(validationMode_ ? progress.stepPercent : int(std::lround(OverallPercent(progress))));
    }
    // The job's end is read before its messages, so that none it sent before ending is missed.
    const bool ended = !finished_ && WorkerDone();
    // Taken before Complete, so that the job's last problems are in the list that Complete prints.
    TakeMessages(*listener);
    // The spinner moves at every second poll, which is once a second with the 500 ms timer.
    if (ended) Complete();
    else if (pollCount_ % 2 == 0 && window_ != nullptr) window_->AdvanceSpinner();
}

void NavtorInstallManager::TakeMessages(sorna::SencJobRecord& listener)
{
    std::vector<CompilationMessage> messages;
    listener.TakeMessages(messages);
    // Every builder message is kept for the closing list, warnings included; converter and Make
    // SENC messages are kept only when they are errors.
    for (const CompilationMessage& message : messages) {
        const std::string text = ListenerText(message.text);
        std::string line;
        switch (message.kind) {
        case SencMessageKind::Builder:
            line = std::string("SENC Builder ") + (IsSdkWarning(uint32_t(message.code)) ? "warning: " : "error: ") +
                   GetSdkResultText(uint32_t(message.code));
            if (!text.empty()) line += ", CellName: " + text;
            problems_.push_back(line);
            break;
        case SencMessageKind::Converter:
        case SencMessageKind::MakeSenc:
            line = std::string(message.kind == SencMessageKind::Converter ? "SENC Converter " : "Make SENC ") +
                   (message.isError ? "error: " : "message: ") + text;
            if (message.isError) problems_.push_back(line);
            break;
        case SencMessageKind::Stage:
            // Leaves the line empty, so nothing is written and the stage text stays as it was.
            if (text.empty()) break;
            line = text;
            if (window_ != nullptr) window_->SetStageText(text);
            break;
        }
        // Plain Make SENC messages go no further than this: neither the memo nor the log gets
        // them.
        if (line.empty() || finished_ || (message.kind == SencMessageKind::MakeSenc && !message.isError)) continue;
        Line(line, true);
    }
}

void NavtorInstallManager::Complete()
{
    // Set first, so that the job counts as finished during everything the window is asked to do
    // below.
    finished_ = true;
    if (window_ != nullptr) {
        window_->HideSpinner();
        // Stopped before the longer work below, so that no new polls are started for a job that is
        // over.
        window_->RunPollTimer(false);
        window_->SetProgress(100);
    }
    sorna::WideString path;
    int32_t result = 0;
    // A worker that an exception ended stored no result: the job failed.
    const bool workerEnded = !worker_->IsJobFinished() && worker_->HasTerminated();
    if (workerEnded) result = sdk::SDK_E_GENERAL;
    else worker_->GetStatus(path, result);
    const uint32_t code = uint32_t(result);
    // Done only in the main program, and before the outcome is set, so that the outcome is the
    // stage text left standing.
    if (window_ != nullptr && program_ == InstallProgram::MainProgram) {
        window_->SetStageText("Reloading database");
        window_->AddMemoLine("Reloading database", false);
        window_->ReattachLoadedDatabase();
    }
    // The order of the cases decides. A validation that fails is reported as failed even after an
    // abort request. A build with an abort request reads "Aborted by user" for the cancel code and
    // also for a result that is no failure, but "Aborted due to errors" for any other failure
    // code.
    std::string outcome;
    if (workerEnded) {
        outcome = "Aborted due to errors";
    } else if (validationMode_) {
        if (IsSdkFailure(code)) outcome = "Validation failed, the database contains errors";
        else if (code != 0) outcome = "Validation produced unknown result " + std::to_string(code);
        else if (abortRequested_) outcome = "Aborted by user";
        else outcome = "Validation succeeded, the database is valid";
    } else {
        // The toolkit ends a cancelled job with its cancel code: that is the user's abort.
        if (abortRequested_ && result == sdk::SDK_E_CANCELLED) outcome = "Aborted by user";
        else if (IsSdkFailure(code)) outcome = "Aborted due to errors";
        else if (abortRequested_) outcome = "Aborted by user";
        else outcome = "Completed successfully";
    }
    if (window_ != nullptr) window_->SetStageText(outcome);
    // Cleared once the outcome is chosen, so that the next job does not inherit the request.
    abortRequested_ = false;
    Line(outcome, true);
    if (window_ != nullptr) window_->ShowJobEnd();
    // The result has been read from the worker and the messages are in problems_, so the listeners
    // are no longer needed.
    build_.reset();
    validation_.reset();
    if (!validationMode_) RegisterMedium(code);
    // Repeats the collected problems below the outcome, where they are not lost among the progress
    // lines.
    if (!problems_.empty()) {
        Line(kDashes, false);
        Line("The following errors and/or warnings were issued during the loading process:", false);
        for (const std::string& problem : problems_) Line(problem, false);
        Line(kDashes, false);
    }
    // Three empty lines set this job apart from the next one in the log; the memo does not get
    // them.
    for (int i = 0; i < 3; ++i) WriteLog("", false, false);
}

// Records the medium as installed after a build. Only a failure code prevents it, so a build that
// ended with a warning still counts.
void NavtorInstallManager::RegisterMedium(uint32_t code)
{
    if (imports_ == nullptr || sourceIsAio_ || sourceIsNavStick_ || sourceIsSenc_ || IsSdkFailure(code)) return;
    const chartimport::S63_CD& set = imports_->currentSet;
    // Only an analysed S-63 base set is recorded: updates and plain S-57 sets are left out.
    if (!set.analysed || set.exchangeSetType == "UPDATE" || set.plainS57) return;
    // The entry is added whether or not there is a window; the window only decides if a negative
    // result is shown.
    if (const int32_t result = imports_->AddBaseEntry(set.MakeBaseEntry()); result < 0 && window_ != nullptr)
        window_->ShowError("Error registering media as installed: " + chartimport::GetS63ResultText(result));
}

void NavtorInstallManager::Abort()
{
    // Only asks for the stop and returns at once. The job ends at a later moment, and the flag
    // stays set until Complete has used it to choose the outcome.
    abortRequested_ = true;
    if (validationMode_ && validation_) validation_->Cancel();
    else if (build_) build_->Cancel();
}

}  // namespace korvan::chartloading
