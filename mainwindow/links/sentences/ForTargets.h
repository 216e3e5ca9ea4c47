#pragma once
// What the program gives the target store, the AIS decoder and the radar target parsers from
// above them: the alert manager's alerts (AIS vessel watch, lost AtoN and locating device) and
// the PC clock, the main window's chart view for the targets' screen points, the AIS text
// message store, the target window, and the object store's AIS information file and Info file
// (the met/hydro stations' blocks).

#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {

class TForm1;

class ProgramForTargets final : public sentences::TargetLinks {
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
    // The object store's Info file: a met/hydro station's block (none before the store is open).
    bool ReadMetHydroBlock(uint32_t stationKey, uint8_t* block50) override;
    void WriteMetHydroBlock(uint32_t stationKey, const uint8_t* block50, bool rewrite) override;
    // The AIS text message store (none before the program makes it: no messages).
    uint8_t GetTargetMessageState(uint32_t mmsi) override;
    void AddAisMessage(uint32_t mmsi, uint8_t stationType, bool addressed, const std::string& text) override;
    void DeleteAisMessages(uint32_t mmsi, bool alsoKept) override;

    // The target window and its selection (no window: nothing is shown).
    int32_t SelectedTarget() const override;
    int32_t SelectedAisPartner() const override;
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
    // The PC clock, seconds since 1970 UTC.
    uint32_t Now() const override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
