#pragma once
// The reset of the operator control settings to their standard defaults: chart display category,
// presentation and display configuration, orientation and scale, own-ship symbol and vectors, AIS
// filters, anti-grounding check and highlights, warnings, tool buttons and monitor brightness.
// Settings the reset does not name keep their values.

#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <utility>

#include "chartmanager/UserSettingsFile.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::chartmanager {

// Window-wide steps of the reset, in the order they run between the settings.
enum class DefaultStep {
    LeaveScreenTestMode,
    SelectS52Presentation,   // magnification 10, btnS52 down and its handler
    AutoFollowWhenFixed,     // AutoBtn down and its handler when the position has a fix
    ResetDisplay,
    FinishEditsAndRestoreRoute1,
    RefreshDangerHighlight,  // the main view's danger highlight from the highlight words
    ClearSelectedTarget,
    ClosePickTools,
    CloseChartInstallation,
    ChoosePositionSource,
    SwitchTargetDisplaysOn,  // AIS, radar 1, radar 2 where the button is visible and enabled
};

// What the reset needs of the main window beyond the user settings' interface.
class DefaultSettingsWindow : public UserSettingsWindow {
public:
    // The main chart view; none while it does not exist (the reset then does nothing).
    virtual korvan::chartview::MapView* MainView() = 0;
    virtual bool MapManagerExists() const = 0;
    virtual void HideDefaultsWindow() = 0;
    // The main chart view's display category, which the main window answers as its own.
    virtual void SetDisplayCategory(int32_t category) = 0;
    virtual void RunDefaultStep(DefaultStep step) = 0;
    virtual QSize ChartBoxSize() const = 0;
    virtual QSize ScreenSize() const = 0;
    virtual int32_t CurrentScale() const = 0;
    virtual double BoatWidthMetres() const = 0;
    virtual double PixelsPerNm() const = 0;
    virtual double PixelsPerMm() const = 0;
};

// The chart box points whose distance sets the default scale: the middles of the top and bottom
// edges on a landscape screen, of the left and right edges otherwise.
std::pair<QPoint, QPoint> DefaultScaleProbePoints(QSize chartBox, QSize screen);
// The scale at which `distanceNm` (measured at `currentScale`) spans 6 NM, rounded up to a
// whole thousand. Throws std::domain_error for a distance that is not positive.
double DefaultScale(int32_t currentScale, double distanceNm);
// The own-ship outline is on when the beam spans at least 6 mm on the screen.
bool ShipOutlineOn(double beamMetres, double pixelsPerNm, double pixelsPerMm);

// Position sources: 0 Position 1, 1 Position 2, 2 dead reckoning.
struct PositionInputs {
    int32_t source = 0;
    bool shipPosSwap = false;               // Position 2 is the primary position
    std::array<int32_t, 2> timeout{};       // negative: not received
    std::array<int32_t, 2> status{};        // 0 invalid, 1 valid, 2 differential
};
// Dead reckoning gives way to a received valid position (Position 2 first when it is primary).
int32_t DefaultPositionSource(const PositionInputs& in);

// The reset (the Confirm button of the defaults window). False when the main window, its chart
// view or the chart manager is missing, or when a step failed (logged; the steps before stay).
bool ResetToDefaultControlSettings(DefaultSettingsWindow& window);

}  // namespace korvan::chartmanager
