#pragma once
// What the waypoint ETA list needs of the main window: the monitored route and the ship's
// progress along it, the route check panel, the speed basis, the clocks, where the window may
// stand, and the main window's answers to the operator's clicks in the list. Implemented by the
// program and handed to the window when it is made.

#include <QRect>

#include <cstdint>
#include <string>

#include "navtools/etalist/EtaListRows.h"

namespace korvan::core {
struct R_typ;
}

namespace korvan::navtools {

// Route monitoring's progress along the primary route.
struct EtaRouteProgress {
    bool monitoringOn = false;
    int32_t currentWaypoint = 0;       // the waypoint the ship is heading for
    double distanceToCurrentNm = 0;    // from own ship
    int32_t selectedWaypoint = -1;     // the ETA waypoint; -1 none
};

class MainWindowForEtaList {
public:
    virtual ~MainWindowForEtaList() = default;

    // ---- What the rows are made of
    virtual const core::R_typ& PrimaryRoute() const = 0;
    virtual EtaRouteProgress RouteProgress() const = 0;
    // The chart scale a waypoint's remarks name ("Scale 1:%d"), 0 none.
    virtual uint32_t WaypointChartScale(int32_t waypoint) const = 0;
    virtual EtaCheckPanel CheckPanel() const = 0;
    virtual bool UseActualSpeed() const = 0;  // [Dialogs] wp_eta_curr
    virtual double SpeedOverGroundKnots() const = 0;
    virtual double PcClockNow() const = 0;     // day number, the PC's local clock
    virtual double ProgramUtcNow() const = 0;  // day number, NowWithOffset
    virtual int32_t ZoneDescription() const = 0;  // hours; zone time = UTC - description
    // The speed basis button's texts, from the language file.
    virtual std::string SpeedBasisText(bool actualSpeed) const = 0;

    // ---- Where the window stands (screen pixels)
    virtual QRect MainWindowRect() const = 0;         // frame included
    virtual int TopToolBarHeight() const = 0;         // 0 while the tool bar stands at the side
    virtual int RouteEditorHeight() const = 0;        // 0 while the route editor is hidden
    // The route editor, the curved EBL panel and the further bottom panel, each while visible.
    virtual int BottomPanelsHeight() const = 0;
    virtual int MainPanelLeft() const = 0;            // screen x of the main panel's left edge

    // ---- The operator's clicks
    // A row chosen: its waypoint becomes the selected (ETA) waypoint; the route editor's row
    // follows and the overlay is drawn again.
    virtual void SelectWaypoint(int32_t waypoint) = 0;
    // A right click on a waypoint's row picks it as one end of the route check panel's stretch.
    virtual void PickCheckWaypoint(int32_t waypoint) = 0;
    // The time base changed: the check panel (when visible) and its ETA label follow.
    virtual void TimeBaseChanged() = 0;
    // The row filter changed: the route monitor panel refreshes its waypoint texts.
    virtual void RowFilterChanged() = 0;
    // The window was shown or hidden: the route panel's "wp" button shows it lowered or raised.
    virtual void ShownChanged(bool shown) = 0;
};

}  // namespace korvan::navtools
