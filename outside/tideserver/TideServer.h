#pragma once
// The tide prediction server the tide manager talks to: station searches, station details and
// predictions, answered as XML texts (station lists "TideStations", details "Stations",
// predictions "Predictions"). Every call returns a result code; a negative one, or an empty
// text, is a failure. Dates are automation dates in UTC. One server object belongs to one
// thread; another thread makes its own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/Com.h"

namespace korvan::tideserver {

using korvan::win::HRESULT;

// Which stations a search looks for.
enum StationKindFilter : int32_t {
    kTideStationsOnly = 0,
    kStreamStationsOnly = 1,
    kTideAndStreamStations = 2,
};

class TideServer {
public:
    virtual ~TideServer() = default;

    // The stations whose name contains `searchText` (without regard to case) or whose number
    // it is. `reserved` is 0.
    virtual HRESULT FindStations(std::string_view searchText, int32_t kind, int32_t reserved, std::string& stations) = 0;
    // The stations inside the box (degrees; west above east crosses 180 degrees).
    virtual HRESULT FindStationsInArea(double north, double south, double east, double west, int32_t kind,
                                       int32_t reserved, std::string& stations) = 0;
    // One "Station" per known number of the list.
    virtual HRESULT GetStationDetails(std::string_view stations, std::string& details) = 0;
    // Heights (or rates) from start to end every `intervalMinutes`, with the events between.
    virtual HRESULT GetPredictions(std::string_view stations, double start, double end, int32_t intervalMinutes,
                                   std::string& predictions) = 0;
    virtual HRESULT GetAppInfo1(std::string& text) = 0;
    virtual HRESULT GetAppInfo2(std::string& text) = 0;
    virtual HRESULT GetAppInfo3(std::string& text) = 0;
    virtual HRESULT GetAppInfo4(std::string& text) = 0;
    // The date of the station data; 0 when there is none.
    virtual HRESULT GetAppInfoDate(double& date) = 0;
    // Whole days to the next full moon from the prediction time.
    virtual HRESULT DaysToFullMoon(int16_t& days) = 0;
    // The time the next details are given for (time zones, levels); until set, the present.
    virtual HRESULT SetPredictionTime(double date) = 0;
    // 0 is the only mode.
    virtual HRESULT SetStartMode(int32_t mode) = 0;
};

// Where a program's server objects come from.
class TideServerInstall {
public:
    virtual ~TideServerInstall() = default;
    // S_OK with a new server; otherwise the creation error and no server. Any thread.
    virtual HRESULT CreateServer(std::unique_ptr<TideServer>& out) = 0;
};

}  // namespace korvan::tideserver
