/*
 * Compares status data member by member and without tolerance, so padding bytes play no part and a
 * NaN value counts as a change on every comparison.
 */
#include "core/helpers/StatusCompare.h"

#include <algorithm>

namespace korvan::core {

bool IntegrityFlagsEqual(const IntegrityLetters& a, const IntegrityLetters& b) { return a == b; }

bool IntegrityFlagsEqual(const char (&a)[kIntegrityLetters], const char (&b)[kIntegrityLetters]) {
    return std::equal(a, a + kIntegrityLetters, b);
}

bool StatusSnapshotEqual(const StatusSnapshot& a, const StatusSnapshot& b) {
    return a.mode == b.mode && a.value == b.value && a.values == b.values;
}

}  // namespace korvan::core
