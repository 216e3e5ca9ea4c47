#pragma once
// Assembly of multi-sentence AIS messages (VDM and VDO). Parts belong together only when they
// come on the same input channel, in the same sentence family, on the same radio channel and
// with the same sequential message identifier and part count; they must arrive in order
// 1..n. A part that does not continue a group, a group that would exceed the payload's 200
// characters, and a group replaced by a new part 1 of the same key are dropped. A fixed pool
// of groups; allocates nothing.

#include <array>
#include <cstdint>
#include <string_view>

#include "sentences/ais/AisPayload.h"

namespace korvan::sentences {

struct AisPart {
    int inputChannel = 0;     // 0..18 (with the 450 queue folded in by the caller when needed)
    bool ownStation = false;  // VDO rather than VDM
    int partCount = 1;        // 1..9
    int partNumber = 1;       // 1..partCount
    int sequenceId = -1;      // 0..9, -1 when empty
    char radioChannel = 0;    // 'A', 'B', '1', '2', or 0 when empty
    std::string_view payload;
};

class AisAssembler {
public:
    static constexpr int kGroups = 16;

    // Adds one part; returns the complete message when this part completes one, else null.
    // The returned payload stays valid until the next call.
    const AisPayload* AddPart(const AisPart& part);
    void Clear();

    uint64_t droppedParts = 0;  // parts that continued no group or overflowed it

private:
    struct Group {
        bool used = false;
        int inputChannel = 0;
        bool ownStation = false;
        int partCount = 0;
        int nextPart = 0;
        int sequenceId = -1;
        char radioChannel = 0;
        uint64_t started = 0;
        AisPayload payload;
    };
    Group* Find(const AisPart& part);
    std::array<Group, kGroups> groups_{};
    AisPayload single_;
    uint64_t clock_ = 0;
};

}  // namespace korvan::sentences
