#pragma once
// What the object information window needs of the main window: the route record a picked
// route is loaded in and the password that unlocks routes, the pick position, the windows it
// sits above or hides, the replication countdown, the chart object inspector,
// the own ship's track being recorded and its recent points, the picture it links, and the
// keypad's entry mode it switches to text entry while shown.

#include <QRect>

#include <cstdint>
#include <optional>
#include <string>

#include "core/state/RouteRecord.h"
#include "objects/info/ObjectDescription.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class MainWindowForQueryWindow {
public:
    virtual ~MainWindowForQueryWindow() = default;

    // ---- the picked route
    // The route record the stored route `id` is loaded in (the active route, else the other
    // of the two); null when neither holds it.
    virtual core::R_typ* PickedRoute(int32_t id) = 0;
    virtual bool RouteStoredForward() const = 0;
    // The route record was emptied after a critical point was added or removed: load the stored
    // route `id` into it again.
    virtual void ReloadRoute(int32_t id) = 0;
    // A waypoint's remarks were stored: the route monitoring panel shows them again.
    virtual void RouteRemarksChanged() = 0;
    virtual std::string EnteredRoutePassword() const = 0;
    virtual void SetEnteredRoutePassword(const std::string& password) = 0;

    // ---- placing and the windows around
    virtual ce::GeoPoint LastPickPosition() const = 0;
    virtual void SetLastPickPosition(const ce::GeoPoint& position) = 0;
    // The route editor's frame on the screen; empty while it is hidden.
    virtual QRect RouteEditorFrame() const = 0;
    // The route editor, when visible, recomputes its route and shows it (TWpDlg::UpdateRoute).
    virtual void UpdateRouteEditor() = 0;
    virtual void ShowRouteEditorAgain() = 0;
    // The main window's frame on the screen.
    virtual QRect MainWindowFrame() const = 0;
    // The width of the chart overlay in pixels.
    virtual int OverlayWidth() const = 0;
    // The language the main window's language list shows ("norsk", "english", ...).
    virtual std::string LanguageShown() const = 0;
    virtual void HideChartInspectors() = 0;
    virtual void FocusPositionWindow() = 0;  // when it is visible
    virtual void LayoutPanels() = 0;
    virtual void SetOverlayDirty() = 0;
    // The chart objects within 10 pixels of `position` shown in the chart object inspector.
    virtual void ShowChartObjectsAt(const ce::GeoPoint& position) = 0;
    // How the keypad's keys act: 0 commands, 1 digits, 2 letters by repeated presses (text
    // entry), 3 hemisphere letters.
    virtual int KeypadEntryMode() const = 0;
    virtual void SetKeypadEntryMode(int mode) = 0;

    // ---- store context
    virtual uint32_t StationTimeUtc() const = 0;
    virtual bool RouteReplicationActive() const = 0;
    virtual int ReplicationCountdown() const = 0;
    virtual void SetReplicationCountdown(int ticks) = 0;

    // ---- own-ship tracks
    // Length and points of the track being recorded when `id` is that track.
    virtual bool CurrentTrack(int32_t id, double& lengthNm, int& points) const = 0;
    // A point of the own ship's recent track kept in memory; none when the slot is empty.
    virtual std::optional<OwnTrackPointInfo> OwnTrackPoint(int index) const = 0;
    // The second ship position and its past track are shown.
    virtual bool SecondPastTrackShown() const = 0;

    // ---- pictures
    // Shows the linked picture in the picture window; false when the file does not load.
    virtual bool ShowPicture(const std::string& path) = 0;
    virtual void HidePicture() = 0;
};

}  // namespace korvan::objects
