#pragma once
// The alert sentences this station writes (IEC 61162-1, talker EI): ALR of the legacy alarm
// interface, and ALF, ALC, HBT, ARC and ACN of bridge alert management. Every builder returns
// the finished sentence with "*hh" and CR LF. Texts are written in Windows-1252.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "alerts/TAlarm.h"

namespace korvan::alerts {

// The text, "*hh" (exclusive-or of every character after the first, upper-case hex) and
// CR LF; an empty text stays empty.
std::string AppendChecksum(std::string text);

// Time of day of a date-time (days): "hhnnss", or "hhnnss.zzz" with milliseconds.
std::string FormatTimeOfDay(double days, bool withMilliseconds);

// One ALR of an alert. With `fixedTexts` (alarm_set_number_to_type) some types send a
// fixed description.
std::string FormatAlr(const TAlarm& alarm, bool fixedTexts);
// The ALR of an empty list: "$EIALR,,,V,V,".
std::string FormatEmptyAlr();

// The first ALF sentence; sets TwoPartText when the text needs a second one. Without
// `withTime` (no position sensor delivers data) the time field stays empty.
std::string FormatAlf(TAlarm& alarm, int32_t sequence, bool withTime);
// The second ALF sentence, or empty when the alert needs only one; clears TwoPartText.
std::string FormatAlfContinuation(TAlarm& alarm, int32_t sequence);

// A command to other equipment; talker "EI" or "II" ("AA" when empty). `now` is the time of
// sending (days).
std::string FormatAcn(std::string_view talker, std::string_view mnemonic, int32_t identifier,
                      int32_t instance, char command, double now);
// A refused command, with the time of refusal.
std::string FormatArc(std::string_view mnemonic, int32_t identifier, int32_t instance,
                      char command, double now);
// The own heartbeat: interval 28.0 s, status 'A' (or 'V' during replay), sequence 0..9.
std::string FormatHbt(char status, int32_t sequence);

// The ALC list of the alerts in list order, cut into sentences of at most 79 characters
// before the checksum; one empty-list sentence when there are none.
std::vector<std::string> FormatAlcList(std::span<const TAlarm> alerts, int32_t sequence);

// The text field of an ALF: the description trimmed of blanks, in Windows-1252; for an alert
// of other equipment the degree sign is written "^B0". Characters that would break the
// sentence frame ('$', '!', '*', control characters) become blanks.
std::string AlfText(const TAlarm& alarm);

}  // namespace korvan::alerts
