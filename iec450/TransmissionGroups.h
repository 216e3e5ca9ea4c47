#pragma once
// The fixed tables of the IEC 61162-450 input: the sixteen transmission groups by UDP port, and
// the classes of sentence formatters by formatter code.

#include <cstdint>
#include <string>

#include "iec450/Nmeadefines.h"

namespace korvan::iec450 {

inline constexpr int32_t kFirstGroupPort = 60001;
inline constexpr int32_t kLastGroupPort = 60016;

// "MISC" .. "USR8" for 60001..60016, else empty.
std::string GroupNameOfPort(int32_t port);
// "239.192.0.1" .. "239.192.0.16" for 60001..60016, else empty.
std::string GroupAddressOfPort(int32_t port);
// "60001" .. "60016", "99999" for the no-port marker 999, else "00000".
std::string GroupPortText(int32_t port);

// The newest sentence of this formatter replaces the queued one.
bool IsDataSentence(uint32_t formatterCode);
bool IsDataSentence(const nmea_message& message);
// A multi-sentence formatter that may have to come in a tag group.
bool IsMsmFormatter(uint32_t formatterCode);
// Data class 0..9 of a formatter code (row colours of the scan table).
int SentenceDataClassOf(uint32_t formatterCode);
int SentenceDataClassOf(const nmea_message& message);

}  // namespace korvan::iec450
