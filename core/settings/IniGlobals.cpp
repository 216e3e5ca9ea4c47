#include "core/settings/IniGlobals.h"

namespace korvan::core {

MainIniGlobals IniGlobals;

bool StartupComplete = false;
bool SavingSettings = false;
bool DisplayConfigChanged = false;
int32_t SettingsStatus = -1;

}  // namespace korvan::core
