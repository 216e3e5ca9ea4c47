/*
 * Turns the stored NAVTEX ring into display rows and supplies the texts around them.
 * ListNavtexMessages walks the ring, lets Passes judge each record and builds the cells with the
 * text functions below. It also writes the listed and aged flags back into the ring, so one
 * listing affects what the next one shows. The remaining functions only build strings or choices
 * from their arguments and keep no state.
 */
#include "navtools/navtex/NavtexList.h"

#include <algorithm>
#include <cstring>

#include "core/helpers/Formatting.h"
#include "platform/win/Com.h"

namespace korvan::navtools {

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr double kOldAfterDays = 1.0;
constexpr double k66HoursInDays = 2.75;
constexpr int kTimeZoneStepMinutes = 10;
constexpr const char* kNotesHeader = "Operator Notes:";

struct TypeText {
    char letter;
    const char* text;
};
constexpr TypeText kTypeTexts[] = {
    {'A', "A nav warning"}, {'B', "B met warning"}, {'C', "C ice report"},  {'D', "D sar/pirate"},
    {'E', "E met forecast"}, {'F', "F pilot/vts"},  {'G', "G ais"},         {'H', "H loran"},
    {'J', "J gnss"},        {'K', "K navaid other"}, {'L', "L nav warning"}, {'V', "V special"},
    {'W', "W special"},     {'X', "X special"},     {'Y', "Y special"},     {'Z', "Z no msg"},
};

// Whether the letter's flag is on; letters outside A..Z are never selected.
bool Selected(const core::NavtexMaskFlags& flags, char letter)
{
    return letter >= 'A' && letter <= 'Z' && flags[size_t(letter - 'A')] != 0;
}

// Kept messages are exempt from both age choices but not from the area and type filters. Serial
// "00" is the reverse: it skips the letter filters, yet its age still counts.
bool Passes(const core::navtexmsgtyp& m, const NavtexListFilter& filter, double now, int index, int selectedIndex)
{
    // An empty first character marks a record without a message.
    if (m.code[0] == 0) return false;
    const bool kept = m.kept != 0;
    // "New" goes by the aged flag, not by the reception time, so the result depends on earlier
    // listings.
    if (filter.age == NavtexAge::New && !kept && m.aged != 0 && index != selectedIndex) return false;
    const bool serialZero = m.code[2] == '0' && m.code[3] == '0';
    if (!serialZero && (!Selected(filter.areas, m.code[0]) || !Selected(filter.types, m.code[1]))) return false;
    // A reception time of 0 means unknown and passes. Exactly 2.75 days (66 / 24) still passes
    // too.
    if (filter.age == NavtexAge::Last66Hours && !kept && m.received != 0 && now - m.received > k66HoursInDays)
        return false;
    return true;
}

}  // namespace

NavtexAge NavtexAgeOf(bool show66Hours, bool showAll)
{
    if (showAll) return NavtexAge::All;
    return show66Hours ? NavtexAge::Last66Hours : NavtexAge::New;
}

NavtexList ListNavtexMessages(std::array<core::navtexmsgtyp, core::kNavtexRingSize + 1>& ring, int newestIndex,
                              const NavtexListFilter& filter, double now, int selectedIndex, int timeZoneSteps)
{
    NavtexList list;
    // The array has one element more than the ring; the clamp and the wrap from 0 to
    // kNavtexRingSize - 1 keep that last element out of the walk.
    int index = std::clamp(newestIndex, 0, core::kNavtexRingSize - 1);
    for (int visited = 0; visited < core::kNavtexRingSize; ++visited, index = index == 0 ? core::kNavtexRingSize - 1 : index - 1) {
        core::navtexmsgtyp& m = ring[size_t(index)];
        // Counted before the filter, so kept messages that are not listed are included.
        if (m.kept != 0) ++list.keptCount;
        m.listed = 0;
        if (!Passes(m, filter, now, index, selectedIndex)) continue;
        m.listed = 1;
        NavtexListRow row;
        row.ringIndex = index;
        // The length is bounded by the array because the code may fill it without a terminating
        // zero.
        row.cells[0] = std::string(m.code, strnlen(m.code, sizeof m.code));
        if (m.received != 0) {
            row.cells[1] = NavtexTimeText(m.received, timeZoneSteps);
            // This runs after Passes, so a message more than a day old whose flag is still clear
            // is listed under "New" once more, already as old, and drops out at the next listing
            // unless selected. Messages the filter rejects do not age here.
            if (m.kept == 0 && m.aged == 0 && now - m.received > kOldAfterDays) m.aged = 1;
        }
        // Must follow the ageing step, or a message turning old in this pass would still be
        // counted as new.
        if (m.aged == 0 && m.kept == 0) ++list.newCount;
        row.cells[2] = NavtexFrequencyText(m.channel);
        row.cells[3] = NavtexTypeText(m.code[1]);
        row.cells[4] = m.text;
        // Line breaks become spaces so that the message fits one row; the stored text is
        // unchanged.
        std::replace(row.cells[4].begin(), row.cells[4].end(), '\n', ' ');
        row.kept = m.kept != 0;
        row.old = m.aged != 0;
        list.rows.push_back(std::move(row));
    }
    return list;
}

std::string NavtexTypeText(char letter)
{
    for (const TypeText& t : kTypeTexts)
        if (t.letter == letter) return t.text;
    // Zero is handled apart because a string of one zero character would not be empty.
    return letter == 0 ? std::string() : std::string(1, letter);
}

std::string NavtexFrequencyText(int frequencyCode)
{
    switch (frequencyCode) {
    case 1: return "490";
    case 2: return "518";
    case 3: return "4209";
    default: return {};
    }
}

std::string NavtexTimeText(double received, int timeZoneSteps)
{
    // Steps lead from local time to UTC, hence the subtraction: -12 steps give received + 120 /
    // 1440, two hours later.
    const double local = received - timeZoneSteps * kTimeZoneStepMinutes / kMinutesPerDay;
    const std::optional<win::DateTimeParts> t = win::DecodeOleDate(local);
    if (!t) return {};
    return core::FormatText("%02d/%02d %02d:%02d", t->day, t->month, t->hour, t->minute);
}

std::string NavtexCaption(int newCount)
{
    if (newCount == 0) return "Navtex";
    if (newCount == 1) return "Navtex (1 new message)";
    return core::FormatText("Navtex (%d new messages)", newCount);
}

const char* NavtexAllNoneCaption(int checkedCount, int itemCount)
{
    // Doubling avoids a rounded half: 13 of 26 gives "all", 14 gives "none", and an empty list
    // gives "all".
    return checkedCount * 2 > itemCount ? "none" : "all";
}

std::vector<std::string> NavtexMaskLines(const std::map<std::string, sentences::navtexmask>& masks)
{
    std::vector<std::string> lines{"Navtex receiver masks", ""};
    for (const auto& [key, mask] : masks) {
        // A zero function or frequency marks a mask that is not filled in.
        if (mask.functionCode == 0 || mask.frequencyIndex == 0) continue;
        std::string function;
        switch (mask.functionCode) {
        case 1: function = "Storage mask"; break;
        case 2: function = "Printer mask"; break;
        case 3: function = "INS mask"; break;
        default: function = core::FormatText("Function %d mask", mask.functionCode);
        }
        std::string frequency;
        switch (mask.frequencyIndex) {
        case 1: frequency = "490 kHz"; break;
        case 2: frequency = "518 kHz"; break;
        case 3: frequency = "4 209,5 kHz"; break;
        default: frequency = core::FormatText("frequency %d", mask.frequencyIndex);
        }
        lines.push_back(function + " for " + frequency + ":");
        lines.push_back("Transmitter coverage area mask: " + core::NavtexMaskToText(mask.areaMask) +
                        "   Message type mask: " + core::NavtexMaskToText(mask.typeMask));
    }
    return lines;
}

std::string WithOperatorNote(const std::string& text, const std::string& note, const std::string& stamp)
{
    std::string result = text;
    // Later notes find the header already in the text and are appended beneath the earlier ones.
    if (result.find(kNotesHeader) == std::string::npos)
        result += std::string("\n------------------------------\n") + kNotesHeader + "\n";
    result += note + " (" + stamp + ")\n";
    return result;
}

}  // namespace korvan::navtools
