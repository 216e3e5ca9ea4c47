/*
 * Takes each read byte by byte, with PortLineState carrying an unfinished line over to the next
 * read. A start character opens a line, the seventh character fixes its filter index, and a
 * carriage return hands it to the sink. What the sink gets is a view into LineBuffer, which the
 * next line overwrites, so a sink that keeps the text must copy it.
 */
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
        // Steps of four keep the match on whole keys: "$GGA" is found at offset 12, so k = 3 and
        // the result is 4.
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
        if (!s.InLine) {
            if (!StartsLine(in, i)) continue;
            s.LineLength = 0;
            // A line too short for a key must not inherit the index of the line before.
            s.FilterIndex = 0;
            s.InLine = true;
        }
        // The carriage return also counts as the seventh character, so this comes before the test
        // for it: "$GPGGA" alone still gets the key "$GGA".
        if (s.LineLength == kKeyAtLength) {
            const char key[kKeyChars] = {s.LineBuffer[0], s.LineBuffer[3], s.LineBuffer[4], s.LineBuffer[5]};
            s.FilterIndex = FilterIndexOfKey(std::string_view(key, kKeyChars));
        }
        if (errorPending) {
            // The remaining bytes of the dropped line are now skipped until a start character.
            s.InLine = false;
            errorPending = false;
            sink.LineDropped(in.port, LineErrorWord(in.errors));
            continue;
        }
        if (b == '\r') {
            const std::string_view line(s.LineBuffer.data(), static_cast<std::size_t>(s.LineLength));
            const bool passed = in.filter[0] != 0 || (s.FilterIndex > 0 && in.filter[s.FilterIndex] != 0);
            if (passed) sink.PassLine(in.port, line);
            sink.LineEnded(in.port, line, passed);
            s.InLine = false;
            ended = true;
            continue;
        }
        if (s.LineLength < kMaxLineChars) s.LineBuffer[static_cast<std::size_t>(s.LineLength++)] = b;
    }
    return ended;
}

}  // namespace korvan::portavo
