#pragma once
// The respondents of manual updates, most recently used last, in the registry of the current
// user under kRespondentListKey: the unnamed value holds the name used last, and one value per
// name (value name = the respondent, data the empty string), listed in the order of writing,
// the least recently used first. The key holds at most the unnamed value and
// kMaxRespondents names; a key that holds more (written by hand) is read and written back
// bounded.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::manualupdates {

inline constexpr std::string_view kRespondentListKey = "SOFTWARE\\Sorna\\KORVAN\\Manual Updates\\Respondent List";
inline constexpr int kMaxRespondents = 20;
// A name is typed in one field; longer names in the registry are not offered.
inline constexpr int kMaxRespondentNameChars = 255;

struct Respondents {
    std::vector<std::string> names;  // least recently used first, at most kMaxRespondents
    int lastUsed = -1;               // index of the name used last, -1 when none
};

// The listed names; no key (or a key that cannot be read) gives none.
Respondents LoadRespondents();

// Makes `name` (not empty, at most kMaxRespondentNameChars) the most recently used: the oldest
// names go while the list would exceed kMaxRespondents, the name moves to the end and becomes
// the unnamed value. Throws std::runtime_error when the key cannot be written.
void RememberRespondent(const std::string& name);

}  // namespace korvan::manualupdates
