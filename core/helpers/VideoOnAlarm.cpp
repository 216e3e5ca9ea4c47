/*
 * Switches the monitor back from external video, and does nothing when no main window is connected
 * or no video shows.
 */
#include "core/helpers/VideoOnAlarm.h"

#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"

namespace korvan::core {

void HideVideoOnAlarm() {
    MainWindowForCore* main = MainWindowFor(__func__);
    if (IniGlobals.video_hide_on_alarm && main && main->ExternalVideoShown() && !IniGlobals.video_old_mode)
        main->RestoreMonitorInput();
}

}  // namespace korvan::core
