/*
 * Adds two hooks to the settings registry: a section handler that hands the ini file to the
 * library, and a step after the main ini that starts the library and then seeds tags from it. The
 * seeding must come second, because the tag counts are taken from loaded files. The stored lambdas
 * refer to the library and the tag manager, so both have to outlive the registration.
 */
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

// Key shared by registration and removal; with different texts the step would stay registered.
constexpr const char* kAfterMainIniStep = "route library";

}  // namespace

bool SeedRecentTags(MultiRouteLibrary& library, TextTagManager& tags)
{
    if (!library.Enabled || !tags.RecentTags.empty()) return false;
    std::vector<std::string> frequent;
    if (!library.GetMostFrequentTags(frequent) || frequent.empty()) return false;
    // With counts Fjords 2, Winter 2, Summer 1 the calls run Summer, Winter, Fjords.
    for (auto it = frequent.rbegin(); it != frequent.rend(); ++it) tags.AddRecentTag(*it);
    tags.SaveRecentTags();
    return true;
}

void StartRouteLibrary(MultiRouteLibrary& library)
{
    if (!library.Enabled) return;
    library.ScanRouteFolder();
    library.LoadRoutes();
    library.ConnectRoutes();
}

void ConnectRouteLibrarySettings(core::SettingsRegistry& hooks, MultiRouteLibrary& library, TextTagManager& tags,
                                 StartupStatus status, TagsSeeded seeded)
{
    hooks.sections[kRouteLibSection] = core::SectionHandler{
        [&library](win::IniFile& ini) { library.LoadSettings(&ini, kRouteLibSection); },
        [&library](win::IniFile& ini) { library.SaveSettings(&ini, kRouteLibSection); }};
    // The folder tree is read once per run, at the first settings load; an empty recent-tag
    // list is seeded after every settings load.
    hooks.SetAfterMainIniStep(kAfterMainIniStep, [&library, &tags, status = std::move(status),
                                                  seeded = std::move(seeded), started = false]() mutable {
        if (!started) {
            // Set even when the library is disabled, so enabling it at a later settings load
            // starts no scan in this run.
            started = true;
            if (library.Enabled && status) status("Route Library");
            StartRouteLibrary(library);
        }
        if (SeedRecentTags(library, tags) && seeded) seeded();
    });
}

void DisconnectRouteLibrarySettings(core::SettingsRegistry& hooks)
{
    hooks.sections.erase(kRouteLibSection);
    hooks.RemoveAfterMainIniStep(kAfterMainIniStep);
}

}  // namespace korvan::routefiles
