/*
 * Checks the signature of a medium's chart database and then installs it or updates the installed
 * one, on a low-priority thread. Execute holds the sequence, and the set-up object carries the
 * medium's path, name, edition and progress text from step to step. Each progress text is set
 * before the window is told to show it. Lines go to the processing list, the import log or both,
 * depending on the reporting method used, and calls to the window are handed to the main thread
 * while the job waits.
 */
#include "chartloading/cm93/CM93LoadThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "chartimport/importer/ProgressData.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "chartimport/loading/ImportLog.h"
#include "chartimport/loading/JobFlags.h"
#include "chartloading/cm93/DatabaseJobTexts.h"
#include "chartloading/cm93/MediumCopy.h"
#include "chartloading/setup/SetupManager.h"
#include "chartloading/setup/SetupResultTexts.h"
#include "platform/win/Trace.h"

namespace korvan::chartloading {

namespace fs = std::filesystem;

namespace {

// The highest nice value on Linux, which is the weakest claim on the processor.
constexpr int kLowestPriority = 19;
constexpr int kEndLogLines = 3;

// An empty path stays empty, since adding the separator would turn it into the root folder.
// "/charts/copy" becomes "/charts/copy/".
std::string WithSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

CM93LoadThread::CM93LoadThread(const DatabaseJobContext& context, std::string logPath, std::string copyPath, DatabaseJobMode mode)
    : context_(context), logPath_(std::move(logPath)), copyPath_(std::move(copyPath)), mode_(mode)
{
}

CM93LoadThread::~CM93LoadThread()
{
    // Not joinable when the job was never started or has already been joined. The join lasts until
    // the set-up work ends, as Execute looks at the stop token only after it.
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void CM93LoadThread::Start()
{
    if (thread_.joinable()) return;  // a job runs once
    // Set before the thread exists, so Running is true as soon as Start returns from launching it,
    // and the job's own reset to false cannot be overwritten.
    running_ = true;
    thread_ = std::jthread([this](std::stop_token stop) {
        // On Linux the nice value of a thread id is that thread's alone.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLowestPriority);
        Execute(stop);
        // Comes after Execute has returned, so Running still says true while the window's end step
        // runs.
        running_ = false;
    });
}

// Waits without asking for a stop, unlike the destructor, so the end steps still take place.
void CM93LoadThread::Join()
{
    if (thread_.joinable()) thread_.join();
}

void CM93LoadThread::AddMessage(const std::string& text, bool stamped, bool status) const
{
    if (context_.progress != nullptr) context_.progress->PushMessage({text, stamped, status, false});
}

void CM93LoadThread::WriteLog(const std::string& text, bool stamped, bool indented) const
{
    chartimport::AppendImportLogLine(logPath_, text, stamped, indented);
}

void CM93LoadThread::Report(const std::string& text) const
{
    AddMessage(text, false, false);
    WriteLog(text, true, false);
}

// Goes to the list alone: the "please wait" sentences are for the operator watching and are kept
// out of the log.
void CM93LoadThread::Announce(const std::string& text) const { AddMessage(text, false, true); }

void CM93LoadThread::ReportStatus(const std::string& text) const
{
    AddMessage(text, false, true);
    WriteLog(text, true, false);
}

void CM93LoadThread::ShowStart() const { OnMainThread(&DatabaseJobWindow::ShowDatabaseJobStart); }

void CM93LoadThread::ShowEnd() const { OnMainThread(&DatabaseJobWindow::ShowDatabaseJobEnd); }

// Does nothing without a window or a main thread to run it on, which lets the job work with no
// window at all.
void CM93LoadThread::OnMainThread(void (DatabaseJobWindow::*step)()) const
{
    if (context_.window == nullptr || context_.mainThread == nullptr) return;
    DatabaseJobWindow* window = context_.window;
    context_.mainThread->RunAndWait([window, step] { (window->*step)(); });
}

bool CM93LoadThread::AskToLoadUnchecked() const
{
    // Nobody to ask counts as no, so a signature that could not be checked then ends the load.
    if (context_.window == nullptr || context_.mainThread == nullptr) return false;
    DatabaseJobWindow* window = context_.window;
    const bool install = mode_ == DatabaseJobMode::Install;
    bool yes = false;
    // `yes` is a local captured by reference, which works because the call returns only after the
    // answer is in.
    context_.mainThread->RunAndWait([&] { yes = window->AskToLoadUnchecked(install); });
    return yes;
}

bool CM93LoadThread::CopyCharts(const std::string& mediumPath, const std::string& copyPath) const
{
    return CopyMediumToFolder(mediumPath, copyPath, [this](const std::string& text) { Report(text); });
}

// Copying empties the target folder first, so a medium lying inside it must never get as far as
// CopyCharts.
void CM93LoadThread::CopyWhenAsked(SetupManager& setup) const
{
    std::error_code ec;
    // With the error code, a folder that cannot be examined counts as absent instead of throwing.
    if (copyPath_.empty() || !fs::is_directory(copyPath_, ec)) return;
    // A medium inside the copy folder is already where it would be copied to.
    if (LiesInsideFolder(setup.m_sMediumPath, copyPath_)) return;
    Report("Copying charts being loaded to '" + copyPath_ + "'...");
    // The medium's path changes only after a complete copy, so after a failure the later steps
    // still read the original medium.
    if (CopyCharts(setup.m_sMediumPath, copyPath_)) setup.m_sMediumPath = WithSeparator(copyPath_);
}

int32_t CM93LoadThread::CheckSignature(SetupManager& setup) const
{
    Report(setup.m_sProgressText);
    Announce("The signature of the new chart database is being checked. This operation may take a few minutes, please wait.");
    int32_t result = setup.CheckMediumSignature();
    ReportStatus(std::string(SignatureResultSentence(result)));
    // This is the one result the operator can overrule. A failed signature or another error is
    // returned as it is, and Execute then skips the install.
    if (result == kSetupSignatureUnchecked) {
        if (AskToLoadUnchecked()) {
            ReportStatus("(operation continued by user)");
            result = kSetupSuccess;
        } else {
            ReportStatus("(operation stopped by user)");
        }
    }
    return result;
}

void CM93LoadThread::InstallOrUpdate(SetupManager& setup) const
{
    const std::string name = setup.m_sMediumDatabase;
    const std::string version = std::to_string(setup.m_nMediumEdition);
    const bool install = mode_ == DatabaseJobMode::Install;
    setup.m_sProgressText = install ? "Installing " + name + "(" + version + ")" : "Updating " + name + " to " + version;
    // Shown a second time because the progress text has changed from checking to installing or
    // updating.
    ShowStart();
    Report(setup.m_sProgressText);
    if (install) {
        Announce("The chart Database is being copied to harddisk and registered. This operation may take a few minutes, please wait.");
        // The install runs while the argument is being worked out, so its sentence is reported
        // once it has finished.
        ReportStatus(std::string(SetupResultSentence(SetupOperation::Install, setup.InstallDatabase())));
    } else {
        Announce("The chart database is being updated to the new edition. This operation may take a few minutes, please wait.");
        ReportStatus(std::string(SetupResultSentence(SetupOperation::Update, setup.UpdateDatabase())));
    }
}

void CM93LoadThread::Execute(std::stop_token stop)
{
    try {
        // Without a set-up the job goes straight to its end steps.
        if (SetupManager* setup = context_.setup) {
            chartimport::ChartLoadingBusy = true;
            // Clears a stop request that an earlier job may have left set.
            chartimport::ChartLoadingStopRequested = false;
            setup->m_sProgressText = "Checking " + setup->m_sMediumDatabase + "(" + std::to_string(setup->m_nMediumEdition) + ") signature";
            ShowStart();
            CopyWhenAsked(*setup);
            if (CheckSignature(*setup) == kSetupSuccess) InstallOrUpdate(*setup);
        }
    } catch (const std::exception& error) {
        // Caught here because an exception leaving the thread's function would terminate the
        // program. The end steps below still run.
        win::LogError("CM93LoadThread::Execute", error.what());
        ReportStatus("Critical Error: Unhandled exception occurred during loading process!");
    }
    // ShowEnd is skipped because it waits for the main thread, which may itself be waiting in the
    // destructor's join. The busy flag is cleared on this path too.
    if (stop.stop_requested()) {
        chartimport::ChartLoadingBusy = false;
        return;
    }
    for (int line = 0; line < kEndLogLines; ++line) WriteLog("", false, false);
    ShowEnd();
    // Cleared last, so loading still counts as busy during the window's end step.
    chartimport::ChartLoadingBusy = false;
}

}  // namespace korvan::chartloading
