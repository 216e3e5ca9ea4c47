// The tags used most by the main routes of the library.
#include <algorithm>
#include <map>

#include "routefiles/library/MultiRouteLibrary.h"
#include "routefiles/library/RouteLibraryGuard.h"
#include "routefiles/tags/TextTagManager.h"
#include "routefiles/tags/TextTags.h"

namespace korvan::routefiles {

bool MultiRouteLibrary::GetMostFrequentTags(std::vector<std::string>& tags)
{
    tags.clear();
    if (Files.empty()) return false;
    return GuardedLibraryCall(*this, "GetMostFrequentTags", [&] {
        std::map<std::string, int> counts;
        for (const auto& [key, file] : Files) {
            if (!file.Loaded || file.IsAlternative || file.Route.routeTags.empty()) continue;
            for (const std::string& tag : TextTags(file.Route.routeTags).Tags) ++counts[tag];
        }
        std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
        // Highest count first; equal counts keep the byte order of their tags.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [tag, count] : sorted) {
            if (tags.size() >= static_cast<std::size_t>(TextTagManager::kMaxRecentTags)) break;
            tags.push_back(tag);
        }
        return true;
    });
}

}  // namespace korvan::routefiles
