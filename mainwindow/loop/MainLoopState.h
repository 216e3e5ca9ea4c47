#pragma once
// What the main window's 100 ms pass owns: the one-shot request flags that event callbacks,
// handlers and the sentence decoder set and the pass serves and clears at its fixed step, and
// the countdowns and remembered values of the pass. Main thread only; the handlers that set
// them run on the main thread as well.

#include <chrono>
#include <cstdint>

#include "core/helpers/ManagerCallbacks.h"

namespace korvan::mainwindow::loop {

// One byte per request, 1 while it waits. The step of the pass that serves each is given.
struct TickRequests {
    uint8_t dangerResultsReady = 0;      // 3: the overview view's danger check finished
    uint8_t toolbarRecolour = 0;         // 4: set by the pass itself after a colour-scheme change
    uint8_t chartSetListRefresh = 0;     // 5: chart manager and main view events
    uint8_t viewChanged = 0;             // 7: main view event, decoder, chart update panel
    uint8_t overlayRepaint = 0;          // 8: the main view redrew the chart
    uint8_t overviewRepaint = 0;         // 9: overview view event, a mouse release on the chart
    uint8_t thirdViewImage = 0;          // 10: the third view drew its picture
    uint8_t automaticMovementOn = 0;     // 13: leaving the screen test (start-up leaves Auto as is)
    uint8_t routeMonitoringStart = 0;    // 14: route and object editing, chart clicks
    uint8_t routeActivation = 0;         // 15: a received route was saved
    uint8_t eblRedraw = 0;               // 16: the EBL up-down
    uint8_t marinerDangerLookAhead = 0;  // 19: the danger results of step 3 (its danger-list refresh)
    uint8_t radarOverlayOff = 0;         // 28: the radar link was lost
};

// Redraw reasons the painters read.
enum class RedrawReason : int32_t {
    None = 0,
    ChartStatusChanged = 20,
    Unrecorded = 90,
    HighlightStatusChanged = 94,
};

// Countdowns and remembered values of the pass.
struct TickCounters {
    static constexpr int kOwnShipStart = 20;   // passes before the first own-ship update
    static constexpr int kOwnShipRestart = 8;  // passes after an update
    static constexpr int kOwnShipFloor = -5;   // the countdown stops here
    static constexpr int kOwnShipForced = -3;  // at or below: update without new position data
    static constexpr int kAcknowledgeHoldOffPasses = 10;
    static constexpr int kScreenImageRequestSeconds = 10;

    int32_t ownShipUpdateCountdown = kOwnShipStart;
    bool newPositionData = false;           // set by the input readers, cleared by the update
    int32_t acknowledgeHoldOff = 0;
    int32_t linkBlinkCounter = 0;           // 0..10
    int32_t lastLinkMarkLat = 0;            // 1/600000 degree
    int32_t lastLinkMarkLon = 0;
    bool linkMarkerOn = false;
    float lastDepthShown = -1.0e9f;         // metres; never a real depth, so the first pass shows it
    bool aliveFlag = false;                 // set every pass, read and cleared once a second
    int32_t screenImageRequestCount = 0;    // a remote view client asked for a chart picture
    RedrawReason redrawReason = RedrawReason::None;
};

// Main-window state that several parts of the window set and the pass reads.
struct SharedWindowState {
    bool OverlayRepaintWanted = false;   // full chart and overlay redraw; the redraw that serves it clears it
    bool SettingsLoaded = false;         // the settings stage has applied the settings
    bool ServiceMode = false;            // service mode: the pointer may leave the chart area
    // When standby mode began (set by the standby check box's handler); epoch: not in standby.
    std::chrono::system_clock::time_point StandbySince{};
};

struct MainLoopState {
    TickRequests requests;
    TickCounters counters;
    SharedWindowState shared;
};

// The program's one main loop state.
extern MainLoopState MainLoop;

// Back to the start values (tests; a new program start).
void ResetMainLoopState();

// The setters of the request table, for the callbacks and handlers that ask the pass for work.
inline void RequestDangerResults() { MainLoop.requests.dangerResultsReady = 1; }
// The danger results were handed on: the mariner danger look-ahead runs on this pass.
inline void RequestMarinerDangerLookAhead() { MainLoop.requests.marinerDangerLookAhead = 1; }
// The alert list changed: the alert manager's own request (core::AlertUpdatePending), which the
// pass serves at step 3, after the danger results it may have raised.
inline void RequestAlertDisplayRefresh() { core::AlertUpdatePending = true; }
inline void RequestChartSetListRefresh() { MainLoop.requests.chartSetListRefresh = 1; }
inline void RequestViewChanged() { MainLoop.requests.viewChanged = 1; }
inline void RequestOverlayRepaint() { MainLoop.requests.overlayRepaint = 1; }
inline void RequestOverviewRepaint() { MainLoop.requests.overviewRepaint = 1; }
inline void RequestThirdViewImage() { MainLoop.requests.thirdViewImage = 1; }
inline void RequestAutomaticMovement() { MainLoop.requests.automaticMovementOn = 1; }
inline void RequestRouteMonitoringStart() { MainLoop.requests.routeMonitoringStart = 1; }
inline void RequestRouteActivation() { MainLoop.requests.routeActivation = 1; }
inline void RequestEblRedraw() { MainLoop.requests.eblRedraw = 1; }
inline void RequestRadarOverlayOff() { MainLoop.requests.radarOverlayOff = 1; }
inline void RequestFullRedraw() { MainLoop.shared.OverlayRepaintWanted = true; }
// A remote view client's chart-picture command: the picture is made for ten seconds.
inline void RequestScreenImage() { MainLoop.counters.screenImageRequestCount = TickCounters::kScreenImageRequestSeconds; }
// The control-unit keyboard took a key as an alert acknowledgement.
inline void HoldOffAcknowledgeKey() { MainLoop.counters.acknowledgeHoldOff = TickCounters::kAcknowledgeHoldOffPasses; }
// The input readers took a position of the sensor in use.
inline void NotePositionData() { MainLoop.counters.newPositionData = true; }

}  // namespace korvan::mainwindow::loop
