/*
 * Lets settings code call optional parts of the program through stored callbacks and named steps.
 * A callback that is not set is skipped, or answers with false or an empty optional. Save and
 * release steps go through RunStep, which logs a standard exception so that the caller carries on.
 */
#include "core/settings/SettingsHooks.h"

#include <exception>

#include "core/CoreNeeds.h"
#include "platform/win/Trace.h"

namespace korvan::core {

// Looks up "section/key", so ShipData and mmsi become "ShipData/mmsi". The result points into the
// stored values and is null when there is no entry.
const ExternalSetting* SettingsHooks::Find(std::string_view section, std::string_view key) const
{
    std::string name;
    name.reserve(section.size() + 1 + key.size());
    name.append(section).append("/").append(key);
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

const SectionHandler* SettingsHooks::Section(std::string_view name) const
{
    auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

void SettingsHooks::Show(const OperatorMessage& message) const
{
    // The hook wins over the real window; without either, the message still reaches the log.
    if (messageBox) {
        messageBox(message);
        return;
    }
    if (WindowsForCore* windows = WindowsFor("SettingsHooks::Show")) windows->ShowOperatorMessage(message);
    else win::LogError("SettingsHooks::Show", message.caption + ": " + message.text);
}

void SettingsHooks::RunAfterMainIni() const
{
    // Runs in list order on the live list, so a step must not add or remove steps. An exception
    // here is not caught and skips the rest.
    for (const auto& [name, step] : afterMainIni)
        if (step) step();
}

void SettingsHooks::SetAfterMainIniStep(const std::string& name, std::function<void()> step)
{
    // A known name keeps its place in the order and only its step is replaced, so repeated
    // registration does not run it twice.
    for (auto& entry : afterMainIni) {
        if (entry.first == name) {
            entry.second = std::move(step);
            return;
        }
    }
    afterMainIni.emplace_back(name, std::move(step));
}

void SettingsHooks::RemoveAfterMainIniStep(std::string_view name)
{
    std::erase_if(afterMainIni, [name](const auto& entry) { return entry.first == name; });
}

void SettingsHooks::RunStep(std::string_view where, const std::string& name, const std::function<void()>& step)
{
    if (!step) return;
    try {
        step();
    } catch (const std::exception& e) {
        win::LogError(where, name + ": " + e.what());
    }
}

void SettingsHooks::StartRouteController(int kind) const
{
    if (startRouteController) startRouteController(kind);
}

bool SettingsHooks::RouteControllerIsBrunvoll() const { return routeControllerIsBrunvoll && routeControllerIsBrunvoll(); }

std::optional<std::vector<std::pair<std::string, bool>>> SettingsHooks::ChartDbList() const
{
    // An empty optional means that no hook is set, which differs from a hook returning an empty
    // list.
    if (!chartDbList) return std::nullopt;
    return chartDbList();
}

void SettingsHooks::SaveBearings() const { RunStep("SaveSettings", "bearings", saveBearings); }

std::optional<int> SettingsHooks::ChartEngineVersion() const
{
    if (!chartEngineVersion) return std::nullopt;
    return chartEngineVersion();
}

void SettingsHooks::SaveDisplayConfigs() const { RunStep("SaveSettings", "display configurations", saveDisplayConfigs); }

void SettingsHooks::RestoreSystemColours() const { RunStep("SaveSettings", "system colours", restoreSystemColours); }

void SettingsHooks::ReleaseDevices() const
{
    // Each step is guarded separately, so one that throws a standard exception does not keep the
    // later devices from being released.
    for (const auto& [name, step] : releaseSteps) RunStep("ReleaseDevices", name, step);
}

}  // namespace korvan::core
