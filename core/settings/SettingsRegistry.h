#pragma once
// The keys, sections and steps that windows and managers hand to the program's settings record
// while they exist: each registers what it holds by name as it is made and removes it by that
// name when it goes, so no step wraps another. What is not registered belongs to no window or
// manager of this run: the settings code then keeps the settings block's value, leaves the
// section as it is in the file, or has no step to run.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings/ProgramForSettings.h"

namespace korvan::core {

struct SettingsRegistry {
    // External keys by "Section/key" (e.g. "Options/timezero_url").
    std::map<std::string, ExternalSetting, std::less<>> values;
    // Whole sections read and written by their owners: "Brunvoll", "CEBL", "RouteLib".
    std::map<std::string, SectionHandler, std::less<>> sections;
    // Named steps after the main ini sections, in their order.
    std::vector<std::pair<std::string, std::function<void()>>> afterMainIni;
    // Named device release steps, in their order.
    std::vector<std::pair<std::string, std::function<void()>>> releaseSteps;

    const ExternalSetting* Find(std::string_view section, std::string_view key) const;
    const SectionHandler* Section(std::string_view name) const;

    // Adds the step, or replaces the one of that name where it stands.
    void SetAfterMainIniStep(const std::string& name, std::function<void()> step);
    void RemoveAfterMainIniStep(std::string_view name);
    // Runs the steps after the main ini in order; an error ends the run and goes to the caller.
    void RunAfterMainIniSteps() const;
    // Runs the release steps in order, each inside its own error handler.
    void RunReleaseSteps() const;
};

}  // namespace korvan::core
