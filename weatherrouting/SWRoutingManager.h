#pragma once
// The weather routing client's manager: the routing service's results for the primary route
// (slot 1) and the secondary route (slot 2), each a response (.rsp) and the processed request
// (.prc) of one request id in the program folder's Routing folder, with the weather parameters
// the response carries and the route colouring points that mark where the route runs over the
// wind-speed or wave-height alarm limit. It turns a received result into an LST route file,
// and fills the routing window's comparison table, waypoint table and weather graph series.
//
// Date-times are days since 30 December 1899 with the time of day as fraction; OLE variant
// times, where named, are the same scale in whole seconds. Positions are GeoPoints (chart
// units). Limits are stored 0.01 below the value set and a value is over a limit when it is
// greater than the stored one, so 40.0 kn is over a 40 kn limit and 39.99 kn is not.
//
// Operations report failure by false, -1, null or an empty result and keep the reason in
// GetLastError(); none throws. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/route/RouteWeatherPoint.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "routingformats/SWRoutingRequest.h"
#include "routingformats/SWRoutingResponse.h"
#include "weather/AlarmRecords.h"
#include "weather/TWGraphParam.h"
#include "weather/TWParam.h"

namespace korvan::vcl {
class StringGrid;
}

namespace korvan::weatherrouting {

using routingformats::SWRouting::Request;
using routingformats::SWRouting::Response;

// Colour codes of the route colouring points.
enum RouteColour : int32_t { kWithinLimits = 1, kOverLimit = 2 };

// Weather overlay parameter types the manager enters.
enum WeatherParamType : int32_t {
    kParamPressure = 1,
    kParamWind = 4,
    kParamCurrent = 5,
    kParamRainSnow = 6,
    kParamSwellWaves = 8,
    kParamWindWaves = 9,
    kParamTotalWaves = 10,
    kParamSeaTemp = 13,
    kParamAlarmZone = 15,
};

// How the waypoint table shows directions relative to the leg's course.
enum RelativeDirectionMode : int32_t {
    kClockwise360 = 0,    // 0..360
    kSigned180 = 1,       // -180..180
    kStarboardPort = 2,   // 0..180 with "S" or "P"
};

class SWRoutingManager {
public:
    SWRoutingManager();
    ~SWRoutingManager();
    SWRoutingManager(const SWRoutingManager&) = delete;
    SWRoutingManager& operator=(const SWRoutingManager&) = delete;

    // Clears the slot (1; any other value: 2), then loads the response and the .prc beside it
    // and builds the slot's weather parameters and colouring. An empty path only clears; true.
    // What was read stays in the slot whatever the result.
    bool LoadResponseFile(const std::filesystem::path& responseFile, int slot);
    // 1, 2; any other value: the selected slot.
    bool HasRouteData(int slot) const;
    bool SelectRouteSlot(int slot);
    bool SwapRouteSlots();
    int GetSelectedSlot() const { return selectedSlot; }
    // The selected slot's parameters; null when there are none.
    const std::vector<weather::TWParam>* GetSelectedParams() const;
    // 0 the selected slot's (null until one is selected), 1, 2; null for another value.
    const std::vector<core::TWRoutePoint>* GetRoutePoints(int which) const;
    std::string GetLastError() const { return lastError; }
    // The selected route's RouteId; "Unnamed" without one; empty without a selected route.
    std::string GetRouteName() const;

    // Knots and metres as set (0 when set to 0).
    double GetWindLimit() const;
    double GetWaveLimit() const;
    // Store the value and rebuild the colouring of both slots; the second rebuild's result.
    bool SetWindLimit(double knots);
    bool SetWaveLimit(double metres);
    void SetRelativeDirectionMode(int mode);  // clamped to 0..2
    int GetRelativeDirectionMode() const { return relativeDirectionMode; }
    // The weather unit code of a parameter type's default unit (0 for types without one).
    static void GetDefaultUnit(int paramType, int32_t* unit);
    static std::string GetUnitName(int32_t unit, bool shortName);

    // The selected route's waypoint time; -1 without it.
    double GetWaypointTime(int index) const;
    // The ship's position on the slot's (1 or 2) route at a date-time, stops included.
    bool GetPositionAtTime(int slot, ce::GeoPoint* position, double dateTime) const;
    // The selected route's departure as OLE variant time; false without one.
    bool GetDepartureVariantTime(double* variantTime) const;
    // The slot's (1; any other value: 2) weather parameters, from its first waypoint's weather.
    bool BuildWeatherParams(int slot);
    // yyyy-mm-ddThh:mm:ss (more characters ignored); 0 for a shorter text. A part that is no
    // number takes its default (1899, 12, 30, 12, 0, 0); an impossible date or time throws
    // std::range_error.
    static double ParseIsoDateTime(const std::string& text);
    // "2 days, 3.5 hours", "Unknown" when `to` is before `from`.
    static std::string FormatDuration(const double* from, const double* to);

    // The time at which leg `leg` (0 = selected, 1, 2 for `slot`) crosses a limit, 0 when none;
    // `rising` is set for a crossing into the over-limit state.
    double GetLimitCrossingTime(int leg, bool* rising, bool variantTime, int slot) const;
    bool BuildRouteColouring(int slot);

    // The routed route as an LST file beside the response (".lst"), for the route importer.
    // `speedTimes10` and the others are the defaults of new routes. The request id only names
    // the file's tag; the file's name comes from the response path.
    bool ConvertResponseToLst(const std::filesystem::path& responseFile, int lane, int speedTimes10, int turnRadius);
    // Null response or request: the selected slot's.
    bool WriteLstFile(const std::filesystem::path& lstFile, int lane, const Response* response, const Request* request,
                      int speedTimes10, int turnRadius);
    // "5930.000,N,01015.000,E" from degrees.
    static std::string FormatLstPosition(double lonDeg, double latDeg);

    // The comparison table of both slots as four parallel lists; markers 0 none, 1/2 the better
    // route, -1 a section header.
    bool FillComparisonTable(std::vector<std::string>& labels, std::vector<std::string>& route1,
                             std::vector<std::string>& route2, std::vector<int32_t>& markers) const;
    // The selected route waypoint by waypoint; a cell object 1 marks a value over a limit.
    void FillWaypointTable(vcl::StringGrid* grid) const;
    // The weather graph's attributes and one series per attribute of the selected route.
    bool BuildTimeSeries(std::vector<weather::TWAttribute>* attributes,
                         std::vector<std::vector<weather::s_TimeSeriesPoint>>* series, bool relativeDirections) const;

private:
    struct Slot {
        std::unique_ptr<Response> response;
        std::unique_ptr<Request> request;
        std::vector<weather::TWParam> weatherParams;
        std::vector<core::TWRoutePoint> routePoints;
    };
    Slot& SlotOf(int slot) { return slot == 1 ? slot1_ : slot2_; }
    const Slot* SlotFor(int slot) const;  // 0 selected, 1, 2; null otherwise
    void PointAliasesAt(int slot);
    bool LoadResponseInto(const std::filesystem::path& responseFile, int slot);
    double LimitCrossingTime(const Slot& slot, int leg, bool* rising, bool variantTime) const;
    bool BuildColouring(Slot& slot);

    double windLimit = 39.99;  // knots, stored 0.01 below the value set
    double waveLimit = 7.99;   // metres
    int relativeDirectionMode = kClockwise360;
    Slot slot1_, slot2_;
    const Response* selectedResponse = nullptr;
    const Request* selectedRequest = nullptr;
    const std::vector<weather::TWParam>* selectedWeatherParams = nullptr;
    const std::vector<core::TWRoutePoint>* selectedRoutePoints = nullptr;
    int selectedSlot = 1;
    std::string lastError;
};

// The one manager, while the routing window lives (it creates and deletes it).
extern SWRoutingManager* SWRoutingManagerInstance;

}  // namespace korvan::weatherrouting
