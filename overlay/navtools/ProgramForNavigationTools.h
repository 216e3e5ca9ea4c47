#pragma once
// What the navigation tool painters need of the program above them: the electronic bearing
// lines and variable range markers as the tool panels set them, and own ship's position. The
// composition root connects one implementation; no method has a default body.

#include <array>

#include "overlay/navtools/BearingRangeMarkers.h"

namespace korvan::overlay {

// The markers as the painters read them: which panels are shown, and own ship.
struct NavigationToolsForOverlay {
    BearingRangeMarkers markers;
    std::array<bool, 2> eblShown{};  // the EBL 1 / EBL 2 panels are visible
    std::array<bool, 2> vrmShown{};  // the VRM 1 / VRM 2 panels are visible
    ce::GeoPoint ownPosition{};
    bool ownPositionValid = false;
};

class ProgramForNavigationTools {
public:
    virtual ~ProgramForNavigationTools() = default;
    virtual NavigationToolsForOverlay NavigationTools() const = 0;
};

}  // namespace korvan::overlay
