#pragma once
// The chart tools' clicks on stored objects: the walk over the objects of one kind in the
// store's (kind, id) order that finds the first object under the mouse and picks it (copies
// its header into TDbObj::PickedHeader; an index line of the route in hand picked while the
// query tool is up also leaves the store, its header kept there as the template of the line
// that takes its place), selects it (a track into the shown list, another
// object as the selected object) or deletes it. A symbol, circle, rectangle or index line is
// hit when one of its stored positions lies within 10 pixels of the mouse in both x and y; a
// track, route or line when one of its points does, or else when the mouse lies within 10
// pixels of a leg, within the leg's length from its start and less than 0.4 rad off its
// direction. With the mariner-object selection on, what it hides is not deleted, and but for
// lines not picked; a track is walked as the chart draws it (TrackWalked), and deleted only
// when the past tracks window's time window lets it through. Main thread only.

#include <QPoint>
#include <QRect>

#include <cstdint>

#include "objects/TDbObj.h"
#include "objects/list/ObjectFilter.h"
#include "overlay/objects/MarinerObjectPainter.h"

namespace korvan::overlay {

// What the walk does with the object under the mouse.
enum StoredObjectAction : int { kActionSelect = 200, kActionDelete = 300, kActionPick = 400 };

// The main window's tool buttons the walk reads.
struct StoredObjectPickChoices {
    bool trackButton = false;   // TrackBtn down: tracks are walked
    bool symbolButton = false;  // SymbolBtn down: marks and shapes of every type are walked
    bool queryButton = false;   // QueryBtn down: a picked index line stays in the store
};

struct StoredObjectHit {
    bool hit = false;
    objects::IdRecord header;
    int pointIndex = -1;  // the point hit, in read order; -1 for a leg or a header position
    int leg = -1;         // the leg hit (from point `leg` to the next); -1 for a point
    bool removed = false; // the walk took the object out of the store
};

class StoredObjectPicker {
public:
    StoredObjectPicker(objects::TDbObj& store, ProgramForMarinerObjects& program) : store_(store), program_(program) {}

    // Walks the objects of `kind` and acts on the first one under `mouse`.
    StoredObjectHit PickObjects(int16_t kind, StoredObjectAction action, QPoint mouse,
                                const StoredObjectPickChoices& choices);

    // The point or leg of the stored track, route or line `id` under `mouse` (its header
    // position for other kinds); nothing is acted on.
    StoredObjectHit TestObject(int32_t id, QPoint mouse);

private:
    // `shown`: the chart area and the past tracks time window, taken once for the walk.
    bool Taken(const objects::IdRecord& h, StoredObjectAction action, const StoredObjectPickChoices& choices,
               const MarinerObjectChoices& shown) const;
    bool SelectionLets(const objects::ObjectFilter& filter, const objects::IdRecord& h, StoredObjectAction action) const;
    bool HitsHeader(const objects::IdRecord& h, QPoint mouse, const QRect& chartArea) const;
    bool HitsPoints(const objects::IdRecord& h, QPoint mouse, StoredObjectHit& hit) const;
    void Act(StoredObjectAction action, int16_t kind, const StoredObjectPickChoices& choices, StoredObjectHit& hit);

    objects::TDbObj& store_;
    ProgramForMarinerObjects& program_;
};

}  // namespace korvan::overlay
