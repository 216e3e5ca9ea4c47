#pragma once
// Writing back what the operator changed in the object information window: the object's
// header (name, fill, position-line time, the depth mark named "@12"), its text record with
// the tag lines, a route waypoint's critical point and a new critical point on a route leg, and
// the in-memory copies of a route's texts, name and waypoint remarks. Main thread only.

#include <cstdint>
#include <string>

#include "core/state/RouteRecord.h"
#include "objects/StoreRecords.h"
#include "objects/info/ObjectInfoText.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class TDbObj;

// What the window shows: the picked object and, for a route, the slot and text number.
struct ObjectPick {
    IdRecord header;           // a copy of the picked object's header
    int waypoint = 0;          // route: slot in the route record (0..499, 501.. critical points);
                               // track: point number - 1
    int infoNumber = 0;        // route: number of the text record (1: the route's own text)
    bool storedPoint = false;  // route: a stored point was picked, not a position on a leg
};

// The window's values as the operator left them.
struct ObjectInfoEdits {
    std::string name;          // the displayed text, at most 29 characters stored
    bool nameModified = false;
    ObjectInfoText text;       // tags (route texts, routing name, picture, password) and remarks
    bool textModified = false;
    bool fill = false;         // filled area
    bool fillShown = false;    // the fill choice is offered (lines above type 10, circles, rectangles)
    int hour = 0, minute = 0;  // position line time of day (local)
    bool changed = false;      // critical point, fill or time changed
};

struct ObjectInfoStoreContext {
    uint32_t now = 0;                  // seconds since 1970
    uint32_t dayStart = 0;             // the object's time less its local hours and minutes
    bool replicationActive = false;
    int replicationCountdown = 0;      // ticks of the 10-second timer; in and out
    core::R_typ* route = nullptr;      // the route record the picked route is loaded in
    bool storedForward = true;         // that route was loaded in its stored direction
    ce::GeoPoint lastPickPosition{};   // the chart position of the pick
};

struct ObjectInfoStoreResult {
    bool overlayDirty = false;
    bool reloadRoute = false;          // the route record was emptied: load the route again
    bool routeRemarksChanged = false;  // the route panel shows the remarks again
};

// Stores the edits; clears `edits.changed`, `textModified` and `nameModified`. `pick` takes the
// rewritten header (and the number of a new critical point). Nothing is stored for a route
// whose edits are locked; a record that cannot be found is not written.
ObjectInfoStoreResult StoreObjectInfo(TDbObj& store, ObjectPick& pick, ObjectInfoEdits& edits,
                                      ObjectInfoStoreContext& context);

// The new header type for the fill choice: lines toggle by 10, other kinds by 20 (20 itself
// never changes).
int16_t FilledType(int16_t kind, int16_t type, bool fill);

}  // namespace korvan::objects
