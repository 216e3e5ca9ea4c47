/*
 * Keeps the connected providers in one record and hands them out on request. Connect replaces the
 * record, and the four lookups pass their pointer through Checked together with the names of the
 * asker and the provider. The 450 receiver is held separately because it registers itself.
 */
#include "sentences/SentenceLayerNeeds.h"

#include "core/MissingNeed.h"

namespace korvan::sentences {

namespace {

using core::Checked;

SentenceLayerNeeds g_needs;
NmeaQueueSource* g_iec450 = nullptr;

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

// Replaces all four pointers at once, so a member left null disconnects that provider. The
// providers are not owned.
void Connect(const SentenceLayerNeeds& needs) { g_needs = needs; }

const SentenceLayerNeeds& ConnectedSentenceNeeds() { return g_needs; }

AlertsForSentences* AlertsFor(std::string_view user) { return Checked(g_needs.alerts, user, "the alert manager", "the sentence layer"); }
MainWindowForSentences* MainWindowFor(std::string_view user) { return Checked(g_needs.window, user, "the main window", "the sentence layer"); }
EquipmentForSentences* EquipmentFor(std::string_view user)
{
    return Checked(g_needs.equipment, user, "the equipment managers", "the sentence layer");
}
ClockForSentences* ClockFor(std::string_view user) { return Checked(g_needs.clock, user, "the PC clock", "the sentence layer"); }

void ConnectIec450(NmeaQueueSource* source) { g_iec450 = source; }
// Null is an ordinary answer here, so it does not go through Checked.
NmeaQueueSource* Iec450Source() { return g_iec450; }

}  // namespace korvan::sentences
