#include "targets/radar/BearingTrig.h"

#include <cmath>
#include <numbers>

namespace korvan::targets {

const BearingTrig& BearingTrigTables()
{
    static const BearingTrig tables = [] {
        constexpr double kStepRad = std::numbers::pi / 4096.0;
        BearingTrig t;
        for (int h = 0; h < BearingTrig::kHalfSteps; ++h) {
            const double angle = (h / 2.0) * kStepRad;
            t.cos[size_t(h)] = std::cos(angle), t.sin[size_t(h)] = std::sin(angle);
        }
        return t;
    }();
    return tables;
}

}  // namespace korvan::targets
