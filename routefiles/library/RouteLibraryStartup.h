#pragma once
// The route library's part in the settings load and save: the [RouteLib] section of the main
// ini file is read and written by the library, and after the main ini sections, when the
// library is enabled, the route folder is scanned, loaded and connected (at the first settings
// load of the run only). After every settings load an empty recent-tag list is seeded with the
// library's most frequent tags and saved, and the tag controls shown from it are refreshed.

#include <functional>
#include <string>

namespace korvan::core {
struct SettingsRegistry;
}

namespace korvan::routefiles {

class MultiRouteLibrary;
class TextTagManager;

inline constexpr const char* kRouteLibSection = "RouteLib";

// Registers the [RouteLib] section and the library's step after the main ini in the registry
// of the program's settings record (after the steps registered before it, such as the network
// settings). `status` shows the start-up status line "Route Library" as the enabled library is
// read in; `seeded` runs after the recent-tag list was seeded (the object list's tag controls).
using StartupStatus = std::function<void(const std::string&)>;
using TagsSeeded = std::function<void()>;
void ConnectRouteLibrarySettings(core::SettingsRegistry& settings, MultiRouteLibrary& library, TextTagManager& tags,
                                 StartupStatus status, TagsSeeded seeded);
// Removes the registration (the owner calls it before the library goes).
void DisconnectRouteLibrarySettings(core::SettingsRegistry& settings);

// Scan, load and connect when enabled.
void StartRouteLibrary(MultiRouteLibrary& library);
// Adds the most frequent tags (least frequent first, so the most frequent ends first) to an
// empty recent-tag list and saves it; false, with nothing changed, when the list holds tags or
// the library names none.
bool SeedRecentTags(MultiRouteLibrary& library, TextTagManager& tags);

}  // namespace korvan::routefiles
