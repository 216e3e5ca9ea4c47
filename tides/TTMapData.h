#pragma once
// What the chart shows beside a station in view: the current height with the next high or low
// water, or the current stream. The chart painting writes the symbol's screen point.

#include <cstdint>
#include <string>

#include "tides/TTPrediction.h"

namespace korvan::tides {

inline constexpr int32_t kNoScreenPoint = -99999;

// An area of the chart in degrees, as the stations in view were asked for.
struct TTGeoArea {
    double North = 0.0, South = 0.0, East = 0.0, West = 0.0;
    bool operator==(const TTGeoArea&) const = default;
};

class TTMapTideData : public TTStationData {
public:
    explicit TTMapTideData(const TTStation* station = nullptr) : TTStationData(station), NextEvent(station) {}
    // The first height sample and the first event of the element; the flags are not used.
    bool Init(const TotalTideXML::TidePredictionType* element, bool samples = true, bool events = true,
              bool replaceEvents = true) override;
    // "4.5m, 14:20 -0100" ("4.5m*" when the next event's height is marked); "" without a height.
    std::string GetText() const override;

    int32_t ScreenX = kNoScreenPoint, ScreenY = kNoScreenPoint;
    TTTideEvent NextEvent;
    double Time = 0.0, Height = 0.0;
    bool HeightValid = false;
};

class TTMapStreamData : public TTStationData {
public:
    using TTStationData::TTStationData;
    // The first rate sample of the element; the flags are not used.
    bool Init(const TotalTideXML::TidePredictionType* element, bool samples = true, bool events = true,
              bool replaceEvents = true) override;
    // "1.9 kn, 271°, 14:20 -0100"; "" when rate and direction are both 0.
    std::string GetText() const override;

    int32_t ScreenX = kNoScreenPoint, ScreenY = kNoScreenPoint;
    double Time = 0.0, Rate = 0.0, Direction = 0.0;
};

}  // namespace korvan::tides
