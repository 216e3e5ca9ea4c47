/*
 * Answers tide queries from a shared station database and returns the results as document text.
 * Searches produce station lists; details and predictions resolve a given list to records through
 * Stations and write an entry for each station found. The prediction time is state kept between
 * calls: once set, it replaces the clock for details and the moon, while GetPredictions uses only
 * the start and end it is given. Documents are finished before the output string is assigned, so a
 * request refused with E_INVALIDARG leaves that string as it was.
 */
#include "outside/tideserver/LocalTideServer.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <cstdio>

#include "outside/tideserver/MoonAge.h"
#include "outside/tideserver/StationPredictor.h"
#include "outside/tideserver/TideDocuments.h"
#include "outside/tideserver/TideTime.h"
#include "platform/win/TextCodec.h"

namespace korvan::tideserver {

using namespace korvan::win;

namespace {

double SystemNow() { return OleDateFromTime(std::chrono::system_clock::now()); }

bool KindWanted(const StationRecord& station, int32_t kind)
{
    if (kind == kTideAndStreamStations) return true;
    // The two tests must agree: tide-only wants tide records (true == true), the streams
    // everything else (false == false). A kind out of range would count as streams here, so
    // callers check ValidKind first.
    return (kind == kTideStationsOnly) == (station.kind == StationKind::Tide);
}

bool ValidKind(int32_t kind) { return kind >= kTideStationsOnly && kind <= kTideAndStreamStations; }

// Folds ASCII letters only. Bytes of accented letters pass unchanged, so a search still
// distinguishes their case.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool InLongitudes(double lon, double east, double west)
{
    // An east limit below the west one means an area across the 180 degree meridian: west 170,
    // east -170 takes in 175 and -175 but not 0.
    return west <= east ? lon >= west && lon <= east : lon >= west || lon <= east;
}

}  // namespace

std::string_view StationTypeText(const StationRecord& station)
{
    if (station.kind == StationKind::Tide) return station.harmonic ? "Standard port" : "Secondary port (non-harmonic)";
    return station.harmonic ? "Stream (harmonic)" : "Stream (non-harmonic)";
}

// An empty clock is replaced by the system time here, so now_ can be called without a check.
LocalTideServer::LocalTideServer(std::shared_ptr<const TideDatabase> database, std::shared_ptr<LevelCache> levels,
                                 Clock now)
    : database_(std::move(database)), levels_(std::move(levels)), now_(now ? std::move(now) : Clock(SystemNow))
{
}

double LocalTideServer::PredictionTime() const { return predictionTime_.value_or(now_()); }

// Looks each zone up once and keeps the answer, including the 0 hours given for a name Qt does not
// know.
double LocalTideServer::TimeZoneHours(const std::string& zoneName)
{
    if (const auto at = zoneHours_.find(zoneName); at != zoneHours_.end()) return at->second;
    double hours = 0.0;
    const QTimeZone zone(QByteArray::fromStdString(zoneName));
    if (zone.isValid()) {
        // Automation dates count days and Qt wants milliseconds since 1970: 25570.5 is 1.5 days
        // after that start, or 129,600,000 ms.
        const auto msecs = static_cast<qint64>(std::llround((PredictionTime() - 25569.0) * 86400000.0));
        // Qt counts offsets east of UTC as positive, the result is UTC minus station time: one
        // hour ahead, 3600 s, becomes -1.0.
        hours = -zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc())) / 3600.0;
    }
    zoneHours_.emplace(zoneName, hours);
    return hours;
}

std::string LocalTideServer::StationList(const std::function<bool(const StationRecord&)>& wanted, int32_t kind) const
{
    DocumentWriter list("TideStations");
    for (const StationRecord& station : database_->stations)
        if (KindWanted(station, kind) && wanted(station)) list.StationNumber(station.number);
    return list.Finish();
}

std::optional<std::vector<const StationRecord*>> LocalTideServer::Stations(std::string_view list) const
{
    std::vector<std::string> numbers;
    if (!ReadStationList(list, numbers)) return std::nullopt;
    std::vector<const StationRecord*> stations;
    for (const std::string& text : numbers) {
        int32_t number = 0;
        // Only the plain decimal form of a number passes. "012", "+12" and "12x" all scan as 12
        // but do not print back as the same text, so they are skipped.
        if (std::sscanf(text.c_str(), "%d", &number) != 1 || std::to_string(number) != text) continue;
        // Unknown numbers are dropped without an error: a readable list may give fewer stations
        // than it names, or none.
        if (const StationRecord* station = database_->Find(number)) stations.push_back(station);
    }
    return stations;
}

HRESULT LocalTideServer::FindStations(std::string_view searchText, int32_t kind, int32_t, std::string& stations)
{
    if (!ValidKind(kind)) return E_INVALIDARG;
    const std::string wanted = Lower(searchText);
    stations = StationList(
        [&](const StationRecord& s) {
            // The number must match whole, the name in part. Without the test for empty text a
            // blank search would return every station, since an empty string is found in any name.
            return !wanted.empty() && (std::to_string(s.number) == wanted || Lower(s.name).find(wanted) != std::string::npos);
        },
        kind);
    return S_OK;
}

HRESULT LocalTideServer::FindStationsInArea(double north, double south, double east, double west, int32_t kind,
                                            int32_t, std::string& stations)
{
    // The latitude test is negated so that a NaN limit is refused too; equal limits are allowed.
    if (!ValidKind(kind) || !(north >= south) || !std::isfinite(east) || !std::isfinite(west)) return E_INVALIDARG;
    stations = StationList(
        [&](const StationRecord& s) {
            return s.latitudeDeg <= north && s.latitudeDeg >= south && InLongitudes(s.longitudeDeg, east, west);
        },
        kind);
    return S_OK;
}

HRESULT LocalTideServer::GetStationDetails(std::string_view list, std::string& details)
{
    const auto stations = Stations(list);
    if (!stations) return E_INVALIDARG;
    const double at = PredictionTime();
    const double springs = DaysToSyzygy(at);
    // The prediction time may have changed since the last call, and with it summer time, so
    // offsets are shared only between stations of one call.
    zoneHours_.clear();  // offsets at this call's time
    DocumentWriter document("Stations");
    for (const StationRecord* station : *stations) {
        std::optional<StationLevels> levels;
        // The size counts stations found, not numbers given: one known and one unknown number
        // still yield levels.
        if (stations->size() == 1 && station->kind == StationKind::Tide)
            levels = levels_->Levels(*database_, *station, YearOf(at));
        document.StationDetails({station, StationTypeText(*station), TimeZoneHours(station->zoneName), springs,
                                 station->harmonic ? kHarmonicStationDisplayScale : kOffsetStationDisplayScale,
                                 levels ? &*levels : nullptr});
    }
    details = document.Finish();
    return S_OK;
}

HRESULT LocalTideServer::GetPredictions(std::string_view list, double start, double end, int32_t intervalMinutes,
                                        std::string& predictions)
{
    const auto stations = Stations(list);
    if (!stations || intervalMinutes <= 0 || !std::isfinite(start) || !std::isfinite(end) || end < start)
        return E_INVALIDARG;
    const double step = intervalMinutes / kMinutesPerDay;
    // Both ends are sampled: one hour at 10 minutes gives 6 steps and 7 samples. The small
    // addition keeps a quotient such as 5.9999999999 from losing the last one.
    const auto count = static_cast<size_t>(std::floor((end - start) / step + 1e-9)) + 1;
    // The limit covers all stations together and is tested before the sample buffer is allocated:
    // 700,000 samples pass for three stations and fail for four.
    if (count * stations->size() > kMaxPredictionSamples) return E_INVALIDARG;
    DocumentWriter document("Predictions");
    std::vector<double> levels(count);
    for (const StationRecord* station : *stations) {
        StationPredictor predictor(*database_, *station);
        // One station that cannot be predicted refuses the whole request; no partial document is
        // returned.
        if (!predictor.Levels(start, step, levels)) return E_INVALIDARG;
        if (station->kind == StationKind::Tide) {
            std::vector<TideEvent> events;
            if (!predictor.TideEvents(start, end, events)) return E_INVALIDARG;
            document.TidePrediction(station->number, start, step, levels, events);
        } else {
            std::vector<StreamEvent> maxima;
            std::vector<SlackWater> slacks;
            if (!predictor.StreamEvents(start, end, maxima, slacks)) return E_INVALIDARG;
            document.StreamPrediction(*station, start, step, levels, maxima, slacks);
        }
    }
    predictions = document.Finish();
    return S_OK;
}

HRESULT LocalTideServer::GetAppInfo1(std::string& text)
{
    text = "Korvan tide prediction server";
    return S_OK;
}

HRESULT LocalTideServer::GetAppInfo2(std::string& text)
{
    text = database_->file.filename().string() + ", " + std::to_string(database_->stations.size()) + " stations";
    return S_OK;
}

HRESULT LocalTideServer::GetAppInfo3(std::string& text)
{
    text = database_->version;
    return S_OK;
}

HRESULT LocalTideServer::GetAppInfo4(std::string& text)
{
    text = "NOT FOR NAVIGATION: predictions from published harmonic constants, without official standing";
    return S_OK;
}

HRESULT LocalTideServer::GetAppInfoDate(double& date)
{
    int year = 0, month = 0, day = 0;
    date = 0.0;
    // Unless all three numbers are read and form a date that can be encoded, the answer stays 0.0,
    // still with S_OK.
    if (std::sscanf(database_->lastModified.c_str(), "%4d-%2d-%2d", &year, &month, &day) == 3)
        date = EncodeOleDate({.year = year, .month = month, .day = day}).value_or(0.0);
    return S_OK;
}

HRESULT LocalTideServer::DaysToFullMoon(int16_t& days)
{
    // Rounded down: 0.9 days gives 0, and the largest answer is 29 because the synodic month is
    // shorter than 30 days.
    days = static_cast<int16_t>(std::floor(tideserver::DaysToFullMoon(PredictionTime())));
    return S_OK;
}

HRESULT LocalTideServer::SetPredictionTime(double date)
{
    // A refused date leaves the earlier prediction time, or the running clock, in force.
    if (!std::isfinite(date) || !database_->CoversYear(YearOf(date))) return E_INVALIDARG;
    predictionTime_ = date;
    return S_OK;
}

HRESULT LocalTideServer::SetStartMode(int32_t mode) { return mode == 0 ? S_OK : E_INVALIDARG; }

}  // namespace korvan::tideserver
