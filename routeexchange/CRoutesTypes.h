#pragma once
// The records route generation passes between its engine link, its window and the chart
// overlay.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::routeexchange {

// One point of a computed path.
struct TCRoutesWaypoint {
    ce::GeoPoint Position{};
    int32_t LaneWidth = 0;  // metres, as the engine gives it; 0 for fallback points
    bool Flag2 = false;     // bit 2 of the engine's flag word (the engine marks a path's ends)
    bool Flag0 = false;     // bit 0 of the engine's flag word; set on the two points of a fallback leg
};

// One preview leg: computed by the engine, or a straight fallback between its two stops.
struct TCRoutesLeg {
    bool Computed = false;
    std::vector<TCRoutesWaypoint> Points;
};

enum TCRoutesStopKind : int32_t { kStopPresentPosition = 0, kStopSpecifiedPosition = 1, kStopPort = 2 };

// One stop of the route generation window's stop list.
struct TCRoutesStop {
    int32_t Kind = kStopPort;
    ce::GeoPoint Position{};
    std::string ShortName;    // part of the default route name
    std::string DisplayName;  // the stop list's text; for a port its full name
    double MaxDepth = -1.0;   // the port's maximum depth in metres; -1.0 when none
};

struct TCRoutesPort {
    std::string Name;
    ce::GeoPoint Position{};
};

struct TCRoutesPassage {
    std::string Name;
    bool Enabled = false;  // the engine may route through the passage
    int32_t Index = 0;     // position in the passage table sorted by name; the key in [Passages]
};

// Port size classes that have a name.
enum TCRoutesPortSize : int32_t { kPortSizeUnknown = 0, kPortVerySmall = 1, kPortSmall = 2, kPortMedium = 4, kPortLarge = 8 };

struct TCRoutesPortDetails {
    std::string Name;
    std::string Country;
    ce::GeoPoint Position{};
    double MaxDepth = 0.0;  // metres; 0 when unknown
    int32_t Size = 0;
    std::string Web;
    std::string Email;
    bool FixedCranes = false;
    bool MobileCranes = false;
    bool FloatingCranes = false;
    bool PilotageCompulsory = false;
    bool AssistTugs = false;
    bool OilTerminal = false;
};

// A restriction line from Start (A) to End (B) and the corners of the thin box round it that
// the engine is given: right is at the course from A to B plus 90 degrees, left minus 90, each
// corner kRestrictionHalfWidthNm from its end.
inline constexpr double kRestrictionHalfWidthNm = 0.001;
struct TCRoutesRestriction {
    ce::GeoPoint Start{}, StartRight{}, StartLeft{}, End{}, EndLeft{}, EndRight{};
};

}  // namespace korvan::routeexchange
