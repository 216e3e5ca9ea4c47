/*
 * Answers a request from the slot's kept entry and calls the core functions only when the kind of
 * request or the inputs differ. ToCompute stamps the entry as current before its values exist, so
 * its caller must fill them at once. The two kinds share one entry: alternating them on a slot
 * computes anew each time.
 */
#include "overlay/targets/KeptCpa.h"

#include "core/helpers/Geometry.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::overlay {

KeptCpa::KeptCpa() : entries_(size_t(sentences::kTargetSlots)) {}

KeptCpa::Entry* KeptCpa::ToCompute(int slot, Kind kind, const CpaInputs& inputs)
{
    // at() throws for a slot outside the table, so the callers' later unchecked index sees a valid
    // one.
    Entry& e = entries_.at(size_t(slot));
    if (e.kind == kind && e.inputs == inputs) return nullptr;
    e.kind = kind;
    e.inputs = inputs;
    return &e;
}

CpaValues KeptCpa::CpaAndBowCrossing(int slot, const CpaInputs& in)
{
    if (Entry* e = ToCompute(slot, Kind::kCpaAndBowCrossing, in)) {
        CpaValues& v = e->values;
        v = {sentences::kNotAvailable, sentences::kNotAvailable, sentences::kNotAvailable, sentences::kNotAvailable};
        core::ComputeCpaAndBowCrossing(in.ownPosition, in.ownCourseDeg, in.ownSpeedKn, in.targetPosition,
                                       in.targetCourseDeg, in.targetSpeedKn, v.tcpaMinutes, v.cpaNm, v.bctMinutes,
                                       v.bcrNm);
    }
    return entries_[size_t(slot)].values;
}

CpaValues KeptCpa::BowCrossing(int slot, const CpaInputs& in)
{
    if (Entry* e = ToCompute(slot, Kind::kBowCrossing, in)) {
        CpaValues& v = e->values;
        // Clears what the other kind left here, so CPA and TCPA come back as not available.
        v = {sentences::kNotAvailable, sentences::kNotAvailable, sentences::kNotAvailable, sentences::kNotAvailable};
        core::ComputeBowCrossing(in.ownPosition, in.ownCourseDeg, in.ownSpeedKn, in.targetPosition, in.targetCourseDeg,
                                 in.targetSpeedKn, v.bctMinutes, v.bcrNm);
    }
    return entries_[size_t(slot)].values;
}

}  // namespace korvan::overlay
