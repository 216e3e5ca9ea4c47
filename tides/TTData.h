#pragma once
// The data behind the tide window: the station the officer selected, its details and seven
// days of its predictions, the graph points drawn from them, the safe tide windows between a
// minimum and a maximum safe tide, the day tables of high and low waters or of slack waters and
// strongest streams, and a log of failures whose newest line the window shows as the reason. It
// fetches everything through the tide manager and draws nothing. Main thread only.
//
// Predictions, the graph origin and the safe windows are UTC date-times; texts are made in the
// display time base; graph times are days from GraphStart.

#include <cstdint>
#include <string>
#include <vector>

#include "tides/TTPrediction.h"
#include "tides/TTStation.h"

namespace korvan::tides {

class TTManager;

// One graph point: height in metres or stream rate in knots; direction in degrees (0 for tides).
struct TTGraphData {
    double Time = 0.0;  // days from GraphStart
    double Value = 0.0;
    double Direction = 0.0;
    friend bool operator==(const TTGraphData&, const TTGraphData&) = default;
};

enum TTSafeKind : int32_t { kSafeFromHere = 1, kUnsafeFromHere = 2 };

// One change of the safe state along the graph.
struct TTSafeData {
    double Time = 0.0;    // days from GraphStart
    double Height = 0.0;  // the limit crossed; the point's height for the first and last record
    int32_t Kind = kSafeFromHere;
    friend bool operator==(const TTSafeData&, const TTSafeData&) = default;
};

// The ETA of the waypoint a window is listed for, against the window.
enum TTEtaRelation : int32_t { kEtaNone = 0, kEtaAfter = 1, kEtaInsideNearStart = 2, kEtaInsideNearEnd = 3, kEtaBefore = 4 };

// One safe tide window.
struct TTSafeInterval {
    double Start = 0.0;  // UTC date-times
    double End = 0.0;
    const TTStation* Station = nullptr;  // the prediction's cached station, not owned
    double MinSafeTide = 0.0;            // 0: not set
    double MaxSafeTide = 0.0;
    int32_t WaypointIndex = -1;
    bool Selected = false;
    int32_t EtaRelation = kEtaNone;
};

// One day of high and low waters (time and height texts; empty without an event).
struct TTHWLWStrings {
    std::string Date;  // "dd.mm.yyyy" in the display time base
    std::string HighTime1, HighHeight1, HighTime2, HighHeight2;
    std::string LowTime1, LowHeight1, LowTime2, LowHeight2;
};

// One day of slack waters and strongest ebbs and floods; the three event lists run in step.
struct TTEbbFloodStrings {
    std::string Date;
    std::vector<std::string> SlackTimes;
    std::vector<std::string> MaxRateTimes, MaxRates, MaxRateDirections;
};

class TTData {
public:
    explicit TTData(TTManager& manager);

    // Selects a station (asking the manager for its details at `referenceTime`); an empty
    // number clears the selection. The predictions follow with UpdateStationData.
    bool SetStation(const std::string& number, double referenceTime);
    // Seven days of predictions at 5 minutes from `start`, then the graph and the safe windows.
    bool UpdateStationData(double start);
    // Resets the station, prediction, graph and safe data; the selection's number, the selected
    // window and the log stay.
    void Clear();
    // A time-stamped line; beyond 200 lines the oldest 100 go first.
    void AddLog(const std::string& text);
    bool GetHWLWStrings(std::vector<TTHWLWStrings>& rows) const;
    bool GetEbbFloodStrings(std::vector<TTEbbFloodStrings>& rows) const;

    // ---- graph ----
    void UpdateGraphData();
    // The graph points up to `days` (0: all), with points added where the line crosses the safe
    // limits so that its colour can change exactly there.
    void GetGraphSeries(std::vector<TTGraphData>& points, double days) const;
    bool GetGraphValue(double time, double& value) const;
    bool GetGraphDirection(double time, double& direction) const;

    // ---- safe tide windows ----
    // A limit of 0 is not set.
    bool UpdateTideSafe(double minSafeTide, double maxSafeTide);
    void UpdateSafeIntervals();
    int GetSafeIntervalCount() const { return static_cast<int>(SafeIntervals.size()); }
    bool GetSafeIntervalTexts(unsigned index, std::string& from, std::string& to, std::string& duration) const;
    // "dd.mm  hh:nn" from and to ("..." where the window reaches past a period given), and the
    // duration "h:mm".
    void FormatSafeInterval(const TTSafeInterval& interval, std::string& from, std::string& to, std::string& duration,
                            double periodStart, double periodLength) const;

    std::string SelectedStationNumber;
    bool IsTide = false;
    TTStation Station;
    TTStationTide TideStation;
    TTPredictionTide TidePrediction;
    TTStationStream StreamStation;
    TTPredictionStream StreamPrediction;
    std::vector<TTGraphData> Graph;
    double GraphStart = 0.0;
    double GraphMax = 10.0;
    double GraphMin = 0.0;
    double GraphLength = 0.0;
    double MinSafeTide = 0.0;
    double MaxSafeTide = 0.0;
    std::vector<TTSafeData> SafeData;
    std::vector<TTSafeInterval> SafeIntervals;
    TTSafeInterval SelectedInterval;
    std::vector<std::string> Log;

private:
    TTManager& manager_;
};

}  // namespace korvan::tides
