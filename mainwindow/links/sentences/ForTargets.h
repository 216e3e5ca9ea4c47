#pragma once
// What the program gives the target store, the AIS decoder and the radar target parsers from
// above them: the alert manager's alerts (AIS vessel watch, lost AtoN and locating device) and
// the PC clock, the main window's chart view for the targets' screen points, the AIS text
// message store, the target window, and the object store's AIS information file. The object
// store's Info file (met/hydro blocks) is not built yet: its neutral side stands in on purpose,
// so nothing is stored there.

#include "sentences/targets/NeutralTargetLinks.h"

namespace korvan::mainwindow {

class TForm1;

class ProgramForTargets final : public sentences::NeutralTargetLinks {
public:
    explicit ProgramForTargets(const TForm1& form) : form_(form) {}
    // The point on the main window's chart view; 0, 0 before the view is made.
    sentences::TargetScreenPoint GeoToScreen(const ce::GeoPoint& position) const override;
    void RaiseAlert(int32_t instanceKey, tagALARM_TYPES type, const std::string& text) override;
    void RectifyAlert(int32_t instanceKey, tagALARM_TYPES type) override;

    // The object store's AIS information file (none before the store is open: nothing found,
    // nothing written).
    std::optional<sentences::StoredAisStatic> ReadAisStatic(uint32_t mmsi) override;
    void WriteAisStatic(uint32_t mmsi, const sentences::StoredAisStatic& record) override;
    // The AIS text message store (none before the program makes it: no messages).
    uint8_t GetTargetMessageState(uint32_t mmsi) override;
    void AddAisMessage(uint32_t mmsi, uint8_t stationType, bool addressed, const std::string& text) override;
    void DeleteAisMessages(uint32_t mmsi, bool alsoKept) override;

    // The target window and its selection (no window: nothing is shown).
    int32_t SelectedTarget() const override;
    void DropSelection() override;
    bool TargetWindowVisible() const override;
    void RefreshTargetWindow() override;
    void ShowTarget(int32_t slot) override;
    void TargetRemoved(int32_t slot) override;
    void HideTargetWindow() override;
    // A task-modal warning box.
    void ShowAisSendFailure(const std::string& text, const std::string& caption) override;
    // The AIS vessel watch: the mariner's danger objects of the object store.
    bool CrossesMarinerDanger(const ce::GeoPoint& from, const ce::GeoPoint& to) override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
