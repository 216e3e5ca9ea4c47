// The chart tide data of the tide manager: the stations of the main view, their records and
// the requests queued for the worker, and the predictions taken back from it.

#include <exception>

#include "outside/chartengine/geo/Units.h"
#include "tides/TTDocuments.h"
#include "tides/TTManager.h"
#include "tides/TTMapDataWorker.h"
#include "tides/TTTimeBase.h"
#include "tides/xml/TotalTideXMLPredictions.h"
#include "tides/xml/TotalTideXMLStations.h"
#include "xmlbinding/xmlBBuffer.h"

namespace korvan::tides {

using namespace korvan::win;
using TotalTideXML::TotalTideXMLAcceptor;
using TotalTideXML::TotalTideXMLAcceptor_;

// Disabled tides override the argument, so a call with true then still ends in off and empties the
// maps if the data was on. A call that changes nothing leaves records and remembered view alone.
void TTManager::SetMapDataActive(bool on)
{
    if (!TidesEnabled) on = false;
    if (on != MapDataActive) {
        MapTideData.clear();
        MapStreamData.clear();
        LastArea = {};
        LastScale = 0;
    }
    MapDataActive = on;
}

// Runs on every tick with the view's corners converted from chart units to degrees. The queued
// flag stays local because this caller needs only success or failure.
bool TTManager::UpdateMapDataForArea(ce::GeoRect area, int32_t scale, double time)
{
    bool queued = false;
    return UpdateMapData(ce::geo::nrm2deg(area.north), ce::geo::nrm2deg(area.south), ce::geo::nrm2deg(area.east),
                         ce::geo::nrm2deg(area.west), time, scale, queued);
}

// Works in two stages: the server's list is parsed, then a second, smaller list is built from the
// stations that get a record. Each record is constructed with a pointer into the cache, so the
// cache entries must outlive the map's records.
template <typename Record>
void TTManager::BuildMapPart(const std::string& list, const TTStationCache& cache, int32_t scale,
                             std::map<std::string, Record>& map, std::string& request)
{
    // After a failure the list as received is the request.
    request = list;
    std::string reason;
    const auto stations = ParseTideDocument(list, &TotalTideXMLAcceptor_::ParseTideStations, reason);
    if (!stations) {
        SetLastError("TTManager::UpdateMapData: XML parser failed to accept data, Reason: " + reason);
        return;
    }
    // Returning here leaves the map without new records and the request equal to the list.
    if (stations->GetStationNumberCount() == 0) return;
    TotalTideXML::TotalTideXMLFactory& factory = *TotalTideXMLAcceptor().Factory();
    const std::unique_ptr<TotalTideXML::TideStationsType> wanted(factory.CreateTideStationsType());
    if (!wanted) {
        SetLastError("TTManager::UpdateMapData: Error creating new TideStationsType");
        return;
    }
    for (int i = 0; i < stations->GetStationNumberCount(); ++i) {
        const TotalTideXML::Text& number = stations->GetStationNumber(i)->Value;
        if (!number) continue;
        const auto cached = cache.find(*number);
        // A station is shown up to and including its MinDisplayScale: one with 50000 gets a record
        // at scale 50000 but none at 50001. A number the cache does not know is passed over too,
        // since a record needs its station.
        if (cached == cache.end() || cached->second.MinDisplayScale < scale) continue;
        // A number listed twice keeps its first record and is requested once: A, A, B gives
        // records and a request for A and B.
        if (!map.try_emplace(*number, Record(&cached->second)).second) continue;
        if (TotalTideXML::StationNumber* element = factory.CreateStationNumber()) {
            element->SetValue(*number);
            wanted->AddStationNumber(element);
        }
    }
    // Only now does the filtered list replace the received one. If no station passed the filter
    // the request stays empty, and the worker skips an empty request for its kind.
    request.clear();
    if (wanted->GetStationNumberCount() > 0) {
        xmlb::xmlBStringBuffer text;
        wanted->Print(text);
        request = text.TakeText();
    }
}

// True with queued false means the update succeeded but there was nothing to predict.
bool TTManager::UpdateMapData(double north, double south, double east, double west, double time, int32_t scale,
                              bool& queued)
{
    queued = false;
    try {
        if (!TotalTideXMLAcceptor().Factory()) {
            SetLastError("TTManager::UpdateMapData: Error getting XML factory");
            return false;
        }
        TideTimeBase().MapTime = time;
        std::string tideList, streamList;
        // Both queries come before any change to the records, so if either fails the old records
        // and the remembered view survive.
        if (!QueryStationsInArea(north, south, east, west, true, false, tideList) ||
            !QueryStationsInArea(north, south, east, west, false, true, streamList))
            return false;
        std::string tideRequest, streamRequest;
        // The corners are compared exactly, so the smallest pan or zoom rebuilds, while an unmoved
        // view keeps its records and goes on showing their last predictions until new ones arrive.
        // Two empty lists never count as the same view, which sends them to the branch that clears
        // the maps.
        const bool sameView = LastArea == TTGeoArea{north, south, east, west} &&
                              scale == LastScale && (!tideList.empty() || !streamList.empty());
        if (sameView) {
            // The records stay; only the time of the request is new.
            tideRequest = tideList;
            streamRequest = streamList;
        } else {
            LastArea = {north, south, east, west};
            LastScale = scale;
            MapTideData.clear();
            MapStreamData.clear();
            if (tideList.empty() && streamList.empty()) return true;
            BuildMapPart(tideList, TideStations, scale, MapTideData, tideRequest);
            BuildMapPart(streamList, StreamStations, scale, MapStreamData, streamRequest);
        }
        // Lists that named stations can still end here, when the scale filter or the cache lookup
        // left no record of either kind.
        if (MapTideData.empty() && MapStreamData.empty()) return true;
        {
            // A request the worker has not taken yet is dropped.
            const CriticalSectionLock lock(shared_.Lock);
            // Swapping copies no text under the lock, and the replaced request is freed with the
            // locals after the lock has been released.
            shared_.TideRequest.swap(tideRequest);
            shared_.StreamRequest.swap(streamRequest);
            shared_.RequestTime = time;
            shared_.WorkerFailed = false;
        }
        queued = true;
        // The signal follows the stored request, so the woken worker finds it in place.
        if (Worker) Worker->Signal();
        return true;
    } catch (const std::exception& e) {
        SetLastError(std::string("TTManager::UpdateMapData: ") + e.what());
        return false;
    }
}

// Predictions are matched to records by station number alone. For an unchanged view the request is
// the full list from the server, so the result may also name stations hidden at this scale; they
// have no record and are ignored.
template <typename Record>
void TTManager::ReceiveMapPart(const std::string& result, std::map<std::string, Record>& map)
{
    std::string reason;
    const auto predictions = ParseTideDocument(result, &TotalTideXMLAcceptor_::ParsePredictions, reason);
    if (!predictions) {
        SetLastError("TTManager::UpdateMapData: XML parser failed to accept prediction data, Reason: " + reason);
        return;
    }
    for (int i = 0; i < predictions->GetStationCount(); ++i) {
        const TotalTideXML::TidePredictionType* station = predictions->GetStation(i);
        if (!station->StationNumber) continue;
        // A station of a view left meanwhile is not in the map.
        if (const auto at = map.find(*station->StationNumber); at != map.end()) at->second.Init(station);
    }
}

// Swapping with empty locals both takes the results and empties the shared texts, so a second
// message for the same results finds nothing and changes no record. The parsing happens after the
// lock is released, so the worker is not held up by it.
bool TTManager::ReceiveMapPredictions()
{
    try {
        std::string tide, stream;
        bool failed = false;
        {
            const CriticalSectionLock lock(shared_.Lock);
            tide.swap(shared_.TideResult);
            stream.swap(shared_.StreamResult);
            failed = shared_.WorkerFailed;
        }
        if (failed) {
            // The next update rebuilds and asks again.
            MapTideData.clear();
            MapStreamData.clear();
            // A zeroed area no longer matches the view in UpdateMapData, which forces the rebuild.
            LastArea = {};
            LastScale = 0;
            return false;
        }
        // An empty text means no new result for that kind, and its records keep what they had.
        if (!MapTideData.empty() && !tide.empty()) ReceiveMapPart(tide, MapTideData);
        if (!MapStreamData.empty() && !stream.empty()) ReceiveMapPart(stream, MapStreamData);
        return true;
    } catch (const std::exception& e) {
        SetLastError(std::string("TTManager::ReceiveMapPredictions: ") + e.what());
        return false;
    }
}

}  // namespace korvan::tides
