#include "tools/aisdecode/AisRecording.h"

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/NoEquipmentManagers.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/NeutralTargetLinks.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::aisdecode {

namespace {

using namespace korvan::sentences;

constexpr int kRadarChannel = 1;  // COM2 the radar
constexpr int kGpsChannel = 2;    // COM3 the position receiver

// The program around the sentence input: no alert manager, main window features or clock
// control; live sentences (no replay), position sensor 1 in use.
class InputOnlyProgram final : public AlertsForSentences, public MainWindowForSentences, public ClockForSentences {
public:
    bool AlarmManagerExists() const override { return false; }
    void SetSensorState(int, bool) override {}
    void RaiseAlert(int, tagALARM_TYPES, const std::string&) override {}
    void RectifyAlert(int, tagALARM_TYPES) override {}
    void ClockWasSet() override {}
    void SilenceAllAlarms() override {}
    void RemoteAcknowledge() override {}

    bool ReplayActive() const override { return false; }
    int PositionSensorInUse() const override { return 0; }
    double SpeedOverGroundInUse() const override { return 0.0; }
    void ShowAutopilotHeading(float) override {}
    void ShowDockingHeading(float) override {}
    void SetTripDistance(double) override {}
    void PositionUpdated() override {}
    void TargetsChanged() override {}
    void PaintOverlay() override {}
    bool LopPageShowing() const override { return false; }
    void AddRadarLop(int, const std::string&, double, float) override {}
    void AddBearing(int, double) override {}
    void DecodeRouteSentences(const std::string&) override {}
    void RouteSentenceReceived() override {}
    void DropLibraryRoute() override {}

    UtcClockTime ReadUtcClock() const override { return {}; }
    bool SetUtcClock(const UtcClockTime&) override { return false; }
};

}  // namespace

void StartAisRecording() {
    static InputOnlyProgram program;
    static NoEquipmentManagers equipment;
    static NeutralTargetLinks links;
    Connect(SentenceLayerNeeds{&program, &program, &equipment, &program});
    ConnectTargetLinks(&links);

    core::SettingsBlock = {};
    core::IniGlobals = {};
    core::SettingsBlock.mmsi = 257000000;
    core::SensorIecQueueIndex.fill(-1);
    core::SensorTimeouts.fill(-1);
    core::SettingsBlock.sensor_port[kSlotAis - 1] = kAisChannel + 1;
    core::SettingsBlock.sensor_port[kSlotRadarTargets1 - 1] = kRadarChannel + 1;
    core::SettingsBlock.sensor_id[kSlotRadarTargets1 - 1] = kKindTTDTLB;
    core::SettingsBlock.sensor_port[kSlotPosition1 - 1] = kGpsChannel + 1;
    core::SettingsBlock.sensor_id[kSlotPosition1 - 1] = kKindGGA;
    core::SettingsBlock.sensor_port[kSlotHeading1 - 1] = kGpsChannel + 1;
    core::SettingsBlock.sensor_id[kSlotHeading1 - 1] = kKindHDT;
    core::IniGlobals.ais_sleep_filter = false;
    core::IniGlobals.AisActivationRangeNm = 9999.0;
    core::IniGlobals.ttdMode = true;
    InitTargetTable();
    TargetConnector() = target_connector{};
    TargetConnector().LabelMode = true;
    TargetConnector().CorrIsTargetNumber = true;
    InitOwnShipSensors();
    TargetInputs = {};
    TargetInputs.sensorPositionValid = true;
    ResetDecoder();
    ResetTargetSentenceState();
    RegisterTargetSentenceHandlers();
}

uint64_t RecordSentences(std::string_view log, int channel) {
    const uint64_t before = DecoderCountersOf(channel).sentences;
    for (size_t at = 0; at < log.size(); at += kChunkCapacity)
        DecodeSentences(channel, -1, log.substr(at, kChunkCapacity));
    return DecoderCountersOf(channel).sentences - before;
}

int TargetsHeld() {
    int used = 0;
    for (int s = 0; s < kTargetSlots; ++s) used += IsUsedTargetSlot(s) ? 1 : 0;
    return used;
}

}  // namespace korvan::aisdecode
