#pragma once
// The link with the outside navigation program TimeZero: its window found on the bus by title
// and class, its view brought in front of the chart program's ("front mode"), its day, dusk or
// night palette kept in step with the chart's through its HTTP command service, and the
// keypad's centre-on and radar range commands passed on. At most one request is in flight;
// after a failed one the link pauses for ten one-second ticks. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/Bus.h"
#include "reports/navprogram/CommandServiceClient.h"
#include "reports/navprogram/TZManagerNeeds.h"
#include "reports/navprogram/TZRequests.h"

namespace korvan::reports::navprogram {

inline constexpr const char* kTimeZeroTitlePrefix = "TimeZero";
inline constexpr const char* kTimeZeroClassPrefix = "WindowsForms10.Window.8.app";
inline constexpr std::int32_t kPauseAfterFailureTicks = 10;

// The chart palette (wanted palette) and what the link knows of TimeZero's.
inline constexpr std::int32_t kPaletteDay = 0, kPaletteDusk = 1, kPaletteNight = 2;
inline constexpr std::int32_t kPaletteUndetermined = -1, kPaletteNotDay = -2, kPaletteNotDayNorDusk = -3;

// The mouse button messages (left, right and middle: down, up, double click) that front mode
// routes.
inline constexpr int kFirstMouseButtonMessage = 513, kLastMouseButtonMessage = 521;

class TZManager {
public:
    explicit TZManager(DesktopForTZManager& desktop);
    TZManager(const TZManager&) = delete;
    TZManager& operator=(const TZManager&) = delete;

    // [Options] timezero_enabled and timezero_url ("host:port").
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void SetServiceAddress(std::string address) { serviceAddress_ = std::move(address); }
    const std::string& ServiceAddress() const { return serviceAddress_; }

    bool Found() const { return found_; }
    bool FrontMode() const { return frontMode_; }
    win::HWND TimeZeroWindow() const { return window_; }
    std::int32_t WantedPalette() const { return wantedPalette_; }
    std::int32_t TimeZeroPalette() const { return timeZeroPalette_; }
    TZRequest RequestInFlight() const { return inFlight_; }
    std::int32_t Busy() const { return busy_; }

    // The 100 ms step: the next request, if any may go.
    void Poll();
    // The one-second step: the window's check or search, the pause's countdown.
    void Tick();
    void SetWantedPalette(std::int32_t palette) { wantedPalette_ = palette; }

    void EnterFrontMode();
    void LeaveFrontMode();
    // A mouse button message of the program (513..521) at a screen point: in front mode a
    // click off the pass-through controls brings TimeZero up and is taken here (true).
    bool FilterAppMessage(int message, int screenX, int screenY);

    void RequestCenterOn();
    void RequestRangeIn();
    void RequestRangeOut();

    // The HTTP client's events.
    void OnDocData(std::string_view block);
    void OnRequestDone(int errorCode);

    bool FindTimeZeroWindow();
    bool SendRequest(TZRequest request);

private:
    enum Command { kCenterOn, kRangeIn, kRangeOut, kCommands };
    void EvaluateReply();
    void SendPending();

    DesktopForTZManager& desktop_;
    bool enabled_ = false;
    bool found_ = false;
    bool frontMode_ = false;
    win::HWND window_ = 0;
    std::string serviceAddress_ = kDefaultServiceAddress;
    std::int32_t wantedPalette_ = kPaletteUndetermined;
    std::int32_t timeZeroPalette_ = kPaletteUndetermined;
    TZRequest inFlight_ = TZRequest::None;
    std::string reply_;
    std::int32_t busy_ = -1;
    std::array<bool, kCommands> pending_{};
    std::unique_ptr<CommandServiceClient> HttpCliTz;
};

}  // namespace korvan::reports::navprogram
