// The routed route as an LST route file, for the route importer.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "platform/win/AtomicWrite.h"
#include "routefiles/lst/RouteLSTManager.h"
#include "routingformats/SWRoutingAcceptor.h"
#include "routingformats/SWRoutingValues.h"
#include "weatherrouting/RouteLegs.h"
#include "weatherrouting/RoutingResultFiles.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/TextEdits.h"
#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherrouting {

using namespace routingformats::SWRouting;

namespace {

constexpr size_t kMaxRouteName = 30;

// Half to the even neighbour.
int Rounded(double value) { return static_cast<int>(std::nearbyint(value)); }

// Takes the route's id, or a dated name when the id is missing or empty. The length is held to
// kMaxRouteName last, after the replacements and removals, so the limit holds on each path.
std::string RouteName(const EvaluatedRoute& route)
{
    std::string name = route.RouteId.value_or("");
    // A text of the file is one line: a line break in the name would start a sentence of its own.
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    // The fallback has 17 characters of text and 10 of date, 27 in all, so it stays below the
    // limit and is not cut.
    if (name.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char date[32];
        std::strftime(date, sizeof date, "%d.%m.%Y", &local);
        name = std::string("Seaware response ") + date;
    }
    // The marks go only when the name is too long: a short "North (optimized)" keeps its mark.
    // What is still over 30 bytes after that loses its end.
    if (name.size() > kMaxRouteName) {
        RemoveEveryIgnoringCase(name, "(evaluated)");
        RemoveEveryIgnoringCase(name, "(optimized)");
    }
    if (name.size() > kMaxRouteName) name.resize(kMaxRouteName);
    return name;
}

// Each word brings its own comma, so the caller can append the result as it is, the empty one
// included. The request and its settings may both be null.
const char* PriorityWord(const Request* request)
{
    const OptimizerSettings* settings = request ? request->GetOptSettings() : nullptr;
    switch (settings ? settings->Priority : 0) {
    case kPriorityFixedTargetArrivalTime: return ",ArrivalTime";
    case kPriorityShortestSailingTime: return ",SailingTime";
    case kPriorityLowestFuelConsumption: return ",LowestFuel";
    case kPriorityLowestTotalCost: return ",TotalCost";
    default: return "";
    }
}

}  // namespace

// The order of the arguments turns round here: longitude comes first in this method, latitude
// first in LstPositionFields.
std::string SWRoutingManager::FormatLstPosition(double lonDeg, double latDeg)
{
    return routefiles::LstPositionFields(latDeg, lonDeg);
}

// Works on three files that differ only in their extension: the given response, the .prc request
// beside it and the .lst route it writes. Both inputs must load and parse before anything is
// written. A missing request file and an exception return false without setting lastError; the
// other failures leave their message there.
bool SWRoutingManager::ConvertResponseToLst(const std::filesystem::path& responseFile, int lane, int speedTimes10,
                                            int turnRadius)
{
    try {
        // Taken by the exists calls so that a file system error does not throw; it then reads as a
        // file that is not there.
        std::error_code error;
        if (!std::filesystem::exists(responseFile, error)) {
            lastError = "Could not find file " + responseFile.string();
            return false;
        }
        std::string text;
        if (!xmlb::LoadTextFile(responseFile, text)) {
            lastError = "Error while loading file " + responseFile.string();
            return false;
        }
        xmlb::xmlBStringContext context;
        context.Append(text);
        // The parser hands back a raw pointer, null on failure. The unique_ptr frees the response
        // on each of the returns below.
        std::unique_ptr<Response> response(SWRoutingAcceptor().AcceptResponse(context));
        if (!response) {
            lastError = "XML parser failed to accept response file. " + context.ErrorText();
            return false;
        }
        if (response->status != kStatusCompletedWithSuccess) {
            lastError = response->errorMessage.value_or("");
            return false;
        }
        // The id is written as the route's tag, by which the result's files are found again.
        if (!IsSafeRequestId(response->requestID.value_or(""))) {
            lastError = "The response's request id cannot name a routing result: " + response->requestID.value_or("");
            return false;
        }
        std::filesystem::path requestFile = responseFile;
        requestFile.replace_extension(".prc");
        if (!std::filesystem::exists(requestFile, error)) return false;
        if (!xmlb::LoadTextFile(requestFile, text)) {
            lastError = "Error while loading request file " + requestFile.string();
            return false;
        }
        // One context serves both documents, so the response's text has to be cleared before the
        // request's is appended.
        context.Reset();
        context.Append(text);
        std::unique_ptr<Request> request(SWRoutingAcceptor().AcceptRequest(context));
        if (!request) {
            lastError = "XML parser failed to accept request file. " + context.ErrorText();
            return false;
        }
        std::filesystem::path lstFile = responseFile;
        lstFile.replace_extension(".lst");
        return WriteLstFile(lstFile, lane, response.get(), request.get(), speedTimes10, turnRadius);
    } catch (const std::exception&) {
        return false;
    }
}

// A null response or request stands for the selected one, and each falls back by itself. The
// request may still be null afterwards: the speed then comes from the first waypoint or the
// argument, and the tag goes without a priority word. The lines gather in memory and are written
// at the end, so an exception on the way leaves no half-written file.
bool SWRoutingManager::WriteLstFile(const std::filesystem::path& lstFile, int lane, const Response* response,
                                    const Request* request, int speedTimes10, int turnRadius)
{
    if (!response) response = selectedResponse;
    if (!request) request = selectedRequest;
    if (!response) {
        lastError = "No response is currently loaded.";
        return false;
    }
    const EvaluatedRoute* route = RouteOf(response);
    const int count = WaypointCount(route);
    // A null route has the count 0, so the test of the count must come first to keep the route
    // from being dereferenced. The first waypoint is read without another check below.
    if (count == 0 || !route->WaypointAt(0)) {
        lastError = "The response does not contain any waypoints.";
        return false;
    }
    try {
        std::vector<std::string> lines;
        lines.emplace_back("$PZRVAD");
        double length = 0;
        // Adds up rhumb line distances, also for great circle legs. A pair with a missing waypoint
        // adds nothing.
        for (int i = 0; i + 1 < count; ++i) {
            if (route->WaypointAt(i) && route->WaypointAt(i + 1)) {
                length += RhumbLeg(*route->WaypointAt(i), *route->WaypointAt(i + 1)).distanceNm;
            }
        }
        lines.push_back(FormatText("$PZRVR,%.01f,%d,%s", length, count, RouteName(*route).c_str()));

        const PerformanceWaypoint& first = *route->WaypointAt(0);
        // Speeds are whole tenths of a knot: 12.5 kn becomes 125. The request's route setting goes
        // before the first waypoint's leg setting, and that before the argument. A 0 from the
        // chosen source becomes 10, which is 1 knot.
        int speedDefault = speedTimes10;
        if (request && request->GetRoute()) speedDefault = Rounded(request->GetRoute()->RouteSpeedSetting * 10);
        else if (first.LegSpeedSetting != 0) speedDefault = Rounded(first.LegSpeedSetting * 10);
        if (speedDefault == 0) speedDefault = 10;
        // The turn radius goes out only in this line; the waypoint lines below have 0 in its
        // place. The first waypoint's position is written twice, here and again in the loop.
        lines.push_back(FormatText("$PZRVP,8,%s,%d,%d,%d,0,L,N,0", FormatLstPosition(first.Lon, first.Lat).c_str(), lane,
                             turnRadius, speedDefault));

        // Lives outside the loop on purpose: a waypoint whose leg type is none of the three tested
        // below takes the letter of the one before it, or a blank at the start.
        std::string letter = " ";
        double lastPerformanceSpeed = 0;
        const bool evaluated = response->requestType == kEvaluateRoute || response->requestType == kEvaluateRouteWithDynamics;
        for (int i = 0; i < count; ++i) {
            const PerformanceWaypoint* w = route->WaypointAt(i);
            if (!w) continue;
            int speed = speedDefault;
            if (w->LegType == kLegRL || w->LegType == kLegTransit) letter = "L";
            else if (w->LegType == kLegGC) letter = "G";
            // The calculated speed replaces the default for this waypoint alone, while
            // lastPerformanceSpeed is kept for later waypoints that have none.
            if (const Performance* performance = w->GetLegPerformance(); performance && performance->Speed > 0) {
                speed = Rounded(performance->Speed * 10);
                lastPerformanceSpeed = performance->Speed;
            }
            int stop = 0;
            // Hours become minutes: 1.5 gives 90. StoppageDuration wins when both flags are set.
            if (w->HasStoppageDuration == 1) stop = Rounded(w->StoppageDuration * 60);
            else if (w->HasStoppageDurationHours == 1) stop = Rounded(w->StoppageDurationHours * 60);
            // Great circle legs of up to 300 are written as rhumb lines: 300 gives L, 301 stays G.
            // The changed letter is also what a following waypoint of another type takes over.
            if (letter == "G" && w->LegDistance <= 300) letter = "L";
            lines.push_back(FormatText("$PZRVP,9,%s,%d,%d,%d,%d,%1s,N,0", FormatLstPosition(w->Lon, w->Lat).c_str(), lane, 0,
                                 speed, stop, letter.c_str()));
            // The lines after the first waypoint describe the route as a whole, so its own speed,
            // power and RPM settings are left out.
            if (i == 0) {
                for (const char* tag : {"$PZRVI,{FR}", "$PZRVI,{TO}", "$PZRVI,{OW}", "$PZRVI,{PW}"}) lines.emplace_back(tag);
                lines.push_back(evaluated ? std::string("$PZRVI,{TG}SeaWare,Evaluated")
                                          : std::string("$PZRVI,{TG}SeaWare,Optimized") + PriorityWord(request));
                lines.push_back("$PZRVI,{SW}" + response->requestID.value_or(""));
                continue;
            }
            // A setting equal to the last calculated speed tells nothing new. With a calculated
            // 13.2 a setting of 14 gives "Speed setting: 14.00 kn"; with a calculated 14 it gives
            // no line.
            if (w->LegSpeedSetting != 0 && w->LegSpeedSetting != lastPerformanceSpeed) {
                lines.push_back(FormatText("$PZRVI,Speed setting: %.2f kn", w->LegSpeedSetting));
            }
            if (w->LegPowerSetting != 0) lines.push_back(FormatText("$PZRVI,Power setting: %.2f", w->LegPowerSetting));
            if (w->LegRpmSetting != 0) lines.push_back(FormatText("$PZRVI,RPM setting: %.2f", w->LegRpmSetting));
        }
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        const win::WriteResult written = win::AtomicWriteFile(lstFile, bytes);
        if (!written) lastError = written.error;
        return written.ok;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace korvan::weatherrouting
