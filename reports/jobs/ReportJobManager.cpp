/*
 * Runs a report generator program on one worker thread and lets the viewer ask for the outcome.
 * Start waits until the worker is idle, stores the command under Lock and wakes it; Run copies the
 * request into a Job, RunGenerator starts the program and waits for it, and Run publishes page
 * count, error and event together. The viewer then calls TakeEvent and fetches pages with GetPage.
 * Lock guards the job state, while wakeMutex_ guards only the wake flag.
 */
#include "reports/jobs/ReportJobManager.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/TextCodec.h"
#include "platform/win/TextLines.h"
#include "platform/win/Trace.h"

namespace fs = std::filesystem;

namespace korvan::reports {
namespace {

// Pause between two looks in WaitIdle, also handed to the wait for the generator, where a stop
// request is checked between waits.
constexpr std::chrono::milliseconds kPoll{100};
constexpr std::uintmax_t kPageFileLimit = 64u << 20;       // a page document above it is refused
constexpr std::size_t kErrorFileReadLimit = 64u << 10;     // bytes of an error file looked at

// "{name}" and "{Name}" in `pattern` filled with `name` and with it capitalised.
std::string Fill(std::string pattern, const std::string& name)
{
    // With "charts", "{Name} report" becomes "Charts report". The cast is needed because toupper
    // is undefined for negative char values.
    std::string capital = name;
    if (!capital.empty()) capital[0] = char(std::toupper(static_cast<unsigned char>(capital[0])));
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{name}", name}, {"{Name}", capital}})
        for (std::size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + value.size()))
            pattern.replace(at, key.size(), value);
    return pattern;
}

// Four digits are the minimum, not a limit: 7 gives "page0007.emf" and 10000 gives
// "page10000.emf".
std::string PageFileName(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "page%04d.emf", n);
    return name;
}

// The first line of at most `limit` bytes, its control bytes shown as "?".
std::string PrintableFirstLine(const std::string& bytes)
{
    const std::vector<std::string> lines = win::SplitTextLines(bytes);
    if (lines.empty()) return {};
    // The cut is made on the single-byte text, before the conversion, so it cannot split a UTF-8
    // character.
    std::string line = lines.front().substr(0, kErrorReasonLimit);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return win::Cp1252ToUtf8(line);
}

}  // namespace

// The running executable's folder is taken from the /proc/self/exe link; if the link cannot be
// read, win::ProgramFolder() serves for both places.
ReportPlaces DefaultReportPlaces()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return {ec ? win::ProgramFolder() : self.parent_path(), win::ProgramFolder()};
}

// Members are initialised in the order of their declaration, not of this list. The worker starts
// running inside the constructor, so what Run uses has to be declared before worker_, and places_
// before dataFolder_.
ReportJobManager::ReportJobManager(const ReportGenerator& generator, ReportPlaces places, std::vector<std::string> dataFiles)
    : generator_(generator),
      places_(std::move(places)),
      dataFolder_(win::ResolveNoCase(places_.BaseDir, generator.dataFolder)),
      dataFiles_(std::move(dataFiles)),
      worker_([this](std::stop_token stop) { Run(stop); })
{
}

ReportJobManager::~ReportJobManager()
{
    worker_.request_stop();  // wakes the worker, and makes it end a generator still running
    // The join comes before ClearPages, so the worker no longer touches the state or the page
    // folder while they are cleared.
    if (worker_.joinable()) worker_.join();
    ClearPages(true);
}

std::string ReportJobManager::Texts(const char* pattern) const { return Fill(pattern, generator_.managerName); }

void ReportJobManager::SetLastError(std::string text)
{
    std::lock_guard guard(Lock);
    LastError = std::move(text);
}

bool ReportJobManager::IsIdle()
{
    std::lock_guard guard(Lock);
    return Idle;
}

void ReportJobManager::SetColours(const ReportColours& colours)
{
    std::lock_guard guard(Lock);
    colours_ = colours;
}

ReportColours ReportJobManager::GetColours()
{
    std::lock_guard guard(Lock);
    return colours_;
}

// Reading an outcome consumes it: a second call gives kEventNone. During a job the event is
// kEventNone too, since Start resets it when it clears Idle.
int ReportJobManager::TakeEvent()
{
    std::lock_guard guard(Lock);
    const int event = Event;
    if (Idle) Event = kEventNone;
    return event;
}

int ReportJobManager::GetPageCount()
{
    std::lock_guard guard(Lock);
    return PageCount;
}

std::string ReportJobManager::GetLastError()
{
    std::lock_guard guard(Lock);
    return LastError;
}

std::string ReportJobManager::GetPdfFileName()
{
    std::lock_guard guard(Lock);
    return PdfFileName;
}

// Blocks the caller until the worker is idle. Lock is taken only briefly for each look, and
// callers must not hold it, or the worker could not publish its result. A termination request
// gives false without setting an error text; a timeout sets one.
bool ReportJobManager::WaitIdle()
{
    const auto start = std::chrono::steady_clock::now();
    while (!IsIdle()) {
        if (win::TerminationRequested()) return false;
        if (std::chrono::steady_clock::now() - start > idleWaitLimit_) {
            SetLastError(Texts("Timeout waiting for {name} report worker thread."));
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

bool ReportJobManager::MakeDataFolder()
{
    // The parent is made first, then the folder itself. The test is whether the folder exists
    // afterwards, because create_directories also returns false for one that was already there.
    for (const fs::path& folder : {dataFolder_.parent_path(), dataFolder_}) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            SetLastError("Failed to create directory '" + folder.string() + "'");
            return false;
        }
    }
    return true;
}

bool ReportJobManager::StartScreen() { return Start(kCommandScreen, {}); }
bool ReportJobManager::StartPrint() { return Start(kCommandPrint, {}); }
bool ReportJobManager::StartPdf(const std::string& fileName) { return Start(kCommandPdf, fileName); }

// True means that the job was handed over, not that it succeeded; the outcome comes later through
// TakeEvent and GetLastError.
bool ReportJobManager::Start(int command, const std::string& pdfFileName)
{
    if (!worker_.joinable()) {
        SetLastError(Texts("{Name} report worker thread not running"));
        return false;
    }
    if (!WaitIdle()) return false;
    {
        std::lock_guard guard(Lock);
        if (command == kCommandScreen) {
            // Old pages must go before a new screen job, because CountPages counts files: after a
            // report of five pages, a new one of three would otherwise still count five.
            ClearPages(false);
            PageCount = 0;
        }
        if (command == kCommandPdf) PdfFileName = pdfFileName;
        Command = command;
        Event = kEventNone;
        // Idle is cleared here and not left to the worker, so that a WaitIdle right after Start
        // cannot return before the worker has picked up the job.
        Idle = false;
    }
    {
        // The flag is set under the mutex of the worker's wait, so the wake-up cannot fall between
        // its test of woken_ and its going to sleep. If the worker is not waiting yet, it finds
        // the flag set.
        std::lock_guard wake(wakeMutex_);
        woken_ = true;
    }
    WakeEvent.notify_one();
    return true;
}

// Loads page n, counted from 1, into the caller's string. It waits for a running job first and
// holds Lock while reading, so the pages cannot be cleared meanwhile.
bool ReportJobManager::GetPage(int n, std::string* page)
{
    if (!WaitIdle()) return false;
    std::lock_guard guard(Lock);
    if (page == nullptr) {
        LastError = Texts("Metafile pointer provided to {name} reporter GetPage is NULL.");
        return false;
    }
    const std::string number = std::to_string(n);
    if (n < 1 || n > PageCount) {
        LastError = "Page number " + number + " is outside range of created pages.";
        return false;
    }
    const fs::path file = ScreenFolder() / PageFileName(n);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        LastError = "Page number " + number + " has not been created.";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // The size is checked before the buffer is made: a file above 64 MiB or of unknown size gets
    // an empty buffer and is refused below. A short read fails as well, and *page is changed only
    // after a complete read.
    std::string bytes(ec || size > kPageFileLimit ? 0 : std::size_t(size), '\0');
    if (ec || size > kPageFileLimit || !in || !in.read(bytes.data(), std::streamsize(bytes.size()))) {
        LastError = "Unable to load page number " + number + ".";
        return false;
    }
    *page = std::move(bytes);
    return true;
}

// Start calls this with Lock already held, so it relies on Lock being repeatable for its owner.
void ReportJobManager::ClearPages(bool deleteData)
{
    std::lock_guard guard(Lock);
    PageCount = 0;
    std::error_code ec;
    if (deleteData)
        for (const std::string& name : dataFiles_) fs::remove(dataFolder_ / name, ec);
    // Files go whatever their names, so the screen folder must hold nothing worth keeping. Real
    // subfolders stay; a link to a folder is removed as a link.
    for (fs::directory_iterator it(ScreenFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec) || it->is_symlink(ec)) fs::remove(it->path(), ec);
}

int ReportJobManager::CountPages() const
{
    int count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(ScreenFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory(ec)) continue;
        // Eight characters are "page" plus ".emf", so prefix and suffix cannot overlap. The digits
        // between are not checked. GetPage takes the count as the highest page number, which holds
        // when pages are numbered from 1 without gaps.
        if (name.size() >= 8 && name.compare(0, 4, "page") == 0 && name.compare(name.size() - 4, 4, ".emf") == 0) ++count;
    }
    return count;
}

// The worker: sleeps until a job is handed over, runs it and publishes the outcome.
void ReportJobManager::Run(std::stop_token stop)
{
    while (true) {
        {
            std::unique_lock wake(wakeMutex_);
            // The wait also ends on a stop request with woken_ still false, hence the check that
            // follows.
            WakeEvent.wait(wake, stop, [this] { return woken_; });
            if (stop.stop_requested()) return;
            woken_ = false;
        }
        Job job;
        std::string error;
        try {
            // The request is copied under Lock and the generator runs without it, so the viewer
            // can go on reading state. Colours set during a run count from the next job on.
            std::lock_guard guard(Lock);
            job.command = Command;
            Command = kCommandNone;
            job.colours = colours_;
            job.pdfFileName = PdfFileName;
            if (job.command == kCommandScreen) PageCount = 0;
            // A print or PDF job carries the present page count through, so screen pages made
            // earlier can still be fetched afterwards.
            job.pageCount = PageCount;
            LastError.clear();
            Event = kEventNone;
            Idle = false;
        } catch (const std::exception& e) {
            win::LogError("report worker", e.what());
            error = "Exception in report worker thread (preparation).";
        }
        Outcome outcome;
        if (error.empty()) {
            try {
                outcome = RunGenerator(job, stop);
            } catch (const std::exception& e) {
                win::LogError("report worker", e.what());
                outcome.error = "Exception in report worker thread (execution).";
            }
        } else {
            outcome.error = error;
        }
        // An abandoned job publishes nothing and Idle stays false, as the manager is being
        // destroyed.
        if (outcome.abandoned || stop.stop_requested()) return;
        // Failure is the starting value; only an empty error together with a known command changes
        // it.
        int event = kEventFailed;
        if (outcome.error.empty()) {
            switch (job.command) {
            case kCommandScreen:
                job.pageCount = CountPages();
                event = kEventPagesReady;
                break;
            case kCommandPrint: event = kEventPrinted; break;
            case kCommandPdf: event = kEventPdfSaved; break;
            default: break;
            }
        }
        // The four values change under one lock, so whoever sees Idle true also sees the page
        // count, error and event of the same job.
        std::lock_guard guard(Lock);
        PageCount = job.pageCount;
        LastError = outcome.error;
        Event = event;
        Idle = true;
    }
}

// Runs one job to its end. An empty error in the Outcome means success, and the second value marks
// a wait given up because of a stop.
ReportJobManager::Outcome ReportJobManager::RunGenerator(const Job& job, std::stop_token stop)
{
    std::vector<std::string> arguments;
    switch (job.command) {
    case kCommandScreen:
        arguments = {"screen", std::to_string(job.colours.text), std::to_string(job.colours.back),
                     std::to_string(job.colours.header)};
        break;
    case kCommandPrint: arguments = {"print"}; break;
    case kCommandPdf: arguments = {"pdf", job.pdfFileName}; break;
    default: return {"Unknown command specified to report generator."};
    }
    const std::string gen = generator_.generatorName;
    try {
        // The plain name is tried first, then the name with ".exe"; the search ignores case.
        std::optional<fs::path> program = win::FindNoCase(places_.programFiles, generator_.program);
        if (!program) program = win::FindNoCase(places_.programFiles, std::string(generator_.program) + ".exe");
        std::error_code ec;
        if (!program || !fs::is_regular_file(*program, ec)) return {std::string(generator_.program) + ".exe is missing."};

        std::string startError;
        win::StartOptions options;
        options.newProcessGroup = true;  // its own helpers end with it
        std::optional<win::Process> process = win::Process::Start(*program, arguments, options, &startError);
        if (!process) {
            const std::string text = Fill("Failed to launch {name} report generator.", gen);
            return {startError.empty() ? text : text + "\nReason: " + startError};
        }
        // A manager that goes (the program ends) stops the waiting, not the generator: a print
        // or a PDF under way is finished by the generator on its own.
        while (!process->Wait(kPoll, kPoll))
            if (stop.stop_requested()) return {{}, true};
        const int exitCode = process->ExitCode();

        // The error file is looked at before the exit code: if it exists the job has failed, even
        // with exit code 0, and its first line tells more than a number.
        const fs::path errorFile = win::ResolveNoCase(places_.BaseDir, generator_.errorFile);
        if (fs::exists(errorFile, ec)) {
            std::string reason = ErrorFileReason(errorFile);
            // Left in place, the file would make the next job look failed too.
            fs::remove(errorFile, ec);
            return {reason.empty() ? Fill("{Name} report generator failed with unknown error.", gen)
                                   : Fill("{Name} report generator failed.\nReason: ", gen) + reason};
        }
        // These two values stand for an exit code that could not be obtained, so they are tested
        // before the general test, which would show them as ordinary numbers.
        if (exitCode == win::kExitCodeNotRead) return {Fill("Failed to get {name} report generator exit code.", gen)};
        if (exitCode == win::kExitCodeUnreadable) return {Fill("Failed to get {name} report generator exit code (2).", gen)};
        if (exitCode != 0) return {Fill("{Name} report generator failed with exit code ", gen) + std::to_string(exitCode)};
        return {};
    } catch (const std::exception& e) {
        win::LogError("report worker", e.what());
        return {std::string("Exception when generating ") + generator_.reportName + " report."};
    }
}

// The error file's first line, bounded and printable; empty when it has none or cannot be read.
std::string ReportJobManager::ErrorFileReason(const fs::path& file) const
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string bytes(kErrorFileReadLimit, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // A file shorter than the limit ends the read early, so the buffer is cut to the bytes that
    // arrived; otherwise zero bytes would follow the text.
    bytes.resize(std::size_t(in.gcount()));
    return PrintableFirstLine(bytes);
}

}  // namespace korvan::reports
