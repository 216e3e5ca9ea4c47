#pragma once
// The track-control certification code of this station: 8 hexadecimal digits (0-9 and the
// upper-case letters A-F) that it sends to a type-2 autopilot in $PANZEST and expects back in
// that autopilot's status sentence. It is a setting, [Setup] tc_certification_code; empty while
// none is configured.

#include <cstddef>
#include <string_view>

namespace korvan::core {

inline constexpr std::size_t kCertificationCodeLength = 8;

// True for exactly 8 characters of 0-9 and A-F.
bool IsCertificationCode(std::string_view code);

}  // namespace korvan::core
