#include "routefiles/library/RouteLibraryStartup.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/SettingsRegistry.h"
#include "platform/win/IniFile.h"
#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/tags/TextTagManager.h"

namespace korvan::routefiles {
namespace {

constexpr const char* kAfterMainIniStep = "route library";

}  // namespace

void SeedRecentTags(MultiRouteLibrary& library, TextTagManager& tags)
{
    if (!library.Enabled || !tags.RecentTags.empty()) return;
    std::vector<std::string> frequent;
    library.GetMostFrequentTags(frequent);
    if (frequent.empty()) return;
    for (auto it = frequent.rbegin(); it != frequent.rend(); ++it) tags.AddRecentTag(*it);
    tags.SaveRecentTags();
}

void StartRouteLibrary(MultiRouteLibrary& library, TextTagManager& tags)
{
    if (!library.Enabled) return;
    library.ScanRouteFolder();
    library.LoadRoutes();
    library.ConnectRoutes();
    SeedRecentTags(library, tags);
}

void ConnectRouteLibrarySettings(core::SettingsRegistry& hooks, MultiRouteLibrary& library, TextTagManager& tags,
                                 StartupStatus status)
{
    hooks.sections[kRouteLibSection] = core::SectionHandler{
        [&library](win::IniFile& ini) { library.LoadSettings(&ini, kRouteLibSection); },
        [&library, &tags](win::IniFile& ini) {
            SeedRecentTags(library, tags);
            library.SaveSettings(&ini, kRouteLibSection);
        }};
    // The folder tree is read once per run, at the first settings load.
    hooks.SetAfterMainIniStep(kAfterMainIniStep, [&library, &tags, status = std::move(status), started = false]() mutable {
        if (started) return;
        started = true;
        if (library.Enabled && status) status("Route Library");
        StartRouteLibrary(library, tags);
    });
}

void DisconnectRouteLibrarySettings(core::SettingsRegistry& hooks)
{
    hooks.sections.erase(kRouteLibSection);
    hooks.RemoveAfterMainIniStep(kAfterMainIniStep);
}

}  // namespace korvan::routefiles
