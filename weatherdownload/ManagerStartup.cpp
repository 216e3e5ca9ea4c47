// Start-up and exit of the weather download manager.

#include <algorithm>
#include <system_error>

#include "chartsupport/ChartSupportHelpers.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;
using win::E_FAIL;
using win::S_OK;

namespace {

// Connects the manager to the download control at start-up and lets go of it at exit. Init needs
// the system id from the registry, then creates the control, attaches the event sink, initialises
// the control and loads the configuration, the subscription and the stored infos, in that order. A
// request still pending at Close is written to a file in the DCAM folder, and the next Init takes
// it up again. Disconnect undoes the connection for both, also when Init fails halfway.
constexpr const char* kSystemIdKey = "SOFTWARE\\C-Map\\CM93v3\\Enum";

}  // namespace

HRESULT WeatherDLManager::Init()
{
    // A second call does nothing. After a failed connection the flag is still false, so Init can
    // be tried again.
    if (Initialised) return S_OK;
    HRESULT result = E_FAIL;
    try {
        // Must be set first, because InWeatherFolder builds the paths below from it.
        WeatherFolder = win::ProgramPath("Weather").string();
        const fs::path dcamFolder = InWeatherFolder("DCAM");
        const std::string systemId = chartsupport::ReadHklmString(kSystemIdKey, "SystemID");
        if (systemId.empty()) {
            LastError = "C-Map System ID could not be located!";
            return E_FAIL;
        }
        if (const HRESULT hr = dcam::CreateDCAMControl(Control); ControlFailed(hr)) {
            Control.reset();
            return hr;
        }
        EventSink = std::make_unique<DCAMControlEventsSink>(this, Control);
        if (const HRESULT hr = Control->Advise(EventSink.get(), EventSink->Cookie); ControlFailed(hr)) {
            // Advise failed, so there is no connection to undo and both objects are simply
            // dropped.
            EventSink.reset();
            Control.reset();
            return hr;
        }
        // From here on a failure disconnects the sink again.
        const auto failed = [&](HRESULT hr) {
            // Returns true after disconnecting, so each caller only has to return its code.
            if (!ControlFailed(hr)) return false;
            Disconnect();
            return true;
        };
        if (const HRESULT hr = Control->Initialize(dcam::ToBStr(systemId), dcam::ToBStr(dcamFolder.string()),
                                                   dcam::ToBStr(ProductName), dcam::ToBStr(ProductVersion));
            failed(hr))
            return hr;
        // Without a readable file the defaults of the control are used. They are not written to
        // the file here; SetConfig does that.
        if (!Config.LoadFromFile(InWeatherFolder("DCAM/configuration.xml"))) {
            dcam::BStr defaults;
            if (const HRESULT hr = Control->GetDefaultConfiguration(defaults); failed(hr)) return hr;
            if (!Config.LoadFromText(FromControlText(defaults))) {
                LastError = "Could not load configuration.xml";
                Disconnect();
                return E_FAIL;
            }
        }
        // The result is not checked: a first start without a subscription is no failure.
        Subscription.LoadFromFile(InWeatherFolder("Subscription/Subscription.xml"));
        SubRequestPending = RequestPending = false;
        std::error_code ec;
        const fs::path storedSub = InWeatherFolder("DCAM/Stored_SubReq.xml");
        const fs::path storedData = InWeatherFolder("DCAM/Stored_Req.xml");
        // A stored subscription request goes before a stored data request, and only one of them is
        // taken up.
        if (fs::exists(storedSub, ec) && SubRequest.LoadFromFile(storedSub)) {
            SubRequestPending = RequestPending = true;
            // Removed once taken up, so the same request is not resumed again at a later start.
            // Close writes it anew if it is still pending.
            fs::remove(storedSub, ec);
        } else if (fs::exists(storedData, ec) && DataRequest.LoadFromFile(storedData)) {
            // Until the first status is read, the response shows the contents of the request.
            DataResponse = DataRequest;
            RequestPending = true;
            fs::remove(storedData, ec);
        }
        // Set before the infos are loaded: if that fails, Init returns E_FAIL but the manager
        // stays connected and usable.
        Initialised = true;
        result = LoadInfoFiles();
    } catch (...) {
        Disconnect();
        LastError = "Exception occurred in Init.";
        result = E_FAIL;
    }
    if (result == E_FAIL && LastError.empty()) LastError = "Unspecified error in Init.";
    return result;
}

// Can be called at any stage and more than once, as it skips what is not there.
void WeatherDLManager::Disconnect()
{
    if (EventSink) {
        // Cut first, so that an event arriving during Unadvise finds no manager to call.
        EventSink->Manager = nullptr;
        if (EventSink->ConnectedControl) EventSink->ConnectedControl->Unadvise(EventSink->Cookie);
        EventSink->ConnectedControl.reset();
        EventSink.reset();
    }
    Control.reset();
}

void WeatherDLManager::Close()
{
    if (!Initialised) return;
    try {
        if (infoWriting_.valid()) {
            // A completed download: its info files are waited for, and nothing is taken up again.
            AwaitInfoFiles();
            // With both flags cleared, neither request file is written below.
            SubRequestPending = RequestPending = false;
        }
        // Empties only the list in memory; the info files stay and are loaded at the next start.
        // LoadInfoFiles appends, so a later Init needs the list empty.
        InfoList.clear();
        // A request that cannot be stored is not taken up at the next start: the log says so.
        if (SubRequestPending) {
            // A copy is saved, so whatever saving fills in does not change the member.
            WeatherSubRequest stored = SubRequest;
            if (!stored.SaveToFile(InWeatherFolder("DCAM/Stored_SubReq.xml")))
                win::LogError("WeatherDLManager::Close", "the pending subscription request could not be stored");
        } else if (RequestPending) {
            WeatherRequest stored = DataRequest;
            if (!stored.SaveToFile(InWeatherFolder("DCAM/Stored_Req.xml")))
                win::LogError("WeatherDLManager::Close", "the pending data request could not be stored");
        }
        Disconnect();
        // Reached only without an exception. After one, the manager still counts as initialised
        // and Close can be called again.
        Initialised = false;
    } catch (const std::exception& e) {
        win::LogError("WeatherDLManager::Close", e.what());
    } catch (...) {
        win::LogError("WeatherDLManager::Close", "unknown exception");
    }
}

HRESULT WeatherDLManager::LoadInfoFiles()
{
    try {
        std::error_code ec;
        const fs::path folder = InWeatherFolder("winfo");
        bool found = false;
        // A missing winfo folder sets ec, so the loop does not run and the result is S_OK with no
        // forecasts.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!win::EqualsNoCase(it->path().extension().string(), ".winfo")) continue;
            found = true;
            WeatherFileInfo info;
            // An info file that cannot be read is passed over and does not stop the others from
            // loading.
            if (LoadInfoFile(info, it->path())) InfoList.push_back(std::move(info));
        }
        // The same order as in FinishInfos, so the list looks alike after a start and after a
        // download.
        if (found) std::sort(InfoList.begin(), InfoList.end(), std::greater<>());
        return S_OK;
    } catch (...) {
        LastError = "Exception occurred in LoadInfoFiles.";
        return E_FAIL;
    }
}

}  // namespace korvan::weatherdownload
