#include "mainwindow/toolbars/WindowOpeners.h"

#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/links/weather/RouteWeatherRefresh.h"
#include "mainwindow/routes/EnteredRoutePassword.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "objects/windows/TDbObjWindow.h"
#include "platform/vcl/Panel.h"
#include "targets/TAisDbDlg.h"
#include "targets/TAisObjectSelDlg.h"

namespace korvan::mainwindow {

namespace {

constexpr int kPickRoute = 2;  // the chart clicks' object pick: a route

QToolButton* NewToggle(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A window made at program start, shown while its button is down; without the window the
// button does not stay down.
void ShowWhileDown(QToolButton& button, QWidget* window)
{
    if (window == nullptr) {
        button.setChecked(false);
        return;
    }
    window->setVisible(button.isChecked());
}

}  // namespace

WindowOpeners::WindowOpeners(TForm1& form, PositionWindow& positions, MarinerObjects& objects, QWidget& alertTest)
    : QObject(&form), form_(form), positions_(positions), objects_(objects), alertTest_(alertTest)
{
    setObjectName("WindowOpeners");
    // Chart page, beside the size factor; on the small cursor panel that stands in for the side
    // panel while it is hidden, beside the cursor's unit button; over the overview panel beside
    // the tool page's button, shown and hidden with it.
    btnPosition = NewToggle(form_.TabChart, "btnPosition", "Pos.", "Enter a position");
    btnPosition->setGeometry(214, 334, 40, 26);
    btnPosition2 = NewToggle(form_.SlavePanel, "btnPosition2", "Pos.", "Enter a position");
    btnPosition2->setGeometry(170, 20, 40, 18);
    btnPositionX = NewToggle(form_.MiniPanel, "btnPositionX", "Pos.", "Enter a position");
    btnPositionX->resize(form_.ToolBtnX->size());
    btnPositionX->hide();
    const auto followToolButton = [this](QEvent*) {
        QToolButton& tools = *form_.ToolBtnX;
        btnPositionX->move(tools.x() - btnPositionX->width(), tools.y());
        btnPositionX->setVisible(!tools.isHidden());
    };
    for (const QEvent::Type change : {QEvent::Show, QEvent::Hide, QEvent::Move})
        new form::EventHook(form_.ToolBtnX, change, followToolButton);
    // The language file gives the Chart page's button its hint; the other two take it.
    new form::EventHook(btnPosition, QEvent::ToolTipChange, [this](QEvent*) {
        for (QToolButton* b : {btnPosition2, btnPositionX}) b->setToolTip(btnPosition->toolTip());
    });
    // AIS page, below the check boxes.
    btnAisObjectSel = NewToggle(form_.TabAis, "btnAisObjectSel", "Select AIS types", "Select AIS types");
    btnAisObjectSel->setGeometry(8, 330, 234, 26);
    // Log page, in the place of the seventh of its buttons.
    btnAisDb = NewToggle(form_.TabLog, "btnAisDb", "Query ais database", "Query ais database");
    btnAisDb->setGeometry(8, 188, 234, 26);
    // Route bar, before "New".
    btnPickRt = NewToggle(form_.RouteBar, "btnPickRt", "Select", "Select a stored route");
    btnPickRt->setAutoRaise(true);
    if (form_.btnDrawRt != nullptr) btnPickRt->stackUnder(form_.btnDrawRt);
    form_.RouteBar->Arrange();
    form_.RouteBar->resize(form_.RouteBar->width(), form_.RouteBar->height() + form_.RouteBar->ButtonHeight());

    for (QToolButton* b : {btnPosition, btnPosition2, btnPositionX})
        connect(b, &QToolButton::clicked, this, [this, b] { btnPositionClick(b); });
    connect(btnAisObjectSel, &QToolButton::clicked, this, [this] { btnAisObjectSelClick(btnAisObjectSel); });
    connect(btnAisDb, &QToolButton::clicked, this, [this] { btnAisDbClick(btnAisDb); });
    connect(btnPickRt, &QToolButton::clicked, this, [this] { RtSelectExecute(btnPickRt); });
    // The right button switches between picking routes on the chart and from the object list.
    new form::EventHook(btnPickRt, QEvent::MouseButtonPress, [this](QEvent* e) {
        if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton || form_.ChartClicks == nullptr) return;
        bool& onChart = form_.ChartClicks->State.PickRouteOnChart;
        onChart = !onChart;
    });
    new form::EventHook(form_.ServiceModePanel, QEvent::MouseButtonPress, [this](QEvent*) { ServiceModePanelClick(); });
}

void WindowOpeners::btnPositionClick(QObject* sender)
{
    // The button pressed sets the other two; a key command toggles the Chart page's.
    const QToolButton* fired = sender == btnPosition2 ? btnPosition2 : sender == btnPositionX ? btnPositionX : btnPosition;
    for (QToolButton* b : {btnPosition, btnPosition2, btnPositionX}) b->setChecked(fired->isChecked());
    positions_.dialog->setVisible(fired->isChecked());
}

void WindowOpeners::btnAisObjectSelClick(QObject*) { ShowWhileDown(*btnAisObjectSel, targets::AisObjectSelDlg()); }

void WindowOpeners::btnAisDbClick(QObject*) { ShowWhileDown(*btnAisDb, targets::AisDbDlg()); }

void WindowOpeners::ServiceModePanelClick()
{
    if (!form_.ServiceMode || !form_.TestingMode) return;
    alertTest_.show();
    alertTest_.raise();
}

void WindowOpeners::RtSelectExecute(QObject* sender)
{
    if (form_.ChartClicks == nullptr) return;
    auto& s = form_.ChartClicks->State;
    core::R_typ& route = *core::ActiveRoute;
    objects::TDbObjWindow* list = objects_.objectList.get();
    if ((&route == &core::PrimaryRoute && !StopMonitoringAgreed(form_)) || list == nullptr) {
        btnPickRt->setChecked(s.ObjectSelectKind == kPickRoute);
        return;
    }
    // A route password typed for the route in the editor unlocks no route picked next.
    ForgetEnteredRoutePassword(form_);
    if (s.ObjectSelectKind == kPickRoute) {
        // Picking already: pressed again, the list is confirmed or its marked route taken.
        btnPickRt->setChecked(true);
        if (sender != nullptr && list->isVisible()) {
            list->lbListObj->clearSelection();
            list->btnOKClick();
        } else {
            list->btnSelectClick();
        }
        return;
    }
    s.EditToolActive = true;
    s.MovedWaypoint = s.TurnDragWaypoint = -1;
    if (&route == &core::PrimaryRoute) DropLibraryRoute(form_);
    route.routeId = 0;
    route.drawnScaleStep = -1;  // the picked route is shown at the scale in use
    route.alternatives.clear();  // no library link while another route is picked
    form_.RouteLoadState = true;
    ClearWaypoints(route);
    route.state = chartmanager::clicks::kRouteIdle;
    if (form_.MapBoxView != nullptr) form_.MapBoxView->ClearRouteCheckResults(0);
    form_.LoadRouteRoutingData();
    s.ObjectSelectKind = kPickRoute;
    objects_.ShowObjectList(objects::kListRoutes);
    btnPickRt->setChecked(true);
    form_.PaintOverlay(false);
    form_.UpdateDataCopyOptions();
    RefreshWeatherWindowRoutes();
}

}  // namespace korvan::mainwindow
