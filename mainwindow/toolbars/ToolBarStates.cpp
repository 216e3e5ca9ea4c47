/*
 * Gathers route, chart, object store and button state into small input records, lets the rules in
 * the loop namespace decide, and applies their answers to buttons looked up by object name. One
 * refresh reads the edit flag once and passes it to each bar, so the bars agree with each other. A
 * bar that is hidden is skipped and keeps its last button states until a refresh finds it shown.
 * The refresh of the route windows is a separate entry point that works from the route records and
 * the alert window's own lists.
 */
#include "mainwindow/toolbars/ToolBarStates.h"

#include <QToolButton>

#include "alerts/windows/TAlarmDlg.h"
#include "alerts/windows/TAlarmList.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/routes/EnteredRoutePassword.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/routes/RouteCheckButton.h"
#include "mainwindow/routes/RouteIndexTool.h"
#include "chartmanager/MapManager.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/AutopilotPause.h"
#include "mainwindow/loop/ToolBarRules.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "objects/windows/TWpDlg.h"
#include "core/settings/SettingsBlock.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/output/OutputRequests.h"

namespace korvan::mainwindow {

namespace {

constexpr int kDeletePickRoute = 2;  // Delete waits for the route picked in the object list
constexpr char kTrackMode = 'T';

// Tests the widget's own hidden flag, so a bar inside a hidden parent still counts as shown.
bool Shown(const QWidget* bar) { return bar != nullptr && !bar->isHidden(); }

// A name that matches no button is passed over silently, so renaming a button's object name
// without changing the names used here stops its updates.
void Enable(QWidget* bar, const char* name, bool enabled)
{
    if (auto* button = bar->findChild<QToolButton*>(QString::fromLatin1(name))) button->setEnabled(enabled);
}

}  // namespace

// Needs ChartClicks to exist, since it is read without a check; RefreshToolBarStates returns early
// when it is null.
loop::RouteBarState RouteBarStateOf(TForm1& form, bool objectEditActive)
{
    const core::R_typ& route = *core::ActiveRoute;
    loop::RouteBarState s;
    s.routeId = route.routeId;
    s.waypointCount = route.count;
    s.routeState = route.state;
    s.anyRouteLoaded = core::PrimaryRoute.routeId != 0 || core::SecondaryRoute.routeId != 0;
    s.objectEditActive = objectEditActive;
    s.routeGenerationReady = form.ChartManager && form.ChartManager->RoutesManager().Initialized();
    s.deletePick = form.ChartClicks->State.ObjectDeleteMode == kDeletePickRoute && form.btnDelRt->isChecked();
    // An empty password means no protection, and entering the matching one lifts it.
    s.passwordProtected = !route.routePassword.empty() && route.routePassword != EnteredRoutePassword(form);
    // Compares addresses, not ids: the active route must be the primary record itself, with
    // monitoring on and the autopilot in track mode.
    s.underTrackControl = &route == &core::PrimaryRoute && form.RouteMonitoringWork().Monitor().State().RouteMonitoringOn &&
                          sentences::AutopilotModeLetter == kTrackMode;
    s.autopilotPause = loop::AutopilotPauseHoldsRouteChanges(
        core::SettingsBlock.tc_ap_type, form.RouteMonitoringWork().Monitor().State().RouteMonitoringOn,
        sentences::RouteChangeCountdown.load());
    return s;
}

namespace {

void RefreshRouteBar(TForm1& form, bool objectEditActive)
{
    // One snapshot serves both the button rules and the index tool check below, so the two cannot
    // disagree within a refresh.
    const loop::RouteBarState state = RouteBarStateOf(form, objectEditActive);
    for (const loop::RouteButtonRule& rule : loop::kRouteButtonRules) Enable(form.RouteBar, rule.name, rule.enabled(state));
    if (auto* check = form.findChild<RouteCheckButton*>(QStringLiteral("RouteCheckButton"))) check->ShowPicture(false);
    // The index line tool ends when its button may no longer be used.
    auto* index = form.findChild<RouteIndexTool*>("RouteIndexTool");
    if (index != nullptr && index->Down() && !loop::RouteButtonEnabled("btnRtIndex", state)) index->Release();
    form.RefreshRoutingButton();
}

void RefreshSymbolBar(TForm1& form, bool objectEditActive)
{
    const loop::SymbolBarStates states = loop::SymbolBarRules(objectEditActive, form.EditChoices.SymbolNumber);
    for (const char* name : {"btnSyDel", "btnSyDraw", "btnSyEdit"}) Enable(form.SymbBar, name, states.editActions);
    for (const char* name : {"SymbSelBtn", "btnSyRed", "btnSyBlue", "btnSyGreen", "btnSyMagenta", "btnSyBlack"})
        Enable(form.SymbBar, name, states.pickerAndColours);
}

// The stored objects of `kind`, counted up to `atMost`.
int32_t StoredOfKind(objects::TDbObj& store, int16_t kind, int32_t atMost)
{
    rec::RecordEngine& engine = store.Engine();
    objects::IdRecord h;
    int32_t count = 0;
    // The scan starts at the lowest id of the kind and stops at a read error, at the first record
    // of another kind, or at the limit. The status is tested first because the record is only
    // meaningful after a successful read. With five lines stored and a limit of 2, it returns 2
    // without walking the rest.
    for (rec::Status s = engine.ReadAtLeast(objects::KindIdIndex, objects::StoreKey::KindId(engine, kind, 0), rec::Bytes(h));
         s == rec::kNoError && h.kind == kind && count < atMost; s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(h)))
        ++count;
    return count;
}

// A button that does not exist counts as not pressed.
bool Down(const QWidget* bar, const char* name)
{
    const auto* button = bar->findChild<QToolButton*>(QString::fromLatin1(name));
    return button != nullptr && button->isChecked();
}

void RefreshLineBar(TForm1& form, bool objectEditActive)
{
    const QWidget* bar = form.LineBar;
    loop::LineBarInputs in;
    in.objectEditActive = objectEditActive;
    in.lineOrAreaDown = Down(bar, "btnLine") || Down(bar, "btnPoly");
    in.positionLineOrCurrentDown = Down(bar, "btnPosLine") || Down(bar, "btnCurrent1") || Down(bar, "btnCurrent2");
    in.listDown = Down(bar, "btnLiList");
    // Without an open store the line count keeps its default. The limit of 2 means the rules see 2
    // for any larger number, and only objects of the line kind are counted, not areas.
    if (MarinerObjects* objects = form.MarinerObjectStore(); objects != nullptr && objects->open)
        in.storedLines = StoredOfKind(objects->store, objects::kKindLine, 2);
    // The rules work from which buttons are down at this moment, so a press on this bar takes
    // effect on its other buttons at the next refresh.
    const loop::LineBarStates states = loop::LineBarRules(in);
    for (const char* name : {"btnLiDel", "btnLiDraw", "btnLine", "btnPoly", "btnCircle", "btnRect"})
        Enable(form.LineBar, name, states.kindsAndActions);
    Enable(form.LineBar, "btnLiEdit", states.edit);
    Enable(form.LineBar, "btnLiList", states.list);
    for (const char* name : {"btnLiRed", "btnLiBlue", "btnLiGreen", "btnLiMagenta", "btnLiBlack"})
        Enable(form.LineBar, name, states.colours);
}

}  // namespace

void RefreshToolBarStates(TForm1& form)
{
    // Leaves all bars untouched until the chart clicks exist, as the edit flag and the route state
    // come from them.
    if (form.ChartClicks == nullptr) return;
    const bool objectEditActive = form.ChartClicks->State.EditToolActive;
    for (QToolButton* query : {form.QueryBtn, form.QueryBtn2}) query->setEnabled(!objectEditActive);
    if (objectEditActive && form.QueryBtn->isChecked()) {
        for (QToolButton* query : {form.QueryBtn, form.QueryBtn2}) query->setChecked(false);
        // Setting the checked state in code emits no clicked signal, so the handler is called
        // directly, after both twins are up. The next refresh finds the button up and does not
        // call it again.
        form.QueryExecute(nullptr);  // its windows go as with the button
    }
    if (Shown(form.RouteBar)) RefreshRouteBar(form, objectEditActive);
    if (Shown(form.SymbBar)) RefreshSymbolBar(form, objectEditActive);
    if (Shown(form.LineBar)) RefreshLineBar(form, objectEditActive);
}

void RefreshRouteWindows(TForm1& form)
{
    const core::R_typ& route = *core::ActiveRoute;
    // Both parts are needed: a route with id 0 but a nonzero state still counts as a route and
    // keeps its windows open.
    const bool noRoute = route.routeId == 0 && route.state == 0;
    if (Shown(form.WpDlg.get()) && noRoute) form.WpDlg->hide();
    alerts::TAlarmDlg* alerts = form.AlarmDlg;
    if (alerts == nullptr) return;
    // A route that no longer exists has no check results: its button offers the check again.
    if (core::PrimaryRoute.routeId == 0) alerts->route1ResultCount = 0;
    // Both counts are reset before the visibility test, so a hidden alerts window does not keep
    // old results either.
    if (core::SecondaryRoute.routeId == 0) alerts->route2ResultCount = 0;
    if (!Shown(alerts)) return;
    const bool alertListOpen = Shown(form.AlarmList);
    const bool routeResults = alerts->mode != 0;
    const bool dangersLeft = !alerts->ownShipList1.empty() || !alerts->ownShipList2.empty();
    // The mode picks the condition. In mode 0, one entry in either own ship list keeps the window
    // open, and two empty lists close it. In any other mode it closes only when there is no route
    // and the alert list is not shown.
    if (routeResults ? noRoute && !alertListOpen : !dangersLeft) alerts->hide();
}

}  // namespace korvan::mainwindow
