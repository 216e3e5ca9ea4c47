#pragma once
// The object tools' layer "mariner objects": on tick passes, while the track, route or line tools
// are in use and the chart itself is not dragged, the stored objects of that kind are drawn once
// more over own ship and the targets; with the route tools the route selected in the
// object list is drawn over the chart as one polyline 4 pixels wide in the highlight colour of
// the colour scheme (magenta by day, darker at dusk and night): the stored route on the list's
// store tab, the library route on its library tab. At most 1008 points are drawn. With a route
// pick or route add button down the highlight shows only while "show_all_routes_select" is on
// and the list shows the store's routes. Main thread only, inside the pass.

#include <QPainter>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayLayerTable.h"

namespace korvan::overlay {

// The object tools the main window uses for chart clicks.
enum ObjectSelectionMode : int { kSelectNothing = 0, kSelectTracks = 1, kSelectRoutes = 2, kSelectSymbols = 3 };

struct ObjectSelectionForOverlay {
    int mode = kSelectNothing;
    bool chartDragged = false;       // a drag of the chart itself is in progress
    bool pickOrAddRouteDown = false;
    bool showAllRoutesSelect = false;
    bool libraryTab = false;         // the object list shows the route library
    int32_t highlightedRouteId = 0;  // the stored route selected in the list; 0 none
    std::string libraryKey;          // the library route selected in the list; empty none
};

class ProgramForObjectSelection {
public:
    virtual ~ProgramForObjectSelection() = default;
    virtual ObjectSelectionForOverlay ObjectSelection() const = 0;
    // The stored objects of the tools' kind (tracks, routes or lines) drawn on the overlay as the
    // chart image shows them, the store only read.
    virtual void DrawObjectsOfSelection(QPainter& overlay, int mode) = 0;
    // The positions of a stored object in point order; empty when it is not stored.
    virtual std::vector<ce::GeoPoint> StoredPoints(int32_t id) = 0;
    // The waypoints of a library route; empty when the library holds none under `key`.
    virtual std::vector<ce::GeoPoint> LibraryRoutePoints(const std::string& key) = 0;
};

// The highlight colours of the day, dusk and night schemes (0x00BBGGRR).
inline constexpr std::array<uint32_t, 3> kObjectHighlightColours{0x00FF00FF, 0x00700070, 0x00900090};
inline constexpr int kHighlightWidth = 4;
inline constexpr size_t kHighlightPointLimit = 1008;

class ObjectSelectionLayer final : public LayerPainter {
public:
    explicit ObjectSelectionLayer(ProgramForObjectSelection& program) : program_(program) {}
    void Paint(OverlayCanvas& on, bool tick) override;

private:
    void DrawHighlight(OverlayCanvas& on, const std::vector<ce::GeoPoint>& points);
    ProgramForObjectSelection& program_;
};

}  // namespace korvan::overlay
