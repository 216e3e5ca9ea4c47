// Polling the pending request and completing it when its data has arrived.

#include <system_error>

#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/WeatherDLManager.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;
using viewinggroups::CMapEngineVersion;
using win::E_FAIL;
using win::S_OK;

// Looks for an answer to the pending request and, once it is complete, fetches it and has its
// forecasts described. The control is first asked for a status without taking it;
// SubRequestPending decides who reads it, and at 100 percent GetResponse delivers the files. A
// finished data download continues over later calls, because its info files are written in the
// background and collected here before anything else is polled. pollAgain tells the caller whether
// to call again, and the pending flags are left for others to clear.
HRESULT WeatherDLManager::TimerMethod(bool& pollAgain)
{
    if (!Ready()) return NotReady();
    try {
        // A completed download whose info files are still being written.
        if (infoWriting_.valid()) return CollectInfoWrites(false, pollAgain);
        if (!RequestPending) {
            pollAgain = false;
            return S_OK;
        }
        dcam::BStr peeked;
        const HRESULT hr = Control->PeekResponse(peeked);
        if (ControlFailed(hr)) {
            pollAgain = false;
            return hr;
        }
        // S_FALSE is a success code in COM, so it needs a test of its own. No answer is there yet
        // and polling goes on.
        if (hr == win::S_FALSE) {
            pollAgain = true;
            return kNothingToDo;
        }
        return SubRequestPending ? ProcessSubscriptionStatus(peeked, pollAgain) : ProcessDataStatus(peeked, pollAgain);
    } catch (...) {
        // Polling stops after an exception instead of running into it at each tick.
        pollAgain = false;
        LastError = "Exception occurred in TimerMethod.";
        return E_FAIL;
    }
}

// Takes the unreadable answer out of the control, as a mere peek would find the same one again at
// the next poll. If that works the result is still E_FAIL, with the given message.
HRESULT WeatherDLManager::DropUnreadableStatus(const dcam::BStr& peeked, const char* message)
{
    // GetResponse writes into its argument, so it gets a copy.
    dcam::BStr dropped = peeked;
    if (const HRESULT hr = Control->GetResponse(dropped, {}); ControlFailed(hr)) return hr;
    ResponseTaken = true;
    LastError = message;
    return E_FAIL;
}

HRESULT WeatherDLManager::ProcessSubscriptionStatus(const dcam::BStr& peeked, bool& pollAgain)
{
    std::string status = FromControlText(peeked);
    if (!SubRequest.LoadFromText(status)) {
        pollAgain = false;
        return DropUnreadableStatus(peeked, "Error parsing response peek.");
    }
    // S_OK with pollAgain true means progress was read, while kNothingToDo means there was nothing
    // new.
    if (SubRequest.Percentage < 100) {
        pollAgain = true;
        return S_OK;
    }
    // Set before the fetch, so polling also ends when fetching or parsing fails.
    pollAgain = false;
    dcam::BStr response = peeked;
    const dcam::BStr folder = dcam::ToBStr(InWeatherFolder("Subscription").string());
    if (const HRESULT hr = Control->GetResponse(response, folder); ControlFailed(hr)) return hr;
    ResponseTaken = true;
    std::string final = FromControlText(response);
    // Read again because the fetched response replaces the status that was only peeked at.
    if (SubRequest.LoadFromText(final)) return S_OK;
    LastError = "Could not parse GetResponse xml data.";
    return E_FAIL;
}

HRESULT WeatherDLManager::ProcessDataStatus(const dcam::BStr& peeked, bool& pollAgain)
{
    std::string status = FromControlText(peeked);
    if (!DataResponse.LoadFromText(status)) {
        pollAgain = false;
        return DropUnreadableStatus(peeked, "Error parsing respone peek.");
    }
    // The status belongs to another request. It is not taken, and polling goes on until the right
    // id appears.
    if (DataResponse.Id != DataRequest.Id) {
        pollAgain = true;
        return kNothingToDo;
    }
    if (DataResponse.Percentage < 100) {
        pollAgain = true;
        return S_OK;
    }
    pollAgain = false;
    // Before version 500 the data files lie together in the weather folder; from 500 each response
    // has a folder of its own, named by its id.
    const fs::path target = CMapEngineVersion < 500 ? fs::path(WeatherFolder)
                                                     : InWeatherFolder("WeatherGeoDBs/" + DataResponse.Id);
    dcam::BStr response = peeked;
    if (const HRESULT hr = Control->GetResponse(response, dcam::ToBStr(target.string())); ControlFailed(hr)) return hr;
    ResponseTaken = true;
    std::string final = FromControlText(response);
    if (!DataResponse.LoadFromText(final)) {
        LastError = "Could not parse GetResponse xml data.";
        return E_FAIL;
    }
    // Comes before the info files are made, while the delivered folder still holds its
    // Subscription.xml.
    GetAccompanyingSubscription(target);
    DeleteResponseXmlFiles(WeatherFolder);
    // The version picks the generation: 404 leads to the first, 405 and 499 to the second, 500 to
    // the third.
    const HRESULT created = CMapEngineVersion < 405   ? CreateInfoFromRequest42()
                            : CMapEngineVersion < 500 ? CreateInfoFromRequest45()
                                                      : CreateInfoFromRequest50();
    if (win::FAILED(created)) {
        // A request the data centre refused brings its reason and no forecast to describe.
        LastError = DataResponse.Error.empty() ? "Error creating .winfo for downloaded weather files." : DataResponse.Error;
        return created;
    }
    // The writes were only just posted, so this normally sets pollAgain back to true and a later
    // TimerMethod call registers the forecasts.
    return CollectInfoWrites(false, pollAgain);
}

// Stores the subscription that comes with a data download. From version 500 it is a file in the
// delivered folder, below 405 it is fetched with a second GetResponse, and between them nothing is
// done. A failure does not fail the download.
void WeatherDLManager::GetAccompanyingSubscription(const fs::path& target)
{
    std::error_code ec;
    if (CMapEngineVersion >= 500) {
        const fs::path delivered = target / "Subscription.xml";
        if (!fs::exists(delivered, ec)) return;
        const fs::path current = InWeatherFolder("Subscription/Subscription.xml");
        fs::create_directories(current.parent_path(), ec);
        // The delivered file is removed only after a successful copy, so a failed copy does not
        // lose it.
        if (fs::copy_file(delivered, current, fs::copy_options::overwrite_existing, ec)) fs::remove(delivered, ec);
        return;
    }
    if (CMapEngineVersion >= 405) return;
    try {
        const fs::path folder = InWeatherFolder("Subscription");
        DeleteResponseXmlFiles(folder.string());
        // An empty subscription request serves as the document that asks for the subscription.
        WeatherSubRequest empty;
        std::string text;
        empty.SaveToText(text);
        dcam::BStr request = dcam::ToBStr(text);
        // The outcome is dropped on purpose of the flow: the forecasts have arrived and are
        // described either way.
        ControlFailed(Control->GetResponse(request, dcam::ToBStr(folder.string())));
    } catch (...) {
        LastError = "Exception while getting subscription included with data download.";
    }
}

}  // namespace korvan::weatherdownload
