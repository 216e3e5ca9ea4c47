#include "targets/VoyageSentences.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "sentences/NmeaChecksum.h"
#include "targets/TargetTexts.h"

namespace korvan::targets {

namespace {

constexpr std::string_view kReservedCharacters = "$*,!\\^~";
constexpr size_t kDestinationChars = 20;

// The value of the leading digits of `text` from `at` (2 characters); 0 when there are none.
int TwoDigitsAt(const std::string& text, size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 2 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool FieldSafe(char c) {
    return c >= 0x20 && c <= 0x7E && kReservedCharacters.find(c) == std::string_view::npos;
}

}  // namespace

std::optional<std::string> PasswordSentence(uint32_t ownMmsi, bool administrator, const std::string& password) {
    if (password.empty() || !std::all_of(password.begin(), password.end(), FieldSafe)) return std::nullopt;
    char text[96];
    std::snprintf(text, sizeof text, "$AISPW,VSD,%u,%d,", ownMmsi, administrator ? 2 : 1);
    return sentences::WithNmeaChecksum(std::string(text) + password);
}

std::string SentenceDestination(const std::string& typed) {
    std::string destination = typed.substr(0, kDestinationChars);
    if (destination.empty()) destination = " ";
    for (char& c : destination)
        if (!FieldSafe(c)) c = '-';
    return destination;
}

std::string VoyageSentence(const VoyageEntry& entry) {
    int day = TwoDigitsAt(entry.etaText, 0);
    int month = TwoDigitsAt(entry.etaText, 3);
    int hour = TwoDigitsAt(entry.etaText, 7);
    int minute = TwoDigitsAt(entry.etaText, 10);
    if (hour > 24) {
        hour = 24;
        minute = 60;
    }
    minute = std::min(minute, 60);
    day = std::min(day, 31);
    month = std::min(month, 12);
    std::string type;
    if (entry.typeIndex && *entry.typeIndex >= 0 && *entry.typeIndex < static_cast<int>(kShipTypeBaseCodes.size())) {
        const int cargo = TypeHasCargoDigit(*entry.typeIndex) && entry.cargoIndex >= 0 && entry.cargoIndex < kNoCargo
                              ? entry.cargoIndex
                              : 0;
        type = std::to_string(kShipTypeBaseCodes[static_cast<size_t>(*entry.typeIndex)] + cargo);
    }
    const double draught = std::clamp(entry.draughtMetres, 0.0, 25.5);
    const int persons = std::clamp(entry.persons, 0, 8191);
    const std::string status = entry.statusIndex ? std::to_string(std::clamp(*entry.statusIndex, 0, 9)) : std::string();
    char text[160];
    std::snprintf(text, sizeof text, "$AIVSD,%s,%.1f,%d,%s,%02d%02d00,%d,%d,%s,", type.c_str(), draught, persons,
                  SentenceDestination(entry.destination).c_str(), hour, minute, day, month, status.c_str());
    return sentences::WithNmeaChecksum(text);
}

}  // namespace korvan::targets
