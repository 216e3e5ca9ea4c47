#pragma once
// The owner callbacks that the main window hands to the alert manager, the chart manager, the
// three chart views and the radar overlay manager, and the flags they leave for the main
// window's 100-ms and one-second timers. The chart views report from their background drawing,
// so the callbacks only set flags and values (atomics here); the timers consume them on the
// main thread. Only the alert manager's callback runs the alert display update at once, when
// the manager reports from the main thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// (event, value, source (the reporting chart view) or nothing, value2, text) -> always 0.
using OwnerCallback = int32_t (*)(int32_t event, int32_t value, void* source, int32_t value2, const std::string& text);

int32_t OnAlertsChanged(int32_t event, int32_t value, void* source, int32_t value2, const std::string& text);
int32_t OnMapManagerEvent(int32_t event, int32_t value, void* source, int32_t value2, const std::string& text);
int32_t OnMainViewEvent(int32_t event, int32_t value, void* view, int32_t value2, const std::string& text);
int32_t OnOverviewViewEvent(int32_t event, int32_t value, void* view, int32_t value2, const std::string& text);
int32_t OnThirdViewEvent(int32_t event, int32_t value, void* view, int32_t value2, const std::string& text);
int32_t OnRadarOverlayEvent(int32_t event, int32_t value, void* source, int32_t value2, const std::string& text);

// Set by the callbacks, cleared by the timers that act on them.
extern std::atomic<bool> AlertUpdatePending;      // run UpdateAlertDisplay on the next tick
extern std::atomic<bool> MainViewImageReady;      // the main view finished a drawing
extern std::atomic<bool> MainViewOverlayPending;  // the main view asks for an overlay repaint
extern std::atomic<bool> OverviewViewReady;
extern std::atomic<bool> ThirdViewReady;
extern std::atomic<bool> ChartSetListPending;     // the chart databases changed
// -1 after every main view report, 0 when a redraw is requested; the one-second timer counts it
// up while it is 0 or more and warns above 5 seconds.
extern std::atomic<int32_t> ChartRedrawWatch;
extern std::atomic<bool> DangerCheckPending;      // the overview view's danger check is done
extern std::atomic<int32_t> DangerCheckValue;
extern std::atomic<void*> DangerCheckView;
// -1 nothing to show; 0 hide the radar status label; 95..99 a status text (RadarOverlayText).
extern std::atomic<int32_t> RadarOverlayStatus;
extern std::atomic<bool> RadarOverlayLost;
// The text shown for status 98.
std::string RadarOverlayErrorText();

// The radar status label's text for a status code and how many seconds it stays; an empty text
// with 0 seconds hides it.
struct RadarStatusText {
    std::string text;
    int32_t seconds = 0;
};
RadarStatusText RadarOverlayText(int32_t status);

// Danger-check area of the overview view: its first five points, drawn by the painters.
extern std::array<ce::GeoPoint, 5> DangerCheckArea;

}  // namespace korvan::core
