#include "sentences/SentenceLayerNeeds.h"

#include <set>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::sentences {

namespace {

SentenceLayerNeeds g_needs;
NmeaQueueSource* g_iec450 = nullptr;

// Logged once per user and need, so that a missing connection is seen without flooding the log.
template <class Need>
Need* Checked(Need* need, std::string_view user, std::string_view name)
{
    static std::set<std::string, std::less<>> logged;
    if (need == nullptr && logged.insert(std::string(user) + "/" + std::string(name)).second)
        win::LogError(user, std::string(name) + " is not connected to the sentence layer");
    return need;
}

}  // namespace

std::vector<std::string_view> SentenceLayerNeeds::Missing() const
{
    std::vector<std::string_view> missing;
    if (alerts == nullptr) missing.push_back("sentences: alerts");
    if (window == nullptr) missing.push_back("sentences: main window");
    if (equipment == nullptr) missing.push_back("sentences: equipment");
    if (clock == nullptr) missing.push_back("sentences: clock");
    return missing;
}

void Connect(const SentenceLayerNeeds& needs) { g_needs = needs; }

const SentenceLayerNeeds& ConnectedSentenceNeeds() { return g_needs; }

AlertsForSentences* AlertsFor(std::string_view user) { return Checked(g_needs.alerts, user, "the alert manager"); }
MainWindowForSentences* MainWindowFor(std::string_view user) { return Checked(g_needs.window, user, "the main window"); }
EquipmentForSentences* EquipmentFor(std::string_view user)
{
    return Checked(g_needs.equipment, user, "the equipment managers");
}
ClockForSentences* ClockFor(std::string_view user) { return Checked(g_needs.clock, user, "the PC clock"); }

void ConnectIec450(NmeaQueueSource* source) { g_iec450 = source; }
NmeaQueueSource* Iec450Source() { return g_iec450; }

}  // namespace korvan::sentences
