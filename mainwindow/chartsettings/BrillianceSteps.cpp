/*
 * Converts between slider positions and brilliance values using the step table.
 */
#include "mainwindow/chartsettings/BrillianceSteps.h"

#include <algorithm>

namespace korvan::mainwindow {

int BrilliancePositionOf(uint8_t calibrated)
{
    // For 59 the first upper bound not below it is step 5, giving position 4.
    for (int p = 0; p < kBrillianceTopPosition; ++p)
        if (kBrillianceSteps[size_t(p) + 1] >= calibrated) return p;
    return kBrillianceTopPosition;
}

BrillianceChoice BrillianceAtPosition(int position, uint8_t calibrated)
{
    const size_t p = size_t(std::clamp(position, 0, kBrillianceTopPosition));
    // At position 4 (40 to 59), a calibrated 50 is kept; 70 yields 40.
    if (kBrillianceSteps[p] <= calibrated && calibrated <= kBrillianceSteps[p + 1]) return {calibrated, true};
    return {kBrillianceSteps[p], false};
}

}  // namespace korvan::mainwindow
