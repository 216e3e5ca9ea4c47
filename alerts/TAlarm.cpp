#include "alerts/TAlarm.h"

#include <cstdio>
#include <string_view>

#include "alerts/AlarmTypes.h"
#include "platform/win/TextCodec.h"

namespace korvan::alerts {
namespace {

bool ValidIdentifier(int32_t identifier, const std::string& mnemonic) {
    if (identifier < 1 || identifier > 9999999) return false;
    return mnemonic.empty() || identifier >= 10000;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// "_" is a blank and "^B0" the degree sign in a received text field.
std::string DecodeReceivedText(std::string_view wire) {
    std::string out;
    out.reserve(wire.size());
    for (std::size_t i = 0; i < wire.size(); ++i) {
        if (wire[i] == '_') {
            out += ' ';
        } else if (wire.substr(i, 3) == "^B0") {
            out += static_cast<char>(0xB0);
            i += 2;
        } else {
            out += wire[i];
        }
    }
    return out;
}

}  // namespace

TAlarm TAlarm::Fresh(double now, int32_t nowMs) {
    TAlarm a;
    a.Raised = a.Changed = a.SilencedAt = a.LastRepeat = a.Escalated = a.SilenceHold = now;
    a.ChangedMs = nowMs;
    return a;
}

char TAlarm::StateLetter() const {
    if (Active) {
        if (Acknowledged) return 'A';
        if (Transferred) return 'O';
        if (Silenced) return 'S';
        return 'V';
    }
    return Acknowledged ? 'N' : 'U';
}

int32_t TAlarm::StateNumber() const {
    switch (StateLetter()) {
        case 'V': return 5;
        case 'S': return 4;
        case 'U': return 3;
        case 'A': return 2;
        case 'O': return 1;
        default: return 0;
    }
}

char TAlarm::AlfStateLetter() const {
    if (!Active) return Acknowledged ? 'N' : 'U';
    if (Acknowledged) return 'A';
    if (Transferred && Priority > 1) return 'O';
    if (Silenced) return 'S';
    return 'V';
}

bool TAlarm::Acknowledge(bool linkAlive) {
    if (Acknowledged || (External && linkAlive)) return false;
    Acknowledged = true;
    Silenced = false;
    Transferred = false;
    if (EndsOnAck) Active = false;
    return true;
}

void TAlarm::Silence(bool linkAlive, double now, double escalationPeriod) {
    if (Silenced || (External && linkAlive)) return;
    Silenced = true;
    SilencedAt = now;
    if (SilenceCount == 0) SilenceHold = now + escalationPeriod;
    ++SilenceCount;
}

void TAlarm::TransferResponsibility(bool linkAlive) {
    if (Transferred || (External && linkAlive)) return;
    Transferred = true;
    Silenced = false;
}

void TAlarm::StepRevision() { Revision = NextRevision(Revision); }
void TAlarm::StepEscalation() { Escalation = NextEscalation(Escalation); }

bool TAlarm::FromAlfFields(const AlfFields& f, double now, int32_t nowMs) {
    if (f.total < 1 || f.total > 2 || f.number < 1 || f.number > f.total) return false;
    if (f.sequence < 0 || f.sequence > 9) return false;
    const bool first = f.number == 1;
    if (first) {
        if (f.category != 'A' && f.category != 'B' && f.category != 'C') return false;
        if (std::string_view("ACEW_").find(f.priority) == std::string_view::npos || f.priority == 0)
            return false;
        if (std::string_view("ANOSUV").find(f.state) == std::string_view::npos || f.state == 0)
            return false;
    }
    if (!ValidIdentifier(f.identifier, f.mnemonic)) return false;
    if (f.instance < 0 || f.instance > 999999) return false;
    if (f.revision < 1 || f.revision > 99) return false;
    if (f.escalation < 0 || f.escalation > 9) return false;
    const std::string text = DecodeReceivedText(f.text);  // Windows-1252
    if (first && text.size() > 16) return false;

    if (!first) {
        // A well-formed second sentence ends the wait for one, whether or not it belongs to the
        // first; one of another alert is then refused.
        TwoPartText = false;
        if (f.sequence != SequenceId || f.mnemonic != Mnemonic || f.identifier != Identifier ||
            f.instance != Instance || f.revision != ReceivedRevision ||
            f.escalation != ReceivedEscalation)
            return false;
        Description = win::Cp1252ToUtf8(text);
        SplitReceivedText();
        return true;
    }

    TwoPartText = f.total == 2;
    SequenceId = f.sequence;
    Key = f.instance + 18000;
    Number = f.identifier;
    Raised = now;
    Type = (f.mnemonic == "ANZ" &&
            (f.identifier == 18067 || f.identifier == 18072 || f.identifier == 18073))
               ? AT_EXTERNAL_AUTOPILOT
               : AT_EXTERNAL;
    External = true;
    FontSize = 15;
    Text = Description = win::Cp1252ToUtf8(text);
    ObjectKey = AlertObjectKey{};
    ExtraText.clear();
    EndsOnAck = false;
    switch (f.priority) {
        case 'E': Priority = 4; break;
        case 'W': Priority = 2; break;
        case 'C': Priority = 1; break;
        default: Priority = 3; break;  // 'A' and an empty field
    }
    Category = f.category;
    Mnemonic = f.mnemonic;
    Identifier = f.identifier;
    Instance = f.instance;
    Revision = ReceivedRevision = f.revision;
    Escalation = ReceivedEscalation = f.escalation;
    Changed = Raised;
    ChangedMs = nowMs;
    Active = Acknowledged = Silenced = Transferred = false;
    switch (f.state) {
        case 'V': Active = true; Acknowledged = Priority <= 1; break;
        case 'S': Active = Silenced = true; SilencedAt = Changed; break;
        case 'A':
        case 'O': Active = Acknowledged = true; break;
        case 'N': Acknowledged = true; break;
        default: break;  // 'U'
    }
    EscalatesToAlarm = BackupEscalation = Type == AT_EXTERNAL_AUTOPILOT;
    return true;
}

void TAlarm::SplitReceivedText() {
    const std::string all = win::Utf8ToCp1252(Description);
    const std::string_view line = TrimBlanks(std::string_view(all).substr(0, 40));
    if (line.size() <= 20) {
        Text = win::Cp1252ToUtf8(line);
        return;
    }
    // Positions counted from 1: m, m+1, m-1, ... m+5, m-5; the first blank splits.
    const std::size_t m = line.size() / 2;
    std::size_t split = m;
    for (int d = 0; d <= 5; ++d) {
        bool found = false;
        for (int sign : {+1, -1}) {
            if (d == 0 && sign < 0) continue;
            const long pos = static_cast<long>(m) + sign * d;
            if (pos >= 1 && pos <= static_cast<long>(line.size()) && line[pos - 1] == ' ') {
                split = static_cast<std::size_t>(pos);
                found = true;
                break;
            }
        }
        if (found) break;
    }
    const std::string first(TrimBlanks(line.substr(0, split)));
    const std::string second(TrimBlanks(line.substr(split)));
    Text = win::Cp1252ToUtf8(first + "\n" + second);
}

std::string TAlarm::AlcEntryText() const {
    std::string out = Mnemonic + "," + std::to_string(Identifier) + ",";
    if (Instance != 0) out += std::to_string(Instance);
    out += "," + std::to_string(Revision);
    return out;
}

}  // namespace korvan::alerts
