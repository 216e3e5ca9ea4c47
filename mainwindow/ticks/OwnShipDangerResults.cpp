/*
 * Evaluates one finished danger check of the overview view, passes its two lists on to the alert
 * window, and keeps a summary that stays as the previous pass left it when the evaluation throws.
 */
#include "mainwindow/ticks/OwnShipDangerResults.h"

#include <exception>

#include "alerts/AlarmManager.h"
#include "alerts/windows/OwnShipDangerCheck.h"
#include "alerts/windows/TAlarmDlg.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {
OwnShipDangerCheckResult LastCheck;
}  // namespace

const OwnShipDangerCheckResult& LastOwnShipDangerCheck() { return LastCheck; }

void PassOwnShipDangerObjects(TForm1& form, bool includeWorld)
{
    alerts::AlarmManager* const manager = alerts::TheAlarmManager;
    if (manager == nullptr || !form.OverviewView) return;
    try {
        chartview::DangerList contour, dangers;
        alerts::OwnShipDangerCheckHandler(*form.OverviewView, *manager, includeWorld, contour, dangers);
        // The emptiness flags must be taken before SetDangerObjects, since afterwards contour and
        // dangers hold the previous pass's objects and would describe the wrong check.
        LastCheck = {!contour.empty(), !dangers.empty(), form.OverviewView->GetDangerZonePoints()};
        // The window keeps the lists of this pass; the previous ones come back and go here.
        if (form.AlarmDlg != nullptr) form.AlarmDlg->SetDangerObjects(contour, dangers);
        loop::RequestFullRedraw();
    } catch (const std::exception& e) {
        win::LogError("RefreshDangerObjects", e.what());
    }
}

}  // namespace korvan::mainwindow
