/*
 * Turns a left click on one named label into the object window for a stored route. An event filter
 * on the panel finds the child under the pointer by its object name and calls RouteNamePanelClick.
 * That function takes the waypoint from the monitoring state and the primary route, and
 * ShowStoredRouteWaypoint reads the route's header from the store before the window is told what
 * to show.
 */
#include "mainwindow/routes/RouteNamePanel.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

namespace {

constexpr char kRouteName[] = "pnRouteName";

// The panel's labels are made as route monitoring first fills them, and pass their clicks to
// the panel: a click that lands on the route name is taken here.
class RouteNameClicks final : public QObject {
public:
    // The panel is the filter's QObject parent and deletes it, so panel_ stays valid for as long
    // as events arrive.
    RouteNameClicks(TForm1& form, QWidget* panel) : QObject(panel), form_(form), panel_(panel) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress, release = event->type() == QEvent::MouseButtonRelease;
        if (watched != panel_ || (!press && !release)) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QWidget* under = panel_->childAt(mouse->position().toPoint());
        if (mouse->button() != Qt::LeftButton || under == nullptr || under->objectName() != kRouteName) return false;
        // Only the release acts, so one click opens the window once. The press is consumed as
        // well, which keeps both events from the panel's own handlers.
        if (release) RouteNamePanelClick(form_);
        return true;
    }

private:
    TForm1& form_;
    QWidget* panel_;
};

}  // namespace

bool ShowStoredRouteWaypoint(TForm1& form, int32_t routeId, int waypoint, int infoNumber)
{
    MarinerObjects* objects = form.MarinerObjectStore();
    if (objects == nullptr || !objects->open || objects->window.queryWindow == nullptr || routeId == 0) return false;
    objects::TDbObj& store = objects->store;
    // The header goes into the store's own PickedHeader, not a local: ShowPickedObject is passed
    // only the waypoint and the text number, so this read has to come first.
    if (store.ReadHeader(objects::kKindRoute, routeId, store.PickedHeader) != rec::kNoError) return false;
    objects->window.queryWindow->ShowPickedObject(waypoint, infoNumber, true);
    return true;
}

void RouteNamePanelClick(TForm1& form)
{
    const routemonitor::RouteMonitorState& monitor = form.RouteMonitoringWork().Monitor().State();
    if (!monitor.RouteMonitoringOn) return;
    const core::R_typ& route = core::PrimaryRoute;
    // Holds the index inside the route: with 5 waypoints a ToWaypoint of 7 becomes 4. The inner
    // max keeps the upper bound at 0 for an empty route, as std::clamp needs bounds in order.
    const int waypoint = std::clamp<int>(monitor.ToWaypoint, 0, std::max(route.count - 1, 0));
    ShowStoredRouteWaypoint(form, route.routeId, waypoint, route.waypoints[waypoint].number + 1);
}

void InstallRouteNamePanel(TForm1& form)
{
    if (form.WpPanel != nullptr) form.WpPanel->installEventFilter(new RouteNameClicks(form, form.WpPanel));
}

}  // namespace korvan::mainwindow
