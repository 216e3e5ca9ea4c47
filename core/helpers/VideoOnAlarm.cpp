#include "core/helpers/VideoOnAlarm.h"

#include "core/helpers/MainWindowLink.h"
#include "core/settings/IniGlobals.h"

namespace korvan::core {

void HideVideoOnAlarm() {
    MainWindowLink* main = MainWindow();
    if (IniGlobals.video_hide_on_alarm && main && main->ExternalVideoShown() && !IniGlobals.video_old_mode)
        main->RestoreMonitorInput();
}

}  // namespace korvan::core
