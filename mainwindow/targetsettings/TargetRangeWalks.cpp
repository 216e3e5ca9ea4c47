#include "mainwindow/targetsettings/TargetRangeWalks.h"

#include "core/helpers/Geometry.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::mainwindow::targetsettings {

namespace {
constexpr int kFirstSleepingSlot = 501;
constexpr uint16_t kNoHeading = 4095;
}  // namespace

int PutFarTargetsToSleep(const ce::GeoPoint& own, bool filterOn, double sleepingRangeNm, double activationRangeNm)
{
    using namespace sentences;
    if (!filterOn) return 0;
    int slept = 0;
    for (int slot = kFirstSleepingSlot; slot < kTargetSlots; ++slot) {
        Arpa_typ& t = TargetTable[std::size_t(slot)];
        if (t.Number == -1) continue;
        const bool classA = t.Kind == kKindAisVessel;
        const bool radarWithHeading = t.Kind == kKindRadar && t.Dynamic.Heading < kNoHeading;
        if (!classA && !radarWithHeading) continue;
        double distanceNm = 0, bearingDeg = 0;
        // The record is packed: its position is read field by field, never bound to a reference.
        const ce::GeoPoint at{t.Pos.lon, t.Pos.lat};
        core::RhumbLineDistBrg(distanceNm, bearingDeg, own, at);
        if (distanceNm > sleepingRangeNm && distanceNm > activationRangeNm) {
            t.Age = kSleepAgeSeconds;
            ++slept;
        }
    }
    return slept;
}

void ApplyActivationRange(double activationRangeNm)
{
    using namespace sentences;
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        Arpa_typ& t = TargetTable[std::size_t(slot)];
        if (t.ActivatedManually == 0) t.Activated = activationRangeNm > t.Distance ? 1 : 0;
    }
}

}  // namespace korvan::mainwindow::targetsettings
