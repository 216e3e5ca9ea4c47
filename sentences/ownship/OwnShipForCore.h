#pragma once
// The sentence layer as the core's ship offsets need it: the antenna offsets of the two
// position sensors go into their records, from which the position acceptance moves each fix to
// the conning position.

#include "core/CoreNeeds.h"

namespace korvan::sentences {

class OwnShipForCore final : public core::SentenceLayerForCore {
public:
    // Offsets 0 and 1 (position sensors 1 and 2); the dead-reckoning one has no sensor record.
    void StoreAntennaOffsets(const std::array<core::OffsetPair, 3>& offsets) override;
};

}  // namespace korvan::sentences
