/*
 * Holds the message ring and turns it into one file and back. Saving walks back from the newest
 * message and writes a header with the text's length, then the text itself; loading uses that
 * length to find the next header. Lengths are counted in Windows-1252 bytes with a line end as one
 * LF, so both directions must convert in matching order. Loading fills the ring from its top down
 * and searches each text again for positions.
 */
#include "core/navtex/NavtexStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/helpers/Formatting.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::core {

std::array<navtexmsgtyp, kNavtexRingSize + 1> NavtexRing;
int32_t NavtexNewestIndex = kNavtexRingSize - 1;

namespace {

constexpr const char* kNavtexFile = "Navtex.txt";
constexpr size_t kMaxHeaderChars = 127;

// The file is a C text-mode file of the Windows library: a line end is CR LF on disk.
std::string ToDiskLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

std::string FromDiskLineEnds(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only the CR directly before an LF goes, which undoes exactly what saving added: a text's
        // own CR LF is CR CR LF on disk and comes back as CR LF.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out.push_back(bytes[i]);
    }
    return out;
}

}  // namespace

bool SaveNavtexFile() {
    // The index is used for array access below, so it is first forced into 0 to 299.
    NavtexNewestIndex = std::clamp(NavtexNewestIndex, 0, kNavtexRingSize - 1);
    std::string file;
    for (int k = 0; k < kNavtexRingSize; ++k) {
        // Adding the ring size keeps the index from going negative: with the newest at 0, k = 1
        // gives 299.
        const navtexmsgtyp& m = NavtexRing[(NavtexNewestIndex - k + kNavtexRingSize) % kNavtexRingSize];
        if (m.text.empty()) continue;
        // Converted before its size is taken, since a letter such as Å is two bytes in UTF-8 but
        // one here.
        const std::string text = win::Utf8ToCp1252(m.text);
        char code[5] = {};
        std::memcpy(code, m.code, 4);
        file += FormatText("## %2d %d %4s %f %d %d %d %ld %ld %d\r\n", m.sequenceId, m.progress, code, m.received,
                           m.kept ? 1 : 0, m.aged ? 1 : 0, int(m.channel), long(m.position.lat), long(m.position.lon),
                           int(text.size()));
        file += text;
    }
    const win::WriteResult result = win::AtomicWriteFile(win::ProgramPath(kNavtexFile), ToDiskLineEnds(file));
    if (!result) win::LogError("SaveNavtexFile", result.error);
    return result.ok;
}

void LoadNavtexFile() {
    std::ifstream in(win::ProgramPath(kNavtexFile), std::ios::binary);
    if (!in) return;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string content = FromDiskLineEnds(bytes.str());

    size_t at = 0;
    int record = kNavtexRingSize - 1;
    while (record >= 0 && at < content.size()) {
        const size_t lineEnd = content.find('\n', at);
        // Only the part read as a header is cut to 127 characters; the next line still starts
        // after the real line end.
        const size_t lineLength = std::min((lineEnd == std::string::npos ? content.size() : lineEnd) - at, kMaxHeaderChars);
        const std::string header = content.substr(at, lineLength);
        at = lineEnd == std::string::npos ? content.size() : lineEnd + 1;
        char marks[3] = {}, code[5] = {};
        // Fields that sscanf does not reach stay zero, so a count of 0 also means the line did not
        // match.
        int sequenceId = 0, progress = 0, kept = 0, aged = 0, channel = 0, lat = 0, lon = 0, count = 0;
        double received = 0;
        std::sscanf(header.c_str(), "%2s%d%d%4s%lf%d%d%d%d%d%d", marks, &sequenceId, &progress, code, &received, &kept,
                    &aged, &channel, &lat, &lon, &count);
        // A line without a character count (an empty line, a stray line of text) is passed over;
        // a counted line that is no header of this file ends the loading.
        if (count < 1) continue;
        if (header.size() < 2 || header[0] != '#' || header[1] != '#') return;

        // The record is used up only once a header is accepted, so skipped lines leave no gaps in
        // the ring.
        navtexmsgtyp& m = NavtexRing[record--];
        m.sequenceId = sequenceId;
        m.progress = progress;
        std::memcpy(m.code, code, sizeof m.code);
        m.received = received;
        m.kept = kept == 1;
        m.aged = aged == 1;
        m.channel = uint8_t(channel);
        m.position = {lon, lat};
        // The count comes from the file and is checked against what is left before the text is cut
        // out.
        if (content.size() - at >= size_t(count)) {
            m.text = win::Cp1252ToUtf8(std::string_view(content).substr(at, size_t(count)));
            at += size_t(count);
        } else {
            at = content.size();
        }
        m.positions.clear();
        m.marks.clear();
        std::vector<ce::GeoPoint> found;
        if (ParsePositionsInText(m.text, found)) {
            // A position found in the text takes precedence over the header's; the first is copied
            // before the list is moved.
            m.position = found.front();
            if (found.size() >= 2) m.positions = std::move(found);
        }
    }
}

}  // namespace korvan::core
