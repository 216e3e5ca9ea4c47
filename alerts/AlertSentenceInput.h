#pragma once
// The alert manager's side of the sentence decoder: the handlers of the received alert
// sentences (ACK, ACN and HBT from the alarm port; ALF, ALC and ARC from the supervised
// autopilot's port) and the decoder's hooks into the alert manager. They act on
// TheAlarmManager and do nothing while it does not exist. Main thread only.

#include <functional>

#include "sentences/SentenceHooks.h"

namespace korvan::alerts {

// The input channel (0..11) of the supervised autopilot's port, or -1 when there is none.
using ChannelSource = std::function<int()>;

// Registers the six handlers with the decoder. ACK, ACN and HBT are taken only on the alarm
// port's channel, ALF, ALC and ARC only on `autopilotChannel`'s.
void RegisterAlertSentenceHandlers(ChannelSource autopilotChannel);
void UnregisterAlertSentenceHandlers();

// Fills the decoder's alert-manager hooks (manager present, sensor state, raise, rectify,
// clock set, silence of every alarm).
void SetAlarmManagerHooks(sentences::SentenceHooks& hooks);

}  // namespace korvan::alerts
