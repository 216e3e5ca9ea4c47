#pragma once
// The CPA, TCPA and bow-crossing values of the target slots, kept with own ship's and the
// target's position, course and speed they were computed from: a target pass computes a slot's
// values again only when one of these changed since the slot's last computation (each takes a
// geodesic between the two ships, and most passes come between two position updates). Main
// thread only, inside the overlay pass.

#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::overlay {

// Own ship's and a target's motion, the inputs of the values.
struct CpaInputs {
    ce::GeoPoint ownPosition{};
    float ownCourseDeg = 0.0f;
    float ownSpeedKn = 0.0f;
    ce::GeoPoint targetPosition{};
    float targetCourseDeg = 0.0f;
    float targetSpeedKn = 0.0f;
    bool operator==(const CpaInputs&) const = default;
};

// The values: minutes and nautical miles, kNotAvailable where none.
struct CpaValues {
    float tcpaMinutes = 0.0f;
    float cpaNm = 0.0f;
    float bctMinutes = 0.0f;
    float bcrNm = 0.0f;
};

class KeptCpa {
public:
    KeptCpa();
    // CPA, TCPA and bow crossing of slot 0..1999 (core::ComputeCpaAndBowCrossing).
    CpaValues CpaAndBowCrossing(int slot, const CpaInputs& inputs);
    // The bow crossing alone (core::ComputeBowCrossing); the CPA fields are left unset.
    CpaValues BowCrossing(int slot, const CpaInputs& inputs);

private:
    enum class Kind { kNone, kCpaAndBowCrossing, kBowCrossing };
    struct Entry {
        Kind kind = Kind::kNone;
        CpaInputs inputs;
        CpaValues values;
    };
    // The slot's entry, set to `kind` and `inputs`, when its values must be computed; null when
    // the kept values are those of `kind` for `inputs`.
    Entry* ToCompute(int slot, Kind kind, const CpaInputs& inputs);

    std::vector<Entry> entries_;
};

}  // namespace korvan::overlay
