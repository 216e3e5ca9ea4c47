/*
 * Looks up registered keys and sections by name and keeps two ordered lists of named steps. The
 * lookups return pointers into the maps, so a result is valid only until its entry is removed.
 */
#include "core/settings/SettingsRegistry.h"

namespace korvan::core {

const ExternalSetting* SettingsRegistry::Find(std::string_view section, std::string_view key) const
{
    std::string name;
    name.reserve(section.size() + 1 + key.size());
    // Section "Options" and key "timezero_url" give "Options/timezero_url"; the match is exact,
    // case included.
    name.append(section).append("/").append(key);
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

const SectionHandler* SettingsRegistry::Section(std::string_view name) const
{
    auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

void SettingsRegistry::SetAfterMainIniStep(const std::string& name, std::function<void()> step)
{
    for (auto& entry : afterMainIni) {
        if (entry.first == name) {
            // Replacing in place keeps the step's position in the run order.
            entry.second = std::move(step);
            return;
        }
    }
    afterMainIni.emplace_back(name, std::move(step));
}

void SettingsRegistry::RemoveAfterMainIniStep(std::string_view name)
{
    std::erase_if(afterMainIni, [name](const auto& entry) { return entry.first == name; });
}

void SettingsRegistry::RunAfterMainIniSteps() const
{
    // A step must not add or remove steps here, as that would invalidate the loop's iterators.
    for (const auto& [name, step] : afterMainIni)
        if (step) step();
}

void SettingsRegistry::RunReleaseSteps() const
{
    for (const auto& [name, step] : releaseSteps) RunSettingsStep("ReleaseDevices", name, step);
}

}  // namespace korvan::core
