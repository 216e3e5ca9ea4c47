// The object list's route selection on the overlay: the stored or library route as a 4-pixel
// polyline in the scheme's highlight colour, only on tick passes with the route tools in use,
// and held back while a route pick or add button is down unless all routes are shown; on the
// same passes the stored objects of the tools' kind are drawn over the moving graphics.

#include <gtest/gtest.h>

#include "overlay/navtools/test/NavToolCanvas.h"
#include "overlay/objects/ObjectSelectionLayer.h"

namespace korvan::overlay::test {
namespace {

class FakeSelection : public ProgramForObjectSelection {
public:
    ObjectSelectionForOverlay ObjectSelection() const override { return state; }
    void DrawObjectsOfSelection(QPainter&, int mode) override { drawnModes.push_back(mode); }
    std::vector<ce::GeoPoint> StoredPoints(int32_t id) override { return id == 42 ? stored : std::vector<ce::GeoPoint>{}; }
    std::vector<ce::GeoPoint> LibraryRoutePoints(const std::string& key) override
    {
        return key == "lib/a.rtz" ? library : std::vector<ce::GeoPoint>{};
    }
    ObjectSelectionForOverlay state;
    std::vector<ce::GeoPoint> stored, library;
    std::vector<int> drawnModes;  // the tools' kinds whose stored objects were drawn
};

class ObjectSelectionLayerTest : public NavToolCanvasTest {
protected:
    ObjectSelectionLayerTest()
    {
        for (const double bearing : {0.0, 90.0}) program.stored.push_back(At(bearing));
        for (const double bearing : {180.0, 270.0}) program.library.push_back(At(bearing));
        program.state.mode = kSelectRoutes;
        program.state.highlightedRouteId = 42;
        program.state.libraryKey = "lib/a.rtz";
    }
    static ce::GeoPoint At(double bearingDeg)
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(kCentre, p, bearingDeg * M_PI / 180.0, 0.4);
        return p;
    }
    QPoint Screen(double bearingDeg) const { return ScreenAt(kCentre, bearingDeg, 0.4); }
    // Whether the highlight colour lies within 1 pixel of the middle of a-b.
    bool Highlighted(double a, double b, Colour colour = kObjectHighlightColours[0]) const
    {
        const QPoint m = (Screen(a) + Screen(b)) / 2;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (bitmap.pixelColor(m + QPoint(dx, dy)) == ToQColor(colour)) return true;
        return false;
    }
    void Paint(bool tick = true)
    {
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        OverlayCanvas on = On(canvas);
        layer.Paint(on, tick);
    }
    FakeSelection program;
    ObjectSelectionLayer layer{program};
};

TEST_F(ObjectSelectionLayerTest, TheSelectedStoredOrLibraryRouteIsHighlightedInTheSchemeColour)
{
    Paint();
    EXPECT_TRUE(Highlighted(0, 90)) << "the stored route";
    EXPECT_FALSE(Highlighted(180, 270));
    program.state.libraryTab = true;
    Paint();
    EXPECT_TRUE(Highlighted(180, 270)) << "the library route";
    EXPECT_FALSE(Highlighted(0, 90));
    program.state.libraryTab = false;
    frame.colourScheme = 2;
    Paint();
    EXPECT_TRUE(Highlighted(0, 90, kObjectHighlightColours[2])) << "night";
}

TEST_F(ObjectSelectionLayerTest, NothingOutsideTheObjectToolsTickPassesOrWhileAPickIsHeldBack)
{
    struct Case {
        const char* what;
        int mode;
        bool tick, dragged, pickDown, showAll, libraryTab;
        int32_t id;
        bool shown;
        std::vector<int> drawn;  // the kind whose stored objects are drawn over the overlay
    };
    for (const Case& c : {Case{"route tools", kSelectRoutes, true, false, false, false, false, 42, true, {kSelectRoutes}},
                          Case{"not a tick", kSelectRoutes, false, false, false, false, false, 42, false, {}},
                          Case{"chart dragged", kSelectRoutes, true, true, false, false, false, 42, false, {}},
                          Case{"track tools", kSelectTracks, true, false, false, false, false, 42, false, {kSelectTracks}},
                          Case{"line tools", kSelectSymbols, true, false, false, false, false, 42, false, {kSelectSymbols}},
                          Case{"no tools", kSelectNothing, true, false, false, false, false, 42, false, {}},
                          Case{"pick button down", kSelectRoutes, true, false, true, false, false, 42, false, {}},
                          Case{"pick down, all routes shown", kSelectRoutes, true, false, true, true, false, 42, true,
                               {kSelectRoutes}},
                          Case{"no route selected", kSelectRoutes, true, false, false, false, false, 0, false, {kSelectRoutes}},
                          Case{"route not stored", kSelectRoutes, true, false, false, false, false, 7, false, {kSelectRoutes}}}) {
        program.drawnModes.clear();
        program.state.mode = c.mode;
        program.state.chartDragged = c.dragged;
        program.state.pickOrAddRouteDown = c.pickDown;
        program.state.showAllRoutesSelect = c.showAll;
        program.state.libraryTab = c.libraryTab;
        program.state.highlightedRouteId = c.id;
        Paint(c.tick);
        EXPECT_EQ(Highlighted(0, 90), c.shown) << c.what;
        EXPECT_EQ(program.drawnModes, c.drawn) << c.what;
    }
}

}  // namespace
}  // namespace korvan::overlay::test
