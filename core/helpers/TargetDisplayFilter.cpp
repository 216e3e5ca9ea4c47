/*
 * Decides whether a target slot is drawn, retires lost targets and keeps the notices about
 * sleeping targets up to date. IsTargetDisplayed reads a copy of the slot and passes it through
 * the screen, class, sleeping, category and association tests in that order. RemoveLostTarget
 * reads such a copy too, then clears the alerts, the slot and what depends on it. The distance
 * limit in the first notice comes from the same function as the one the filter applies.
 */
#include "core/helpers/TargetDisplayFilter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/helpers/Formatting.h"
#include "core/CoreNeeds.h"
#include "core/helpers/ManagerLinks.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"

namespace korvan::core {

namespace {

constexpr std::array<int32_t, 8> kAisRangesNm{1, 3, 6, 12, 20, 30, 40, 50};

constexpr int8_t kKindRadar = 0;
constexpr int8_t kKindAisVessel = 4;
constexpr int8_t kKindAisStatic = 5;
constexpr int8_t kKindOwnShip = 6;
constexpr int8_t kKindAisStation = 7;
constexpr int8_t kKindProprietary = 8;
constexpr uint8_t kClassB = 2;
constexpr uint8_t kRadarCpaAlarm = 0x20;
constexpr uint16_t kNoHeading = 4095;
constexpr int32_t kCategoryStandard = 1;

constexpr int32_t kRepaintLostTarget = 32;

// Stations, base stations and aids to navigation hidden by the object filters.
bool StationHidden(uint8_t targetClass) {
    const MainIniGlobals& s = IniGlobals;
    switch (targetClass) {
        case 23: return s.targets_show_base_stn == 0;
        // Value 2 hides class 41 but leaves class 42 visible; 0 hides both.
        case 41: return s.targets_show_aton_phys == 0 || s.targets_show_aton_phys == 2;
        case 42: return s.targets_show_aton_phys == 0;
        case 43: return s.targets_show_aton_virt == 0;
        case 44: return s.targets_show_aton_mob_phys == 0;
        case 45: return s.targets_show_aton_mob_virt == 0;
        case 46: return s.targets_show_aton_synth == 0;
        default: return false;
    }
}

bool VesselHidden(uint8_t targetClass) {
    if (targetClass == 22) return IniGlobals.targets_show_sarair == 0;
    if (targetClass >= 30 && targetClass <= 39) return IniGlobals.targets_show_sart == 0;
    return false;
}

bool Sleeping(const TargetFilterView& t) {
    // An activated target or one with the radar CPA alarm never sleeps, whatever its distance.
    if (t.activated || (t.radarFlags & kRadarCpaAlarm)) return false;
    // Class B is left to the next test, which has its own switch and range. The comparison is
    // strict: with range index 3 a target at 12.0 NM stays and one at 12.1 NM sleeps.
    if (IniGlobals.ais_sleep_filter && t.targetClass != kClassB && t.distanceNm > float(AisDisplayRangeNm())) return true;
    if (SettingsBlock.ais_hideB && t.targetClass == kClassB && t.distanceNm > float(IniGlobals.targets_sleep_classb_range))
        return true;
    return false;
}

bool Lost(int8_t alertState) { return alertState == 2 || alertState == 3 || alertState == -2; }

}  // namespace

int32_t AisDisplayRangeNm() {
    // Clamping keeps a bad setting inside the table: -1 gives 1 NM and 9 gives 50 NM.
    return kAisRangesNm[size_t(std::clamp<int>(SettingsBlock.ais_range, 0, int(kAisRangesNm.size()) - 1))];
}

bool IsTargetDisplayed(int32_t slot, bool skipScreenTest, bool* filtered) {
    const TargetTableLink* targets = TargetTableFor(__func__);
    TargetFilterView t;
    // The order matters: ReadTarget must fill t before its targetId is tested.
    if (slot < 0 || slot > kTargetSlots || !targets || !targets->ReadTarget(slot, t) || t.targetId == -1) return false;
    // Widening to 64 bits first keeps std::abs defined for the lowest 32-bit coordinate, which has
    // no positive 32-bit counterpart.
    if (!skipScreenTest &&
        (std::abs(int64_t(t.screenPoint.x)) > kScreenTestPixels || std::abs(int64_t(t.screenPoint.y)) > kScreenTestPixels))
        return false;
    // Odd states such as 1, 3 and 5 return before the filters, so class, range and category cannot
    // hide these targets; states 2 and -2 go on.
    if (t.alertState & 1) return true;

    bool hidden = false;
    // A radar target takes part in the sleeping filter only with a heading below 4095.
    const bool sleepingFilterApplies = t.kind == kKindAisVessel || t.kind == kKindAisStatic || t.kind == kKindOwnShip ||
                                       (t.kind == kKindRadar && t.headingTenths < kNoHeading);
    if (t.kind == kKindAisStation) hidden = StationHidden(t.targetClass);
    else if (t.kind == kKindAisVessel) hidden = VesselHidden(t.targetClass);
    if (!hidden && sleepingFilterApplies) hidden = Sleeping(t);
    if (hidden) {
        // The flag is only ever set to true, and only for the class and sleeping filters, so the
        // caller must clear it beforehand.
        if (filtered) *filtered = true;
        return false;
    }

    const MainWindowForCore* main = MainWindowFor(__func__);
    if (t.kind == kKindProprietary && main && main->DisplayCategory() == kCategoryStandard) return false;
    if (t.linkState > 0 && !targets->PassesAssociationFilter(slot)) return false;
    return true;
}

void RemoveLostTarget(int32_t slot) {
    TargetTableLink* targets = TargetTableFor(__func__);
    TargetFilterView t;
    if (slot < 0 || slot >= kTargetSlots || !targets || !targets->ReadTarget(slot, t)) return;
    // State 1 only moves to 5: the slot, its alerts and its messages stay.
    if (t.alertState == 1) {
        targets->SetAlertState(slot, 5);
        return;
    }
    if (!Lost(t.alertState)) return;
    if (AlertManagerLink* alerts = AlertManagerFor(__func__)) {
        // Both lost-target types are rectified under the slot's key without looking at the
        // target's class.
        alerts->RectifyAlert(kTargetAlertKeyBase + slot, tagALARM_TYPES::AT_LOST_AIS_ATON);
        alerts->RectifyAlert(kTargetAlertKeyBase + slot, tagALARM_TYPES::AT_LOST_AIS_LOCATING_DEVICE);
    }
    targets->FreeLostSlot(slot);
    // t was read before the slot was freed, so kind, class and mmsi can still be used here.
    if ((t.kind == kKindAisVessel || t.kind == kKindAisStation) && t.messageState != 0 && t.targetClass >= 30)
        targets->DeleteAisMessages(t.mmsi, false);
    // The window is closed only if it shows this slot; another selection stays open.
    if (targets->TargetWindowSelection() == slot) targets->HideTargetWindow();
    RequestOverlayRepaint(kRepaintLostTarget);
}

namespace {

void UpdateNotice(bool filterOn, int32_t rangeNm, int32_t key, tagALARM_TYPES type, const char* format) {
    AlertManagerLink* alerts = AlertManagerFor("UpdateNotice");
    if (!alerts) return;
    // Rectifying first removes the old text, so a changed range is raised afresh and a filter
    // switched off leaves no notice.
    alerts->RectifyAlert(key, type);
    if (filterOn) alerts->RaiseAlert(key, type, FormatText(format, int(rangeNm)));
}

}  // namespace

void UpdateSleepingAisNotice() {
    UpdateNotice(IniGlobals.ais_sleep_filter, AisDisplayRangeNm(), 2028, tagALARM_TYPES::AT_SLEEPING_AIS_FILTER,
                 "Sleeping AIS targets hidden (DIST above %d NM)");
}

void UpdateSleepingClassBNotice() {
    // Uses the class B range, a plain distance in NM and not an index into the range table.
    UpdateNotice(SettingsBlock.ais_hideB != 0, IniGlobals.targets_sleep_classb_range, 2029, tagALARM_TYPES::AT_SLEEPING_CLASS_B_FILTER,
                 "Sleeping AIS class B hidden (DIST above %d NM)");
}

}  // namespace korvan::core
