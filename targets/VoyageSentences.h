#pragma once
// The own voyage data sentences to the AIS transponder: the SPW password sentence that opens
// the VSD for writing, and the VSD voyage static data sentence, each with "*hh" CR LF.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::targets {

// What the operator entered in the own voyage data editor.
struct VoyageEntry {
    std::optional<int> typeIndex;  // ship type entry 0..21; none: the type field stays empty
    int cargoIndex = 0;            // hazardous cargo entry 0..5 (6 is sent as 0)
    double draughtMetres = 0.0;    // 0..25.5
    int persons = 0;               // 0..8191
    std::string destination;       // as typed
    std::string etaText;           // "dd/mm  hh:nn" by character position
    std::optional<int> statusIndex;  // navigational status entry 0..9; none: the field stays empty
};

// "$AISPW,VSD,<mmsi>,<level>,<password>": level 2 administrator, else 1 user. nullopt for an
// empty password or one with characters that cannot stand in a sentence field.
std::optional<std::string> PasswordSentence(uint32_t ownMmsi, bool administrator, const std::string& password);

// "$AIVSD,<type>,<draught>,<persons>,<destination>,<hhmm00>,<day>,<month>,<status>,"; an empty
// field leaves the transponder's value as it is.
// Values are brought into their ranges: an hour above 24 is sent as 24 with minute 60 (not
// available), day at most 31, month at most 12, draught 0..25.5, persons 0..8191;
// "$*,!\^~" in the destination become "-" and characters outside the printable ASCII range
// are refused (replaced by "-" as well); the destination is cut to 20 characters.
std::string VoyageSentence(const VoyageEntry& entry);

// The destination as it goes into the sentence.
std::string SentenceDestination(const std::string& typed);

}  // namespace korvan::targets
