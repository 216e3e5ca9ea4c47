#pragma once
// Cutting a serial port's bytes into sentence lines and judging each by the port's filter.
//
// A line starts at "$" or "!" (on the KV port, while the KV conversion is on: at an "A" that
// the next byte of the read follows with "#" or that follows a line feed of the read) and ends
// at the carriage return, which is not part of it. Bytes outside a line are dropped; a line
// feed inside a line is kept; a start character inside a line does not restart it. A line
// keeps its first 500 characters.
//
// The sentence key of a line is its first character and its characters 4 to 6 ("$GPGGA" and
// "$IIGGA" both give "$GGA"); the line passes when the port's "All" flag or the flag of its key
// is set. A line that ends before its seventh character has no key and passes only with "All".
//
// A line error reported by the driver drops the line under way (or the next one that starts in
// the same read); the errors are forgotten when no line is under way or starts in that read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/SerialLine.h"

namespace korvan::portavo {

inline constexpr int kMaxLineChars = 500;

// The sentence types of the filter, in the order of the filter flags 1..19.
inline constexpr std::string_view kSentenceKeyList =
    "$DBT$DPT$DTM$GGA$GLL$GNS$HDT$MTW$MWV$OSD$RMC$ROT$RSD$RTE$TTM$VBW$VHW$VTG$WPL";
// The flag index 1..19 of a key such as "$GGA", 0 when the key is not in the list.
int FilterIndexOfKey(std::string_view key);

// The word of the line errors (the last of the table that applies): " Break", " Frame",
// " Overrun", " Parity"; empty for none.
std::string LineErrorWord(const serial::LineErrors& errors);

// The per-port state of the line under way; it survives the closing and reopening of ports.
struct PortLineState {
    std::array<char, kMaxLineChars + 1> LineBuffer{};
    int LineLength = 0;     // characters stored, 0..kMaxLineChars
    bool InLine = false;    // a line has started
    int FilterIndex = 0;    // the line's sentence type in the filter, 1..19; 0 not in the list
};

// Where assembled lines go. Called on the assembling thread, in the order the lines end.
class LineSink {
public:
    virtual ~LineSink() = default;
    // A line of `port` that passed its filter (without its carriage return).
    virtual void PassLine(int port, std::string_view line) = 0;
    // Every ended line of `port`, passed or not, for the activity display.
    virtual void LineEnded(int port, std::string_view line, bool passed) = 0;
    // A line of `port` dropped for a line error, with the error word.
    virtual void LineDropped(int port, const std::string& errorWord) = 0;
};

struct AssemblyInput {
    int port = 0;
    std::string_view bytes;            // one read of the port
    serial::LineErrors errors;         // the line errors the driver reported with the read
    bool kvLines = false;              // the port carries KV VDR text
    const std::uint8_t* filter = nullptr;  // the port's 24-byte filter block
};

// Works through one read; true when at least one line ended.
bool AssembleLines(const AssemblyInput& input, PortLineState& state, LineSink& sink);

}  // namespace korvan::portavo
