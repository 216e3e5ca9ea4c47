/*
 * Tests the text forms of RTZ values and turns such texts into numbers. The tests judge form and
 * range and give a bool; DecimalValue and StayMinutes do the reading and expect text that has
 * passed the matching test, giving 0 where nothing can be read. Range tests read through
 * DecimalValue, so both agree on what a text is worth. The duration pattern serves the window and
 * stay tests as well as StayMinutes.
 */
#include "routefiles/RtzValueKinds.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <string>

namespace korvan::routefiles {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An empty text passes, so the integer and decimal tests built on this accept "", and the signed
// ones a lone "-".
bool AllDigits(std::string_view text)
{
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// A two-character integer in [low, high].
bool TwoDigitsIn(std::string_view text, size_t at, int low, int high)
{
    if (at + 2 > text.size()) return false;
    const std::string_view part = text.substr(at, 2);
    // The form is tested first because std::stoi throws on text without a number. "-5" has a valid
    // form and is then refused by a low limit of 0.
    if (!IsSignedInteger(part) || part == "-") return false;
    const int value = std::stoi(std::string(part));
    return value >= low && value <= high;
}

int IntAt(std::string_view text, size_t at, size_t length)
{
    int value = 0;
    const auto part = text.substr(at, length);
    if (std::from_chars(part.data(), part.data() + part.size(), value).ec != std::errc()) return 0;
    return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// PnYnMnDTnHnMnS with at least one part; no sign.
const std::regex& DurationPattern()
{
    // Built once, on the first call. The lookaheads refuse "P", "PT" and "P1DT", where no number
    // follows. StayMinutes reads groups 3, 5, 6 and 7 as days, hours, minutes and seconds, so a
    // new group in the pattern shifts its numbers.
    static const std::regex pattern(
        R"(P(?=\d|T\d)(\d+Y)?(\d+M)?(\d+D)?(T(?=\d)(\d+H)?(\d+M)?(\d+(\.\d+)?S)?)?)");
    return pattern;
}

bool IsDuration(std::string_view text)
{
    return std::regex_match(text.begin(), text.end(), DurationPattern());
}

}  // namespace

bool IsUnsignedInteger(std::string_view text) { return AllDigits(text); }

bool IsSignedInteger(std::string_view text)
{
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return AllDigits(text);
}

// Digits may be missing on either side of the point: "5.", ".5" and even "." pass.
bool IsUnsignedDecimal(std::string_view text)
{
    int points = 0;
    for (char c : text) {
        if (c == '.') ++points;
        else if (!IsDigit(c)) return false;
    }
    return points <= 1;
}

bool IsSignedDecimal(std::string_view text)
{
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return IsUnsignedDecimal(text);
}

double DecimalValue(std::string_view text)
{
    if (text.empty() || text == "-" || text == "." || text == "-.") return 0;
    std::string s(text);
    // Brings the short forms into one with digits on both sides or no point: "5." becomes "5",
    // ".5" becomes "0.5" and "-.5" becomes "-0.5". The early return above ensures there is a
    // character to look at.
    if (s.back() == '.') s.pop_back();
    if (s.front() == '.') s.insert(s.begin(), '0');
    if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    double value = 0;
    // std::from_chars leaves value untouched when the number does not fit, so it has to be worked
    // out from the text.
    if (std::from_chars(s.data(), s.data() + s.size(), value).ec == std::errc::result_out_of_range) {
        // Too many digits for a double: huge when a digit before the point is not 0, else tiny.
        const std::string_view whole = std::string_view(s).substr(0, s.find('.'));
        const bool huge = whole.find_first_of("123456789") != std::string_view::npos;
        value = huge ? HUGE_VAL : 0.0;
        if (s[0] == '-') value = -value;
    }
    return value;
}

bool IsInRange(std::string_view text, double low, double high, bool highInclusive)
{
    if (!IsSignedDecimal(text)) return false;
    const double value = DecimalValue(text);
    return value >= low && (highInclusive ? value <= high : value < high);
}

bool IsRtzDateTime(std::string_view text)
{
    const size_t n = text.size();
    if (n < 19) return false;
    size_t zone = n;
    if (n > 19) {
        // Anything past the 19 characters of "2024-05-01T12:00:00" needs a zone mark; a fraction
        // of the seconds may stand before it.
        zone = text.find_first_of("Z+-", 19);
        if (zone == std::string_view::npos) return false;
        if (text[zone] != 'Z') {
            if (n - zone <= 5 || text[zone + 3] != ':') return false;
            if (!TwoDigitsIn(text, zone + 1, 0, 23) || !TwoDigitsIn(text, zone + 4, 0, 59)) return false;
        }
    }
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
    for (size_t at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15}) {
        // IntAt gives 0 or a cut number for other characters, so the digits are made sure of
        // before it is used.
        if (!IsDigit(text[at])) return false;
    }
    if (!IsInRange(text.substr(17, zone - 17), 0, 60, false)) return false;
    // The range test also takes "5." for the seconds, so both digits are tested on their own.
    if (!IsDigit(text[17]) || !IsDigit(text[18])) return false;
    const int year = IntAt(text, 0, 4), month = IntAt(text, 5, 2), day = IntAt(text, 8, 2);
    const int hour = IntAt(text, 11, 2), minute = IntAt(text, 14, 2), second = IntAt(text, 17, 2);
    if (year == 1899 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has been checked by now, so the index stays inside the table. February has 29 days
    // in 2024 and 2000, and 28 in 1900.
    const int days = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day >= 1 && day <= days;
}

bool IsWindowTime(std::string_view text)
{
    if (IsDuration(text)) return true;
    if (text.size() < 8 || text[2] != ':' || text[5] != ':') return false;
    return TwoDigitsIn(text, 0, 0, 23) && TwoDigitsIn(text, 3, 0, 59) && IsInRange(text.substr(6), 0, 60, false);
}

bool IsStayTime(std::string_view text)
{
    if (IsDuration(text)) return true;
    if (text.size() != 8 || !IsDigit(text[0]) || !IsDigit(text[1])) return false;
    const auto separator = [](char c) { return c == '.' || c == ':'; };
    // Days, hours and minutes: "01:12:30" is 1 day, 12 hours and 30 minutes.
    return separator(text[2]) && separator(text[5]) && TwoDigitsIn(text, 3, 0, 23) && TwoDigitsIn(text, 6, 0, 59);
}

int StayMinutes(std::string_view text)
{
    std::match_results<std::string_view::const_iterator> m;
    if (std::regex_match(text.begin(), text.end(), m, DurationPattern())) {
        // Years and months have no fixed length; a stay never uses them.
        const auto part = [&](int group) {
            return m[group].matched ? std::stod(m[group].str()) : 0.0;  // "12H" reads 12
        };
        // "P1DT2H30M" gives 1440 + 120 + 30 = 1590. Seconds are rounded to the nearest minute,
        // with halves going up: "PT90S" is 1.5 and gives 2.
        const double minutes = part(3) * 1440 + part(5) * 60 + part(6) + part(7) / 60;
        return static_cast<int>(std::lround(minutes));
    }
    if (text.size() <= 7) return 0;
    // "01:12:30" gives 1440 + 720 + 30 = 2190.
    return IntAt(text, 0, 2) * 1440 + IntAt(text, 3, 2) * 60 + IntAt(text, 6, 2);
}

}  // namespace korvan::routefiles
