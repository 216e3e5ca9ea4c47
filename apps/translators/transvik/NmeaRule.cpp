#include "apps/translators/transvik/NmeaRule.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "iec450/TransmissionGroups.h"
#include "sentences/validation/SentenceTables.h"
#include "sentences/validation/StrTok.h"

namespace korvan::transvik {

namespace {
constexpr char kRuleAddress[] = "$PZRVNRL";
constexpr int kRuleFields = 6;

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Two capitals and four digits.
bool IsSfi(const std::string& text) {
    if (text.size() != 6) return false;
    for (size_t i = 0; i < 6; ++i) {
        const char c = text[i];
        if (i < 2 ? (c < 'A' || c > 'Z') : (c < '0' || c > '9')) return false;
    }
    return true;
}

unsigned XorAfterFirst(const char* begin, const char* end) {
    unsigned x = 0;
    for (const char* p = begin + 1; p < end; ++p) x ^= static_cast<unsigned char>(*p);
    return x;
}
}  // namespace

bool nmea_rule::Matches(const iec450::nmea_message& m) const {
    if (group_port != kAnyGroup && group_port != m.port) return false;
    if (talker != kAnyTalker && talker != m.info.talkerCode) return false;
    if (formatter != kAnySentence && formatter != static_cast<int32_t>(m.info.formatterCode)) return false;
    if (has_source && std::strncmp(source, m.tag.source, 7) != 0) return false;
    if (has_destination && std::strncmp(destination, m.tag.destination, 7) != 0) return false;
    return true;
}

std::string ChecksumSuffix(const std::string& text) {
    char suffix[4];
    std::snprintf(suffix, sizeof suffix, "*%02X", text.empty() ? 0u : XorAfterFirst(text.data(), text.data() + text.size()));
    return suffix;
}

std::string FormatRule(const nmea_rule& rule) {
    std::string text = kRuleAddress;
    text += "," + GroupName(rule.group_port);
    text += "," + std::string(rule.has_source ? rule.source : "");
    text += "," + std::string(rule.has_destination ? rule.destination : "");
    text += "," + TalkerName(rule.talker);
    text += "," + SentenceName(rule.formatter);
    text += "," + std::to_string(rule.output + 1);
    return text + ChecksumSuffix(text);
}

bool ParseRule(const std::string& text, nmea_rule& rule) {
    const size_t n = text.size();
    if (n > kRuleTextMax || n < sizeof kRuleAddress + 2) return false;
    if (text[n - 3] != '*' || !IsUpperHex(text[n - 2]) || !IsUpperHex(text[n - 1])) return false;
    const unsigned sum = static_cast<unsigned>(std::strtoul(text.substr(n - 2).c_str(), nullptr, 16));
    if (XorAfterFirst(text.data(), text.data() + n - 3) != sum) return false;

    std::vector<char> body(text.begin(), text.begin() + static_cast<long>(n - 3));
    body.push_back(0);
    sentences::CStrTok tok;
    tok.keepEmpty = true;
    std::vector<std::string> fields;
    for (const char* f = tok.FirstToken(body.data(), ","); f != nullptr; f = tok.NextToken(",")) fields.emplace_back(f);
    if (fields.empty() || fields[0] != kRuleAddress || fields.size() < kRuleFields + 1) return false;

    nmea_rule r;
    if (!fields[1].empty()) {
        r.group_port = GroupPort(fields[1]);
        if (r.group_port == 0) return false;
    }
    for (int k = 0; k < 2; ++k) {
        const std::string& sfi = fields[static_cast<size_t>(2 + k)];
        if (sfi.empty()) continue;
        if (!IsSfi(sfi)) return false;
        std::memcpy(k == 0 ? r.source : r.destination, sfi.c_str(), 7);
        (k == 0 ? r.has_source : r.has_destination) = true;
    }
    if (fields[4] == "P") {
        r.talker = sentences::kProprietaryTalkerCode;
    } else if (!fields[4].empty()) {
        r.talker = sentences::TalkerCodeOf(fields[4]);
        if (r.talker == 0) return false;
    }
    if (!fields[5].empty() && r.talker != sentences::kProprietaryTalkerCode) {
        r.formatter = static_cast<int32_t>(sentences::FormatterCodeOf(fields[5]));
        if (r.formatter == 0) return false;
    }
    int output = 0;
    const std::string& o = fields[6];
    const auto [end, ec] = std::from_chars(o.data(), o.data() + o.size(), output);
    if (ec != std::errc() || end != o.data() + o.size()) output = 0;  // not a whole number reads as 0
    r.output = output - 1;
    if (r.output < 0 || r.output > 7) return false;
    rule = r;
    return true;
}

std::string TalkerName(int32_t code) {
    if (code == sentences::kProprietaryTalkerCode) return "P";
    if (code < 1 || code > static_cast<int32_t>(sentences::kTalkerTable.size())) return {};
    return std::string(sentences::kTalkerTable[static_cast<size_t>(code - 1)]);
}

std::string SentenceName(int32_t code) {
    if (code < 1) return {};
    return std::string(sentences::FormatterNameOf(static_cast<uint32_t>(code)));
}

std::string GroupName(int32_t port) { return iec450::GroupNameOfPort(port); }

int32_t GroupPort(const std::string& name) {
    for (int32_t p = iec450::kFirstGroupPort; p <= iec450::kLastGroupPort; ++p)
        if (iec450::GroupNameOfPort(p) == name) return p;
    return 0;
}

std::string GroupAddress(int32_t port) { return iec450::GroupAddressOfPort(port); }

}  // namespace korvan::transvik
