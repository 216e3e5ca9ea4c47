/*
 * Holds the connection to the tide prediction server and two caches of stations, and turns the
 * server's XML answers into station and prediction records. Init comes first, since it creates the
 * server and fills the caches that the later lookups need. A request for one station then takes a
 * fixed path: find the number in a cache, write a small request document, query the server, parse
 * the answer and initialise a tide or stream record from its first station. Many failures leave
 * their reason in the last error, which sits behind a lock in a block also handed to the worker.
 */
#include "tides/TTManager.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <exception>

#include "chartsupport/ChartDates.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "platform/win/Trace.h"
#include "tides/TTDocuments.h"
#include "tides/TTMapDataWorker.h"
#include "tides/TTTimeBase.h"
#include "tides/xml/TotalTideXMLPredictions.h"
#include "tides/xml/TotalTideXMLStations.h"
#include "xmlbinding/xmlBBuffer.h"

namespace korvan::tides {

using namespace korvan::win;
using TotalTideXML::TotalTideXMLAcceptor_;

namespace {

constexpr double kWholeHourSlack = 1.0 / 48.0;  // a time up to 75 s before an hour counts as that hour

int32_t Kinds(bool tide, bool stream)
{
    // Both flags false would come out as streams only, so the station queries refuse that case
    // before calling this.
    return tide && stream ? tideserver::kTideAndStreamStations
                          : (tide ? tideserver::kTideStationsOnly : tideserver::kStreamStationsOnly);
}

std::string WithNumber(const char* text, const std::string& number) { return std::string(text) + " '" + number + "'"; }

std::string WithReason(const char* where, const std::string& reason)
{
    return std::string(where) + ": XML parser failed to accept data, Reason: " + reason;
}

// 10:58:50 lies 70 s before the hour and becomes 11:00, while 10:58:00 goes down to 10:00.
// Rounding noise that leaves a time just under its hour therefore does not cost a whole hour.
double ToWholeHour(double time) { return std::floor(time * 24.0 + kWholeHourSlack) / 24.0; }

// False for a station list without a station number; a list that cannot be read counts as one
// with stations, so that reading it again reports why.
bool ListsStations(const std::string& list)
{
    std::string reason;
    const auto stations = ParseTideDocument(list, &TotalTideXMLAcceptor_::ParseTideStations, reason);
    return !stations || stations->GetStationNumberCount() > 0;
}

}  // namespace

std::string MakeStationRequest(const std::string& number)
{
    xmlb::xmlBStringBuffer text;
    text.PutString("<TideStations><StationNumber>");
    // Escaping keeps a number that holds & or < from breaking the document. The request names a
    // single station, which is why GetStation and PredictInto read just the first station of the
    // answer.
    TotalTideXMLAcceptor_::WriteEscaped(text, number);
    text.PutString("</StationNumber></TideStations>");
    return text.TakeText();
}

TTManager::TTManager(tideserver::TideServerInstall& install) : install_(install) {}

TTManager::~TTManager()
{
    // The worker was given shared_ and install_ in Init, so it is ended here, before the server is
    // released and before the destruction of the members begins.
    Worker.reset();
    Server.reset();
}

void TTManager::SetLastError(std::string text)
{
    // The worker holds the same shared block, so the text may be written or read only under its
    // lock.
    const CriticalSectionLock lock(shared_.Lock);
    shared_.LastError = std::move(text);
}

std::string TTManager::GetLastError() const
{
    // The return value is copied while the lock is still held, so the caller gets a string of its
    // own. The cast is needed because taking the lock changes it in a const method.
    const CriticalSectionLock lock(const_cast<CriticalSection&>(shared_.Lock));
    return shared_.LastError;
}

// Brings things up in the order they depend on each other: server, its details, start mode, the
// two station caches, and last the worker. A failure on the way is logged and ends the method, so
// a worker exists only after both station lists were dealt with. Initialised is set before
// anything can fail: it tells that Init ran, not that it succeeded.
void TTManager::Init(MainWindowForTides& mainWindow)
{
    try {
        Initialised = true;
        MainWindow = &mainWindow;
        const HRESULT created = install_.CreateServer(Server);
        // A success code without a server object counts as a failure too, because the calls below
        // use the pointer unchecked.
        if (FAILED(created) || !Server) {
            Server.reset();
            char code[16];
            std::snprintf(code, sizeof code, "0x%08" PRIX32, static_cast<uint32_t>(created));
            LogError("TTManager::Init", std::string("no tide prediction server (") + code + "): tides are off");
            return;
        }
        ServerPresent = true;
        std::string text;
        for (auto [get, into] : {std::pair{&tideserver::TideServer::GetAppInfo1, &AppDetails.Info1},
                                 std::pair{&tideserver::TideServer::GetAppInfo2, &AppDetails.Info2},
                                 std::pair{&tideserver::TideServer::GetAppInfo4, &AppDetails.Info4},
                                 std::pair{&tideserver::TideServer::GetAppInfo3, &AppDetails.Info3}}) {
            // The text is cleared for each getter so that one answer cannot pass for the next; a
            // failed or empty answer leaves its field as it was.
            text.clear();
            if (SUCCEEDED(((*Server).*get)(text)) && !text.empty()) *into = text;
        }
        double date = 0.0;
        if (SUCCEEDED(Server->GetAppInfoDate(date)) && date != 0.0) AppDetails.InfoDate = chartsupport::VariantDateToDate(date);
        // A refusal ends Init before any station is asked for, so it fills neither cache and makes
        // no worker.
        if (FAILED(Server->SetStartMode(0))) {
            LogError("TTManager::Init", "the tide prediction server refused its start: no stations");
            return;
        }
        Astro.Init();
        std::string list;
        // A world without stream stations (a station file of tide ports only) leaves the stream
        // cache empty; it does not keep the chart tide data's worker from starting.
        if (!QueryStationsInArea(90.0, -90.0, 180.0, -180.0, true, false, list) || !FillStationCache(list, TideStations) ||
            !QueryStationsInArea(90.0, -90.0, 180.0, -180.0, false, true, list) ||
            (ListsStations(list) && !FillStationCache(list, StreamStations))) {
            LogError("TTManager::Init", "the station lists are incomplete: " + GetLastError());
            return;
        }
        // Judged by the tide ports alone: with 2 of them the server counts as absent, with 3 as
        // present, however many stream stations it lists.
        if (TideStations.size() <= 2) {
            ServerPresent = false;
            LogError("TTManager::Init", "the tide prediction server lists " + std::to_string(TideStations.size()) +
                                            " tide stations: taken as absent, tides are off");
        } else {
            Trace("TTManager::Init", AppDetails.Info1 + " " + AppDetails.Info2 + ": " + std::to_string(TideStations.size()) +
                                         " tide and " + std::to_string(StreamStations.size()) + " stream stations");
        }
        Worker = std::make_unique<TTMapDataWorker>(install_, shared_, mainWindow);
    } catch (const std::exception& e) {
        LogError("TTManager::Init", e.what());
    }
}

// The time base is not a member of the manager but shared state that the text functions read as
// well. A change shows in texts made afterwards; strings already handed out stay as they are.
void TTManager::SetTimeMode(int32_t mode) { TideTimeBase().TimeMode = mode; }
void TTManager::SetShipTimeZone(int32_t steps) { TideTimeBase().ShipTimeZone = steps; }
int32_t TTManager::TimeMode() const { return TideTimeBase().TimeMode; }
int32_t TTManager::ShipTimeZone() const { return TideTimeBase().ShipTimeZone; }
double TTManager::MapTime() const { return TideTimeBase().MapTime; }

// The offset is how far UTC is ahead of the display time: with 5 hours, 12:00 UTC is shown as
// 07:00.
double TTManager::UtcToDisplayTime(double time, const TTStation* station) const { return time - DisplayOffset(station); }

// Undoes UtcToDisplayTime only for the same station and an unchanged time base. GetPrediction
// relies on this pair to find the start of a display day.
double TTManager::DisplayToUtcTime(double time, const TTStation* station) const { return time + DisplayOffset(station); }

bool TTManager::QueryStationsByText(const std::string& text, bool tide, bool stream, std::string& result)
{
    if (!Ready() || !(tide || stream)) return false;
    // The answer goes into a local first, so `result` keeps its old text unless the query
    // succeeds. An empty answer counts as a failure, here and in the two queries below.
    std::string answer;
    if (FAILED(Server->FindStations(text, Kinds(tide, stream), 0, answer)) || answer.empty()) return false;
    result = std::move(answer);
    return true;
}

bool TTManager::QueryStationsInArea(double north, double south, double east, double west, bool tide, bool stream,
                                    std::string& result)
{
    if (!Ready() || !(tide || stream)) return false;
    std::string answer;
    if (FAILED(Server->FindStationsInArea(north, south, east, west, Kinds(tide, stream), 0, answer)) || answer.empty())
        return false;
    result = std::move(answer);
    return true;
}

// Takes a station list document, either the answer of a station query or one from
// MakeStationRequest, and returns the document with the details of those stations.
bool TTManager::QueryStationDetails(const std::string& list, std::string& result)
{
    if (!Ready()) return false;
    std::string answer;
    if (FAILED(Server->GetStationDetails(list, answer)) || answer.empty()) return false;
    result = std::move(answer);
    return true;
}

bool TTManager::QueryPredictions(const std::string& list, double start, double end, int32_t interval, std::string& result)
{
    // Shares the worker's query code but runs it on the manager's own server object.
    return Ready() && TTMapDataWorker::QueryPredictions(Server.get(), list, start, end, interval, result);
}

bool TTManager::FillStationCache(const std::string& list, TTStationCache& cache)
{
    try {
        std::string details, reason;
        if (!QueryStationDetails(list, details)) return false;
        const auto root = ParseTideDocument(details, &TotalTideXMLAcceptor_::ParseStations, reason);
        if (!root) {
            SetLastError(WithReason("TTManager::FillStationCache", reason));
            return false;
        }
        // Cleared only once the new document has parsed, so a failed query or unreadable answer
        // keeps the old stations, while a document without stations leaves the cache empty.
        // Clearing destroys the cached stations, so pointers obtained from CachedStation, such as
        // the Station of a prediction, do not survive a refill.
        cache.clear();
        if (root->GetStationCount() == 0) {
            SetLastError("TTManager::FillStationCache: No stations in XML");
            return false;
        }
        for (int i = 0; i < root->GetStationCount(); ++i) {
            TTStation station;
            // Of two entries with the same number the first is kept. An entry that cannot be
            // initialised is skipped without making the whole fill fail.
            if (station.Init(root->GetStation(i))) cache.try_emplace(station.Number, station);
        }
        return true;
    } catch (const std::exception& e) {
        SetLastError(std::string("TTManager::FillStationCache: ") + e.what());
        return false;
    }
}

std::string TTManager::GetFirstStationSearch(const std::string& text)
{
    try {
        std::string list, reason;
        // Searches tide and stream stations together and takes the first number listed. No answer,
        // no match and a parse error all give an empty string, but only the parse error sets the
        // last error here.
        if (!QueryStationsByText(text, true, true, list)) return {};
        const auto root = ParseTideDocument(list, &TotalTideXMLAcceptor_::ParseTideStations, reason);
        if (!root) {
            SetLastError(WithReason("TTManager::GetFirstStationSearch", reason));
            return {};
        }
        if (root->GetStationNumberCount() == 0) return {};
        return root->GetStationNumber(0)->Value.value_or(std::string());
    } catch (const std::exception&) {
        return {};
    }
}

bool TTManager::FindNearestStation(ce::GeoPoint position, bool tide, bool stream, std::string& number)
{
    try {
        if (!tide && !stream) return false;
        double best = 99999999.0;
        std::string found;
        auto search = [&](const TTStationCache& cache) {
            for (const auto& [key, station] : cache) {
                double distance = 0.0;
                ce::geo::InvPosComputation(position, station.Position, &distance, nullptr, 0);
                // Compares the distance to each cached station in turn. As an equal distance also
                // replaces the best, the later one wins a tie: a stream station at the very
                // position of the nearest tide port is preferred when both kinds are searched.
                if (distance <= best) {
                    best = distance;
                    found = station.Number;
                }
            }
        };
        if (tide) search(TideStations);
        if (stream) search(StreamStations);
        // Written even when nothing was found, so the caller's number is then emptied; only the
        // early return and an exception leave it alone.
        number = found;
        return !found.empty();
    } catch (const std::exception&) {
        return false;
    }
}

// The tide cache is searched first, so a number present in both gives the tide station. The
// pointer leads into the cache, which keeps ownership. For an empty number `inTideCache` is not
// written, so callers set it beforehand.
const TTStation* TTManager::CachedStation(const std::string& where, const std::string& number, bool& inTideCache)
{
    if (number.empty()) {
        SetLastError("TTManager::" + where + ": Failed due to empty station number");
        return nullptr;
    }
    inTideCache = true;
    if (const auto at = TideStations.find(number); at != TideStations.end()) return &at->second;
    inTideCache = false;
    if (const auto at = StreamStations.find(number); at != StreamStations.end()) return &at->second;
    SetLastError(WithNumber(("TTManager::" + where + ": No match found for station number").c_str(), number));
    return nullptr;
}

bool TTManager::KnownKind(const std::string& where, const TTStation& station)
{
    // Such a station stays in its cache and can still be found; it is turned down here, before a
    // record is made from it.
    if (station.Kind != kKindInvalid) return true;
    SetLastError(WithNumber(("TTManager::" + where + ": Invalid station found for station number").c_str(), station.Number));
    return false;
}

bool TTManager::GetStation(const std::string& number, bool& isTide, TTStationTide& tideStation,
                           TTStationStream& streamStation, double time)
{
    try {
        bool inTideCache = false;
        const TTStation* cached = CachedStation("GetStation", number, inTideCache);
        if (!cached || !KnownKind("GetStation", *cached)) return false;
        // Has to come before the details are queried, so that they are given for this time. A time
        // of 0 skips the step and leaves the server's prediction time as it stands.
        if (time != 0.0 && (!Server || FAILED(Server->SetPredictionTime(chartsupport::DateTimeToVariantDate(time))))) {
            SetLastError("TTManager::GetStation: Failed to set totaltide prediction time");
            return false;
        }
        std::string details, reason;
        if (!QueryStationDetails(MakeStationRequest(number), details)) return false;
        const auto root = ParseTideDocument(details, &TotalTideXMLAcceptor_::ParseStations, reason);
        if (!root) {
            SetLastError(WithReason("TTManager::GetStation", reason));
            return false;
        }
        if (root->GetStationCount() == 0) {
            SetLastError("TTManager::GetStation: No stations in XML");
            return false;
        }
        // The cached kind decides, not the new document: kinds below kKindStreamHarmonic are
        // tides. Only the record of that sort is filled and the other is left untouched, so
        // callers must look at `isTide` first.
        isTide = cached->Kind < kKindStreamHarmonic;
        if (isTide && !tideStation.Init(root->GetStation(0))) {
            SetLastError("TTManager::GetStation: Failed to initialize tide station data from XML data");
            return false;
        }
        if (!isTide && !streamStation.Init(root->GetStation(0))) {
            SetLastError("TTManager::GetStation: Failed to initialize stream station data from XML data");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        SetLastError(std::string("TTManager::GetStation: ") + e.what());
        return false;
    }
}

// One query and its reading into the tide or stream record. GetPrediction may call it twice for
// the same record, with `samples` and `replaceEvents` telling the two passes apart.
bool TTManager::PredictInto(const std::string& request, const TTStation& station, double start, double end,
                            int32_t interval, bool samples, bool replaceEvents, bool& isTide, TTPredictionTide& tide,
                            TTPredictionStream& stream)
{
    std::string text, reason;
    if (!QueryPredictions(request, start, end, interval, text)) {
        SetLastError(WithNumber("TTManager::GetPrediction: Failed to get TotalTide prediction for station", station.Number));
        return false;
    }
    const auto root = ParseTideDocument(text, &TotalTideXMLAcceptor_::ParsePredictions, reason);
    if (!root) {
        SetLastError(WithReason("TTManager::GetPrediction", reason));
        return false;
    }
    if (root->GetStationCount() == 0) {
        SetLastError("TTManager::GetPrediction: No stations in XML");
        return false;
    }
    isTide = station.Kind < kKindStreamHarmonic;
    if (isTide && !tide.Init(root->GetStation(0), samples, true, replaceEvents)) {
        SetLastError("TTManager::GetPrediction: Failed to initialize tide station data from XML data");
        return false;
    }
    if (!isTide && !stream.Init(root->GetStation(0), samples, true, replaceEvents)) {
        SetLastError("TTManager::GetPrediction: Failed to initialize stream station data from XML data");
        return false;
    }
    return true;
}

bool TTManager::GetPrediction(const std::string& number, double start, double end, int32_t interval, bool& isTide,
                              TTPredictionTide& tidePrediction, TTPredictionStream& streamPrediction)
{
    try {
        bool inTideCache = false;
        const TTStation* cached = CachedStation("GetPrediction", number, inTideCache);
        if (!cached) return false;
        // Set before any query, so the pointer is there even if the prediction fails later. It
        // refers to the cached station and is not owned.
        if (inTideCache) tidePrediction.Station = cached;
        else streamPrediction.Station = cached;
        if (!KnownKind("GetPrediction", *cached)) return false;
        const std::string request = MakeStationRequest(number);
        // Both ends are taken to whole hours before anything is asked for, so a start of 10:20
        // begins the prediction at 10:00.
        const double s = ToWholeHour(start), e = ToWholeHour(end);
        // The events of the display day before the start come first.
        const double dayStart = DisplayToUtcTime(std::floor(UtcToDisplayTime(s, cached)), cached);
        // With UTC 5 hours ahead and s at 12:00 UTC, the display day began at 05:00 UTC, so this
        // pass asks for the events from 05:00 to 12:00, without samples. A start at display
        // midnight needs no such pass.
        if (dayStart < s &&
            !PredictInto(request, *cached, dayStart, s, 1440, false, true, isTide, tidePrediction, streamPrediction))
            return false;
        // The main span brings the samples; `replaceEvents` is false so that the events of the
        // first pass stay in front.
        return PredictInto(request, *cached, s, e, interval, true, false, isTide, tidePrediction, streamPrediction);
    } catch (const std::exception& e) {
        SetLastError(std::string("TTManager::GetPrediction: ") + e.what());
        return false;
    }
}

bool TTManager::GetDaysToFullMoon(int32_t& days)
{
    if (!Server) return false;
    int16_t answer = 0;
    // The server answers in 16 bits, widened for the caller. `days` is written only on success,
    // and a missing server returns false without setting an error text.
    if (FAILED(Server->DaysToFullMoon(answer))) {
        SetLastError("TTManager::GetDaysToFullMoon: Failed to get days to full moon");
        return false;
    }
    days = answer;
    return true;
}

}  // namespace korvan::tides
