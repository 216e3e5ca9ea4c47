#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {

// The target side where the subsystems above it do not exist (a test of the sentence layer
// alone) or are not built yet: no chart view, alert manager, object store, message store or
// target window; the clock is the system's. Never a fallback of the layer itself: a program or
// test connects it, or derives from it, on purpose.
class NeutralTargetLinks : public TargetLinks {
public:
    // Chart view: the pixel point of a position in the main chart view.
    TargetScreenPoint GeoToScreen(const ce::GeoPoint&) const override { return {0, 0}; }

    // Alert manager.
    void RaiseAlert(int32_t /*instanceKey*/, tagALARM_TYPES /*type*/, const std::string& /*text*/) override {}
    void RectifyAlert(int32_t /*instanceKey*/, tagALARM_TYPES /*type*/) override {}

    // Object store: the AIS file (one record per MMSI) and the Info file (met/hydro blocks).
    std::optional<StoredAisStatic> ReadAisStatic(uint32_t /*mmsi*/) override { return std::nullopt; }
    void WriteAisStatic(uint32_t /*mmsi*/, const StoredAisStatic&) override {}
    // The 50-byte met/hydro block of a station, when the Info file holds one.
    bool ReadMetHydroBlock(uint32_t /*stationKey*/, uint8_t* /*block50*/) override { return false; }
    void WriteMetHydroBlock(uint32_t /*stationKey*/, const uint8_t* /*block50*/, bool /*rewrite*/) override {}
    // Whether a look-ahead segment crosses a mariner danger object.
    bool CrossesMarinerDanger(const ce::GeoPoint& /*from*/, const ce::GeoPoint& /*to*/) override { return false; }

    // AIS text message store.
    uint8_t GetTargetMessageState(uint32_t /*mmsi*/) override { return 0; }
    void AddAisMessage(uint32_t /*mmsi*/, uint8_t /*stationType*/, bool /*addressed*/,
                               const std::string& /*text*/) override {}
    // alsoKept: also the messages the operator chose to keep.
    void DeleteAisMessages(uint32_t /*mmsi*/, bool /*alsoKept*/) override {}

    // Target window.
    int32_t SelectedTarget() const override { return -1; }
    int32_t SelectedAisPartner() const override { return -1; }
    void DropSelection() override {}
    bool TargetWindowVisible() const override { return false; }
    void RefreshTargetWindow() override {}
    void ShowTarget(int32_t /*slot*/) override {}
    // A slot was freed by the target pass: the target window hides when it shows it.
    void TargetRemoved(int32_t /*slot*/) override {}
    void HideTargetWindow() override {}

    // The operator's report of a failed AIS transmission (ABK): a task-modal warning box.
    void ShowAisSendFailure(const std::string& /*text*/, const std::string& /*caption*/) override {}

    // The PC clock, seconds since 1970 UTC.
    uint32_t Now() const override { return static_cast<uint32_t>(std::time(nullptr)); }
};

}  // namespace korvan::sentences
