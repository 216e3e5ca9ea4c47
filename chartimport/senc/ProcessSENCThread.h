#pragma once
// The SENC worker thread: runs the builder manager's long jobs (1-4 build, rebuild, install; 5
// validation) one at a time, away from the main thread. It holds one job slot: the install
// driver stores a job (QueueBuild, QueueValidation), sets m_hPoke, then polls IsJobFinished and
// reads GetStatus; progress, messages and cancel travel through the job's listener. The slot is
// never emptied by running it: a poke without a new job runs the stored one again.
//
// The thread takes the builder manager from the published SENC chart facade at the start of
// each job (0x80000005 when none is published). Its destructor stops the thread: a running job
// is cancelled through its listener and finishes at the toolkit's next call, and the thread is
// joined before the slot and the listeners go.
//
// An exception escaping a job ends the thread: the job's result is not stored (IsJobFinished
// keeps its value), HasTerminated becomes true, and the thread hands the failure to its owner's
// `onTerminated`, called on the thread itself after it has let go of the slot; the owner shows
// kSencThreadFailedText on the main thread.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chartimport/senc/SENCListeners.h"
#include "platform/win/Sync.h"

namespace sorna {

enum SencJobType : int32_t {
    kSencJobNone = 0,
    kSencJobBuildFromSources = 1,
    kSencJobBuildFromSource = 2,
    kSencJobRebuild = 3,
    kSencJobInstall = 4,
    kSencJobValidate = 5,
};

inline constexpr const char* kSencThreadFailedText = "ProcessSENCThread experienced an unhandled exception and is terminating!";
inline constexpr const char* kSencThreadFailedCaption = "ProcessSENCThread Error";

class TProcessSENCThread {
public:
    // The thread runs at once, at the lowest priority. `onTerminated` (may be empty) is called on
    // the thread when an exception has ended it.
    explicit TProcessSENCThread(std::function<void()> onTerminated = {});
    ~TProcessSENCThread();
    TProcessSENCThread(const TProcessSENCThread&) = delete;
    TProcessSENCThread& operator=(const TProcessSENCThread&) = delete;

    // Jobs 1-4. Does not poke.
    void QueueBuild(int32_t jobType, sdk::SDKRefPtr<SENCBuilderEventsListener> listener, bool navStick, std::vector<std::string> sources,
                    std::string databaseName, std::string sourcePath);
    // Job 5. Does not poke.
    void QueueValidation(sdk::SDKRefPtr<SENCValidationEventsListener> listener, bool validateInstalled, std::string validationPath);
    bool IsJobFinished() const;
    // The thread has ended on an unhandled exception: no job runs any more.
    bool HasTerminated() const;
    // The result folder of the last finished job (job 1: the built database with "/") and its code.
    void GetStatus(WideString& resultPath, int32_t& resultCode) const;

    // Set by the submitter after queueing a job, and by the destructor after the stop request.
    korvan::win::ManualResetEvent m_hPoke{"ProcessSENCThread poke"};

private:
    struct Job;
    void Execute(std::stop_token stop);
    void Run(const Job& job, WideString& resultPath, int32_t& resultCode);
    void Terminated(const std::string& what);  // on the thread, after an exception ended it

    mutable std::mutex m_csLock;
    int32_t m_nJobType = kSencJobNone;
    sdk::SDKRefPtr<SENCBuilderEventsListener> m_spBuildListener;
    bool m_bNavStick = false;
    std::vector<std::string> m_vSources;
    std::string m_sDatabaseName;
    std::string m_sSourcePath;
    bool m_bValidationJob = false;
    sdk::SDKRefPtr<SENCValidationEventsListener> m_spValidationListener;
    bool m_bValidateInstalled = false;
    std::string m_sValidationPath;
    bool m_bJobFinished = false;
    WideString m_wsResultPath;
    int32_t m_nResultCode = 0;
    // The listeners of the running job, cancelled when the thread is stopped.
    sdk::SDKRefPtr<SENCBuilderEventsListener> runningBuild_;
    sdk::SDKRefPtr<SENCValidationEventsListener> runningValidation_;
    bool terminated_ = false;
    std::function<void()> onTerminated_;

    std::mutex exitMutex_;
    std::condition_variable exited_;
    bool hasExited_ = false;
    std::jthread thread_;  // last: it starts when everything above is made
};

}  // namespace sorna
