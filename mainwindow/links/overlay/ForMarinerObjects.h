#pragma once
// The mariner object store of the main program, what draws it into the chart image (then the
// routes) and the main window's writes into it; and what the painters and the writes read of
// the main window. The store's files are opened at the start-up's "Init Db" step, before the
// settings are loaded.

#include <filesystem>
#include <memory>

#include "mainwindow/ftp/ReplicationCountdowns.h"
#include "mainwindow/links/objects/ForObjectList.h"
#include "mainwindow/form/QueuedCall.h"
#include "objects/TDbObj.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "overlay/objects/StoredObjectPicker.h"
#include "overlay/objects/StoredObjectsPainter.h"

namespace korvan::core {
struct SettingsRegistry;
}

namespace korvan::objects {
class TDbObjWindow;
}

namespace korvan::mainwindow {

class TForm1;
struct QueryWindow;

class MainWindowForMarinerObjects final : public overlay::ProgramForMarinerObjects {
public:
    explicit MainWindowForMarinerObjects(TForm1& form) : form_(form) {}
    const overlay::OverlayFrame& Frame() const override;
    const chartview::MapView* MainView() const override;
    overlay::MarinerObjectChoices ObjectChoices() const override;
    bool LocalHourMinute(int32_t time, int& hour, int& minute) const override;
    void DrawTrackTimeLabel(QPainter& chartImage, QPoint at, int courseX10, int32_t time, int kind) override;
    void TracksDrawn(const objects::TrackTotals& totals) override;
    void StartRouteReplication(int tenSecondTicks) override;

    // The main window's area pattern: filled mariner circles and rectangles show the chart
    // through its sparse dot raster.
    overlay::AreaPattern HatchBrush;
    // The chart-image layer whose own-track ring the stored tracks give way to; set by the
    // composition root.
    overlay::ChartLayerPainter* chartLayer = nullptr;
    // The program's one replication countdown to the partner station; set by the composition
    // root.
    TenSecondCountdown* replication = nullptr;
    // The route display settings ([Options] show_all_routes_select and show_all_routes_edit,
    // on at start): stored routes other than the one in hand are drawn while a route is picked
    // or added, and while one is drawn or changed.
    bool showAllRoutesSelect = true;
    bool showAllRoutesEdit = true;

private:
    TForm1& form_;
    overlay::OverlayFrame noFrame_;  // before the overlay painter exists
};

class MainWindowForStoreWrites final : public overlay::WindowForStoreWrites {
public:
    explicit MainWindowForStoreWrites(TForm1& form);
    uint32_t Now() const override;
    uint32_t DateTimeToTimeValue(double dateTime) const override;
    overlay::StoreDrawingState DrawingState() const override { return drawing; }
    void SetCurrentObjectId(int32_t id) override { drawing.currentObjectId = id; }
    overlay::NewRouteDefaults RouteDefaults() const override;
    // The "Mariner Objects" selection of the settings block, which the chart draws by.
    overlay::ObjectColourFilter ColourFilter() const override;
    void SetColourFilter(const overlay::ObjectColourFilter& filter) override;
    bool ChartRepaintRequested() const override { return chartRepaint_.Pending(); }
    void RequestChartRepaint() override;
    bool AutomaticDeadReckoningFix() const override { return automaticFix; }
    bool WaypointDialogVisible() const override;
    bool InformationWindowVisible() const override;
    void ShowInformationWindow() override;
    void HideInformationWindow() override;
    void RememberStoredPoint(const ce::GeoPoint& position, QPoint clickPoint) override
    {
        lastStoredPoint = position;
        lastClickPoint = clickPoint;
    }
    QPoint ClickPoint() const override;
    // The colour the past tracks window holds when the track is clicked.
    int TrackWindowColour() const override;
    void StoreWriteFailed(const std::string& text) override;

    // Set by the drawing tools, the object list and the past tracks window as they are built.
    overlay::StoreDrawingState drawing;
    ce::GeoPoint lastStoredPoint{};
    QPoint lastClickPoint;
    // The calculations window stores the estimated position of its lines of position.
    bool automaticFix = false;
    // The object information window that shows the store's picked header; set by the
    // composition root.
    QueryWindow* queryWindow = nullptr;

private:
    TForm1& form_;
    form::QueuedCall chartRepaint_;
};

struct MarinerObjects {
    MarinerObjects(TForm1& form, overlay::RoutesForChartLayer& routes);
    // Opens the store's files below the program folder; false after the store's error box.
    bool Open(const std::filesystem::path& programFolder);
    // The route display settings, read from the main ini and kept by the settings record.
    void ConnectSettings(core::SettingsRegistry& registry, const std::filesystem::path& programFolder);
    void DisconnectSettings(core::SettingsRegistry& registry);
    ~MarinerObjects();

    objects::TDbObj store;
    MainWindowForMarinerObjects program;
    overlay::MarinerObjectPainter painter{program};
    // The chart image's stored objects, then the routes.
    overlay::StoredObjectsPainter chartImageObjects;
    // The chart tools' picks, selections and deletions of stored objects under the mouse.
    overlay::StoredObjectPicker picker{store, program};
    MainWindowForStoreWrites window;
    overlay::ObjectStoreWrites writes{store, window};
    bool open = false;
    // Seconds until the one-second tick draws the stored objects again; the mariner objects
    // and past tracks windows set it on each change, so that one redraw follows the last.
    // 0: nothing pending.
    int32_t ObjectRefreshCountdown = 0;

    // The object list and route library window over the store, hidden until the object tools
    // open it (ShowObjectList, or its objects::ObjectListOpener side).
    void CreateObjectList(TForm1& form, routefiles::MultiRouteLibrary& library, UserDataOfStore& userData);
    // Opens the list of tracks, routes or lines (1..3) with the object tools of that kind.
    void ShowObjectList(int listKind);
    std::unique_ptr<MainWindowForObjectListOfForm> objectListSide;
    std::unique_ptr<objects::TDbObjWindow> objectList;
};

}  // namespace korvan::mainwindow
