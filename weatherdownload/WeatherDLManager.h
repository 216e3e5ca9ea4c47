#pragma once
// The weather download manager: the one object through which the program asks the weather data
// centre for its subscription and for forecast data, over the download control. It owns the
// control, the download configuration, the subscription, the one request that may be pending
// and the list of forecasts stored in the program folder's "Weather" folder:
//
//   DCAM/configuration.xml        the control's configuration (owner-only: it holds passwords)
//   DCAM/Stored_SubReq.xml        a subscription request pending at the last exit
//   DCAM/Stored_Req.xml           a data request pending at the last exit
//   DCAM/PrevRequest.xml          the last data request the weather window sent
//   Subscription/Subscription.xml the current subscription
//   WeatherGeoDBs/<request id>/   the files of one data download, engine version 500 and above
//   *.prognosis.grb, *.cyclones.xml  the files of data downloads below 500
//   winfo/*.winfo                 one info file per stored forecast
//   Send/, Received/              the folders the control asks for
//
// Results are HRESULT-style: 0 done; 1 nothing to do (no request pending, no response yet, a
// response of another request); 21 not initialised and 170 busy (positive Windows codes);
// negative a failure, with its text in LastError, which only the caller empties. Everything runs
// on the main thread, the control's events included.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "outside/dcam/DCAMControl.h"
#include "weatherdownload/TSornaEventDispatcher.h"
#include "weatherdownload/WeatherDLConfig.h"
#include "weatherdownload/WeatherDownloadNeeds.h"
#include "weatherdownload/WeatherFileInfo.h"
#include "weatherdownload/WeatherRequest.h"
#include "weatherdownload/WeatherSub.h"

namespace korvan::weatherdownload {

using win::HRESULT;

// Positive results.
inline constexpr HRESULT kNothingToDo = 1;
inline constexpr HRESULT kNotReady = 21;  // ERROR_NOT_READY
inline constexpr HRESULT kBusy = 170;     // ERROR_BUSY

// "message (HR=0x%06x)": the thread's error info, else the system's text of the code without
// its trailing full stop, else "Unidentified error".
std::string ComErrorText(HRESULT hr);

// A text of the control without the byte-order mark its texts begin with from schema
// generation 2 on (and its default configuration always).
std::string FromControlText(std::u16string_view text);

// Removes the files of `folder` whose names contain ".products.xml" or ".subscription.xml".
void DeleteResponseXmlFiles(const std::string& folder);

class WeatherDLManager {
public:
    class DCAMControlEventsSink;

    WeatherDLManager();
    ~WeatherDLManager();
    WeatherDLManager(const WeatherDLManager&) = delete;
    WeatherDLManager& operator=(const WeatherDLManager&) = delete;

    // From the composition root only.
    void Connect(const WeatherDownloadNeeds& needs) { needs_ = needs; }
    const WeatherDownloadNeeds& Needs() const { return needs_; }

    // Start-up and exit: the control, the store, a request left pending at the last exit.
    HRESULT Init();
    void Close();
    HRESULT LoadInfoFiles();

    // The weather window's operations.
    HRESULT SetConfig();
    HRESULT RequestSubscription();
    HRESULT RequestData(const WeatherRequest& request);
    HRESULT ContinueRequest();
    HRESULT ContinueRequest(const std::string& replyFile);
    HRESULT CancelRequest();
    // One poll of the pending request; `pollAgain` says whether the caller polls again.
    HRESULT TimerMethod(bool& pollAgain);

    // Info files of a completed data download, one per delivery generation of the engine. The
    // files are written off this thread, in order with the rest of the download's bookkeeping;
    // the forecasts are registered, and a file that could not be written is reported, by the
    // poll that finds them written, or by AwaitInfoFiles.
    HRESULT CreateInfoFromRequest42();
    HRESULT CreateInfoFromRequest45();
    HRESULT CreateInfoFromRequest50();
    // Waits for the info files being written; S_OK when none are.
    HRESULT AwaitInfoFiles();

    // Deleting stored forecasts, sparing the one the weather overlay has loaded (engine 500+).
    HRESULT DeleteWeatherFile(const uint32_t& index);
    HRESULT DeleteOldWeatherFiles(const double& ageLimitDays, int32_t& deleted);
    // 0, the system's error code of the step that failed last, or -1 after an exception.
    int32_t DeleteFolder(const std::string& folder, const bool& recursive);

    // The control's events.
    HRESULT OnRequestFileName(dcam::BStr* variable);
    HRESULT OnSendFolder(dcam::BStr* variable);
    HRESULT OnReceivedFolder(dcam::BStr* variable);
    HRESULT OnRequestFileSaved(const dcam::BStr& path, const dcam::BStr& second);

    WeatherDLConfig Config;
    WeatherSub Subscription;
    WeatherSubRequest SubRequest;
    bool SubRequestPending = false;
    WeatherRequest DataResponse;  // the pending data request as last reported by the control
    bool RequestPending = false;
    // The control has handed over the pending request's answer (its files, or the data centre's
    // refusal): the request is over on the control's side, whatever the processing made of it.
    bool ResponseTaken = false;
    WeatherRequest DataRequest;   // the data request as sent
    double LastDataSendTime = -1.0;  // days; each data request is sent at least a second after the one before
    std::shared_ptr<dcam::IDCAMControl> Control;
    std::string ProductName;
    std::string ProductVersion;
    std::string WeatherFolder;    // full path, no trailing separator; set by Init
    std::string LastError;
    std::vector<WeatherFileInfo> InfoList;         // newest SendTime first
    std::vector<WeatherFileInfo> LatestDownloads;  // of the last completed data request
    bool Initialised = false;
    std::unique_ptr<DCAMControlEventsSink> EventSink;

private:
    bool Ready();
    HRESULT NotReady();
    // True for a negative result of the control, whose text then goes into LastError.
    bool ControlFailed(HRESULT hr);
    // Steps 2 to 7 of both request operations; `document` fills the request records and
    // prints the request, `failure` is the message when it cannot.
    HRESULT StartRequest(bool subscription, const std::function<bool(std::string&)>& document, const char* failure);
    // A path below the weather folder ("DCAM/configuration.xml"), existing components matched
    // without regard to case.
    std::filesystem::path InWeatherFolder(std::string_view relative) const;
    void Disconnect();
    void PrepareNewRequest();
    // Drops a response whose status cannot be read; `message` goes into LastError.
    HRESULT DropUnreadableStatus(const dcam::BStr& peeked, const char* message);
    HRESULT ProcessSubscriptionStatus(const dcam::BStr& peeked, bool& pollAgain);
    HRESULT ProcessDataStatus(const dcam::BStr& peeked, bool& pollAgain);
    void GetAccompanyingSubscription(const std::filesystem::path& target);
    bool IsLoadedForecast(const std::string& fileName) const;
    bool DeleteData(const WeatherFileInfo& entry, bool& dataFolder, bool& folderFailed);
    void RegisterInfo(const WeatherFileInfo& info);
    void FinishInfos();
    // The info files of a completed download are written off the main thread (the download's
    // bookkeeping queue) and the forecasts registered once they are: the poll that completes
    // the request is the one that finds them written. `allOrNothing`: one file that cannot be
    // written fails the download, else only when none can be.
    void BeginInfos();  // the files of a description before are written first
    void QueueInfo(const WeatherFileInfo& info, const std::filesystem::path& file);
    void PostInfoWrites(bool allOrNothing);
    // Without `wait`, kNothingToDo and pollAgain while the files are still being written.
    HRESULT CollectInfoWrites(bool wait, bool& pollAgain);

    struct InfoWrite {
        WeatherFileInfo info;
        std::filesystem::path file;
    };
    std::vector<InfoWrite> infoWrites_;
    bool infoWritesAllOrNothing_ = true;
    std::shared_ptr<size_t> infoWritten_;        // how many the job wrote
    std::shared_future<std::string> infoWriting_;  // the job: empty, or why a file was not written

    WeatherDownloadNeeds needs_;
};

class WeatherDLManager::DCAMControlEventsSink final : public TSornaEventDispatcher {
public:
    DCAMControlEventsSink(WeatherDLManager* manager, std::shared_ptr<dcam::IDCAMControl> control)
        : Manager(manager), ConnectedControl(std::move(control))
    {
    }

    WeatherDLManager* Manager;  // null once shutdown has begun
    std::shared_ptr<dcam::IDCAMControl> ConnectedControl;

protected:
    HRESULT DispatchEvent(int32_t dispid, std::span<dcam::EventArgument> arguments) override;
};

}  // namespace korvan::weatherdownload
