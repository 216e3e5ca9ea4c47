#pragma once
// Texts of the chart import's progress display and of its CRC texts.

#include <string>
#include <string_view>

namespace korvan::chartimport {

// "Estimated time remaining: " and the whole days, hours and minutes of `spanDays` ("%d days, ",
// "%d hours, ", "%d minutes, " for each that is not zero, the last ", " cut off), or "Less than
// 1 minute" after it when all three are zero. "Unknown" for a negative span.
std::string FormatTimeRemaining(double spanDays);

// A text that is not empty and shorter than `width` with "0" characters put in front up to the
// width; any other text as it is.
std::string PadWithZeros(std::string_view text, size_t width);

}  // namespace korvan::chartimport
