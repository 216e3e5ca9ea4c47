#pragma once
// The alert manager's side of the sentence decoder: the handlers of the received alert
// sentences (ACK, ACN and HBT from the alarm port; ALF, ALC and ARC from the supervised
// autopilot's port) and the alert manager as the sentence layer needs it. They act on
// TheAlarmManager and do nothing while it does not exist. Main thread only.

#include <functional>

#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SentenceHandlers.h"

namespace korvan::alerts {

// The input channel (0..11) of the supervised autopilot's port, or -1 when there is none.
using ChannelSource = std::function<int()>;

// Registers the six handlers with the decoder. ACK, ACN and HBT are taken only on the alarm
// port's channel, ALF, ALC and ARC only on `autopilotChannel`'s. A program whose INS side
// wants HBT too registers one HBT handler that calls both after this.
void RegisterAlertSentenceHandlers(ChannelSource autopilotChannel);

// The alert manager's side of HBT: a heartbeat on the alarm port.
void HandleAlertHbt(sentences::DecodeContext& context, const sentences::SentenceFields& fields);
void UnregisterAlertSentenceHandlers();

// The alert manager as the sentence layer needs it: TheAlarmManager's sensor state, alerts,
// clock-set restamp and silence; the remote acknowledge is the operator's acknowledge action
// (HandleAcknowledgeKey with offerList and remote, alarm number 0).
class AlertManagerForSentences final : public sentences::AlertsForSentences {
public:
    bool AlarmManagerExists() const override;
    void SetSensorState(int slot, bool available) override;
    void RaiseAlert(int instanceKey, tagALARM_TYPES alertType, const std::string& text) override;
    void RectifyAlert(int instanceKey, tagALARM_TYPES alertType) override;
    void ClockWasSet() override;
    void SilenceAllAlarms() override;
    void RemoteAcknowledge() override;
};

}  // namespace korvan::alerts
