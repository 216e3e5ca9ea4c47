#pragma once
// The NAVTEX messages received from the NAVTEX receiver: a fixed ring of message records, saved
// to "Navtex.txt" in the program folder and loaded again at start-up, with the positions found
// in each message's text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// One message.
struct navtexmsgtyp {
    int32_t sequenceId = 0;  // given by the sentence decoder (written with two digits)
    int32_t progress = 0;    // a later copy of the message with a higher count replaces the text
    char code[5] = {};       // B1 B2 B3 B4: transmitter, message type, two-digit serial; zero-terminated
    double received = 0;     // date-time of reception (days since 30 December 1899)
    uint8_t channel = 0;     // receiver channel (frequency index)
    uint8_t kept = 0;        // kept by the operator: never overwritten
    uint8_t aged = 0;        // older than a day (or replaced): shown grey
    uint8_t listed = 0;      // set while the NAVTEX window lists the message
    ce::GeoPoint position{};               // the first position found in the text
    std::vector<ce::GeoPoint> positions;   // all positions found, when there are two or more
    ce::GeoPoint mark{};                   // kept by the chart overlay
    std::vector<ce::GeoPoint> marks;       // kept by the chart overlay
    std::string text;                      // the message text (UTF-8)
};

inline constexpr int kNavtexRingSize = 300;         // records 0..299 form the ring
inline constexpr int kNavtexAssemblyRecord = 300;   // the decoder's record under assembly
inline constexpr int kNavtexMaxKept = 280;          // so that the ring always has free records

// The ring and the record under assembly.
extern std::array<navtexmsgtyp, kNavtexRingSize + 1> NavtexRing;
// The newest message; starts at 299. The decoder advances it (299 wraps to 0), skipping kept
// records.
extern int32_t NavtexNewestIndex;

// Writes the ring, newest first, to "Navtex.txt" (through the atomic write: a failure leaves the
// old file and is logged). Records with an empty text are not written. False on failure.
bool SaveNavtexFile();
// Fills records 299, 298, ... from "Navtex.txt"; nothing when it cannot be read. Loading stops
// at a header that does not begin "##". NavtexNewestIndex is left as it is.
void LoadNavtexFile();

// The positions in a message text ("58-30.5N 010-20.3E", "58 30.5N - 010 20.3E" or
// "58.50N - 010.34E"), in order; true when at least one was found. Positions at latitude or
// longitude 0 are not found. `decimalSeparator` is the operator's number format's.
bool ParsePositionsInText(const std::string& text, std::vector<ce::GeoPoint>& positions, char decimalSeparator = '.');

// Selection masks of 26 letters (transmitter areas and message types): flag k selects letter
// 'A' + k. The text form is the hexadecimal mask of the NRM sentence, the last digit carrying
// flags 0..3 (bit value 1 = flag 0).
inline constexpr int kNavtexMaskFlags = 32;
using NavtexMaskFlags = std::array<uint8_t, kNavtexMaskFlags>;

// Flags 0..25 get `defaultValue`, then the last 8 characters at most set four flags each;
// characters other than 0-9 and A-F (upper case) leave their flags at the default.
void NavtexMaskFromHex(const std::string& text, NavtexMaskFlags& flags, uint8_t defaultValue);
// One hexadecimal digit per four flags from flag 0 on, most significant first; 32 flags give
// eight digits.
std::string NavtexMaskToHex(const NavtexMaskFlags& flags, int count = kNavtexMaskFlags);
// "A, B, D", "A-C", or "<empty>".
std::string NavtexMaskToText(const std::string& maskText);

// The same flags as the bit set of the settings (bit k = flag k).
NavtexMaskFlags NavtexMaskFromBits(uint32_t bits);
uint32_t NavtexMaskToBits(const NavtexMaskFlags& flags);

}  // namespace korvan::core
