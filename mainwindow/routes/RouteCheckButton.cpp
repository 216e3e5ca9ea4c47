/*
 * Ties one route bar button to the results that the alert window keeps separately for route 1 and
 * route 2. Nothing is cached here except the picture last shown: each action asks again which
 * route is active and whether that route has results. The click handler and the forgetting of
 * results both finish by bringing the button's pressed state in line with the window.
 */
#include "mainwindow/routes/RouteCheckButton.h"

#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/form/EditBarPictures.h"
#include "mainwindow/routes/RouteBarButton.h"
#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

namespace {

constexpr int32_t kShowsRoute1 = 1;
constexpr int32_t kShowsRoute2 = 2;

// Any active route other than the secondary one counts as route 1, null included.
int32_t ChosenRoute() { return core::ActiveRoute == &core::SecondaryRoute ? kShowsRoute2 : kShowsRoute1; }

}  // namespace

RouteCheckButton::RouteCheckButton(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName("RouteCheckButton");
    btnRtDng = AddRouteBarButton(form_, "btnRtDng", "Check", "Route check results");
    connect(btnRtDng, &QToolButton::clicked, this, [this] { btnRtDngClick(btnRtDng); });
}

bool RouteCheckButton::ChosenRouteHasResults() const
{
    const alerts::TAlarmDlg* results = form_.AlarmDlg;
    if (results == nullptr) return false;
    const bool first = ChosenRoute() == kShowsRoute1;
    const int32_t listed = first ? results->route1ResultCount : results->route2ResultCount;
    const auto& dangers = first ? results->route1Dangers : results->route2Dangers;
    const auto& others = first ? results->route1Others : results->route2Others;
    // One listed result or one entry in either list is enough.
    return listed > 0 || !dangers.empty() || !others.empty();
}

void RouteCheckButton::btnRtDngClick(QObject*)
{
    alerts::TAlarmDlg* results = form_.AlarmDlg;
    if (!ChosenRouteHasResults() || results == nullptr) {
        // No results to show yet: the check runs again.
        form_.StartRouteCheck();
        // Qt has already toggled the checkable button when clicked arrives, so the press is undone
        // while there is nothing to show.
        btnRtDng->setChecked(false);
        ShowPicture(false);
        return;
    }
    // The mode is set before the window is toggled, so that it opens on the chosen route.
    results->mode = ChosenRoute();
    results->setVisible(results->isHidden());
    // The pressed state follows the window, not the click's own toggle.
    btnRtDng->setChecked(!results->isHidden());
}

void RouteCheckButton::ForgetChosenRouteResults()
{
    if (alerts::TAlarmDlg* results = form_.AlarmDlg) {
        const bool first = ChosenRoute() == kShowsRoute1;
        (first ? results->route1Dangers : results->route2Dangers).clear();
        (first ? results->route1Others : results->route2Others).clear();
        (first ? results->route1ResultCount : results->route2ResultCount) = 0;
        // A window listing the other route stays open, and that route's results are kept.
        if (results->mode == ChosenRoute()) results->hide();
    }
    btnRtDng->setChecked(false);
    // Works only after the lists are emptied, since the picture is chosen from what they hold.
    ShowPicture(false);
}

void RouteCheckButton::ShowPicture(bool always)
{
    if (btnRtDng == nullptr) return;
    const int picture = ChosenRouteHasResults() ? form::kRouteCheckResultsPicture : form::kRouteCheckToRunPicture;
    if (picture == picture_ && !always) return;
    picture_ = picture;
    btnRtDng->setIcon(form_.ImageList4.Icon(picture));
}

}  // namespace korvan::mainwindow
