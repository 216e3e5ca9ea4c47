#pragma once
// What the overlay's editing, marker and point-set layers read of the main window: the display
// preset and the sensor time-outs for the sentence decoder's point sets, the route editor's
// planned positions for the route position markers, the line tool's edited line, and the object
// list's selection for its highlight.

#include "overlay/editing/EditedLineLayer.h"
#include "overlay/editing/HoverLabels.h"
#include "overlay/editing/RoutePositionMarkers.h"
#include "overlay/editing/SensorPointSets.h"
#include "overlay/objects/ObjectSelectionLayer.h"

namespace korvan::routefiles {
class MultiRouteLibrary;
}

namespace korvan::overlay {
class RouteLegPainter;
class ProgramForTargetPainting;
}

namespace korvan::mainwindow {

class TForm1;

class MainWindowForSensorPoints final : public overlay::ProgramForSensorPoints {
public:
    explicit MainWindowForSensorPoints(const TForm1& form) : form_(form) {}
    overlay::SensorPointsForOverlay SensorPoints() const override;

private:
    const TForm1& form_;
};

// The planned positions the route timing query leaves in the route editor's table. While the
// weather routing window shows, the marker of the route it does not show takes the other symbol.
class MainWindowForRoutePositionMarkers final : public overlay::ProgramForRoutePositionMarkers {
public:
    explicit MainWindowForRoutePositionMarkers(TForm1& form) : form_(form) {}
    overlay::RoutePositionMarker Marker(overlay::MarkedRoute route) const override;
    void SwitchOffMarker(overlay::MarkedRoute route) override;
    overlay::MarinerObjectPainter& ObjectPainter() override;

private:
    TForm1& form_;
};

// What the chart mouse move found under the pointer: a waypoint of the monitored route, whose
// wheel-over mark the route painter draws, a leg label and the chart lights.
class MainWindowForHoverLabels final : public overlay::ProgramForHoverLabels {
public:
    MainWindowForHoverLabels(const TForm1& form, overlay::RouteLegPainter& routes,
                             const overlay::ProgramForTargetPainting& targets)
        : form_(form), routes_(routes), targets_(targets)
    {
    }
    int HoveredRouteWaypoint() const override;
    int HoveredInfoLabel() const override;
    const std::vector<int32_t>& HoveredLights() const override;
    const core::R_typ& HoveredRoute() const override;
    overlay::Colour WindowColour() const override;
    bool DrawWheelOverMark(QPainter& canvas, int w, QPoint offset) override;

private:
    const TForm1& form_;
    overlay::RouteLegPainter& routes_;
    const overlay::ProgramForTargetPainting& targets_;
};

// The stored line the line tool edits, as the object store holds it, with the point the chart
// clicks hold in hand.
class MainWindowForEditedLine final : public overlay::ProgramForEditedLine {
public:
    explicit MainWindowForEditedLine(const TForm1& form) : form_(form) {}
    overlay::EditedLineForOverlay EditedLine() const override;

private:
    const TForm1& form_;
};

// The object tools in use and the route the object list selected (stored or in the library).
class MainWindowForObjectSelection final : public overlay::ProgramForObjectSelection {
public:
    MainWindowForObjectSelection(const TForm1& form, routefiles::MultiRouteLibrary& library)
        : form_(form), library_(library)
    {
    }
    overlay::ObjectSelectionForOverlay ObjectSelection() const override;
    void DrawObjectsOfSelection(QPainter& overlay, int mode) override;
    std::vector<ce::GeoPoint> StoredPoints(int32_t id) override;
    std::vector<ce::GeoPoint> LibraryRoutePoints(const std::string& key) override;

private:
    const TForm1& form_;
    routefiles::MultiRouteLibrary& library_;
};

}  // namespace korvan::mainwindow
