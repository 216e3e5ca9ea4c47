/*
 * Holds the selected tide or stream station, fetches its prediction from the manager and turns the
 * events into table rows of text. SetStation has to store a number first, because
 * UpdateStationData asks for the prediction by that number and then has the graph and safe tide
 * data rebuilt. The two row builders only read what the last update left. IsTide decides which of
 * the paired tide and stream members counts.
 */
#include "tides/TTData.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <cstdio>
#include <exception>
#include <map>

#include "platform/win/Com.h"
#include "tides/TTFormat.h"
#include "tides/TTManager.h"

namespace korvan::tides {

namespace {

constexpr size_t kLogLimit = 200;
constexpr size_t kLogDrop = 100;
// Most rows in a table. Seven days of prediction from 10:00 touch eight display days, so the last,
// partial one gets no row.
constexpr size_t kTableDays = 7;
constexpr double kPredictionDays = 7.0;
// Makes 288 steps a day, 2016 over the seven days.
constexpr int32_t kPredictionStepMinutes = 5;

// The whole display day of a UTC time.
double DisplayDay(const TTManager& manager, double time, const TTStation* station)
{
    // With a display time three hours ahead, an event at 45000.95 UTC becomes 45001.075 and
    // belongs to day 45001.
    return std::floor(manager.UtcToDisplayTime(time, station));
}

// Throws for a day that has no date; the row builders catch it and return false.
std::string DayText(double day)
{
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(day);
    if (!parts) throw std::invalid_argument("day out of range");
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", parts->day, parts->month, parts->year);
    return text;
}

}  // namespace

TTData::TTData(TTManager& manager) : manager_(manager) {}

void TTData::AddLog(const std::string& text)
{
    try {
        // The check comes before the append, so Log holds at most 201 lines; the next call drops
        // the oldest 100 and ends with 102.
        if (Log.size() > kLogLimit) Log.erase(Log.begin(), Log.begin() + kLogDrop);
        const QLocale locale = QLocale::system();
        const QDateTime now = QDateTime::currentDateTime();
        const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + " " + now.time().toString("HH:mm:ss");
        Log.push_back(stamp.toStdString() + " " + text);
    } catch (const std::exception&) {
        // A log line that cannot be made is left out; the result of the failing call stays false.
    }
}

// Log and SelectedStationNumber stay, so after Clear alone an update would still fetch the old
// station.
void TTData::Clear()
{
    TidePrediction = TTPredictionTide();
    StreamPrediction = TTPredictionStream();
    Station = TTStation();
    TideStation = TTStationTide();
    StreamStation = TTStationStream();
    IsTide = false;
    GraphStart = GraphMax = GraphMin = GraphLength = MinSafeTide = MaxSafeTide = 0.0;
    Graph.clear();
    SafeData.clear();
    SafeIntervals.clear();
}

bool TTData::SetStation(const std::string& number, double referenceTime)
{
    if (number.empty()) {
        // The number goes too: no later update may fetch the station that was reset.
        Clear();
        SelectedStationNumber.clear();
        return true;
    }
    if (!manager_.GetStation(number, IsTide, TideStation, StreamStation, referenceTime)) {
        AddLog(manager_.GetLastError());
        return false;
    }
    // Number and Station are stored only after a successful fetch; a failed one leaves both as
    // they were.
    SelectedStationNumber = number;
    // Copies just the base part that tide and stream stations share; the casts give both branches
    // one type.
    Station = IsTide ? static_cast<const TTStation&>(TideStation) : static_cast<const TTStation&>(StreamStation);
    return true;
}

bool TTData::UpdateStationData(double start)
{
    if (SelectedStationNumber.empty()) {
        AddLog("TTData::UpdateStationData could not update prediction data, no station is selected");
        return false;
    }
    TidePrediction.Heights.clear();
    TidePrediction.Events.clear();
    StreamPrediction.Rates.clear();
    StreamPrediction.MaxEbbFloods.clear();
    StreamPrediction.SlackWaterTimes.clear();
    if (!manager_.GetPrediction(SelectedStationNumber, start, start + kPredictionDays, kPredictionStepMinutes, IsTide,
                                TidePrediction, StreamPrediction)) {
        AddLog(manager_.GetLastError());
        return false;
    }
    UpdateGraphData();
    UpdateTideSafe(MinSafeTide, MaxSafeTide);
    return true;
}

// Starts a new row whenever the display day changes, so it relies on events in time order. A
// stream station or an empty prediction gives true with no rows.
bool TTData::GetHWLWStrings(std::vector<TTHWLWStrings>& rows) const
{
    rows.clear();
    try {
        const std::vector<TTTideEvent>& events = TidePrediction.Events;
        if (!IsTide || events.empty()) return true;
        TTHWLWStrings row;
        double day = DisplayDay(manager_, events.front().Time, &Station);
        row.Date = DayText(day);
        // The first high or low water of a day takes the first pair of columns, a later one the
        // second.
        bool highUsed = false, lowUsed = false;
        for (const TTTideEvent& event : events) {
            const double eventDay = DisplayDay(manager_, event.Time, &Station);
            if (eventDay != day) {
                rows.push_back(row);
                row = TTHWLWStrings();
                day = eventDay;
                row.Date = DayText(day);
                highUsed = lowUsed = false;
            }
            if (event.EventType == kHighWaterEvent) {
                (highUsed ? row.HighTime2 : row.HighTime1) = event.GetTimeText();
                (highUsed ? row.HighHeight2 : row.HighHeight1) = event.GetHeightText();
                highUsed = true;
            } else if (event.EventType == kLowWaterEvent) {
                (lowUsed ? row.LowTime2 : row.LowTime1) = event.GetTimeText();
                (lowUsed ? row.LowHeight2 : row.LowHeight1) = event.GetHeightText();
                lowUsed = true;
            }
        }
        // Adds the day still being filled, which the loop has not pushed; with events on eight
        // days seven rows are already there and the eighth is left out.
        if (rows.size() < kTableDays) rows.push_back(row);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TTData::GetEbbFloodStrings(std::vector<TTEbbFloodStrings>& rows) const
{
    rows.clear();
    try {
        const TTPredictionStream& p = StreamPrediction;
        if (IsTide || Station.Kind != kKindStreamHarmonic || (p.SlackWaterTimes.empty() && p.MaxEbbFloods.empty()))
            return true;
        // Slack waters and maximum rates come in two separate lists; the map joins them by display
        // day and keeps the days in date order.
        std::map<double, TTEbbFloodStrings> days;
        // The returned reference stays valid while further days are added, since a map does not
        // move its elements.
        auto dayOf = [&](double time) -> TTEbbFloodStrings& {
            const double day = DisplayDay(manager_, time, &StreamStation);
            auto [at, added] = days.try_emplace(day);
            if (added) at->second.Date = DayText(day);
            return at->second;
        };
        for (const double slack : p.SlackWaterTimes)
            dayOf(slack).SlackTimes.push_back(FormatTimeText(slack, &StreamStation, false, false));
        for (const TTRateData& event : p.MaxEbbFloods) {
            TTEbbFloodStrings& row = dayOf(event.Time);
            row.MaxRateTimes.push_back(event.GetTimeText(&StreamStation, false));
            row.MaxRates.push_back(event.GetRateText());
            row.MaxRateDirections.push_back(event.GetDirectionText());
        }
        for (const auto& [day, row] : days) {
            if (rows.size() == kTableDays) break;
            rows.push_back(row);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace korvan::tides
