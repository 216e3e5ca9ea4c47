#pragma once
// What the target window needs of the main window: where the chart area is, the colour
// marking mode, the overlay redraw, the past-track store, the panel layout, the keypad entry
// mode and the AIS port for the own voyage data. The program connects one implementation from
// its composition root; a call without one is a wiring fault (std::logic_error).

#include <QDateTime>
#include <QPoint>
#include <QRect>

#include "outside/chartengine/geo/GeoTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::rec {
class RecordEngine;
}

namespace korvan::targets {

// The input channel the AIS data arrive on.
enum class AisPortKind { None, Serial, Network };

class MainWindowForTargetWindow {
public:
    virtual ~MainWindowForTargetWindow() = default;
    // The chart area in screen coordinates, below the tool bars and right of the symbol bars.
    virtual QRect ChartAreaOnScreen() const = 0;
    // The screen line a window standing at the bottom of the chart area ends above: the top of the
    // anti-grounding alerts window when it is shown, else of the alert list when it is shown, else
    // the line below the chart area.
    virtual int AlertWindowsTopOnScreen() const = 0;
    // The screen point of a position when the main chart view shows it; none otherwise.
    virtual std::optional<QPoint> ChartPointOnScreen(const ce::GeoPoint& position) const = 0;
    // The colour marking mode: targets are marked with colours instead of vectors and options.
    virtual bool ColourMarkingMode() const = 0;
    // Asks the main loop for a new overlay on its next pass.
    virtual void RequestOverlayRedraw() = 0;
    // Paints the main window's overlay now.
    virtual void RepaintOverlay() = 0;
    // Stores a target's history as a past track.
    virtual void SaveTargetTrack(int32_t slot) = 0;
    // The main window re-stacks its floating panels.
    virtual void LayoutPanels() = 0;
    // 0 normal, 2 text entry.
    virtual void SetKeypadEntryMode(int mode) = 0;
    virtual AisPortKind AisPort() const = 0;
    // Writes a finished sentence on the AIS input channel; false when it could not be sent.
    virtual bool SendOnAisPort(const std::string& sentence) = 0;
    // The main window's "Select AIS types" button follows the AIS object types window.
    virtual void SetAisObjectButtonDown(bool down) = 0;
    // The centre of the main chart view: where a new simulated target starts.
    virtual ce::GeoPoint ChartCentre() const = 0;
    // Shows the radar target buttons (a simulated target is drawn as a radar target).
    virtual void ShowRadarTargetButtons() = 0;
};

// What the AIS data window needs of the main window: its place, its button, the operator
// activity and monitor input of the key handling, the replay and the AIS information store.
class MainWindowForAisData {
public:
    virtual ~MainWindowForAisData() = default;
    // The main window in screen coordinates, frame included.
    virtual QRect MainWindowRect() const = 0;
    // The main window's "Query ais database" button follows the window.
    virtual void SetAisDbButtonDown(bool down) = 0;
    // Operator activity at station 0.
    virtual void RegisterOperatorActivity() = 0;
    // The display monitor shows the external video; RestoreMonitorInput switches it back.
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput() = 0;
    // The MMSI the replay centres the chart on when that target comes up.
    virtual void SetReplayTargetMmsi(uint32_t mmsi) = 0;
    // Opens the replay window, sets its date and time to `moment` (local time) and starts it.
    virtual void StartReplayAt(const QDateTime& moment) = 0;
    // The object store's record engine with the AIS information store open; null when the
    // store is not open.
    virtual rec::RecordEngine* AisInfoStore() = 0;
};

struct TargetWindowNeeds {
    MainWindowForTargetWindow* window = nullptr;
    MainWindowForAisData* aisData = nullptr;
    std::vector<std::string_view> Missing() const;
};

void Connect(const TargetWindowNeeds& needs);
const TargetWindowNeeds& ConnectedTargetWindowNeeds();
// The connected main window; throws std::logic_error naming `caller` when none is connected.
MainWindowForTargetWindow& TargetWindowMain(const char* caller);
MainWindowForAisData& AisDataMain(const char* caller);

}  // namespace korvan::targets
