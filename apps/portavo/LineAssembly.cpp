#include "apps/portavo/LineAssembly.h"

namespace korvan::portavo {

namespace {

constexpr std::size_t kKeyChars = 4;
constexpr int kKeyAtLength = 6;  // the key is taken when the seventh character arrives

bool StartsLine(const AssemblyInput& in, std::size_t i) {
    const char b = in.bytes[i];
    if (!in.kvLines) return b == '$' || b == '!';
    if (b != 'A') return false;
    const bool hashFollows = i + 1 < in.bytes.size() && in.bytes[i + 1] == '#';
    const bool afterLineFeed = i > 0 && in.bytes[i - 1] == '\n';
    return hashFollows || afterLineFeed;
}

}  // namespace

int FilterIndexOfKey(std::string_view key) {
    if (key.size() != kKeyChars) return 0;
    for (std::size_t k = 0; k * kKeyChars < kSentenceKeyList.size(); ++k) {
        if (kSentenceKeyList.substr(k * kKeyChars, kKeyChars) == key) return static_cast<int>(k) + 1;
    }
    return 0;
}

std::string LineErrorWord(const serial::LineErrors& errors) {
    if (errors.parity) return " Parity";
    if (errors.overrun) return " Overrun";
    if (errors.frame) return " Frame";
    if (errors.breaks) return " Break";
    return {};
}

bool AssembleLines(const AssemblyInput& in, PortLineState& s, LineSink& sink) {
    bool ended = false;
    bool errorPending = in.errors.Any();
    for (std::size_t i = 0; i < in.bytes.size(); ++i) {
        const char b = in.bytes[i];
        if (!s.inLine) {
            if (!StartsLine(in, i)) continue;
            s.length = 0;
            s.filterIndex = 0;
            s.inLine = true;
        }
        if (s.length == kKeyAtLength) {
            const char key[kKeyChars] = {s.buffer[0], s.buffer[3], s.buffer[4], s.buffer[5]};
            s.filterIndex = FilterIndexOfKey(std::string_view(key, kKeyChars));
        }
        if (errorPending) {
            s.inLine = false;
            errorPending = false;
            sink.LineDropped(in.port, LineErrorWord(in.errors));
            continue;
        }
        if (b == '\r') {
            const std::string_view line(s.buffer.data(), static_cast<std::size_t>(s.length));
            const bool passed = in.filter[0] != 0 || (s.filterIndex > 0 && in.filter[s.filterIndex] != 0);
            if (passed) sink.PassLine(in.port, line);
            sink.LineEnded(in.port, line, passed);
            s.inLine = false;
            ended = true;
            continue;
        }
        if (s.length < kMaxLineChars) s.buffer[static_cast<std::size_t>(s.length++)] = b;
    }
    return ended;
}

}  // namespace korvan::portavo
