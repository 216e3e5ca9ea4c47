// The view's side of the own-ship danger check and the route check.
#include <QPainter>

#include "chartview/DangerCheckWorker.h"
#include "chartview/MapView.h"
#include "chartview/RouteCheck.h"

namespace korvan::chartview {

namespace {
// Route-check findings are highlighted only at this scale and larger ...
constexpr int32_t kRouteHighlightMaxScale = 500000;
// ... and while some piece's doubled highlight distance spans more pixels than this.
constexpr int32_t kLeastHighlightPixels = 20;
}  // namespace

// Gathers the check's input in two steps, each under its own lock. The own-ship values agree with
// one another, and so do the databases and properties, but the two groups can come from slightly
// different moments.
DangerCheckInputs MapView::DangerCheckInput() const
{
    DangerCheckInputs in;
    {
        std::lock_guard g(dangerLock);
        in.position = ownShipPosition;
        in.ownShip = ownShipValid_;
        in.courseDeg = ownShipCourse_;
        in.speedKn = ownShipSpeed;
        in.minSpeedKn = minCourseSpeed;
        in.halfWidthNm = dangerCheckWidth_;
        in.shipHeightMetres = dangerCheckShipHeight;
        in.keepTimeSeconds = dangerCheckTime_;
        in.lookAheadSeconds = lookAheadSeconds_;
        in.excludeNonEnc = nonEncFlag;
    }
    // Taken only after the block above has released dangerLock, so this method never holds both
    // locks and sets no order between them.
    std::lock_guard g(frameLock_);
    in.databases = published_.databases;
    in.properties = published_.properties;
    return in;
}

void MapView::GetDangerObjects(std::vector<TDangerObject>& a, std::vector<TDangerObject>& b)
{
    dangerWorker->GetDangerObjects(a, b);
}

bool MapView::dangerCheckRunning() const { return dangerWorker->running(); }

void MapView::NotifyOwner(int32_t code, int32_t countA, int32_t countB)
{
    log(code, countA, this, countB, std::string());
}

// The cheap tests come first, so the findings are measured only when highlights are on and the
// scale allows them: 500000 passes, 500001 does not. One piece measuring 21 pixels is enough for
// true; exactly 20 is not.
bool MapView::routeHighlightsShown() const
{
    if (routeHighlightFlags_ == 0 || init_.scale > kRouteHighlightMaxScale) return false;
    for (const std::shared_ptr<const RouteFindingMap>& map : routeCheckWorker->ShownFindings()) {
        if (!map) continue;
        for (const auto& [leg, parts] : *map)
            for (const auto& [part, set] : parts)
                if (set && MeasureDangerHighlight(*set) > kLeastHighlightPixels) return true;
    }
    return false;
}

void MapView::paintRouteFindings(QPainter& dc) const
{
    // Read once, so each outline of this call is drawn with the same flags.
    const int32_t flags = routeHighlightFlags_;
    // The size test is for the route as a whole: one piece that is large enough brings in the
    // small ones too.
    if (flags == 0 || drawInProgress || !routeHighlightsShown()) return;
    // The two passes run within one map, so no leg's first-pass outline covers another leg's
    // second pass there. A later map is drawn over the finished earlier one.
    for (const std::shared_ptr<const RouteFindingMap>& map : routeCheckWorker->ShownFindings()) {
        if (!map) continue;
        // The first pass over every piece of the route, then the second.
        for (const bool firstPass : {true, false})
            for (const auto& [leg, parts] : *map)
                for (const auto& [part, set] : parts) {
                    // Pieces whose check failed are not highlighted.
                    if (!set || set->checkFailure) continue;
                    if (set->area)
                        DrawDangerArea(*set, dc);
                    else
                        DrawDangerOutline(*set, firstPass, dc, uint32_t(flags));
                }
    }
}

// The route-check calls from here on go straight to the worker, which must exist by then, and its
// return values come back unchanged. The view stores nothing itself; paintRouteFindings asks the
// worker afresh at each paint.
void MapView::ClearRouteCheckLegs() { routeCheckWorker->ClearRouteCheckLegs(); }
int32_t MapView::AddRouteCheckLeg(const TRouteCheckLeg* leg) { return routeCheckWorker->AddRouteCheckLeg(leg); }
int32_t MapView::StartRouteCheck(bool route1) { return routeCheckWorker->StartRouteCheck(route1); }
int32_t MapView::TakeRouteCheckResults(std::vector<TDangerObject>* a, std::vector<TDangerObject>* b)
{
    return routeCheckWorker->TakeRouteCheckResults(a, b);
}
void MapView::ClearRouteCheckResults(int32_t which) { routeCheckWorker->ClearRouteCheckResults(which); }
void MapView::SetCheckedRoute(int32_t route) { routeCheckWorker->SetCheckedRoute(route); }
void MapView::SetShowBothRouteChecks(bool on) { routeCheckWorker->SetShowBothRouteChecks(on); }
void MapView::SetNoAlarmMode(bool on) { routeCheckWorker->SetNoAlarmMode(on); }
void MapView::SwapRouteCheckResults() { routeCheckWorker->SwapRouteCheckResults(); }

}  // namespace korvan::chartview
