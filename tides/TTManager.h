#pragma once
// The program's single client of the tide prediction server. It owns the server object, the
// caches of every tide and stream station of the world, the display time base, the daylight and
// twilight events and the chart tide data with its worker thread. Station lookups, the nearest
// station and the kind test work on the caches; details and predictions are asked of the server.
//
// Every operation runs on the main thread, catches every error, and answers false or an empty
// text with the reason in GetLastError() ("TTManager::GetStation: No stations in XML"). The
// worker thread shares only the request and result texts, its failure flag and the last error
// text with it, under the shared lock.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/tideserver/TideServer.h"
#include "tides/TTAstro.h"
#include "tides/TTMapData.h"
#include "tides/TTMapDataShared.h"
#include "tides/TTPrediction.h"
#include "tides/TTStation.h"
#include "tides/TidesNeeds.h"

namespace korvan::tides {

class TTMapDataWorker;

// Station number -> station, in plain byte order of the numbers; a record keeps its place in
// memory while the cache lives.
using TTStationCache = std::map<std::string, TTStation>;

class TTManager {
public:
    // `install` gives the manager's server and the worker's; it outlives the manager.
    explicit TTManager(tideserver::TideServerInstall& install);
    // Ends the worker before the shared state goes, then releases the server.
    ~TTManager();
    TTManager(const TTManager&) = delete;
    TTManager& operator=(const TTManager&) = delete;

    // Creates the server, reads its application details, fills both station caches with the
    // whole world and starts the chart data worker, which posts to `mainWindow`. A server with
    // two tide stations or fewer counts as absent.
    void Init(MainWindowForTides& mainWindow);

    // ---- settings ----
    bool IsMapDataActive() const { return ServerPresent && TidesEnabled && MapDataActive; }
    // Switching the chart data on or off empties its maps, so that the next update rebuilds.
    void SetMapDataActive(bool on);
    void SetTimeMode(int32_t mode);
    void SetShipTimeZone(int32_t steps);  // 10-minute steps
    int32_t TimeMode() const;
    int32_t ShipTimeZone() const;
    double MapTime() const;
    double UtcToDisplayTime(double time, const TTStation* station) const;
    double DisplayToUtcTime(double time, const TTStation* station) const;

    // ---- stations and predictions ----
    bool FillStationCache(const std::string& list, TTStationCache& cache);
    // The number of the first tide or stream station the server finds for the text; "" for none.
    std::string GetFirstStationSearch(const std::string& text);
    // The nearest cached station (ellipsoid distance); ties go to the one met later.
    bool FindNearestStation(ce::GeoPoint position, bool tide, bool stream, std::string& number);
    // Fills `tideStation` (isTide) or `streamStation` with the station's details at `time` (0:
    // the server's own time).
    bool GetStation(const std::string& number, bool& isTide, TTStationTide& tideStation, TTStationStream& streamStation,
                    double time);
    // Predictions from start to end (each taken to its whole hour) every `interval` minutes,
    // after the events of the display day before the start.
    bool GetPrediction(const std::string& number, double start, double end, int32_t interval, bool& isTide,
                       TTPredictionTide& tidePrediction, TTPredictionStream& streamPrediction);
    bool GetDaysToFullMoon(int32_t& days);

    // ---- chart tide data ----
    // The stations of the main view's area (GeoRect in chart units) at its scale, predicted at
    // `time` on the worker; called on every 100 ms tick while the chart data is active.
    bool UpdateMapDataForArea(ce::GeoRect area, int32_t scale, double time);
    bool UpdateMapData(double north, double south, double east, double west, double time, int32_t scale, bool& queued);
    // Takes the worker's results into the map records (on WM_TIDE_MAPDATA_READY).
    bool ReceiveMapPredictions();

    std::string GetLastError() const;

    bool ServerPresent = false;
    bool TidesEnabled = true;
    bool Initialised = false;
    bool MapDataActive = false;
    TTAppDetails AppDetails;
    TTStationCache TideStations;
    TTStationCache StreamStations;
    std::map<std::string, TTMapTideData> MapTideData;
    std::map<std::string, TTMapStreamData> MapStreamData;
    bool HoverTideValid = false, HoverStreamValid = false;
    TTMapTideData HoverTide;
    TTMapStreamData HoverStream;
    TTGeoArea LastArea;  // the area of the last rebuild; all 0: the next update rebuilds
    int32_t LastScale = 0;
    TTAstro Astro;

private:
    void SetLastError(std::string text);
    bool Ready() const { return Initialised && ServerPresent && TidesEnabled && Server; }
    bool QueryStationsByText(const std::string& text, bool tide, bool stream, std::string& result);
    bool QueryStationsInArea(double north, double south, double east, double west, bool tide, bool stream,
                             std::string& result);
    bool QueryStationDetails(const std::string& list, std::string& result);
    bool QueryPredictions(const std::string& list, double start, double end, int32_t interval, std::string& result);
    // The station of a number in the tide cache, then the stream cache; none, with the reason
    // for the operation `where`, for an empty or unknown number.
    const TTStation* CachedStation(const std::string& where, const std::string& number, bool& inTideCache);
    // False, with the reason, for a station of no known kind.
    bool KnownKind(const std::string& where, const TTStation& station);
    // One predictions request for `GetPrediction`, read into the caller's record.
    bool PredictInto(const std::string& request, const TTStation& station, double start, double end, int32_t interval,
                     bool samples, bool replaceEvents, bool& isTide, TTPredictionTide& tide, TTPredictionStream& stream);
    // The part of UpdateMapData for one kind: records for the listed stations of `cache` shown
    // at `scale`, and the request for them; `request` is the list as received after a failure.
    template <typename Record>
    void BuildMapPart(const std::string& list, const TTStationCache& cache, int32_t scale,
                      std::map<std::string, Record>& map, std::string& request);
    template <typename Record>
    void ReceiveMapPart(const std::string& result, std::map<std::string, Record>& map);

    tideserver::TideServerInstall& install_;
    MainWindowForTides* MainWindow = nullptr;
    TTMapDataShared shared_;
    std::unique_ptr<tideserver::TideServer> Server;
    std::unique_ptr<TTMapDataWorker> Worker;  // declared last: goes first
};

// A station list text of one number: "<TideStations><StationNumber>n</StationNumber></TideStations>".
std::string MakeStationRequest(const std::string& number);

}  // namespace korvan::tides
