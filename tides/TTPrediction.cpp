/*
 * Turns the elements of a predictions document into plain records, and the records into display
 * texts. Init of the tide and stream predictions takes the first list of each sort, has a record
 * convert one element at a time and keeps those whose fill returns true. Conversion errors end at
 * the single element, whose values go back to zero, so one bad text does not stop the rest of the
 * list. The text methods pass their values to the TTFormat functions together with a station
 * pointer, which has to outlive its use. TTTideEvent::GetText also reads the shared time base, so
 * its result changes with MapTime.
 */
#include "tides/TTPrediction.h"

#include <cmath>
#include <exception>

#include "tides/TTFormat.h"
#include "tides/TTTimeBase.h"
#include "tides/xml/TotalTideXMLPredictions.h"

namespace korvan::tides {

namespace {

// Date-times count in days, so 10 minutes are 10 / 1440 = 1 / 144 of a day.
constexpr double kTenMinutes = 1.0 / 144.0;
constexpr double kQuarterHour = 1.0 / 96.0;

// Time, rate and direction of a rate element, the rate into knots; zero on a text that does
// not convert.
template <typename RateElement>
bool FillRate(TTRateData& record, const RateElement* element)
{
    // Starting from zeros keeps a reused record free of values from an earlier element.
    record = {};
    if (!element) return false;
    try {
        record.Time = ParseXmlDateTime(element->Time.value_or(std::string()));
        record.Rate = TextToDouble(element->Rate) * kKnotsPerMetrePerSecond;
        record.Direction = TextToDouble(element->Direction);
    } catch (const std::exception&) {
        // A later text can fail after the time was already stored, so the whole record is cleared
        // rather than left half filled.
        record = {};
    }
    // Zeros in all three fields count as nothing read; a zero rate with a valid time is still a
    // record.
    return record.Time != 0.0 || record.Rate != 0.0 || record.Direction != 0.0;
}

// The first sample at each whole hour or up to 10 minutes after it (25 seconds before an hour
// count as that hour).
template <typename Sample>
std::vector<Sample> Hourly(const std::vector<Sample>& samples)
{
    std::vector<Sample> hourly;
    double last = 0.0;
    for (const Sample& s : samples) {
        // The added 1/144 is in hours here, 25 seconds. 10:59:40 is 10.9944 h, becomes 11.0014 and
        // counts as 11:00; 10:59:30 becomes 10.9986, stays with 10:00 and is then skipped as 59.5
        // minutes late.
        const double hour = std::floor(s.Time * 24.0 + 1.0 / 144.0) / 24.0;
        // With samples every 5 minutes 10:00 is taken, 10:05 falls to the second test because its
        // hour is already in last, and 10:15 falls to the first. If 10:00 is missing, 10:05 stands
        // for the hour.
        if (std::fabs(s.Time - hour) > kTenMinutes || std::fabs(hour - last) < kTenMinutes) continue;
        hourly.push_back(s);
        last = hour;
    }
    return hourly;
}

// Gives null for an absent list, an empty list and a null first entry alike, so callers test one
// pointer. The list keeps ownership of the element.
template <typename List>
auto* First(const List& list)
{
    return list && !list->empty() ? list->front().get() : nullptr;
}

}  // namespace

bool TTStationData::Init(const TotalTideXML::TidePredictionType* element, bool, bool, bool) { return element != nullptr; }

std::string TTStationData::GetText() const { return {}; }

bool TTTideEvent::Fill(const TotalTideXML::TideHeightEventType* element)
{
    EventType = kNoEvent;
    Time = Height = 0.0;
    TimeValidity = HeightValidity = 0;
    if (!element) return false;
    try {
        // Another type code becomes kNoEvent, for which GetText returns an empty text.
        EventType = element->Type == kHighWaterEvent || element->Type == kLowWaterEvent ? element->Type : kNoEvent;
        Time = ParseXmlDateTime(element->Time.value_or(std::string()));
        Height = TextToDouble(element->Height);
        TimeValidity = TextToInt(element->TimeValidity);
        HeightValidity = TextToInt(element->HeightValidity);
    } catch (const std::exception&) {
        EventType = kNoEvent;
        Time = Height = 0.0;
        TimeValidity = HeightValidity = 0;
    }
    // An event counts as read even after a failed conversion, so Init appends it with kNoEvent and
    // zeros. Height and rate records that hold only zeros are dropped instead.
    return true;
}

std::string TTTideEvent::GetText() const
{
    try {
        if (EventType == kNoEvent) return {};
        const std::string name = EventType == kHighWaterEvent ? "HW" : "LW";
        std::string text;
        // Away from MapTime the trend leads, and the event's name follows only when a time or
        // height comes after it: a high water with both validities 0 gives just "Rising". Near
        // MapTime the name stands alone in front.
        if (std::fabs(Time - TideTimeBase().MapTime) > kQuarterHour) {
            text = EventType == kHighWaterEvent ? "Rising" : "Falling";
            if (TimeValidity > 0 || HeightValidity > 0) text += ", " + name;
        } else {
            text = name;
        }
        if (HeightValidity > 0) text += ' ' + FormatHeightText(Height, HeightValidity == 2);
        if (TimeValidity > 0) text += ' ' + FormatTimeText(Time, Station, TimeValidity == 2, true);
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

std::string TTTideEvent::GetTimeText() const
{
    return TimeValidity > 0 ? FormatTimeText(Time, Station, TimeValidity == 2, false) : std::string();
}

std::string TTTideEvent::GetHeightText() const
{
    return HeightValidity > 0 ? FormatHeightText(Height, HeightValidity == 2) : std::string();
}

bool TTHeightData::Fill(const TotalTideXML::TideHeightType* element)
{
    Time = Height = 0.0;
    if (!element) return false;
    try {
        Time = ParseXmlDateTime(element->Time.value_or(std::string()));
        Height = TextToDouble(element->Height);
    } catch (const std::exception&) {
        Time = Height = 0.0;
    }
    return Time != 0.0 || Height != 0.0;
}

// A sample carries no validity, so the mark used for validity 2 is never asked for.
std::string TTHeightData::GetHeightText() const { return FormatHeightText(Height, false); }

std::string TTHeightData::GetTimeText(const TTStation* station, bool withZone) const
{
    return FormatTimeText(Time, station, false, withZone);
}

bool TTRateData::Fill(const TotalTideXML::TideStreamRateType* element) { return FillRate(*this, element); }

bool TTRateData::FillMaxEbbFlood(const TotalTideXML::TideStreamMaxEbbFloodType* element) { return FillRate(*this, element); }

std::string TTRateData::GetRateText() const { return FormatRateText(Rate); }

std::string TTRateData::GetDirectionText() const { return FormatDirectionText(Direction); }

std::string TTRateData::GetTimeText(const TTStation* station, bool withZone) const
{
    return FormatTimeText(Time, station, false, withZone);
}

bool TTPredictionTide::Init(const TotalTideXML::TidePredictionType* element, bool samples, bool events, bool replaceEvents)
{
    // Clearing comes before the null test, so a call without an element still empties the lists
    // that its flags select.
    if (samples) Heights.clear();
    // Without replaceEvents the new events go behind the old ones, with no check for duplicates or
    // order.
    if (events && replaceEvents) Events.clear();
    if (!element) return false;
    if (samples)
        if (const auto* list = First(element->HeightsList); list && list->TideHeightList)
            for (const auto& height : *list->TideHeightList) {
                TTHeightData record;
                if (record.Fill(height.get())) Heights.push_back(record);
            }
    if (events)
        if (const auto* list = First(element->EventsList); list && list->EventList)
            for (const auto& event : *list->EventList) {
                // The event takes over this prediction's Station, which GetText and GetTimeText
                // hand to the time formatting.
                TTTideEvent record(Station);
                if (record.Fill(event.get())) Events.push_back(record);
            }
    return true;
}

std::vector<TTHeightData> TTPredictionTide::GetHourlyHeights() const { return Hourly(Heights); }

bool TTPredictionStream::Init(const TotalTideXML::TidePredictionType* element, bool samples, bool events,
                              bool replaceEvents)
{
    if (samples) Rates.clear();
    // The strongest rates and the slack waters come under the same flag, so they are emptied and
    // refilled together.
    if (events && replaceEvents) {
        MaxEbbFloods.clear();
        SlackWaterTimes.clear();
    }
    if (!element) return false;
    if (samples)
        if (const auto* list = First(element->RatesList); list && list->RateList)
            for (const auto& rate : *list->RateList) {
                TTRateData record;
                if (record.Fill(rate.get())) Rates.push_back(record);
            }
    if (events) {
        if (const auto* list = First(element->MaxEbbFloodsList); list && list->EventList)
            for (const auto& event : *list->EventList) {
                TTRateData record;
                if (record.FillMaxEbbFlood(event.get())) MaxEbbFloods.push_back(record);
            }
        if (const auto* list = First(element->SlackWaterTimesList); list && list->EventList)
            for (const auto& event : *list->EventList) {
                double time = 0.0;
                try {
                    time = ParseXmlDateTime(event->Time.value_or(std::string()));
                } catch (const std::exception&) {
                    time = 0.0;
                }
                // A slack water is kept as a bare time, so 0.0 serves as the sign of a failed
                // conversion and is dropped.
                if (time != 0.0) SlackWaterTimes.push_back(time);
            }
    }
    return true;
}

std::vector<TTRateData> TTPredictionStream::GetHourlyRates() const { return Hourly(Rates); }

}  // namespace korvan::tides
