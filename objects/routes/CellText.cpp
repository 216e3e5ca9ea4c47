/*
 * Turns the fixed-width texts of the route editor's cells into numbers, positions and times.
 * Masked cells are read by character position through Digits, so a position text first has its
 * degree sign reduced to one byte. An ETA takes two steps: ParseEtaCell reads the fields
 * leniently, and EtaCellToUtc then checks their ranges and finds the month.
 */
#include "objects/routes/CellText.h"

#include <charconv>
#include <cctype>
#include <ctime>
#include <string>

namespace korvan::objects {

namespace {

// The text with the two-byte degree sign as one character, so that mask positions count
// characters.
std::string MaskCharacters(std::string_view text) {
    std::string out(text);
    // Without this each position after the degree sign would be one too high: in " 59° 01.954' N"
    // the minutes must start at position 6.
    for (size_t at = out.find("\xC2\xB0"); at != std::string::npos; at = out.find("\xC2\xB0", at))
        out.replace(at, 2, "\xB0");
    return out;
}

// Digits at the 1-based positions first..last; blanks count as 0; -1 for anything else.
int Digits(const std::string& text, size_t first, size_t last) {
    if (text.size() < last) return -1;
    // A blank keeps its place value: "5 " reads as 50 and " 5" as 5.
    int value = 0;
    for (size_t i = first - 1; i < last; ++i) {
        const char c = text[i];
        if (c == ' ')
            value *= 10;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            value = value * 10 + (c - '0');
        else
            return -1;
    }
    return value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over here.
    if (at < text.size() && text[at] == '+') ++at;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    (void)end;
    return ec == std::errc() ? value : 0.0;
}

std::optional<double> ParsePositionCell(std::string_view raw, bool isLongitude) {
    const std::string text = MaskCharacters(raw);
    const int degrees = isLongitude ? Digits(text, 1, 3) : Digits(text, 2, 3);
    const int minutes = Digits(text, 6, 7);
    const int thousandths = Digits(text, 9, 11);
    // The length test also covers the read of the hemisphere letter at position 14 below.
    if (degrees < 0 || minutes < 0 || thousandths < 0 || text.size() < 14 || minutes >= 60) return std::nullopt;
    const char hemisphere = char(std::toupper(static_cast<unsigned char>(text[13])));
    const char negative = isLongitude ? 'W' : 'S';
    const char positive = isLongitude ? 'E' : 'N';
    if (hemisphere != negative && hemisphere != positive) return std::nullopt;
    // For 59° 01.954' this is 59 + 1/60 + 954/60000, about 59.032567.
    const double value = degrees + minutes / 60.0 + thousandths / 60000.0;
    // Checked before the display allowance is added, so exactly 90 or 180 degrees still passes.
    if (value > (isLongitude ? 180.0 : 90.0)) return std::nullopt;
    const double withDisplay = value + 0.000008;
    return hemisphere == negative ? -withDisplay : withDisplay;
}

EtaCell ParseEtaCell(std::string_view raw) {
    const std::string text(raw);
    EtaCell cell;
    // An unreadable field becomes 0, so an unreadable day has the same effect as clearing the
    // cell.
    cell.day = std::max(Digits(text, 1, 2), 0);
    cell.hour = std::max(Digits(text, 6, 7), 0);
    cell.minute = std::max(Digits(text, 9, 10), 0);
    return cell;
}

std::optional<int64_t> EtaCellToUtc(const EtaCell& cell, int64_t nowUtc, int zoneHours) {
    if (cell.day < 1 || cell.day > 31 || cell.hour > 23 || cell.minute > 59) return std::nullopt;
    const std::time_t now = static_cast<std::time_t>(nowUtc);
    std::tm today{};
    if (!gmtime_r(&now, &today)) return std::nullopt;
    std::tm entered{};
    entered.tm_year = today.tm_year;
    entered.tm_mon = today.tm_mon;
    entered.tm_mday = cell.day;
    entered.tm_hour = cell.hour;
    entered.tm_min = cell.minute;
    entered.tm_sec = 1;
    const auto key = [](int d, int h, int m) { return (d * 24 + h) * 60 + m; };
    // The minute is the finest unit compared, so the current minute does not count as past. With
    // now at day 30, 22:00, an entry of day 2, 06:00 gives 3240 against 44520 and moves to the
    // next month.
    if (key(cell.day, cell.hour, cell.minute) < key(today.tm_mday, today.tm_hour, today.tm_min)) {
        if (++entered.tm_mon > 11) {
            entered.tm_mon = 0;
            ++entered.tm_year;
        }
    }
    const int month = entered.tm_mon;
    const std::time_t t = timegm(&entered);
    // timegm carries an excess day over, turning 31 April into 1 May, and the changed month gives
    // it away.
    if (t == std::time_t(-1) || entered.tm_mon != month) return std::nullopt;  // no such day
    // The zone is added: 12:00 in zone -2 is 10:00 UTC.
    return int64_t(t) + int64_t(zoneHours) * 3600;
}

}  // namespace korvan::objects
