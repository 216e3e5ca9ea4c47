// The windows a chart click without a tool opens: the target window for own ship or a target
// drawn under the click, the NAVTEX window for a message whose marker lies there; and the
// targets' trails that the query tool's pick report looks at.

#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"

#include <algorithm>

#include "core/helpers/TargetDisplayFilter.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/camera/CameraLink.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/overlay/ForChartMarks.h"
#include "mainwindow/links/navtools/ForNavtex.h"
#include "mainwindow/TForm1.h"
#include "navtools/navtex/TNavtexDlg.h"
#include "platform/win/Trace.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/TArpaDlg.h"
#include "targets/TargetSelection.h"

namespace korvan::mainwindow {

using chartmanager::clicks::TargetOnChart;

std::vector<TargetOnChart> WindowForChartClicks::TargetsOnChart() const
{
    std::vector<TargetOnChart> shown;
    for (int32_t slot = 0; slot < sentences::kTargetSlots; ++slot) {
        if (!sentences::IsUsedTargetSlot(slot) || !core::IsTargetDisplayed(slot, false)) continue;
        const sentences::Arpa_typ& t = sentences::TargetTable[size_t(slot)];
        shown.push_back({.slot = slot, .id = t.Number, .kind = t.Kind, .screen = QPoint(t.ScreenPos.x, t.ScreenPos.y)});
    }
    return shown;
}

// The trail step of the overlay counts the dots it drew (the newest history points, the oldest
// one left out); a target drawn without a trail has none. While the class B filter is on, only
// an activated class B target's trail is picked.
std::vector<chartmanager::clicks::TargetTrailOnChart> WindowForChartClicks::TargetTrailsOnChart() const
{
    constexpr uint8_t kStationClassB = 2;
    std::vector<chartmanager::clicks::TargetTrailOnChart> trails;
    for (int32_t slot = 0; slot < sentences::kTargetSlots; ++slot) {
        const sentences::Arpa_typ& t = sentences::TargetTable[size_t(slot)];
        if (!sentences::IsUsedTargetSlot(slot) || t.TrailCount <= 0) continue;
        if (core::SettingsBlock.ais_hideB != 0 && t.Dynamic.StationType == kStationClassB && t.Activated == 0) continue;
        const int count = std::clamp<int>(t.TrackCount, 0, sentences::kTrackHistoryPoints);
        chartmanager::clicks::TargetTrailOnChart trail{.slot = slot, .points = {}};
        for (int i = std::max(1, count - t.TrailCount); i < count; ++i)
            trail.points.emplace_back(t.TrackScreen[size_t(i)].x, t.TrackScreen[size_t(i)].y);
        trails.push_back(std::move(trail));
    }
    return trails;
}

int32_t WindowForChartClicks::SelectedTarget() const { return targets::SelectedTarget; }

void WindowForChartClicks::SelectAndShowTarget(int32_t slot) { targets::SelectAndShowTarget(slot); }

void WindowForChartClicks::ShowOwnShipAsTarget()
{
    sentences::TargetTable[size_t(sentences::kOwnShipSlot)].Kind = sentences::kKindOwnShip;
    targets::SelectAndShowTarget(sentences::kOwnShipSlot);
}

// The camera marker is the camera link's view point; with the camera control off or no view
// point placed there is no marker to click.
bool WindowForChartClicks::CameraMarkerAt(QPoint at) const
{
    const chartview::MapView* view = form_.MapBoxView;
    if (form_.CameraLink_ == nullptr || view == nullptr) return false;
    const camera::CameraLinkState& camera = form_.CameraLink_->State();
    // Where the view draws the point now: the chart may have moved since it was placed.
    QPoint marker;
    return camera.controlOn && camera.viewPointSet && view->GeoToScreen(camera.viewPoint, marker) &&
           chartmanager::clicks::WithinObjectHit(marker, at);
}

bool WindowForChartClicks::CameraMarkerHeld() const
{
    return form_.CameraLink_ != nullptr && form_.CameraLink_->State().markerHeld;
}

void WindowForChartClicks::HoldCameraMarker(bool held)
{
    if (form_.CameraLink_ == nullptr) return;
    camera::CameraLinkState& camera = form_.CameraLink_->State();
    camera.markerHeld = held;
    camera.changed = true;
}

void WindowForChartClicks::MoveCameraMarker(const ce::GeoPoint& at, QPoint pixel)
{
    if (form_.CameraLink_ == nullptr) return;
    camera::CameraLinkState& camera = form_.CameraLink_->State();
    camera.viewPoint = at;
    camera.viewPointSet = true;
    camera.viewScreenPoint = pixel;
}

int32_t WindowForChartClicks::CameraTarget() const
{
    return form_.CameraLink_ != nullptr ? form_.CameraLink_->State().target : -1;
}

void WindowForChartClicks::SetCameraTarget(int32_t slot)
{
    if (form_.CameraLink_ == nullptr) return;
    camera::CameraLinkState& camera = form_.CameraLink_->State();
    camera.target = slot;
    if (slot < 0) camera.targetAux = -1;
    camera.changed = true;
}

void WindowForChartClicks::ClearCameraTargetTexts()
{
    if (form_.CameraLink_ == nullptr) return;
    camera::CameraLinkState& camera = form_.CameraLink_->State();
    camera.objectName.clear();
    camera.objectDescription.clear();
}

bool WindowForChartClicks::NavtexMarkersShown() const
{
    return core::SettingsBlock.show_navtex != 0 && CompositionRoot::MarksOf(form_).NavtexOnChart;
}

bool WindowForChartClicks::NavtexWindowVisible() const
{
    const NavtexWindow* navtex = NavtexWindowOf(form_);
    return navtex != nullptr && navtex->Dialog() != nullptr && navtex->Dialog()->isVisible();
}

bool WindowForChartClicks::OpenNavtexMessage(int32_t ringIndex)
{
    NavtexWindow* navtex = NavtexWindowOf(form_);
    if (navtex == nullptr || navtex->Dialog() == nullptr) {
        win::LogError("WindowForChartClicks::OpenNavtexMessage", "the NAVTEX window was not made");
        return false;
    }
    return navtex->Dialog()->OpenMessageFromChart(ringIndex);
}

}  // namespace korvan::mainwindow
