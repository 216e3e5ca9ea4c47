#pragma once
// The object information window in the main program: made at start-up over the mariner object
// store, opened by the query tool's picks of stored objects and own-track points, by the
// drawing tools after they store an object, and by the position list; what it needs of the
// main window (the active route, the pick position, the route editor it sits above, the chart
// object inspector, the track being recorded and the recent own track); and the picture window
// that shows the object's linked picture and can take the link away.

#include <memory>
#include <string>

#include "mainwindow/ftp/ReplicationCountdowns.h"
#include "objects/windows/PictureWindowNeeds.h"
#include "objects/windows/QueryWindowNeeds.h"
#include "objects/windows/TObjPic.h"
#include "objects/windows/TQueryDlg.h"

namespace korvan::vcl {
class KeyboardLayoutSwitch;
}

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;
struct PositionWindow;
struct QueryWindow;

class MainWindowForQueryWindowOfForm final : public objects::MainWindowForQueryWindow {
public:
    MainWindowForQueryWindowOfForm(TForm1& form, MarinerObjects& objects, PositionWindow& positions, QueryWindow& query,
                                   TenSecondCountdown& replication)
        : form_(form), objects_(objects), positions_(positions), query_(query), replication_(replication) {}
    core::R_typ* PickedRoute(int32_t id) override;
    bool RouteStoredForward() const override;
    void ReloadRoute(int32_t id) override;
    void RouteRemarksChanged() override;
    std::string EnteredRoutePassword() const override { return enteredPassword_; }
    void SetEnteredRoutePassword(const std::string& password) override { enteredPassword_ = password; }
    ce::GeoPoint LastPickPosition() const override;
    void SetLastPickPosition(const ce::GeoPoint& position) override;
    QRect RouteEditorFrame() const override;
    void UpdateRouteEditor() override;
    void ShowRouteEditorAgain() override;
    QRect MainWindowFrame() const override;
    int OverlayWidth() const override;
    std::string LanguageShown() const override;
    void HideChartInspectors() override;
    void FocusPositionWindow() override;
    void LayoutPanels() override;
    void SetOverlayDirty() override;
    void ShowChartObjectsAt(const ce::GeoPoint& position) override;
    int KeypadEntryMode() const override;
    void SetKeypadEntryMode(int mode) override;
    uint32_t StationTimeUtc() const override;
    bool RouteReplicationActive() const override;
    // The program's one replication countdown.
    int ReplicationCountdown() const override { return replication_.Runs(); }
    void SetReplicationCountdown(int ticks) override { replication_.Start(ticks); }
    bool CurrentTrack(int32_t id, double& lengthNm, int& points) const override;
    std::optional<objects::OwnTrackPointInfo> OwnTrackPoint(int index) const override;
    bool SecondPastTrackShown() const override;
    bool ShowPicture(const std::string& path) override;
    void HidePicture() override;

    // The main window clears the typed password when a route is taken into the route editor
    // or a new route is drawn.
    void ClearEnteredRoutePassword() { enteredPassword_.clear(); }

private:
    TForm1& form_;
    MarinerObjects& objects_;
    PositionWindow& positions_;
    QueryWindow& query_;
    TenSecondCountdown& replication_;
    std::string enteredPassword_;
};

// The picture window's side: the object information window's picture link.
class MainWindowForPictureWindowOfForm final : public objects::MainWindowForPictureWindow {
public:
    MainWindowForPictureWindowOfForm(TForm1& form, QueryWindow& query) : form_(form), query_(query) {}
    bool SideToolBar() const override;
    bool InformationWindowExists() const override;
    void RemoveObjectPictureLink() override;

private:
    TForm1& form_;
    QueryWindow& query_;
};

struct QueryWindow {
    // The window activates its layouts on `layouts`; its stores of changed routes start
    // `replication`.
    QueryWindow(TForm1& form, MarinerObjects& objects, PositionWindow& positions, vcl::KeyboardLayoutSwitch& layouts,
                TenSecondCountdown& replication);
    // Shows the store's picked header (TDbObj::PickedHeader) with the route slot and text
    // number of the pick.
    void ShowPickedObject(int waypoint = 0, int infoNumber = 0, bool storedPoint = false);

    // The picture window, a child of the main window named "ObjPic" (the screenshot list shows
    // its pictures in it too); it outlives the information window, which hides it on hiding.
    MainWindowForPictureWindowOfForm pictureSide;
    std::unique_ptr<objects::TObjPic> picture;
    MainWindowForQueryWindowOfForm window;
    std::unique_ptr<objects::TQueryDlg> dialog;

private:
    MarinerObjects& objects_;
};

}  // namespace korvan::mainwindow
