#pragma once
// One report generator's jobs: the job waiting for the worker, the worker thread that runs the
// generator program for it, and the outcome the viewer polls. The chart report manager and the
// route report manager are this with their generator and their own input files.
//
// A job is handed over by a Start operation, which returns at once; the worker starts the
// generator (an argument vector, no shell), polls it every 100 ms, turns its exit code and its
// error file into an outcome and publishes it under the manager's lock; TakeEvent reports each
// completion once. The main thread changes the job only while the worker is idle.
//
// The worker belongs to the manager: destroying the manager stops it, ends a generator that is
// still running (and the programs it started) and joins the thread before anything it uses goes.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "reports/jobs/ReportGenerator.h"

namespace korvan::reports {

// Colours as the platform gives them (0x00BBGGRR, or a system colour code with the high bit
// set): stored and handed on unchanged.
using TColor = int32_t;

struct ReportColours {
    TColor text = 0x000000;
    TColor back = 0xFFFFFF;
    TColor header = 0xF0F0F0;
};

// Where a manager finds its generator and keeps its files.
struct ReportPlaces {
    std::filesystem::path programFiles;  // the folder of the generator programs
    std::filesystem::path BaseDir;       // the program folder, root of Temp and the error files
};
// The folder of the running program's file, and the program folder.
ReportPlaces DefaultReportPlaces();

class ReportJobManager {
public:
    // `dataFiles`: the generator's input files in the data folder, deleted with the pages.
    ReportJobManager(const ReportGenerator& generator, ReportPlaces places, std::vector<std::string> dataFiles);
    virtual ~ReportJobManager();
    ReportJobManager(const ReportJobManager&) = delete;
    ReportJobManager& operator=(const ReportJobManager&) = delete;

    bool IsIdle();
    void SetColours(const ReportColours& colours);
    ReportColours GetColours();

    // Hand a job to the worker once it is idle; true when handed over (the outcome arrives as
    // the event). A screen job first removes the pages of the last one.
    bool StartScreen();
    bool StartPrint();
    bool StartPdf(const std::string& fileName);

    // The last job's event; reset to none when the worker is idle, so that each is taken once.
    int TakeEvent();
    int GetPageCount();
    std::string GetLastError();
    std::string GetPdfFileName();

    // Page `n` (1 .. page count) of the last screen job: the page file's document into `page`.
    bool GetPage(int n, std::string* page);
    // Removes the screen pages, and the input files with `deleteData`.
    void ClearPages(bool deleteData);
    // The page files ("page*.emf", directories not counted) in the screen page folder.
    int CountPages() const;

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    std::filesystem::path ScreenFolder() const { return dataFolder_ / "Screen"; }
    const ReportPlaces& Places() const { return places_; }

    // How long a Start operation waits for a busy worker (a minute unless changed).
    void SetIdleWaitLimit(std::chrono::milliseconds limit) { idleWaitLimit_ = limit; }

protected:
    // Waits (100 ms polls, no lock held) for the worker; false with the time-out text after the
    // limit, or without a text when the program is ending.
    bool WaitIdle();
    // Creates Temp and the data folder when missing; false with "Failed to create directory".
    bool MakeDataFolder();
    void SetLastError(std::string text);
    std::string Texts(const char* pattern) const;  // "%s" filled with the manager's name

    std::recursive_mutex Lock;

private:
    struct Job {
        int command = kCommandNone;
        ReportColours colours;
        std::string pdfFileName;
        int pageCount = 0;
    };
    struct Outcome {
        std::string error;  // empty on success
        bool abandoned = false;  // the worker was stopped meanwhile: nothing is published
    };

    bool Start(int command, const std::string& pdfFileName);
    void Run(std::stop_token stop);
    Outcome RunGenerator(const Job& job, std::stop_token stop);
    std::string ErrorFileReason(const std::filesystem::path& file) const;

    const ReportGenerator& generator_;
    const ReportPlaces places_;
    const std::filesystem::path dataFolder_;
    const std::vector<std::string> dataFiles_;
    std::chrono::milliseconds idleWaitLimit_{60000};

    // Guarded by Lock.
    int Command = kCommandNone;
    ReportColours colours_;
    std::string PdfFileName;
    bool Idle = true;
    int PageCount = 0;
    std::string LastError;
    int Event = kEventNone;

    std::mutex wakeMutex_;
    std::condition_variable_any WakeEvent;
    bool woken_ = false;
    std::jthread worker_;  // last: it starts when everything above is made
};

}  // namespace korvan::reports
