#pragma once
// The route library's part in the settings load and save: the [RouteLib] section of the main
// ini file is read and written by the library, and after the main ini sections, when the
// library is enabled, the route folder is scanned, loaded and connected (at the first settings
// load of the run only). An empty recent-tag list is then seeded with the library's most
// frequent tags and saved; the settings save seeds it the same way.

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
// read in.
using StartupStatus = std::function<void(const std::string&)>;
void ConnectRouteLibrarySettings(core::SettingsRegistry& settings, MultiRouteLibrary& library, TextTagManager& tags,
                                 StartupStatus status);
// Removes the registration (the owner calls it before the library goes).
void DisconnectRouteLibrarySettings(core::SettingsRegistry& settings);

// Scan, load and connect once when enabled, then seed an empty recent-tag list.
void StartRouteLibrary(MultiRouteLibrary& library, TextTagManager& tags);
// Adds the most frequent tags (least frequent first, so the most frequent ends first) to an
// empty recent-tag list and saves it; nothing when the list holds tags.
void SeedRecentTags(MultiRouteLibrary& library, TextTagManager& tags);

}  // namespace korvan::routefiles
