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

bool ErrorCounters::AnyLineError() const {
    for (int i = 3; i <= 10; ++i)
        if (Slot(i) != 0) return true;
    return false;
}

void ErrorCounters::Add(const ErrorCounters& other) {
    for (int i = 0; i < kSlots; ++i) Slot(i) += other.Slot(i);
}

}  // namespace korvan::iec450
