/*
 * Saves in two stages, first the settings block file and then the ini file, and follows them with
 * steps that the program's hooks supply. Both stages draw on SettingsBlock, so the live values are
 * copied into it before either file is written. A failure in one stage is remembered in the
 * outcome, and the next stage still runs. SavingSettings is up during the ini write and, like the
 * start-up and mmsi checks, turns a further call away.
 */
#include "core/settings/SaveSettings.h"

#include <exception>

#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/SecretSettings.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/RouteRecord.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::core {

namespace {

// Live values that the block keeps and that the core itself holds.
void CopyCoreLiveValues(SettingsBlock_typ& block)
{
    block.route1_id = PrimaryRoute.routeId;
    // Any nonzero flag on the first waypoint is stored as 1.
    block.route1_forward = PrimaryRoute.waypoints[0].pendingFlag != 0 ? 1 : 0;
    block.route2_id = SecondaryRoute.routeId;
    block.route2_forward = SecondaryRoute.waypoints[0].pendingFlag != 0 ? 1 : 0;
    block.save_marker = kSaveMarker;
}

void WriteHandlerSection(const ProgramForSettings& hooks, std::string_view name, win::IniFile& ini)
{
    // A handler may come with a read side only; calling its empty write would throw.
    if (const SectionHandler* h = hooks.Section(name); h != nullptr && h->write) h->write(ini);
}

// The writable sections, in order. An error ends the writing at that point; what was written
// before it is still saved with the batch.
bool WriteMainIni(win::IniFile& ini, const std::filesystem::path& folder, const ProgramForSettings& hooks)
{
    // Tells only how the two password steps went. The move further down stands left of && so that
    // it runs even when the AIS password could not be stored.
    bool secretsSaved = true;
    WriteSection(ini, MainIniSection("ShipData"), hooks);
    if (const auto list = hooks.ChartDbList()) WriteSelectedChartDbs(ini, *list);
    for (const char* name : {"MenuSetup", "Dialogs", "Setup", "AnchorGuard", "Options"}) {
        WriteSection(ini, MainIniSection(name), hooks);
        if (std::string_view(name) == "Setup")
            secretsSaved = bool(WriteSecretSetting(folder, ini, kAisPasswordKey.section, kAisPasswordKey.key,
                                                   IniGlobals.ais_password));
    }
    // The program never holds the transfer password; one written into the settings file moves.
    secretsSaved = MoveSecretSetting(folder, ini, kTransferPasswordKey.section, kTransferPasswordKey.key) && secretsSaved;
    if (hooks.RouteControllerIsBrunvoll())
        WriteHandlerSection(hooks, "Brunvoll", ini);
    else
        WriteHandlerSection(hooks, "CEBL", ini);
    WriteHandlerSection(hooks, "RouteLib", ini);
    ini.WriteString("Info", "KORVAN", kProgramVersionText);
    if (const auto versions = hooks.ComponentVersions()) {
        ini.WriteString("Info", "C-Map SDK", versions->chartEngine);
        ini.WriteString("Info", "Navtor SDK", versions->chartToolkit);
    }
    WriteSection(ini, MainIniSection("Info"), hooks);
    // Has its own handler, so an error here is logged without reaching the caller, and the result
    // does not count it.
    try {
        WriteSection(ini, MainIniSection("Reports"), hooks);
    } catch (const std::exception& e) {
        win::LogError("SaveSettings", std::string("[Reports] not written: ") + e.what());
    }
    return secretsSaved;
}

}  // namespace

SaveOutcome SaveSettings(bool restoreColours, const std::filesystem::path& folder,
                         const ProgramForSettings& hooks)
{
    if (!StartupComplete || SettingsBlock.mmsi == kUnconfiguredMmsi || SavingSettings)
        return SaveOutcome::Skipped;

    bool complete = true;
    // An error while copying is logged, and the block is still saved with the values it holds by
    // then.
    if (MainWindowForCore* window = MainWindowFor("SaveSettings"))
        RunSettingsStep("SaveSettings", "live values", [&] { window->CopyLiveValues(SettingsBlock); });
    CopyCoreLiveValues(SettingsBlock);
    if (!SaveSettingsBlock(folder, SettingsBlock)) complete = false;

    SavingSettings = true;
    try {
        win::IniFile ini(MainIniPath(folder));
        {
            // The inner scope ends the batch before LastWriteResult is read, so that the result
            // covers the batch's write. The handler inside it lets the sections written before an
            // error go out with the batch.
            win::IniFile::BatchScope batch(ini);
            try {
                if (!WriteMainIni(ini, folder, hooks)) complete = false;
            } catch (const std::exception& e) {
                win::LogError("SaveSettings", std::string("writing ") + kMainIniName + " stopped: " + e.what());
                complete = false;
            }
        }
        if (!ini.LastWriteResult()) {
            win::LogError("SaveSettings", ini.LastWriteResult().error);
            complete = false;
        }
    } catch (const std::exception& e) {
        win::LogError("SaveSettings", e.what());
        complete = false;
    }
    // Reached after a caught error too; left set, the flag would make later saves return Skipped.
    SavingSettings = false;

    hooks.SaveBearings();
    // An engine that has not reported counts as version 0. Below 502 the change flag stays set, so
    // a later save with a newer engine still writes the configurations.
    if (DisplayConfigChanged && hooks.ChartEngineVersion().value_or(0) >= 502) {
        DisplayConfigChanged = false;
        hooks.SaveDisplayConfigs();
    }
    if (restoreColours) hooks.RestoreSystemColours();
    return complete ? SaveOutcome::Saved : SaveOutcome::Incomplete;
}

SaveOutcome SaveSettings(bool restoreColours)
{
    const ProgramForSettings* settings = SettingsFor("SaveSettings");
    // With no program connected there are no hooks to save through, and the outcome is Skipped.
    return settings ? SaveSettings(restoreColours, win::ProgramFolder(), *settings) : SaveOutcome::Skipped;
}

void ReleaseDevices(const ProgramForSettings& hooks) { hooks.ReleaseDevices(); }

void ReleaseDevices()
{
    if (const ProgramForSettings* settings = SettingsFor("ReleaseDevices")) settings->ReleaseDevices();
}

}  // namespace korvan::core
