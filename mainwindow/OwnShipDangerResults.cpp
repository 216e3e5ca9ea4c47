/*
 * Consumes one reported danger-check result: the pending value and view are taken, two danger
 * lists are filled from the overview view and handed to the alerts window if it exists, and the
 * zone corners are then stored for a full redraw.
 */
#include "mainwindow/OwnShipDangerResults.h"

#include <algorithm>
#include <exception>

#include "alerts/AlarmManager.h"
#include "alerts/windows/OwnShipDangerCheck.h"
#include "alerts/windows/TAlarmDlg.h"
#include "chartview/MapView.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void HandleOwnShipDangerResults(TForm1& form)
{
    // Both slots are emptied before the early return below, so a result that arrives without a
    // manager or overview view is dropped, not retried.
    const int32_t value = core::DangerCheckValue.exchange(0);
    void* const view = core::DangerCheckView.exchange(nullptr);
    alerts::AlarmManager* const manager = alerts::TheAlarmManager;
    if (manager == nullptr || !form.OverviewView) return;
    try {
        chartview::DangerList contour, dangers;
        alerts::OwnShipDangerCheckHandler(*form.OverviewView, *manager, core::SettingsBlock.ag_world != 0, contour, dangers);
        // The window keeps the lists of this pass; the previous ones come back and go here.
        if (form.AlarmDlg != nullptr) form.AlarmDlg->SetDangerObjects(contour, dangers);

        const std::vector<ce::GeoPoint> zone = form.OverviewView->GetDangerZonePoints();
        // With too few points the earlier corners stay whole; surplus points are ignored.
        if (zone.size() >= core::DangerCheckArea.size())
            std::copy_n(zone.begin(), core::DangerCheckArea.size(), core::DangerCheckArea.begin());
        // Skipped when a step above throws, so the previous value and view stay.
        core::PreviousDangerCheckValue = value;
        core::PreviousDangerCheckView = view;
        loop::RequestFullRedraw();
    } catch (const std::exception& e) {
        win::LogError("HandleDangerResults", e.what());
    }
}

}  // namespace korvan::mainwindow
