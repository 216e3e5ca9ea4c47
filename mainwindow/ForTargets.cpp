#include "mainwindow/ForTargets.h"

#include "alerts/AlarmManager.h"

namespace korvan::mainwindow {

void ProgramForTargets::RaiseAlert(int32_t key, AlertType type, const std::string& text)
{
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RaiseAlert(key, type, text);
}

void ProgramForTargets::RectifyAlert(int32_t key, AlertType type)
{
    if (alerts::TheAlarmManager) alerts::TheAlarmManager->RectifyAlert(key, type);
}

}  // namespace korvan::mainwindow
