/*
 * Reacts to an error raised while SettingsStatus is 99 by warning the operator and setting the
 * stored block aside.
 */
#include "core/settings/SettingsRecovery.h"

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlockFile.h"

namespace korvan::core {

bool HandleErrorWhileApplyingSettings(const std::filesystem::path& folder, const ProgramForSettings& hooks)
{
    if (SettingsStatus != 99) return false;
    hooks.Show({"Loading defaut. RESTART KORVAN !", "Corrupted setup parameters", MessageIcon::Error});
    // Reached only once Show has returned; an exception there leaves the block in place.
    SetAsideSettingsBlock(folder, "the program failed while applying the loaded settings");
    return true;
}

}  // namespace korvan::core
