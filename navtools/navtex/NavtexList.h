#pragma once
// What the NAVTEX window lists of the NAVTEX ring: the messages that pass its transmitter area
// and message type filters and its age choice (new, the last 66 hours, all), newest first, with
// the texts of the five columns; the kept and new counts and the window caption; the texts of
// the type descriptions, frequencies and receiver masks; and the operator's notes appended to a
// message. Listing marks the listed messages (the chart marks only those) and turns messages
// received more than a day ago old. Main thread only.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/navtex/NavtexStore.h"
#include "sentences/navtex/NavtexSentences.h"

namespace korvan::navtools {

enum class NavtexAge { New, Last66Hours, All };

// The age choice of the settings' two flags (neither: new messages only).
NavtexAge NavtexAgeOf(bool show66Hours, bool showAll);

struct NavtexListFilter {
    core::NavtexMaskFlags areas{};  // flag k: transmitter letter 'A' + k listed
    core::NavtexMaskFlags types{};  // flag k: message type letter 'A' + k listed
    NavtexAge age = NavtexAge::New;
};

inline constexpr int kNavtexColumns = 5;  // Code, Time, Freq., Type, Message

struct NavtexListRow {
    int ringIndex = -1;
    std::array<std::string, kNavtexColumns> cells;
    bool kept = false;
    bool old = false;
};

struct NavtexList {
    std::vector<NavtexListRow> rows;  // newest first
    int keptCount = 0;                // kept messages in the whole ring
    int newCount = 0;                 // listed messages neither old nor kept
};

// Lists the ring from its newest record backwards. `now` is the program's UTC time (a day
// number), `timeZoneSteps` the settings' 10-minute steps from local time to UTC; the message in
// the text pane (`selectedIndex`, -1 none) stays listed in the "New" choice after it turned old.
// Every record's listed flag is set or cleared, and a listed message that is neither kept nor
// old turns old when it was received more than a day before `now`. Messages with serial "00"
// pass both filters.
NavtexList ListNavtexMessages(std::array<core::navtexmsgtyp, core::kNavtexRingSize + 1>& ring, int newestIndex,
                              const NavtexListFilter& filter, double now, int selectedIndex, int timeZoneSteps);

// "A nav warning" ... "Z no msg"; any other letter as itself.
std::string NavtexTypeText(char letter);
// 1 "490", 2 "518", 3 "4209", anything else empty.
std::string NavtexFrequencyText(int frequencyCode);
// The reception time (program UTC) as local time, "dd/mm hh:nn".
std::string NavtexTimeText(double received, int timeZoneSteps);
// "Navtex", "Navtex (1 new message)" or "Navtex (%d new messages)".
std::string NavtexCaption(int newCount);
// The caption of a filter's "all"/"none" button: "none" when more than half the items are on.
const char* NavtexAllNoneCaption(int checkedCount, int itemCount);

// The receiver masks as the mask pane shows them, line by line.
std::vector<std::string> NavtexMaskLines(const std::map<std::string, sentences::navtexmask>& masks);

// The message text with the operator's note: the notes header once, then "note (stamp)".
std::string WithOperatorNote(const std::string& text, const std::string& note, const std::string& stamp);

}  // namespace korvan::navtools
