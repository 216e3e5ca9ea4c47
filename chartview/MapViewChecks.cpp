// The view's side of the own-ship danger check and the route check.
#include <QPainter>

#include "chartview/DangerCheckWorker.h"
#include "chartview/MapView.h"
#include "chartview/RouteCheck.h"

namespace korvan::chartview {

DangerCheckInputs MapView::DangerCheckInput() const
{
    DangerCheckInputs in;
    {
        std::lock_guard g(dangerLock_);
        in.position = ownShipPosition_;
        in.ownShip = ownShipValid_;
        in.courseDeg = ownShipCourse_;
        in.speedKn = ownShipSpeed_;
        in.minSpeedKn = minCourseSpeed_;
        in.halfWidthNm = dangerCheckWidth_;
        in.shipHeightMetres = dangerCheckShipHeight_;
        in.keepTimeSeconds = dangerCheckTime_;
        in.lookAheadSeconds = lookAheadSeconds_;
        in.excludeNonEnc = nonEncFlag_;
    }
    std::lock_guard g(frameLock_);
    in.databases = published_.databases;
    in.properties = published_.properties;
    return in;
}

void MapView::GetDangerObjects(std::vector<TDangerObject>& a, std::vector<TDangerObject>& b)
{
    dangerWorker_->GetDangerObjects(a, b);
}

bool MapView::dangerCheckRunning() const { return dangerWorker_->running(); }

void MapView::NotifyOwner(int32_t code, int32_t countA, int32_t countB)
{
    log(code, countA, this, countB, std::string());
}

void MapView::paintRouteFindings(QPainter& dc) const
{
    const int32_t flags = routeHighlightFlags_;
    if (flags == 0 || drawInProgress_) return;
    for (const std::shared_ptr<const RouteFindingMap>& map : routeCheck_->ShownFindings()) {
        if (!map) continue;
        for (const auto& [leg, parts] : *map)
            for (const auto& [part, set] : parts) {
                // Pieces whose check failed, and pieces too small to see at this scale, are not
                // highlighted.
                if (!set || set->checkFailure || MeasureDangerHighlight(*set) <= 0) continue;
                DrawDangerOutline(*set, true, dc, uint32_t(flags));
                DrawDangerOutline(*set, false, dc, uint32_t(flags));
            }
    }
}

void MapView::ClearRouteCheckLegs() { routeCheck_->ClearRouteCheckLegs(); }
int32_t MapView::AddRouteCheckLeg(const TRouteCheckLeg* leg) { return routeCheck_->AddRouteCheckLeg(leg); }
int32_t MapView::StartRouteCheck(bool route1) { return routeCheck_->StartRouteCheck(route1); }
int32_t MapView::TakeRouteCheckResults(std::vector<TDangerObject>* a, std::vector<TDangerObject>* b)
{
    return routeCheck_->TakeRouteCheckResults(a, b);
}
void MapView::ClearRouteCheckResults(int32_t which) { routeCheck_->ClearRouteCheckResults(which); }
void MapView::SetCheckedRoute(int32_t route) { routeCheck_->SetCheckedRoute(route); }
void MapView::SetShowBothRouteChecks(bool on) { routeCheck_->SetShowBothRouteChecks(on); }
void MapView::SetNoAlarmMode(bool on) { routeCheck_->SetNoAlarmMode(on); }
void MapView::SwapRouteCheckResults() { routeCheck_->SwapRouteCheckResults(); }

}  // namespace korvan::chartview
