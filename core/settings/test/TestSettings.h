#pragma once
// The program's settings record as a test plays it: what the test registers (keys, sections,
// steps) and, for each single need, a function the test sets; a need the test leaves unset
// does nothing (a window or manager that this test does not have). Operator messages go to
// `messageBox` when set, else through the core's windows.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/ProgramForSettings.h"
#include "core/settings/SettingsRegistry.h"

namespace korvan::core::test {

struct TestSettings final : ProgramForSettings, SettingsRegistry {
    std::function<void(const OperatorMessage&)> messageBox;
    std::function<void(int kind)> startRouteController;
    std::function<bool()> routeControllerIsBrunvoll;
    std::function<std::vector<std::pair<std::string, bool>>()> chartDbList;
    std::function<void()> saveBearings;
    std::function<int()> chartEngineVersion;
    std::optional<ComponentVersionTexts> componentVersions;
    std::function<void()> saveDisplayConfigs;
    std::function<void()> restoreSystemColours;

    const ExternalSetting* Find(std::string_view section, std::string_view key) const override
    {
        return SettingsRegistry::Find(section, key);
    }
    const SectionHandler* Section(std::string_view name) const override { return SettingsRegistry::Section(name); }
    void Show(const OperatorMessage& message) const override
    {
        if (messageBox) messageBox(message);
        else ShowOperatorMessage(message);
    }
    void StartRouteController(int kind) const override
    {
        if (startRouteController) startRouteController(kind);
    }
    bool RouteControllerIsBrunvoll() const override { return routeControllerIsBrunvoll && routeControllerIsBrunvoll(); }
    void RunAfterMainIni() const override { RunAfterMainIniSteps(); }
    std::optional<std::vector<std::pair<std::string, bool>>> ChartDbList() const override
    {
        if (!chartDbList) return std::nullopt;
        return chartDbList();
    }
    void SaveBearings() const override { RunSettingsStep("SaveSettings", "bearings", saveBearings); }
    std::optional<int> ChartEngineVersion() const override
    {
        if (!chartEngineVersion) return std::nullopt;
        return chartEngineVersion();
    }
    std::optional<ComponentVersionTexts> ComponentVersions() const override { return componentVersions; }
    void SaveDisplayConfigs() const override
    {
        RunSettingsStep("SaveSettings", "display configurations", saveDisplayConfigs);
    }
    void RestoreSystemColours() const override { RunSettingsStep("SaveSettings", "system colours", restoreSystemColours); }
    void ReleaseDevices() const override { RunReleaseSteps(); }
};

}  // namespace korvan::core::test
