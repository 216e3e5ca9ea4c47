// The alert manager's side of the four port queues: queueing finished sentences, the ALF of
// one alert, the ALC list and refusals.

#include "alerts/AlarmManager.h"
#include "alerts/AlertSentences.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::alerts {

// Sentences for the ports are placed in per-port queues, and a port's sender is woken by a
// separate signal. Alert sentences and lists go to Alarm, Vdr and Ins, refusals to Alarm and Ins,
// and commands to Autopilot alone. Callers that queue without signalling must signal later, as the
// tick does after the ALC list.
void AlarmManager::SignalPort(AlertPort port) {
    switch (port) {
        case AlertPort::Alarm: needs_.sentences->SignalAlarmComOut(); break;
        case AlertPort::Vdr: needs_.sentences->SignalVdrComOut(); break;
        case AlertPort::Ins: needs_.sentences->SignalInsComOut(); break;
        case AlertPort::Autopilot: needs_.sentences->SignalNP5000ComOut(); break;
    }
}

void AlarmManager::QueuePortSentence(AlertPort port, std::string sentence, bool signal) {
    PortQueue(port).Queue(std::move(sentence));
    if (signal) SignalPort(port);
}

void AlarmManager::TakePortSentences(AlertPort port, std::vector<std::string>& out) {
    PortQueue(port).Take(out);
}

void AlarmManager::ReturnPortSentences(AlertPort port, std::vector<std::string> unsent) {
    PortQueue(port).Return(std::move(unsent));
}

// The ALF time field stays empty while neither position sensor delivers data.
bool AlarmManager::IsWithTime() const {
    return needs_.sentences->SensorTimeout(sentences::kTimeoutPosition1) >= 1 ||
           needs_.sentences->SensorTimeout(sentences::kTimeoutPosition2) >= 1;
}

// The sequence number steps once per alert, after the loop, not once per port; 9 is followed by 0.
void AlarmManager::QueueAlf(TAlarm& alarm) {
    for (AlertPort port : {AlertPort::Alarm, AlertPort::Vdr, AlertPort::Ins}) {
        std::vector<std::string> sentences;
        AppendAlfSentences(alarm, sentences, AlfSequence);
        PortQueue(port).Queue(sentences);
        SignalPort(port);
    }
    AlfSequence = (AlfSequence + 1) % 10;
}

void AlarmManager::QueueAlcList() {
    // The list is formatted once, so the three ports get the same text under one number, 0 to 99.
    // Nothing is signalled here.
    const std::vector<std::string> list = FormatAlcList(AlertList, AlcSequence);
    AlcSequence = (AlcSequence + 1) % 100;
    for (AlertPort port : {AlertPort::Alarm, AlertPort::Vdr, AlertPort::Ins}) PortQueue(port).Queue(list);
}

void AlarmManager::SendArc(std::string_view mnemonic, int32_t identifier, int32_t instance, char command) {
    const std::string arc = FormatArc(mnemonic, identifier, instance, command, Now());
    QueuePortSentence(AlertPort::Alarm, arc, true);
    QueuePortSentence(AlertPort::Ins, arc, true);
}

void AlarmManager::ForwardCommand(const TAlarm& a, char command, std::string_view talker) {
    // A command still queued when the tick finds BamLinkAlive false is dropped there.
    QueuePortSentence(AlertPort::Autopilot,
                      FormatAcn(talker, a.Mnemonic, a.Identifier, a.Instance, command, Now()), true);
}

}  // namespace korvan::alerts
