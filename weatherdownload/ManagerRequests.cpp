// The weather window's request operations: the configuration, a subscription or data request,
// continuing and cancelling the pending request.

#include <system_error>

#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;
using win::E_FAIL;
using win::S_OK;

// Sends configurations and requests to the download control and steers the one request that may be
// pending. StartRequest is the common path for subscription and data requests: it refuses while
// one is pending, clears the previous results, has the document built and sends it. RequestPending
// and SubRequestPending then tell the polling, continuing and cancelling code what is under way. A
// request is brought to its end by TimerMethod, by importing a reply file or by CancelRequest.
constexpr double kOneSecondDays = 1.0 / 86400.0;

HRESULT WeatherDLManager::SetConfig()
{
    if (!Ready()) return NotReady();
    try {
        // Without a loaded configuration there is nothing valid to send, and the stored file is
        // left as it is.
        if (!Config.ConfigLoaded) {
            LastError = "Configuration.xml has not been loaded.";
            return E_FAIL;
        }
        std::string text;
        if (!Config.SaveToText(text)) {
            LastError = "Could not generate Configuration XML data.";
            return E_FAIL;
        }
        // The control comes first, so a configuration it refuses does not reach the file. If
        // saving fails afterwards, the control already has the new one.
        if (const HRESULT hr = Control->SetConfiguration(dcam::ToBStr(text)); ControlFailed(hr)) return hr;
        if (Config.SaveToFile(InWeatherFolder("DCAM/configuration.xml"))) return S_OK;
        LastError = "Could not save configuration.xml changes.";
        return E_FAIL;
    } catch (...) {
        LastError = "Exception occurred in SetConfig.";
        return E_FAIL;
    }
}

// Empties what the previous request left behind. StartRequest calls it before the document is
// built, so the new request must be filled in after this.
void WeatherDLManager::PrepareNewRequest()
{
    DataResponse.Clear();
    SubRequest.Reset();
    DataRequest.Clear();
    LatestDownloads.clear();
}

HRESULT WeatherDLManager::StartRequest(bool subscription, const std::function<bool(std::string&)>& document,
                                       const char* failure)
{
    // Tested before anything is cleared, because the documents of the pending request are still
    // needed to poll or cancel it.
    if (RequestPending) {
        LastError = ComErrorText(kBusy);
        return kBusy;
    }
    PrepareNewRequest();
    std::string text;
    if (!document(text)) {
        LastError = failure;
        return E_FAIL;
    }
    // The flags below are set only once the control has accepted the request, so a refused one
    // leaves nothing pending.
    if (const HRESULT hr = Control->SendRequest(dcam::ToBStr(text)); ControlFailed(hr)) return hr;
    RequestPending = true;
    ResponseTaken = false;
    // Decides whether a status is read as a subscription or as a data response, and which document
    // CancelRequest builds.
    SubRequestPending = subscription;
    return S_OK;
}

HRESULT WeatherDLManager::RequestSubscription()
{
    if (!Ready()) return NotReady();
    try {
        return StartRequest(true, [&](std::string& text) {
            // Runs inside the callback, so old responses are deleted only when no other request is
            // pending.
            DeleteResponseXmlFiles(InWeatherFolder("Subscription").string());
            return SubRequest.SaveToText(text);
        }, "Could not generate subscription request xml data.");
    } catch (...) {
        LastError = "Exception occurred in RequestSubscription.";
        return E_FAIL;
    }
}

HRESULT WeatherDLManager::RequestData(const WeatherRequest& request)
{
    if (!Ready()) return NotReady();
    try {
        return StartRequest(false, [&](std::string& text) {
            // Copied here because PrepareNewRequest has just cleared DataRequest. For the same
            // reason the caller must not pass DataRequest itself.
            DataRequest = request;
            if (!DataRequest.SaveToText(text)) return false;  // an unset send time is now filled
            // Forecasts are named after their request's send time in whole seconds: a request
            // sent within the second of the one before would overwrite that one's files.
            const bool later = DataRequest.SendTime > LastDataSendTime;
            // With the last request at 45000.5 and a new one at the same time, the new one moves
            // to 45000.5 plus 1/86400, about 45000.5000116.
            if (!later) DataRequest.SendTime = LastDataSendTime + kOneSecondDays;
            LastDataSendTime = DataRequest.SendTime;
            // A moved send time makes the text from the first save outdated, so it is generated
            // again.
            return later || DataRequest.SaveToText(text);
        }, "Could not generate data request xml data.");
    } catch (...) {
        LastError = "Exception occurred in RequestData.";
        return E_FAIL;
    }
}

HRESULT WeatherDLManager::ContinueRequest()
{
    if (!Ready()) return NotReady();
    try {
        if (!RequestPending) return kNothingToDo;
        if (const HRESULT hr = Control->ContinueTransfer(); ControlFailed(hr)) return hr;
        return S_OK;
    } catch (...) {
        LastError = "Exception occurred in ContinueRequest.";
        return E_FAIL;
    }
}

// Takes the answer from a file instead of the transfer and processes it at once, in place of the
// next timer poll.
HRESULT WeatherDLManager::ContinueRequest(const std::string& replyFile)
{
    if (!Ready()) return NotReady();
    try {
        if (!RequestPending) return kNothingToDo;
        std::error_code ec;
        if (!fs::exists(replyFile, ec)) {
            LastError = ComErrorText(win::E_INVALIDARG);
            return win::E_INVALIDARG;
        }
        if (const HRESULT hr = Control->ImportResponseFile(dcam::ToBStr(replyFile)); ControlFailed(hr)) return hr;
        bool pollAgain = true;
        // For a complete data response this posts the info writes and usually returns before they
        // are done, with pollAgain true.
        HRESULT result = TimerMethod(pollAgain);
        // The officer's import ends here: its info files are waited for.
        if (infoWriting_.valid()) result = CollectInfoWrites(true, pollAgain);
        // TimerMethod leaves the pending flags as they are, so they are cleared here, after a
        // failure as well as a success. An answer that is not complete keeps the request pending.
        if (!pollAgain) SubRequestPending = RequestPending = false;
        return result;
    } catch (...) {
        LastError = "Exception occurred in ContinueRequest.";
        return E_FAIL;
    }
}

HRESULT WeatherDLManager::CancelRequest()
{
    if (!Ready()) return NotReady();
    try {
        if (!RequestPending) return kNothingToDo;
        if (infoWriting_.valid()) {
            // The download was complete: its forecasts are kept.
            const HRESULT written = AwaitInfoFiles();
            SubRequestPending = RequestPending = false;
            return written;
        }
        std::string text;
        // The control is given the document of the pending request, built again from the member
        // that was sent.
        if (SubRequestPending) {
            if (!SubRequest.SaveToText(text)) {
                LastError = "Failed to create subscription request string in CancelRequest.";
                return E_FAIL;
            }
        } else if (!DataRequest.SaveToText(text)) {
            LastError = "Failed to create data request string in CancelRequest.";
            return E_FAIL;
        }
        // The argument goes both ways: it carries the request in and the response out, so it has
        // to be a variable.
        dcam::BStr response = dcam::ToBStr(text);
        // If this fails, the flags stay set and the request can be cancelled again.
        if (const HRESULT hr = Control->GetResponse(response, {}); ControlFailed(hr)) return hr;
        SubRequestPending = RequestPending = false;
        return S_OK;
    } catch (...) {
        LastError = "Exception occurred in CancelRequest.";
        return E_FAIL;
    }
}

}  // namespace korvan::weatherdownload
