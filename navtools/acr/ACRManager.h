#pragma once
// The program's side of a route controller or autopilot of another maker on the port of
// sensor source 25: for the NCS, Kongsberg and Schottel kinds the status sentence the
// periodic output sends on every cycle ($PNAX, $PKME, $PFEC), for the Brunvoll ACR its
// sentences, panel and reported routes (BrunvollData).
//
// Threads: BuildOutputSentence runs on the periodic output thread; everything else on the main
// thread. The values the sentence is made of are published by the main thread as one snapshot
// under a lock, so that one sentence never mixes two polls.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "navtools/acr/BrunvollData.h"

namespace korvan::navtools {

// The kinds, from the sentence kind character of sensor source 25.
enum class RouteControllerKind : int { None = 0, RollsRoyce = 1, Ncs = 2, Kongsberg = 3, BrunvollAcr = 4, Schottel = 5 };

// Own-ship and autopilot values of the status sentences, as the main thread last saw them.
struct AcrOwnShipValues {
    std::string ncsId = "0";             // [Options] ncs_ecdis_id, one character
    bool trackControlInUse = false;
    char trackControlModeLetter = 0;
    bool autopilotStatusFresh = false;   // the autopilot's own status report
    char autopilotModeLetter = 0;
    bool windFresh = false;              // wind sensor, sensor slot 13
    double windDirectionDeg = 0.0;       // the two values of the last $PZRVC wind report
    double windSpeed = 0.0;
    bool sogFresh = false;               // COG/SOG sensor 1 or 2
    double sogKnots = 0.0;
    bool stwValid = false;               // valid and its sensor (slot 6) fresh
    double stwKnots = 0.0;
    bool headingValid = false;
    double headingDeg = 0.0;
};

// What the route monitor last gave: the totals of the route selected for monitoring.
struct AcrRouteProgress {
    bool routePresent = false;       // a route with at least two waypoints
    bool routeMonitoringOn = false;
    double totalNm = 0.0;
    double remainingNm = 0.0;
    double timeToGoDays = 0.0;
};

class ACRManager {
public:
    // `resendCountdown`: seconds until the Schottel kind's route goes out again, which the
    // periodic output resets when it sends the route. `nowWithOffset`: the program's time as
    // a day number since 30 December 1899 (time zone applied), read on the output thread.
    ACRManager(std::atomic<int32_t>& resendCountdown, std::function<double()> nowWithOffset);

    void SetConnection(bool inUse, int kind);
    bool InUse() const;
    RouteControllerKind Kind() const;
    bool IsBrunvoll() const { return InUse() && Kind() == RouteControllerKind::BrunvollAcr; }

    void SetRouteProgress(bool routePresent, bool routeMonitoringOn, double totalNm, double remainingNm,
                          double timeToGoDays);
    void SetOwnShipValues(const AcrOwnShipValues& values);
    AcrRouteProgress RouteProgress() const;

    // Output thread: the sentence of the current kind without its checksum; false when
    // nothing is to be sent.
    bool BuildOutputSentence(std::string& out) const;

    // The overlay frame, while in use with the ACR and its path shown: the reported routes. A
    // failure is logged and ends the drawing; the canvas is left as it was.
    void PaintRoutes(QPainter& canvas, const QColor& colour, ChartForAcrPaint& chart);

    // Once a second: the Brunvoll side's tick when in use with the ACR, then the resend
    // countdown, which is returned and, when 0 or more, decremented.
    int Tick();

    bool showPath = false;          // [Brunvoll] show_brunvoll_path: panel and routes shown
    bool routeSendRequest = false;  // a route restored at start-up is to be sent to the ACR
    BrunvollData brunvoll;

private:
    struct Snapshot {
        bool inUse = false;
        RouteControllerKind kind = RouteControllerKind::None;
        AcrRouteProgress progress;
        AcrOwnShipValues own;
    };
    Snapshot Copy() const;

    RouteSegments routeSegments_;  // the reported routes' pixels, kept for their storage
    std::atomic<int32_t>& resendCountdown_;
    std::function<double()> nowWithOffset_;
    mutable std::mutex lock_;
    Snapshot snapshot_;
};

}  // namespace korvan::navtools
