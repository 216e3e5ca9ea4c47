#pragma once
// The WM_COPYDATA messages between the program and the route planning program ("External app
// communication", version 1, copy-data identifier 100): each side names its active routes, route 1
// and route 2, by their display names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::routeexchange {

inline constexpr std::uint64_t kNavStationCopyDataId = 100;
inline constexpr std::string_view kComFormatName = "External app communication";

// The compact text the program sends: members in name order, no blanks, no line end. `names`
// holds route 1's display name and then route 2's, each only when that route is set.
std::string ActiveRoutesMessage(const std::vector<std::string>& names);

// What a received message asks for.
struct ReceivedActiveRoutes {
    bool ignored = false;   // not a message of the link (another identifier, or no data)
    bool runUpdate = false; // the routes are to be taken over with the names below
    std::string route1;     // display names; empty when not given
    std::string route2;
    std::string error;      // the last failed check's text; empty when all passed
};

// Checks a received copy-data block in the order the link's messages are checked. A text that
// is not JSON, or of another format name or version, does not run the update; a wrong route
// planning section still runs it with the names that could be read. A value of the wrong kind
// where an object belongs is an error, never a failure of the program.
ReceivedActiveRoutes ReadActiveRoutesMessage(std::uint64_t dwData, std::string_view bytes);

}  // namespace korvan::routeexchange
