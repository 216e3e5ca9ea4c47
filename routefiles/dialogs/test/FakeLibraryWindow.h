#pragma once
// A main window for the route library's windows in tests: a real route library over route
// files in a temporary program folder (main route M of ten waypoints along the equator, A
// leaving it at waypoint 3 and rejoining at 6, B leaving at 3 and rejoining at 5), a chart
// view that puts longitude 0..1 degree on x 10..310 and latitude -0.1..0.1 on y 100..0, and
// counters of what the windows asked of it.

#include <QKeyEvent>
#include <string>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "routefiles/dialogs/RouteLibraryDialogNeeds.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/library/test/RouteLibraryTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::routefiles::test {

struct FakeLibraryWindow final : MainWindowForRouteLibraryDialogs {
    korvan::test::TempProgramFolder home;
    MultiRouteLibrary library;
    std::string main, a, b;

    bool routeButtonDown = true, objectListExists = true, objectListVisible = false, optionsVisible = false;
    int released = 0, editingEnded = 0, recalculated = 0, refills = 0, keysDown = 0, keysUp = 0;
    int32_t f1 = 0, f2 = 0, keypad = 0, waypointAhead = 3;
    std::vector<int32_t> executed;

    FakeLibraryWindow()
    {
        const std::string root = library.RootFolder;
        library.LogFile = (home.path() / "lib.log").string();
        main = WriteRoute(root, "North/main.lst", Line(10), "Main", "North");
        a = WriteRoute(root, "North/alt/a.lst", {{0, 0.3}, {0.05, 0.35}, {0.05, 0.45}, {0.05, 0.55}, {0, 0.6}}, "A");
        b = WriteRoute(root, "North/alt/b.lst", {{0, 0.3}, {-0.05, 0.4}, {0, 0.5}}, "B");
        library.Enabled = true;
        library.ScanRouteFolder();
        library.LoadRoutes();
        library.ConnectRoutes();
        library.SelectRoute(main);
    }

    MultiRouteLibrary& RouteLibrary() override { return library; }
    bool GeoToScreen(const ce::GeoPoint& p, QPoint& pixel) const override
    {
        pixel = QPoint(10 + static_cast<int>(ce::geo::nrm2deg(p.lon) * 300),
                       50 - static_cast<int>(ce::geo::nrm2deg(p.lat) * 500));
        return true;
    }
    bool RouteButtonDown() const override { return routeButtonDown; }
    void ReleaseRouteButton() override { ++released, routeButtonDown = false; }
    void EndRouteEditing() override { ++editingEnded; }
    bool ObjectListExists() const override { return objectListExists; }
    bool ObjectListVisible() const override { return objectListVisible; }
    void RecalculateRoute() override { ++recalculated; }
    int32_t ShortcutCommand(FunctionKey key) const override { return key == FunctionKey::F1 ? f1 : f2; }
    void ExecuteShortcutCommand(int32_t command) override { executed.push_back(command); }
    int32_t KeypadSetting() const override { return keypad; }
    void FormKeyDown(QKeyEvent&) override { ++keysDown; }
    void FormKeyUp(QKeyEvent&) override { ++keysUp; }
    int32_t WaypointAhead() const override { return waypointAhead; }
    bool RouteOptionsVisible() const override { return optionsVisible; }
    void RefillRouteOptions() override { ++refills; }
};

inline QKeyEvent Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

}  // namespace korvan::routefiles::test
