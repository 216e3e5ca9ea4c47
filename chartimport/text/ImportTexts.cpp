// Remaining-time texts and zero padding.
#include "chartimport/text/ImportTexts.h"

#include <cmath>

namespace korvan::chartimport {

std::string FormatTimeRemaining(double spanDays)
{
    if (spanDays < 0 || std::isnan(spanDays)) return "Unknown";
    std::string text = "Estimated time remaining: ";
    const size_t start = text.size();
    // Whole minutes of the span, as a date-time value's fraction decodes (rounded to the
    // millisecond, so that 1.5 days is 1 day and 12 hours exactly).
    const double totalMilliseconds = std::round(spanDays * 86400000.0);
    const auto minutes = static_cast<long long>(std::floor(totalMilliseconds / 60000.0));
    const long long days = minutes / (24 * 60);
    const long long hours = (minutes / 60) % 24;
    const long long restMinutes = minutes % 60;
    if (days != 0) text += std::to_string(days) + " days, ";
    if (hours != 0) text += std::to_string(hours) + " hours, ";
    if (restMinutes != 0) text += std::to_string(restMinutes) + " minutes, ";
    if (text.size() > start) text.resize(text.size() - 2);
    else text += "Less than 1 minute";
    return text;
}

std::string PadWithZeros(std::string_view text, size_t width)
{
    if (text.empty() || text.size() >= width) return std::string(text);
    return std::string(width - text.size(), '0') + std::string(text);
}

}  // namespace korvan::chartimport
