#pragma once
// The prediction records of a station: height samples, high and low water events, stream rate
// samples with the strongest ebbs and floods and the slack waters, each filled from the
// elements of a predictions document. Times are UTC date-times, heights metres, rates knots,
// directions degrees. A record's Station points into the tide manager's station cache (or the
// caller's record) and is not owned; copies keep it.

#include <cstdint>
#include <string>
#include <vector>

#include "tides/TTStation.h"

namespace korvan::tides {

namespace TotalTideXML {
class TidePredictionType;
class TideHeightEventType;
class TideHeightType;
class TideStreamRateType;
class TideStreamMaxEbbFloodType;
}  // namespace TotalTideXML

// Knots per metre per second (3600 / 1852).
inline constexpr double kKnotsPerMetrePerSecond = 1.9438444924406046;

class TTStationData {
public:
    explicit TTStationData(const TTStation* station = nullptr) : Station(station) {}
    virtual ~TTStationData() = default;
    TTStationData(const TTStationData&) = default;
    TTStationData& operator=(const TTStationData&) = default;

    // True when an element is given; the flags are those of the predictions.
    virtual bool Init(const TotalTideXML::TidePredictionType* element, bool samples, bool events, bool replaceEvents);
    virtual std::string GetText() const;

    const TTStation* Station = nullptr;
};

enum TTEventType : int32_t { kNoEvent = 0, kHighWaterEvent = 1, kLowWaterEvent = 2 };

// Validity of an event's time or height: 0 not given, 1 given, 2 given and marked with "*".
class TTTideEvent : public TTStationData {
public:
    using TTStationData::TTStationData;

    // False without an element; a text that does not convert zeroes the fields (still true).
    bool Fill(const TotalTideXML::TideHeightEventType* element);
    // "Rising, HW 4.5m 14:20 -0100" until 15 minutes before the event, "HW 4.5m 14:20 -0100"
    // within 15 minutes of it (the chart tide data's reference time, TTTimeBase::MapTime).
    std::string GetText() const override;
    std::string GetTimeText() const;    // without zone; "" when no time is given
    std::string GetHeightText() const;  // "" when no height is given

    int32_t EventType = kNoEvent;
    double Time = 0.0, Height = 0.0;
    int32_t TimeValidity = 0, HeightValidity = 0;
};

struct TTHeightData {
    // True when a time or a height was read.
    bool Fill(const TotalTideXML::TideHeightType* element);
    std::string GetHeightText() const;
    std::string GetTimeText(const TTStation* station, bool withZone) const;

    double Time = 0.0, Height = 0.0;
};

struct TTRateData {
    // Rates arrive in m/s and are held in knots. True when anything was read.
    bool Fill(const TotalTideXML::TideStreamRateType* element);
    bool FillMaxEbbFlood(const TotalTideXML::TideStreamMaxEbbFloodType* element);
    std::string GetRateText() const;
    std::string GetDirectionText() const;
    std::string GetTimeText(const TTStation* station, bool withZone) const;

    double Time = 0.0, Rate = 0.0, Direction = 0.0;
};

class TTPredictionTide : public TTStationData {
public:
    using TTStationData::TTStationData;
    // With `samples` the heights are replaced by those of the first "Heights" list; with
    // `events` the events of the first "Events" list are appended, after emptying the list
    // when `replaceEvents`.
    bool Init(const TotalTideXML::TidePredictionType* element, bool samples, bool events, bool replaceEvents) override;
    // One sample per hour: the first at the whole hour or up to 10 minutes after it.
    std::vector<TTHeightData> GetHourlyHeights() const;

    std::vector<TTHeightData> Heights;
    std::vector<TTTideEvent> Events;
};

class TTPredictionStream : public TTStationData {
public:
    using TTStationData::TTStationData;
    bool Init(const TotalTideXML::TidePredictionType* element, bool samples, bool events, bool replaceEvents) override;
    std::vector<TTRateData> GetHourlyRates() const;

    std::vector<TTRateData> Rates;
    std::vector<TTRateData> MaxEbbFloods;
    std::vector<double> SlackWaterTimes;
};

// The server's application texts, filled once by the tide manager's start.
struct TTAppDetails {
    std::string Info1, Info2, Info4;
    double InfoDate = 0.0;  // the date without its time of day
    std::string Info3;
};

}  // namespace korvan::tides
