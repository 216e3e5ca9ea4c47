/*
 * Passes received alert sentences on to TheAlarmManager and gives the sentence layer a way to call
 * it. A handler first checks that the sentence came in on the right channel, then turns its text
 * fields into numbers, mostly with -1 for a missing or malformed one, and leaves the judgement of
 * the values to the manager. The autopilot's channel source is shared by the ALF, ALC and ARC
 * handlers; it is set at registration and dropped at unregistration. AlertManagerForSentences
 * forwards calls the other way round, from the sentence layer into the manager, and drops them
 * while there is none.
 */
#include "alerts/AlertSentenceInput.h"

#include <cmath>

#include "alerts/AlarmManager.h"
#include "core/helpers/AcknowledgeAction.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ports/PortTable.h"

namespace korvan::alerts {
namespace {

using sentences::DecodeContext;
using sentences::SentenceFields;

// The handlers are plain functions with no object to hold the source, so it lives here. As a
// function-local static it exists from its first use, whatever the order of static initialisation.
ChannelSource& AutopilotChannel() {
    static ChannelSource source;
    return source;
}

// A negative channel is refused before the comparison, so a sentence without an input channel
// cannot match a port index that is negative too.
bool OnAlarmPort(const DecodeContext& c) { return c.channel >= 0 && c.channel == sentences::AlarmPortIndex(); }

bool FromAlarmPort(const DecodeContext& c) { return TheAlarmManager && OnAlarmPort(c); }

bool FromAutopilotPort(const DecodeContext& c) {
    // The source is asked again for each sentence, so a changed autopilot port counts without a
    // new registration. It is tested first because calling an empty std::function throws.
    const ChannelSource& source = AutopilotChannel();
    return TheAlarmManager && source && c.channel >= 0 && c.channel == source();
}

int IntegerOr(const SentenceFields& f, int i, int absent) {
    int value = 0;
    return f.Integer(i, value) ? value : absent;
}

// A number read as a decimal and cut down to the whole number at or below it (the ALF revision
// counter is rounded down); `absent` when missing or malformed. ARC's identifier and instance
// go the same way: a negative fraction such as "-0.5" stays below 0, so the alert manager
// refuses it rather than taking it for instance 0.
int TruncatedOr(const SentenceFields& f, int i, int absent) {
    double value = 0.0;
    // The cast to int is undefined for NaN, infinity and values beyond the int range, so these
    // give `absent`. Within the bound 3.7 becomes 3 and -0.5 becomes -1.
    if (!f.Number(i, value) || !std::isfinite(value) || std::fabs(value) > 1e9) return absent;
    return static_cast<int>(std::floor(value));
}

// The alarm system's keep-alive (an ACK without a number) is taken before the alarm manager
// exists too, from the settings the manager is made from; an acknowledgement needs the manager.
void OnAck(DecodeContext& c, const SentenceFields& f) {
    if (!OnAlarmPort(c)) return;
    const int mode = TheAlarmManager ? TheAlarmManager->OutputMode() : core::SettingsBlock.alarm_com_type;
    if (mode != 1) return;
    const bool silenceOnAck = TheAlarmManager ? TheAlarmManager->Settings().alarm_receive_ack_silence
                                              : core::IniGlobals.alarm_receive_ack_silence;
    const int number = IntegerOr(f, 1, -1);
    // With silenceOnAck set, an ACK without a number is no keep-alive: it goes on to the manager
    // as -1 and the time-out is left as it was.
    if (number == -1 && !silenceOnAck) {
        sentences::SetSensorTimeout(sentences::kTimeoutAlarmPortAck, 59);  // a heartbeat of the alarm system
        return;
    }
    if (TheAlarmManager) TheAlarmManager->HandleAckSentence(number);
}

void OnAcn(DecodeContext& c, const SentenceFields&) {
    // The manager gets the sentence text itself, not the split fields.
    if (FromAlarmPort(c)) TheAlarmManager->HandleAcnSentence(c.raw);
}


void OnAlf(DecodeContext& c, const SentenceFields& f) {
    if (!FromAutopilotPort(c)) return;
    AlfFields alf;
    alf.total = IntegerOr(f, 1, -1);
    alf.number = IntegerOr(f, 2, -1);
    alf.sequence = IntegerOr(f, 3, -1);
    alf.time = std::string(f.Text(4));
    alf.category = f.Letter(5);
    alf.priority = f.Letter(6, '_');
    alf.state = f.Letter(7);
    alf.mnemonic = std::string(f.Text(8));
    alf.identifier = IntegerOr(f, 9, -1);
    // A missing instance means 0, which is also how this station writes it (InstanceField leaves 0
    // empty). A field that is there but malformed gives -1, so the two cases stay apart.
    alf.instance = f.Has(10) ? IntegerOr(f, 10, -1) : 0;
    alf.revision = TruncatedOr(f, 11, -1);
    alf.escalation = IntegerOr(f, 12, -1);
    alf.text = std::string(f.Text(13));
    TheAlarmManager->HandleAlfSentence(alf);
    // Each ALF or ALC on this port sets the time-out back to 35 seconds, whatever the manager made
    // of its content. ARC does not touch it.
    sentences::SetSensorTimeout(sentences::kTimeoutAutopilotAlerts, 35);
}

void OnAlc(DecodeContext& c, const SentenceFields&) {
    if (!FromAutopilotPort(c)) return;
    TheAlarmManager->HandleAlcSentence(c.line);
    sentences::SetSensorTimeout(sentences::kTimeoutAutopilotAlerts, 35);
}

void OnArc(DecodeContext& c, const SentenceFields& f) {
    if (!FromAutopilotPort(c)) return;
    TheAlarmManager->HandleArcSentence(f.Text(1), f.Text(2), TruncatedOr(f, 3, -1),
                                       f.Has(4) ? TruncatedOr(f, 4, -1) : 0, f.Letter(5));
}

}  // namespace

void HandleAlertHbt(DecodeContext& c, const SentenceFields& f) {
    if (!TheAlarmManager || !FromAlarmPort(c)) return;
    double interval = 0.0;
    // A missing or malformed interval reaches the manager as 0.0, a missing sequence number as -1.
    if (!f.Number(1, interval)) interval = 0.0;
    TheAlarmManager->HandleHbtSentence(interval, f.Letter(2), IntegerOr(f, 3, -1));
}

void RegisterAlertSentenceHandlers(ChannelSource autopilotChannel) {
    // Set before the handlers are registered, so that the first ALF, ALC or ARC already finds its
    // channel.
    AutopilotChannel() = std::move(autopilotChannel);
    sentences::RegisterSentenceHandler(sentences::kACK, OnAck);
    sentences::RegisterSentenceHandler(sentences::kACN, OnAcn);
    sentences::RegisterSentenceHandler(sentences::kHBT, HandleAlertHbt);
    sentences::RegisterSentenceHandler(sentences::kALF, OnAlf);
    sentences::RegisterSentenceHandler(sentences::kALC, OnAlc);
    sentences::RegisterSentenceHandler(sentences::kARC, OnArc);
}

void UnregisterAlertSentenceHandlers() {
    for (int code : {sentences::kACK, sentences::kACN, sentences::kHBT, sentences::kALF, sentences::kALC,
                     sentences::kARC})
        sentences::RegisterSentenceHandler(code, nullptr);
    // From here FromAutopilotPort answers false even if one of its handlers were still called.
    AutopilotChannel() = nullptr;
}

bool AlertManagerForSentences::AlarmManagerExists() const { return TheAlarmManager != nullptr; }

void AlertManagerForSentences::SetSensorState(int slot, bool available) {
    if (TheAlarmManager) TheAlarmManager->SetSensorState(slot, available ? 1 : 0);
}

void AlertManagerForSentences::RaiseAlert(int key, tagALARM_TYPES type, const std::string& text) {
    if (TheAlarmManager) TheAlarmManager->RaiseAlert(key, type, text);
}

void AlertManagerForSentences::RectifyAlert(int key, tagALARM_TYPES type) {
    if (TheAlarmManager) TheAlarmManager->RectifyAlert(key, type);
}

void AlertManagerForSentences::ClockWasSet() {
    if (TheAlarmManager) TheAlarmManager->RestampContourHold();
}

void AlertManagerForSentences::SilenceAllAlarms() {
    if (TheAlarmManager) TheAlarmManager->SilenceAllAlarms();
}

// Takes the same path as the operator's key instead of calling the manager directly, so there is
// no test for TheAlarmManager here.
void AlertManagerForSentences::RemoteAcknowledge() { core::HandleAcknowledgeKey(true, true, 0); }

}  // namespace korvan::alerts
