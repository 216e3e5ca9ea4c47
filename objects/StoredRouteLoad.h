#pragma once
// Loading a stored route into a route record: each point record of the route, in point-number
// order, becomes a waypoint (or, numbered above 500, a critical point in an extra slot); the
// route's defaults and texts come from its first point; a route can be loaded reversed, and
// great-circle legs can be cut into shorter ones. The drawing of stored objects feeds the
// points while it reads them (AddPoint per point, Finish after the last); TDbObj::
// LoadStoredRoute reads a route and feeds it in one go. Route 1 loaded from the store is kept
// in the settings ([Info] last_sel_r1_route, last_sel_r1_wptour) for the default reset.

#include "core/state/RouteRecord.h"
#include "objects/StoreRecords.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::objects {

struct RouteLoadOptions {
    bool forward = true;           // RouteForward: false loads the route reversed
    bool greatCircleSplit = false; // cut great-circle legs into steps of at most 300 NM
    bool drawingOrEditing = false; // the route is being drawn or edited: great-circle legs are
                                   // measured along the great circle
    bool joinOnLoad = false;       // join the loaded route to the waypoints the record holds
    int16_t LastDefSpeed = 0;      // the station's last-used defaults (0.1 kn, 0.01 NM, 0.01 NM)
    int16_t LastDefXtd = 0;
    int16_t LastDefTurnRadius = 0;
    int safetyContourM = 0;        // current safety contour
    bool nonEncTestOn = false;     // "Check non-ENC bases" is on
    std::string retourCaption = "Retour";
    // Sets a waypoint's screen point (the main chart view); none leaves it as it is.
    std::function<void(core::WP_typ&)> toScreen;
};

// The station's values every load reads: the last-used route defaults, the safety contour and
// whether "Check non-ENC bases" is on.
RouteLoadOptions StationRouteLoadOptions();

// What the load gives beyond the route record's own fields.
struct RouteLoadOutcome {
    bool modified = false;        // the route differs from what was stored (split, contour)
    uint32_t storedTime = 0;      // the header's time; its local date is the route's stored date
    bool storedForward = true;
    std::array<uint8_t, core::kRouteSlots> wpFlags{};     // waypoint symbol bits by slot
    std::array<int32_t, core::kRouteSlots> chartScale{};  // wanted chart scale by slot, 0 none
    std::string lockText;         // cleared by every load
};

class StoredRouteLoad {
public:
    StoredRouteLoad(core::R_typ& route, const IdRecord& header, const RouteLoadOptions& options);

    // One point with its text record's text (hasText false: there is none).
    void AddPoint(const PointRecord& point, std::string_view text, bool hasText);
    RouteLoadOutcome Finish();

private:
    void SplitGreatCircle(const core::WP_typ& to);
    void FirstWaypoint(core::WP_typ& wp, const PointRecord& point);
    void Texts(core::WP_typ& wp, std::string_view text, bool hasText, bool first);
    void ReverseLoaded();
    void LegsAndScreen();
    void TurnsAndLengths();
    void PlaceExtras();
    void NoteJoin(const core::WP_typ& wp, int slot);
    void Join();
    int NearestOldWaypoint(const core::WP_typ& wp) const;
    // Route 1 (the primary route) loaded with a stored id becomes the route the settings
    // remember as the last route 1, with its direction as the waypoint-tour flag.
    void RememberRouteOne() const;

    core::R_typ& route_;
    const IdRecord header_;
    const RouteLoadOptions options_;
    RouteLoadOutcome out_;
    int oldCount_ = 0;
    int oldExtraCount_ = 0;
    int readIndex_ = 0;           // place of the point in the read order
    bool previousLegGreatCircle_ = false;
    // Joining: matches of loaded points (by slot as loaded) with waypoints of the old part.
    int regularRead_ = 0;
    int joinStart_ = -1;       // H: old waypoint near the first loaded point
    int joinEnd_ = -1;         // I: old waypoint near a later loaded point
    int firstLaterMatch_ = -1; // J, and the slot K of its loaded point
    int firstLaterSlot_ = -1;
    std::vector<int> nearOldLast_;  // slots of loaded points within 0.2 NM of the old last waypoint
};

}  // namespace korvan::objects
