#pragma once
// The ten-second tick's own work: the deferred message boxes of background work, the network
// link check towards the other chart station, and the counter of the hourly run. Main thread
// only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::mainwindow::loop {

// A message box that background work left for the main loop to show.
struct DeferredMessage {
    int code = 0;              // 0 none; 1..8 by the table, above 8 an empty message
    std::string text;          // the detail text (codes 2 and 4)
    std::string routeWarning;  // the route warning text (codes 7 and 8)
};

struct DeferredBox {
    std::string text;
    std::string caption;
    bool warning = false;      // warning icon; else the error icon
};

// Takes the deferred message and clears its code; nothing for a code of 0 or below.
std::optional<DeferredBox> TakeDeferredMessage(DeferredMessage& message);

// The link check: with a peer address of at least three dots, its text before the third dot is
// the network prefix; each local address containing it counts +1, each containing "127.0.0.1"
// counts -1. nullopt: no check (the address has fewer than three dots).
std::optional<bool> NetworkLinkPresent(std::string_view peerAddress, const std::vector<std::string>& localAddresses);

struct TenSecondState {
    static constexpr int kHourlyRuns = 360;

    DeferredMessage deferred;
    bool networkLinkLost = false;
    bool networkPresentForVideo = true;  // cleared only by the old video mode's link check
    int hourlyRunCounter = 0;
};

// Counts the run; true when the hourly work runs now (the counter above 360 and no chart draw
// pending), and the counter starts again.
bool HourlyRunDue(TenSecondState& state, bool chartDrawPending);

// A new day for the own-ship track: the local day of the year differs from the saved one while
// own ship has a position (latitude and longitude both non-zero). The saved day then takes
// the new day and true is returned: the track of the new day starts.
bool NewTrackDay(int16_t& savedDayOfYear, int dayOfYear, double latitudeDeg, double longitudeDeg);

}  // namespace korvan::mainwindow::loop
