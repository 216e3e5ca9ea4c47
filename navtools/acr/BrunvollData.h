#pragma once
// The Brunvoll ACR's side of the route controller interface: its $PBRV.. sentences (status,
// route check and the two reported routes D and P), their ages, the CRC of the route file last
// sent to it, and what its panel shows. Every accepted status, route check and complete route
// lives 11 s, counted down by the one-second tick. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "navtools/acr/AcrNeeds.h"
#include "navtools/acr/BrunvollPaint.h"
#include "navtools/acr/BrunvollTrack.h"
#include "navtools/acr/BrunvollWP.h"

namespace korvan::navtools {

inline constexpr int kBrunvollAgeSeconds = 11;
inline constexpr int kMismatchStartSeconds = 10;
inline constexpr int kModeNoInput = -1;    // no status sentence ever
inline constexpr int kModeLostInput = -2;  // the status reports stopped

// One reported route: the receive buffer its sentences fill and the last complete report.
struct BrunvollRoute {
    // Receive buffer.
    int routeId = -1;        // -1: the next sentence starts a new buffer
    int waypointCount = -1;
    BrunvollRecords records;
    bool headerReceived = false;
    bool headerShown = false;  // the last accepted header's field 4 was "A"
    // Shown route.
    BrunvollRecords shownRecords;
    RouteTrack shownTrack;  // traced from shownRecords when they are published
    bool shown = false;
    int routeAge = -1;  // seconds; below 0: nothing published
};

class BrunvollData {
public:
    // The window is null until the main window exists; then the panel and the overlay follow.
    void Connect(WindowForAcr* window) { window_ = window; }

    // A sentence from the controller's port without its "*hh": dispatched by its address;
    // others are ignored.
    void ParseSentence(std::string_view sentence);
    // The route headers ($PBRVDP, $PBRVPP) and waypoints ($PBRVDW, $PBRVPW); routeP false for
    // route D. Whether the sentence was accepted.
    bool ParseRouteHeader(bool routeP, std::string_view sentence);
    bool ParseWaypoint(bool routeP, std::string_view sentence);
    // The CRC-16/X-25 of the route file last sent to the controller; a missing, empty or
    // unreadable file leaves the sent-route CRC as it was.
    void ComputeRouteFileCrc(const std::filesystem::path& file);
    // Once a second: the ages, the mismatch counter, the forgetting, the panel.
    void Tick();
    // What the panel shows now; UpdateStatusDisplay hands it to the window.
    BrunvollStatusView StatusView() const;
    void UpdateStatusDisplay();

    // Route D, then route P, each while shown with two waypoints or more.
    void PaintRoutes(QPainter& canvas, const QColor& colour, ChartForAcrPaint& chart, RouteSegments& segments) const;

    const BrunvollRoute& Route(bool routeP) const { return routeP ? routeP_ : routeD_; }

    int statusAge = -1;  // seconds
    int modeNumber = kModeNoInput;  // 0..9 as reported, or kModeNoInput, kModeLostInput
    bool etaValid = false;
    double etaDayFraction = 0.0;  // time of day
    int routeCheckAge = -1;  // seconds
    bool routeCrcKnown = false;
    uint16_t reportedRouteCrc = 0;
    uint16_t sentRouteCrc = 0;
    int mismatchCounter = -1;

private:
    bool ParseStatus(std::string_view sentence);
    bool ParseRouteCheck(std::string_view sentence);
    bool ReadRouteHeader(bool routeP, std::string_view sentence);
    bool ReadWaypoint(bool routeP, std::string_view sentence);
    BrunvollRoute& RouteOf(bool routeP) { return routeP ? routeP_ : routeD_; }
    void CheckComplete(BrunvollRoute& route);
    void Forget(BrunvollRoute& route);

    WindowForAcr* window_ = nullptr;
    BrunvollRoute routeD_;
    BrunvollRoute routeP_;
};

}  // namespace korvan::navtools
