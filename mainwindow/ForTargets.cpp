/*
 * Gives targets their screen points on the chart and passes their alerts to the alarm manager,
 * dropping them while no manager exists.
 */
#include "mainwindow/ForTargets.h"

#include "alerts/AlarmManager.h"
#include "chartview/MapView.h"
#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

sentences::TargetScreenPoint ProgramForTargets::GeoToScreen(const ce::GeoPoint& position) const
{
    QPoint at;
    // The order matters: null, then initialized, then the conversion. A failed conversion also
    // gives 0, 0.
    if (form_.MainView == nullptr || !form_.MainView->initialized() || !form_.MainView->GeoToScreen(position, at)) return {0, 0};
    return {at.x(), at.y()};
}

void ProgramForTargets::RaiseAlert(int32_t key, AlertType type, const std::string& text)
{
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RaiseAlert(key, type, text);
}

void ProgramForTargets::RectifyAlert(int32_t key, AlertType type)
{
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RectifyAlert(key, type);
}

}  // namespace korvan::mainwindow
