#pragma once
// The position list window in the main program: the line and route tools' drawing state it
// reads and advances, the store writes that insert and delete its points, the object
// information window that names a new object, the monitor input its keys switch back, and the
// window itself, made at start-up and shown while the line or route tool draws (its "Draw",
// "New" and "Draw +" buttons are down).

#include <memory>

#include "objects/windows/PositionListWindowNeeds.h"
#include "objects/windows/TListDlg.h"

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;
class UserDataOfStore;

class MainWindowForPositionListOfForm final : public objects::MainWindowForPositionList {
public:
    MainWindowForPositionListOfForm(TForm1& form, MarinerObjects& objects, UserDataOfStore& userData)
        : form_(form), objects_(objects), userData_(userData) {}
    bool DrawingRoute() const override;
    int32_t CurrentLineId() const override;
    void SetCurrentLineId(int32_t id) override;
    int StoredPointCount() const override;
    void CountStoredPoint() override;
    int CurrentLineColour() const override;
    bool RouteReplicationOn() const override;
    void StartReplicationCountdown(int seconds) override;
    uint32_t Now() const override;
    ce::GeoPoint ChartCentre() const override;
    void SetEnteredPosition(const ce::GeoPoint& position) override;
    void InsertDeleteWaypoint(int index, bool insert) override;
    void RequestRedraw() override;
    void RedrawStoredRoutes() override;
    void ShowInformationWindow() override;
    int ChartBoxHeight() const override;
    bool RestoreMonitorInput() override;

    ce::GeoPoint enteredPosition{};

private:
    TForm1& form_;
    MarinerObjects& objects_;
    UserDataOfStore& userData_;
};

struct PositionListWindow {
    PositionListWindow(TForm1& form, MarinerObjects& objects, UserDataOfStore& userData);
    // Shows the window while a drawing tool's button is down, hides it otherwise.
    void FollowDrawingTools();

    MainWindowForPositionListOfForm window;
    std::unique_ptr<objects::TListDlg> dialog;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
