#pragma once
// The object list window ("Select by name/id") in the main program: what it needs of the main
// window, and the state of the main window it reads and writes. The main window's route tool
// bar opens it through MarinerObjects::ShowObjectList (or the window's objects::ObjectListOpener
// side).
//
// An LST route file is imported through the user-data copy's route-file mode. The route export
// runs through the text window, which remembers the route format last used.

#include <string>

#include "objects/windows/ObjectListWindowNeeds.h"

namespace korvan::routefiles {
class MultiRouteLibrary;
}

namespace korvan::mainwindow {

class TForm1;
class UserDataOfStore;

class MainWindowForObjectListOfForm final : public objects::MainWindowForObjectList {
public:
    MainWindowForObjectListOfForm(TForm1& form, routefiles::MultiRouteLibrary& library, UserDataOfStore& userData)
        : form_(form), library_(library), userData_(userData)
    {
    }
    int ObjectToolBar() const override { return objectToolBar; }
    void SetObjectToolBar(int toolBar) override { objectToolBar = toolBar; }
    // The chart's delete tool in force is the edit tool state the list reads (2: a route is
    // being deleted, 1: a past track).
    int EditToolState() const override;
    void SetEditToolState(int state) override;
    routefiles::MultiRouteLibrary* OfferedRouteLibrary() override;
    bool TakeLibraryRoute(const std::string& libraryKey) override;
    ce::GeoPoint ChartCentre() const override;
    objects::RouteLoadOptions RouteLoadChoices() const override;
    uint32_t Now() const override;
    bool RouteReplicationActive() const override;
    void SetRouteForward(bool forward) override;
    void ReleaseRouteToolButtons() override;
    void RouteTaken() override;
    void ConfirmRoute() override;
    void UpdateDataCopyOptions() override;
    void LayoutPanels() override;
    void SetHighlightedRoute(int32_t routeId, const std::string& libraryKey) override;
    void ShowTrack(int32_t id) override;
    void SetSelectedLine(int32_t id) override { selectedLineId = id; }
    bool ImportLstRoute(const std::string& path) override;
    void ExportActiveRoute() override;
    void ShowRouteOptions() override;
    bool OperatorKeyPressed(int key) override;

    // Main window state the list reads and writes.
    int objectToolBar = 0;
    int32_t highlightRouteId = 0;
    std::string highlightLibraryKey;
    int32_t selectedLineId = 0;

private:
    TForm1& form_;
    routefiles::MultiRouteLibrary& library_;
    UserDataOfStore& userData_;
};

}  // namespace korvan::mainwindow
