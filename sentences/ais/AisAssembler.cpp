/*
 * Joins message parts in a pool of groups, each found again by its key. AddPart passes a one-part
 * message straight through single_, opens a group on part 1, appends later parts in order and
 * frees the group once the last is in.
 */
#include "sentences/ais/AisAssembler.h"

namespace korvan::sentences {

AisAssembler::Group* AisAssembler::Find(const AisPart& part) {
    for (Group& g : groups_) {
        if (g.used && g.inputChannel == part.inputChannel && g.ownStation == part.ownStation &&
            g.radioChannel == part.radioChannel && g.sequenceId == part.sequenceId && g.partCount == part.partCount)
            return &g;
    }
    return nullptr;
}

const AisPayload* AisAssembler::AddPart(const AisPart& part) {
    if (part.partCount < 1 || part.partNumber < 1 || part.partNumber > part.partCount) {
        ++droppedParts;
        return nullptr;
    }
    if (part.partCount == 1) {
        if (!single_.Assign(part.payload)) {
            ++droppedParts;
            return nullptr;
        }
        return &single_;
    }
    Group* g = Find(part);
    if (part.partNumber == 1) {
        if (g) ++droppedParts;  // an unfinished group of the same key is given up
        if (!g) {
            // A free group, else the oldest one.
            g = &groups_[0];
            for (Group& candidate : groups_) {
                if (!candidate.used) {
                    g = &candidate;
                    break;
                }
                // clock_ counts up with each stored part 1, so the smallest `started` is the group
                // begun first.
                if (candidate.started < g->started) g = &candidate;
            }
            // Counts one for the evicted group, however many parts it held.
            if (g->used) ++droppedParts;
        }
        g->used = true;
        g->inputChannel = part.inputChannel;
        g->ownStation = part.ownStation;
        g->partCount = part.partCount;
        g->sequenceId = part.sequenceId;
        g->radioChannel = part.radioChannel;
        g->started = ++clock_;
        g->nextPart = 2;
        if (!g->payload.Assign(part.payload)) {
            g->used = false;
            ++droppedParts;
        }
        return nullptr;
    }
    if (!g || g->nextPart != part.partNumber) {
        // After 1 then 3, the 3 frees the group, so a late 2 finds none and is dropped too.
        if (g) g->used = false;  // out of order: the whole group is dropped
        ++droppedParts;
        return nullptr;
    }
    if (!g->payload.Append(part.payload)) {
        g->used = false;
        ++droppedParts;
        return nullptr;
    }
    if (part.partNumber == part.partCount) {
        // Only the flag is cleared, so the returned payload keeps its text until a later part 1
        // takes this group.
        g->used = false;
        return &g->payload;
    }
    ++g->nextPart;
    return nullptr;
}

void AisAssembler::Clear() {
    for (Group& g : groups_) g.used = false;
    clock_ = 0;
    droppedParts = 0;
}

}  // namespace korvan::sentences
