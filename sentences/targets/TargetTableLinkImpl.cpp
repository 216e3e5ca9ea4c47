/*
 * Serves reads of TargetTable as copies of one slot in a TargetFilterView and writes the alert
 * state straight back into the table. The remaining calls are forwarded to the target connector,
 * the connected target links or FreeTargetSlot, so the link adds no rules of its own beyond the
 * slot range check.
 */
#include "sentences/targets/TargetTableLinkImpl.h"

#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {

namespace {

class TableLink : public core::TargetTableLink {
public:
    // A slot outside 0 to kTableSlots - 1 returns false and leaves `view` as the caller passed it.
    bool ReadTarget(int32_t slot, core::TargetFilterView& view) const override {
        if (slot < 0 || slot >= kTableSlots) return false;
        const Arpa_typ& t = TargetTable[static_cast<size_t>(slot)];
        view.targetId = t.Number;
        view.screenPoint = {t.ScreenPos.x, t.ScreenPos.y};
        view.alertState = t.LostState;
        view.kind = t.Kind;
        view.activated = t.Activated != 0;
        view.distanceNm = t.Distance;
        view.mmsi = t.Dynamic.Mmsi;
        view.headingTenths = t.Dynamic.Heading;
        view.targetClass = t.Dynamic.StationType;
        view.messageState = t.Dynamic.MessageState;
        view.linkState = static_cast<int8_t>(t.Association);
        view.radarFlags = t.Flags;
        return true;
    }
    // Writes LostState, the field ReadTarget hands out as alertState; an out-of-range slot is
    // ignored.
    void SetAlertState(int32_t slot, int8_t alertState) override {
        if (slot >= 0 && slot < kTableSlots) TargetTable[static_cast<size_t>(slot)].LostState = alertState;
    }
    void FreeLostSlot(int32_t slot) override { FreeTargetSlot(slot); }
    bool PassesAssociationFilter(int32_t slot) const override { return TargetConnector().IsTargetShown(slot); }
    void DeleteAisMessages(uint32_t mmsi, bool alsoKept) override { ConnectedTargetLinks().DeleteAisMessages(mmsi, alsoKept); }
    int32_t TargetWindowSelection() const override { return ConnectedTargetLinks().SelectedTarget(); }
    void HideTargetWindow() override { ConnectedTargetLinks().HideTargetWindow(); }
};

}  // namespace

core::TargetTableLink& TargetTableLinkOfTable() {
    // Built on the first call; it holds no data, so its callers can share it.
    static TableLink link;
    return link;
}

}  // namespace korvan::sentences
