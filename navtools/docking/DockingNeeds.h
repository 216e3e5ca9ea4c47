#pragma once
// What the docking display needs of the program: the own-ship values the main window keeps
// beside the sensor state, its panels and keys, the display monitor, the chart redraw and the
// alert manager. The main window implements it; the composition root connects it.

#include <QRect>

#include <cstdint>
#include <optional>

#include "core/AlertType.h"
#include "navtools/docking/AnchorWatch.h"
#include "outside/chartengine/geo/GeoTypes.h"

class QKeyEvent;

namespace korvan::navtools {

struct DockingShipState {
    ce::GeoPoint ownPosition{};
    bool positionValid = false;
    ce::GeoPoint shipAnchorPoint{};  // the position reference moved by the anchor offsets
    HullOutline hull;
    float cogDeg = 0.0f;             // in use
    float sogKnots = 0.0f;
};

class MainWindowForDocking {
public:
    virtual ~MainWindowForDocking() = default;
    virtual DockingShipState Ship() const = 0;
    virtual int ColourScheme() const = 0;  // 0 day, 1 dusk, 2 night
    virtual int32_t ConningStatusWord() const = 0;
    virtual bool WaypointPanelVisible() const = 0;
    virtual int MainWindowHeight() const = 0;
    // The first shown of the route, symbol and line tool bars, in the main window's pixels.
    virtual std::optional<QRect> FirstShownEditBar() const = 0;
    virtual void LayoutPanels() = 0;
    // The dashed outline over the chart of where a dragged window will land (screen pixels); none
    // takes it away.
    virtual void ShowDragOutline(std::optional<QRect> globalRect) = 0;
    // Both conning tool buttons up, without their action.
    virtual void ReleaseConningButtons() = 0;
    virtual void RequestOverlayRedraw() = 0;
    virtual void RegisterOperatorActivity() = 0;
    // While the display monitor shows another video input a key only switches it back.
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput(int key) = 0;
    virtual void MainWindowKeyDown(QKeyEvent* event) = 0;
    // The alert manager; raising and rectifying do nothing without one.
    virtual bool AlertManagerExists() const = 0;
    virtual void RaiseAlert(int32_t key, tagALARM_TYPES type, const char* description) = 0;
    virtual void RectifyAlert(int32_t key, tagALARM_TYPES type) = 0;
    virtual void RemoveAlertsOfType(tagALARM_TYPES type) = 0;
};

}  // namespace korvan::navtools
