#include "overlay/movement/ChartMovement.h"

#include "chartview/MapView.h"

namespace korvan::overlay {

namespace {

constexpr int kSmallestScaleStep = 20;
constexpr int kHeadUpItem = 2;

}  // namespace

bool ChartMovement::ForcedByOrientation() const
{
    const int item = program_.Frame().orientationItem;
    return item == kHeadUpItem || (item > kHeadUpItem && program_.RemoteOrientation() == 'H');
}

void ChartMovement::ViewFollowed() { movePending_ = false; }

bool ChartMovement::AutoFollowOwnShip(bool forced)
{
    const FollowFrame frame = program_.Frame();
    if (frame.zoomStep == kSmallestScaleStep || movePending_ || !program_.AutoButtonDown()) return false;
    chartview::MapView* view = program_.MainView();
    const std::optional<OwnShipForFollowing> own = program_.OwnShip();
    if (view == nullptr || !own) return false;
    const std::optional<QPoint> centre = OwnShipFollowCentre(frame, *own, forced, tolerance_);
    if (!centre) return false;

    movePending_ = true;
    const char remote = program_.RemoteOrientation();
    // Head up, or following the remote source (items above 2): the chart turns with each move.
    const bool rotates = frame.orientationItem >= kHeadUpItem;
    // Without a rotating orientation the view keeps the rotation it has.
    if (!rotates || !pendingRotationSet_) pendingRotation_ = frame.rotation, pendingRotationSet_ = true;
    view->BeginUpdate();
    view->SetRotation(pendingRotation_);
    if (view->SetCenterAtScreenPoint(*centre)) program_.StartChartRedrawTimer();
    view->EndUpdate();  // the move is published and drawn at once
    if (rotates) {
        pendingRotation_ = program_.ReferenceHeading();
        if (remote == 'N') pendingRotation_ = 0.0f;
        else if (remote == 'C') pendingRotation_ = program_.CourseUpReference();
    }
    return true;
}

}  // namespace korvan::overlay
