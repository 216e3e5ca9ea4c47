/*
 * Turns route progress and own ship values into the output sentence for the selected controller
 * kind, paints routes and steps the resend countdown. The setters and BuildOutputSentence meet in
 * one snapshot guarded by lock_, so values set in one call are read together. The countdown is a
 * separate atomic owned by the caller, which must outlive this object.
 */
#include "navtools/acr/ACRManager.h"

#include <QPainter>

#include <exception>

#include "navtools/acr/AcrSentences.h"
#include "platform/win/Trace.h"

namespace korvan::navtools {

ACRManager::ACRManager(std::atomic<int32_t>& resendCountdown, std::function<double()> nowWithOffset)
    : resendCountdown_(resendCountdown), nowWithOffset_(std::move(nowWithOffset))
{
}

void ACRManager::SetConnection(bool inUse, int kind)
{
    // The range is checked before the cast; a number outside it becomes None, for which no
    // sentence is built.
    const bool known = kind >= int(RouteControllerKind::None) && kind <= int(RouteControllerKind::Schottel);
    std::lock_guard guard(lock_);
    snapshot_.inUse = inUse;
    snapshot_.kind = known ? RouteControllerKind(kind) : RouteControllerKind::None;
}

bool ACRManager::InUse() const { return Copy().inUse; }
RouteControllerKind ACRManager::Kind() const { return Copy().kind; }

void ACRManager::SetRouteProgress(bool routePresent, bool routeMonitoringOn, double totalNm, double remainingNm,
                                  double timeToGoDays)
{
    std::lock_guard guard(lock_);
    snapshot_.progress = {routePresent, routeMonitoringOn, totalNm, remainingNm, timeToGoDays};
}

void ACRManager::SetOwnShipValues(const AcrOwnShipValues& values)
{
    std::lock_guard guard(lock_);
    snapshot_.own = values;
}

AcrRouteProgress ACRManager::RouteProgress() const { return Copy().progress; }

ACRManager::Snapshot ACRManager::Copy() const
{
    // The lock is held just for the copy, so building a sentence doesn't block the setters.
    std::lock_guard guard(lock_);
    return snapshot_;
}

// A false result covers a connection not in use, a kind without a sentence and a logged exception;
// out then keeps its old value.
bool ACRManager::BuildOutputSentence(std::string& out) const
{
    try {
        const Snapshot s = Copy();
        if (!s.inUse) return false;
        switch (s.kind) {
        case RouteControllerKind::Ncs: out = PnaxSentence(s.progress, s.own); return true;
        case RouteControllerKind::Kongsberg: out = PkmeSentence(s.progress, s.own, nowWithOffset_()); return true;
        case RouteControllerKind::Schottel: out = PfecSentence(s.progress); return true;
        case RouteControllerKind::None:
        case RouteControllerKind::RollsRoyce:
        case RouteControllerKind::BrunvollAcr: return false;
        }
        return false;
    } catch (const std::exception& e) {
        win::LogError("ACRManager::BuildOutputSentence", e.what());
        return false;
    }
}

void ACRManager::PaintRoutes(QPainter& canvas, const QColor& colour, ChartForAcrPaint& chart)
{
    if (!IsBrunvoll() || !showPath) return;
    canvas.save();
    // A std::exception is caught before restore(), which therefore still matches save().
    try {
        brunvoll.PaintRoutes(canvas, colour, chart, routeSegments_);
    } catch (const std::exception& e) {
        win::LogError("ACRManager::PaintRoutes", e.what());
    }
    canvas.restore();
}

int ACRManager::Tick()
{
    if (IsBrunvoll()) brunvoll.Tick();
    // Returns the value before the step: 1 is returned and 0 stored, then 0 and -1, and from there
    // -1 stays. If another thread changes the counter meanwhile, the exchange fails, reloads value
    // and tries again.
    int32_t value = resendCountdown_.load();
    while (value >= 0 && !resendCountdown_.compare_exchange_weak(value, value - 1)) {
    }
    return value;
}

}  // namespace korvan::navtools
