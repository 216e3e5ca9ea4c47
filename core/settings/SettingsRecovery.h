#pragma once
// The entry point's last defence against stored settings that crash the program.

#include <filesystem>

#include "core/settings/ProgramForSettings.h"

namespace korvan::core {

// Called by the entry point when an error escapes the message loop. While the main window is
// applying freshly loaded settings (SettingsStatus 99) the stored block is taken as the cause:
// the operator is told "Loading defaut. RESTART KORVAN !" ("Corrupted setup parameters") and
// "dta4.res" is kept aside as "dta4.res.bad", so that the next start uses defaults. Returns
// whether it handled the error (false: the caller reports it in its usual way).
bool HandleErrorWhileApplyingSettings(const std::filesystem::path& folder, const ProgramForSettings& hooks);

}  // namespace korvan::core
