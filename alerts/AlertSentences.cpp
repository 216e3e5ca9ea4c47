/*
 * Builds the outgoing alert sentences as text from alert records and plain values. Alert
 * descriptions pass through WireText, which makes them fit for the sentence frame, and each
 * finished body is closed by AppendChecksum. FormatAlf and FormatAlfContinuation work as a pair
 * through the alert's TwoPartText flag: the first sets it, the second reads and clears it, so they
 * must be called in that order and with the same sequence number. FormatAlcList first spreads its
 * entries over sentences and then writes them, because each sentence states the total.
 */
#include "alerts/AlertSentences.h"

#include <cmath>
#include <cstdio>

#include "platform/win/TextCodec.h"
#include "sentences/NmeaChecksum.h"

namespace korvan::alerts {
namespace {

// Description of a type in the legacy ALR with fixed texts.
const char* FixedAlrText(tagALARM_TYPES type) {
    // Types not listed give nullptr, on which FormatAlr falls back to the alert's own description.
    switch (type) {
        case AT_LOST_CPA: return "Lost danger Ais";
        case AT_SHIP_CPA: return "Danger CPA";
        case AT_CRITICAL_ROUTE_POINT: return "Critical Point";
        case AT_LOST_AIS: return "Lost near Ais";
        case AT_AIS_WATCH_ALARM: return "AIS watch alarm";
        case AT_GENERIC_ALARM: return "Generic alarm";
        case AT_SPECIAL_AREA_WARNING: return "Chart area warning";
        case AT_SHIP_CPA_WARNING: return "Warning CPA";
        case AT_AIS_WATCH_WARNING: return "AIS watch warning";
        case AT_LOST_AIS_ATON: return "Lost AIS AtoN";
        case AT_LOST_AIS_LOCATING_DEVICE: return "Lost AIS locating device";
        case AT_GENERIC_WARNING: return "Generic warning";
        case AT_SPECIAL_AREA_CAUTION: return "Chart area caution";
        case AT_GENERIC_CAUTION: return "Generic caution";
        default: return nullptr;
    }
}

// UTF-8 text as it goes on the wire.
std::string WireText(std::string_view utf8, bool external) {
    // Converted first, so that one char is one character on the wire and the degree sign is the
    // single byte 0xB0; in UTF-8 it would be two bytes and the test below would miss it.
    const std::string cp = win::Utf8ToCp1252(utf8);
    std::string out;
    out.reserve(cp.size());
    for (char c : cp) {
        const auto u = static_cast<unsigned char>(c);
        // Makes the text longer: "5°" becomes "5^B0", and the three characters count towards the
        // length limits of the ALF text.
        if (external && u == 0xB0) {
            out += "^B0";
        } else if (u < 0x20 || u == 0x7F || c == '$' || c == '!' || c == '*') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Instance 0 or below is written as an empty field, not as "0".
std::string InstanceField(int32_t instance) {
    return instance > 0 ? std::to_string(instance) : std::string();
}

char PriorityLetter(int32_t priority) {
    // The ends are open: 4 and above give 'E', 1 and below, negative values included, give 'C'.
    if (priority >= 4) return 'E';
    if (priority == 3) return 'A';
    if (priority == 2) return 'W';
    return 'C';
}

}  // namespace

std::string AppendChecksum(std::string text) {
    if (!text.empty()) sentences::AppendNmeaChecksum(text);
    return text;
}

std::string FormatTimeOfDay(double days, bool withMilliseconds) {
    const double fraction = days - std::floor(days);
    // The fraction can round up to a full day: 0.9999999999 gives 86400000 ms, which the remainder
    // turns into 000000 instead of 240000. An ordinary value such as 0.5 gives 43200000 ms and so
    // 120000. Without milliseconds the rest of the second is cut off, not rounded.
    long long ms = std::llround(fraction * 86400000.0) % 86400000LL;
    const int h = static_cast<int>(ms / 3600000);
    const int n = static_cast<int>(ms / 60000 % 60);
    const int s = static_cast<int>(ms / 1000 % 60);
    char buffer[16];
    if (withMilliseconds)
        std::snprintf(buffer, sizeof buffer, "%02d%02d%02d.%03d", h, n, s, static_cast<int>(ms % 1000));
    else
        std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", h, n, s);
    return buffer;
}

std::string FormatAlr(const TAlarm& alarm, bool fixedTexts) {
    const char* fixed = fixedTexts ? FixedAlrText(alarm.Type) : nullptr;
    const std::string description = fixed ? std::string(fixed) : WireText(alarm.Description, alarm.External);
    char number[16];
    // At least three digits: 7 is sent as "007", while 1257 keeps all four.
    std::snprintf(number, sizeof number, "%03d", static_cast<int>(alarm.Number));
    return AppendChecksum("$EIALR," + FormatTimeOfDay(alarm.Raised, false) + "," + number + "," +
                          (alarm.Active ? "A" : "V") + "," + (alarm.Acknowledged ? "A" : "V") +
                          "," + description);
}

std::string FormatEmptyAlr() { return AppendChecksum("$EIALR,,,V,V,"); }

std::string AlfText(const TAlarm& alarm) {
    // Trimmed after WireText, so blanks that stand for replaced characters at either end go as
    // well. A text with nothing but blanks becomes empty.
    std::string text = WireText(alarm.Description, alarm.External);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string FormatAlf(TAlarm& alarm, int32_t sequence, bool withTime) {
    const std::string text = AlfText(alarm);
    // A text of exactly 16 characters still fits into one sentence; from 17 on a second is needed.
    alarm.TwoPartText = text.size() > 16;
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d", static_cast<int>(alarm.ChangedMs));
    // The milliseconds come from ChangedMs, not from the fraction of Changed, which supplies only
    // hours, minutes and seconds.
    const std::string time = withTime ? FormatTimeOfDay(alarm.Changed, false) + ms : std::string();
    const std::string middle = std::to_string(sequence) + "," + time + "," + alarm.Category + "," +
                               PriorityLetter(alarm.Priority) + "," + alarm.AlfStateLetter() + "," +
                               alarm.Mnemonic + "," + std::to_string(alarm.Identifier) + "," +
                               InstanceField(alarm.Instance) + "," + std::to_string(alarm.Revision) +
                               "," + std::to_string(alarm.Escalation);
    // Carries the first 16 characters only. The continuation does not go on at the 17th but sends
    // the text from its beginning again.
    return AppendChecksum(std::string(alarm.TwoPartText ? "$EIALF,2,1," : "$EIALF,1,1,") + middle +
                          "," + text.substr(0, 16));
}

std::string FormatAlfContinuation(TAlarm& alarm, int32_t sequence) {
    // Empty unless FormatAlf has just marked this alert. Clearing the flag makes a second call
    // return nothing, so the continuation goes out once.
    if (!alarm.TwoPartText) return {};
    alarm.TwoPartText = false;
    // Time, category, priority and state stay empty here. Sequence, mnemonic, identifier, instance
    // and revision are what ties this sentence to the first one.
    const std::string middle = std::to_string(sequence) + ",,,,," + alarm.Mnemonic + "," +
                               std::to_string(alarm.Identifier) + "," +
                               InstanceField(alarm.Instance) + "," +
                               std::to_string(alarm.Revision) + "," +
                               std::to_string(alarm.Escalation);
    const std::string text = AlfText(alarm);
    // Middle and text share 66 characters; with the 11 of the prefix and one comma that makes 78
    // before the checksum. A middle of 26 leaves 40 for the text. The comparison keeps the
    // unsigned subtraction from wrapping when the middle alone is longer than 66.
    const std::size_t room = middle.size() < 66 ? 66 - middle.size() : 0;
    return AppendChecksum("$EIALF,2,2," + middle + "," + text.substr(0, room));
}

std::string FormatAcn(std::string_view talker, std::string_view mnemonic, int32_t identifier,
                      int32_t instance, char command, double now) {
    // With an empty talker, time 0.5, no mnemonic, identifier 245, instance 0 and command 'A' the
    // body is "$AAACN,120000.000,,245,,A,C".
    return AppendChecksum("$" + std::string(talker.empty() ? "AA" : talker) + "ACN," +
                          FormatTimeOfDay(now, true) + "," + std::string(mnemonic) + "," +
                          std::to_string(identifier) + "," + InstanceField(instance) + "," +
                          command + ",C");
}

std::string FormatArc(std::string_view mnemonic, int32_t identifier, int32_t instance, char command,
                      double now) {
    // Same field order as FormatAcn, but the talker is fixed and there is no closing "C".
    return AppendChecksum("$EIARC," + FormatTimeOfDay(now, true) + "," + std::string(mnemonic) + "," +
                          std::to_string(identifier) + "," + InstanceField(instance) + "," + command);
}

std::string FormatHbt(char status, int32_t sequence) {
    // The literal has to become a std::string first: adding a char to a bare literal would move
    // its pointer instead of appending.
    return AppendChecksum(std::string("$EIHBT,28.0,") + status + "," + std::to_string(sequence));
}

std::vector<std::string> FormatAlcList(std::span<const TAlarm> alerts, int32_t sequence) {
    char head[48];
    if (alerts.empty()) {
        std::snprintf(head, sizeof head, "$EIALC,01,01,%02d,0", static_cast<int>(sequence));
        return {AppendChecksum(head)};
    }
    // Starts with one empty group, so groups.back() is valid from the first entry on.
    std::vector<std::vector<std::string>> groups(1);
    // Reserve for the sentence head, which takes 17 characters with two-digit counts and a
    // one-digit entry count.
    std::size_t running = 20;
    for (const TAlarm& alarm : alerts) {
        std::string entry = alarm.AlcEntryText();
        running += entry.size() + 1;
        // Entries of 18 characters bring the sum to 39, 58 and 77; the fourth would make 96, so it
        // opens a new sentence, again at 39. An entry too long for any sentence still gets one of
        // its own, and the test for an empty group keeps a sentence without entries from being
        // left before it.
        if (running > 79 && !groups.back().empty()) {
            groups.emplace_back();
            running = entry.size() + 21;
        }
        groups.back().push_back(std::move(entry));
    }
    std::vector<std::string> out;
    out.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The total number of sentences is part of each head and is known only now that the
        // grouping is done.
        std::snprintf(head, sizeof head, "$EIALC,%02d,%02d,%02d,%d", static_cast<int>(groups.size()),
                      static_cast<int>(i + 1), static_cast<int>(sequence),
                      static_cast<int>(groups[i].size()));
        std::string sentence = head;
        for (const std::string& entry : groups[i]) sentence += "," + entry;
        out.push_back(AppendChecksum(std::move(sentence)));
    }
    return out;
}

}  // namespace korvan::alerts
