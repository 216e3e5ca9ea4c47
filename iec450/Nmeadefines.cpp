/*
 * Gives access to the error counters by slot number through a table of member pointers, and tests
 * or sums a whole set of them.
 */
#include "iec450/Nmeadefines.h"

#include <array>

namespace korvan::iec450 {

namespace {
// The order must match the slot numbers in the header, because T450Receiver::CategoryOf derives a
// category from the position.
constexpr std::array<uint32_t ErrorCounters::*, ErrorCounters::kSlots> kSlotMembers = {
    &ErrorCounters::udp_overflow,  &ErrorCounters::udp_header,      &ErrorCounters::udp_checksum,
    &ErrorCounters::tag_checksum,  &ErrorCounters::tag_syntax,      &ErrorCounters::tag_framing,
    &ErrorCounters::tag_formatting, &ErrorCounters::tag_content,    &ErrorCounters::nmea_syntax,
    &ErrorCounters::nmea_checksum, &ErrorCounters::output_overflow, &ErrorCounters::ignored,
    &ErrorCounters::forwarded};
}  // namespace

// A negative index becomes a huge size_t in the cast, so at() throws std::out_of_range for it too.
uint32_t& ErrorCounters::Slot(int index) { return this->*kSlotMembers.at(static_cast<size_t>(index)); }

uint32_t ErrorCounters::Slot(int index) const { return this->*kSlotMembers.at(static_cast<size_t>(index)); }

// Both below run for every received line: no bounds-checked slot calls.
bool ErrorCounters::AnyLineError() const {
    return (tag_checksum | tag_syntax | tag_framing | tag_formatting | tag_content | nmea_syntax | nmea_checksum |
            output_overflow) != 0;
}

void ErrorCounters::Add(const ErrorCounters& other) {
    for (const auto member : kSlotMembers) this->*member += other.*member;
}

}  // namespace korvan::iec450
