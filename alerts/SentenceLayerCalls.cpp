#include "alerts/SentenceLayerCalls.h"

#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/TargetDisplayFilter.h"
#include "core/state/GlobalState.h"
#include "sentences/ais/AisDecoder.h"
#include "sentences/autopilot/TrackLossFlags.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/OutputThreads.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::alerts {

namespace {

constexpr int32_t kRadar2NumberBase = 3000;  // radar 2's targets are numbered from 3000
constexpr int32_t kRepaintLostTarget = 32;

bool IsAisKind(int8_t kind) { return kind >= 4 && kind <= 7; }

bool OfSource(const sentences::Arpa_typ& target, TargetSource source)
{
    switch (source) {
    case TargetSource::Radar1: return target.Kind == 0 && target.Number < kRadar2NumberBase;
    case TargetSource::Radar2: return target.Kind == 0 && target.Number >= kRadar2NumberBase;
    case TargetSource::Ais: return IsAisKind(target.Kind);
    }
    return false;
}

}  // namespace

void SentenceLayerCalls::SignalAlarmComOut() { sentences::SignalAlarmComOut(); }
void SentenceLayerCalls::SignalVdrComOut() { sentences::SignalVdrComOut(); }
void SentenceLayerCalls::SignalInsComOut() { sentences::SignalInsComOut(); }
void SentenceLayerCalls::SignalNP5000ComOut() { sentences::SignalNP5000ComOut(); }
void SentenceLayerCalls::TriggerWarningSound() { sentences::TriggerWarningSound(); }
void SentenceLayerCalls::SetMonitorAlertState(bool alarms, bool warnings)
{
    sentences::SetMonitorAlertState(alarms, warnings);
}
bool SentenceLayerCalls::MonitorAlarmIndicationOn() const { return sentences::Monitor.backlightMinimum; }
void SentenceLayerCalls::SendMonitorCommand(int32_t command) { sentences::SendMonitorCommand(command); }
void SentenceLayerCalls::SetBnwasOutputDue() { sentences::BnwasOutputPending = true; }

int32_t SentenceLayerCalls::SensorTimeout(int32_t slot) const
{
    if (slot < 0 || slot >= core::kSensorTimeoutSlots) return -1;
    return core::SensorTimeouts[static_cast<std::size_t>(slot)];
}
void SentenceLayerCalls::SetSensorTimeout(int32_t slot, int32_t seconds) { sentences::SetSensorTimeout(slot, seconds); }
char SentenceLayerCalls::AutopilotMode() const { return sentences::AutopilotModeLetter; }
int32_t SentenceLayerCalls::TrackControlDataTimeout() const { return sentences::TrackControlDataTimeout; }
bool SentenceLayerCalls::AisDataSeen() const { return sentences::AisDataSeen; }
void SentenceLayerCalls::SetTrackPositionLost(bool lost) { sentences::TrackPositionLost = lost; }
void SentenceLayerCalls::SetTrackHeadingLost(bool lost) { sentences::TrackHeadingLost = lost; }

void SentenceLayerCalls::ResetPositionFix(int32_t sensor)
{
    if (sensor < 0 || sensor >= static_cast<int32_t>(sentences::PositionSensors.size())) return;
    sentences::PositionSensor& fix = sentences::PositionSensors[static_cast<std::size_t>(sensor)];
    fix.quality = sentences::kFixInvalid;
    fix.modeLetter = ' ';
}

void SentenceLayerCalls::ExpireTargets(TargetSource source)
{
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
        sentences::Arpa_typ& target = sentences::TargetTable[static_cast<std::size_t>(slot)];
        if (target.Number != -1 && OfSource(target, source)) target.Status = 'X';
    }
}

void SentenceLayerCalls::RemoveLostAisTargets()
{
    // Every AIS target goes through the clean-up of the acknowledge key: a lost one is removed,
    // a dangerous one (LostState 1) counts as acknowledged (5).
    for (int slot = 0; slot < sentences::kTargetSlots; ++slot) {
        const sentences::Arpa_typ& target = sentences::TargetTable[static_cast<std::size_t>(slot)];
        const int8_t kind = target.Kind;
        if (target.Number != -1 &&
            (kind == sentences::kKindAisVessel || kind == sentences::kKindAisStatic || kind == sentences::kKindAisStation))
            core::RemoveLostTarget(slot);
    }
}

std::optional<TargetLostInfo> SentenceLayerCalls::TargetState(int32_t slot) const
{
    if (!sentences::IsUsedTargetSlot(slot)) return std::nullopt;
    const sentences::Arpa_typ& target = sentences::TargetTable[static_cast<std::size_t>(slot)];
    return TargetLostInfo{target.LostState, target.Status};
}

void SentenceLayerCalls::SetTargetLostState(int32_t slot, int32_t lostState)
{
    if (sentences::IsUsedTargetSlot(slot))
        sentences::TargetTable[static_cast<std::size_t>(slot)].LostState = static_cast<int8_t>(lostState);
}

void SentenceLayerCalls::FreeTargetSlot(int32_t slot)
{
    if (slot < 0 || slot >= sentences::kTargetSlots) return;
    sentences::FreeTargetSlot(slot);
    sentences::TargetLinks& links = sentences::ConnectedTargetLinks();
    if (links.SelectedTarget() == slot) links.HideTargetWindow();
    core::RequestOverlayRepaint(kRepaintLostTarget);
}

}  // namespace korvan::alerts
