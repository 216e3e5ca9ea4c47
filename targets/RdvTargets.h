#pragma once
// The targets marked for a rendezvous along the own route: at most 8, in marking order, each
// with a colour group 0..3. The target window marks and unmarks them; the rendezvous points
// are computed from this list. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvan::targets {

struct RDVTarget {
    int32_t Slot = -1;   // slot in the target table
    int32_t Group = 0;   // 0..3, chooses the colour
};

class RDVManager {
public:
    static constexpr std::size_t kMaxTargets = 8;

    // True when a used slot 0..1999 is marked.
    bool IsRdvTarget(int32_t slot) const;
    // Marks or unmarks a used slot 0..1999; others are ignored. A ninth mark drops the
    // oldest. A new mark takes the first group no mark uses, else the first used by fewer
    // than two, else 0.
    void SetRdvTarget(int32_t slot, bool on);
    // Drops the marks of slots that have become free.
    void DropFreedTargets();

    const std::vector<RDVTarget>& Targets() const { return targets_; }
    bool Changed = false;  // the list changed since the last computation

private:
    std::vector<RDVTarget> targets_;
};

// The program's one planner.
RDVManager& TheRdvManager();

}  // namespace korvan::targets
