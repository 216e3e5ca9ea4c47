// Exercises the core without windows: the settings block round trip through a temporary
// program folder, and an operator message with no windows connected (logged, not shown).

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "core/CoreNeeds.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/settings/ProgramForSettings.h"

int ExerciseLibrary()
{
    using namespace korvan::core;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("core_alone_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return 10;

    SettingsBlock_typ saved{};
    SetSettingsBlockDefaults(saved);
    int result = SaveSettingsBlock(folder, saved) ? 0 : 11;
    SettingsBlock_typ loaded{};
    if (result == 0 && LoadSettingsBlock(folder, loaded) != BlockLoadResult::Loaded) result = 12;
    if (result == 0 && SettingsBlockCheckValue(loaded) != SettingsBlockCheckValue(saved)) result = 13;
    fs::remove_all(folder, ec);

    if (ConnectedCoreNeeds().Missing().empty()) return 14;
    ShowOperatorMessage({"no windows here", "core alone", MessageIcon::Information});
    return result;
}
