#include "iec450/Nmeadefines.h"

#include <array>

namespace korvan::iec450 {

namespace {
constexpr std::array<uint32_t ErrorCounters::*, ErrorCounters::kSlots> kSlotMembers = {
    &ErrorCounters::udp_overflow,  &ErrorCounters::udp_header,      &ErrorCounters::udp_checksum,
    &ErrorCounters::tag_checksum,  &ErrorCounters::tag_syntax,      &ErrorCounters::tag_framing,
    &ErrorCounters::tag_formatting, &ErrorCounters::tag_content,    &ErrorCounters::nmea_syntax,
    &ErrorCounters::nmea_checksum, &ErrorCounters::output_overflow, &ErrorCounters::ignored,
    &ErrorCounters::forwarded};
}  // namespace

uint32_t& ErrorCounters::Slot(int index) { return this->*kSlotMembers.at(static_cast<size_t>(index)); }

uint32_t ErrorCounters::Slot(int index) const { return this->*kSlotMembers.at(static_cast<size_t>(index)); }

// Both below run for every received line: they name the members rather than go through the
// slot table.
bool ErrorCounters::AnyLineError() const {
    return (tag_checksum | tag_syntax | tag_framing | tag_formatting | tag_content | nmea_syntax | nmea_checksum |
            output_overflow) != 0;
}

void ErrorCounters::Add(const ErrorCounters& other) {
    udp_overflow += other.udp_overflow;
    udp_header += other.udp_header;
    udp_checksum += other.udp_checksum;
    tag_checksum += other.tag_checksum;
    tag_syntax += other.tag_syntax;
    tag_framing += other.tag_framing;
    tag_formatting += other.tag_formatting;
    tag_content += other.tag_content;
    nmea_syntax += other.nmea_syntax;
    nmea_checksum += other.nmea_checksum;
    output_overflow += other.output_overflow;
    ignored += other.ignored;
    forwarded += other.forwarded;
}

}  // namespace korvan::iec450
