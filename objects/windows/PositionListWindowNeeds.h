#pragma once
// What the position list window needs of the main window: the line or route being drawn, its
// stored-point count, the entered-position fields, the insert and delete of points, and the
// redraw requests.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class MainWindowForPositionList {
public:
    virtual ~MainWindowForPositionList() = default;
    // A route is being drawn or edited (the drawing state is below 2); otherwise a line.
    virtual bool DrawingRoute() const = 0;
    virtual int32_t CurrentLineId() const = 0;  // 0 = none
    virtual void SetCurrentLineId(int32_t id) = 0;
    // Points stored in the drawing in progress.
    virtual int StoredPointCount() const = 0;
    virtual void CountStoredPoint() = 0;
    virtual int CurrentLineColour() const = 0;  // 1..6
    virtual bool RouteReplicationOn() const = 0;
    virtual void StartReplicationCountdown(int seconds) = 0;
    virtual uint32_t Now() const = 0;  // seconds since 1970
    virtual ce::GeoPoint ChartCentre() const = 0;
    virtual void SetEnteredPosition(const ce::GeoPoint& position) = 0;
    // Inserts or deletes point `index` of the object or route being drawn.
    virtual void InsertDeleteWaypoint(int index, bool insert) = 0;
    // The chart and its stored objects are drawn again (with the stored routes reloaded).
    virtual void RequestRedraw() = 0;
    virtual void RedrawStoredRoutes() = 0;
    // The object information window on the store's picked header, to name the new object.
    virtual void ShowInformationWindow() = 0;
    virtual int ChartBoxHeight() const = 0;  // pixels
    // Switches the monitor back to this computer; true when it was switched away.
    virtual bool RestoreMonitorInput() = 0;
};

}  // namespace korvan::objects
