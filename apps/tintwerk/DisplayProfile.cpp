/*
 * Turns the bytes of a calibration profile into lines and the lines into a DisplayProfile.
 * SplitProfileLines comes first; ReadDisplayProfile then takes the two header lines, gathers the
 * trimmed lines of each section and hands them to EvaluateSection, which picks a reader by section
 * name. A reader that returns false ends the reading with FormatError, and the profile then holds
 * whatever was stored up to that point. Callers should therefore use the profile only after Ok.
 */
#include "apps/tintwerk/DisplayProfile.h"

#include "apps/tintwerk/PaletteTable.h"
#include "apps/tintwerk/ProfileText.h"

#include <array>
#include <functional>

namespace korvan::tintwerk {

namespace {

constexpr std::size_t kHeaderTailLength = 10;
constexpr std::size_t kOsdMinLines = 6;
constexpr std::size_t kBrtMinLines = 3;

bool InByteRange(int v) { return v >= 0 && v <= 255; }

// "R;G;B" with three whole numbers 0..255.
bool IsColourTriple(const std::string& line) {
    const std::size_t first = line.find(';');
    if (first == std::string::npos) return false;
    const std::string rest = line.substr(first + 1);
    if (rest.empty()) return false;
    const std::size_t second = rest.find(';');
    if (second == std::string::npos) return false;
    const std::string blue = rest.substr(second + 1);
    if (blue.empty()) return false;
    // The default -1 lies outside 0 to 255, so a part that is no number fails the same test as one
    // out of range.
    return InByteRange(ToIntDef(std::string_view(line).substr(0, first), -1)) &&
           InByteRange(ToIntDef(std::string_view(rest).substr(0, second), -1)) &&
           InByteRange(ToIntDef(blue, -1));
}

using Body = std::vector<std::string>;

bool ReadSingleLine(const Body& body, std::string& out) {
    if (body.size() != 1) return false;
    out = body.front();
    return true;
}

// One OSD key: the first of the list that a line contains decides.
struct OsdKey {
    const char* key;
    std::function<bool(DisplayProfile&, const std::string& value)> store;
};

// The unset value doubles as the error mark: a text that is no number gives it, and a level
// written as exactly that value, such as "BRT=-1", is refused too.
bool StoreLevel(int& field, const std::string& value, int unset) {
    field = ToIntDef(value, unset);
    return field != unset;
}

const std::array<OsdKey, 6>& OsdKeys() {
    using P = DisplayProfile;
    static const std::array<OsdKey, 6> keys = {{
        {"BRT=", [](P& p, const std::string& v) { return StoreLevel(p.brightness, v, P::kUnsetLevel); }},
        {"CNT=", [](P& p, const std::string& v) { return StoreLevel(p.contrast, v, P::kUnsetLevel); }},
        {"COLTEMP=", [](P& p, const std::string& v) { p.colourTemperature = v; return !v.empty(); }},
        {"R=", [](P& p, const std::string& v) { return StoreLevel(p.redLevel, v, P::kUnsetColourLevel); }},
        {"G=", [](P& p, const std::string& v) { return StoreLevel(p.greenLevel, v, P::kUnsetColourLevel); }},
        {"B=", [](P& p, const std::string& v) { return StoreLevel(p.blueLevel, v, P::kUnsetColourLevel); }},
    }};
    return keys;
}

// The minimum counts lines, not keys. A line without a known key is passed over, a repeated key
// overwrites the earlier value, and a key that is absent leaves its field unset.
bool ReadOsd(const Body& body, DisplayProfile& p) {
    if (body.size() < kOsdMinLines) return false;
    for (const std::string& line : body) {
        for (const OsdKey& k : OsdKeys()) {
            if (!ContainsNoCase(line, k.key)) continue;
            // "BRT= 80" loses its key and blanks and is stored as 80.
            if (!k.store(p, Trim(RemoveAllNoCase(line, k.key)))) return false;
            break;
        }
    }
    return true;
}

bool ReadColours(const Body& body, std::vector<std::string>& colours) {
    if (body.size() < kPaletteTokens) return false;
    // All 63 lines are checked before one is stored, so a broken section adds no colours. Lines
    // after the 63rd are neither checked nor kept.
    for (std::size_t i = 0; i < kPaletteTokens; ++i) {
        if (!IsColourTriple(body[i])) return false;
    }
    colours.insert(colours.end(), body.begin(), body.begin() + kPaletteTokens);
    return true;
}

bool ReadBackgroundLevels(const Body& body, DisplayProfile& p) {
    if (body.size() < kBrtMinLines) return false;
    const std::array<std::pair<const char*, int*>, 3> rows = {{
        {"DAY;", &p.backDay}, {"DUSK;", &p.backDusk}, {"NIGHT;", &p.backNight}}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows go by position: the first line must be DAY, the second DUSK, the third NIGHT.
        // "DAY;120" leaves "120", while a line in the wrong place keeps its own key and does not
        // read as a number.
        const std::string value = Trim(RemoveAllNoCase(body[i], rows[i].first));
        if (value.empty()) return false;
        *rows[i].second = ToIntDef(value, -1);
        if (!InByteRange(*rows[i].second)) return false;
    }
    return true;
}

// Evaluates one section by its name (first match wins); false when one of its rules is broken.
bool EvaluateSection(const std::string& name, const Body& body, DisplayProfile& p) {
    if (ContainsNoCase(name, "[Graphical Interface]")) return ReadSingleLine(body, p.graphicsInterface);
    if (ContainsNoCase(name, "[Presentation Lib")) return ReadSingleLine(body, p.presentationLibrary);
    if (ContainsNoCase(name, "[OSD]")) return ReadOsd(body, p);
    if (ContainsNoCase(name, "[DAY]")) return ReadColours(body, p.dayColours);
    if (ContainsNoCase(name, "[DUSK]")) return ReadColours(body, p.duskColours);
    if (ContainsNoCase(name, "[NIGHT]")) return ReadColours(body, p.nightColours);
    if (ContainsNoCase(name, "[BRT]")) return ReadBackgroundLevels(body, p);
    // An unknown section is accepted and its lines are dropped.
    return true;
}

}  // namespace

std::vector<std::string> SplitProfileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has no specified content, so it is cleared before the next line
            // is gathered.
            line.clear();
            pending = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            pending = true;
        }
    }
    // Only a last line without a line break is still pending here: "a\nb" gives two lines, and
    // "a\n" gives one.
    if (pending) lines.push_back(std::move(line));
    return lines;
}

ProfileRead ReadDisplayProfile(const std::vector<std::string>& lines, DisplayProfile& p) {
    if (lines.size() < 2) return ProfileRead::TooShort;
    const std::string& first = lines[0];
    // The last ten characters are the tail: a line of 24 splits into 14 and 10. A line of exactly
    // ten passes here but leaves an empty head, which is refused below.
    if (first.size() < kHeaderTailLength) return ProfileRead::FormatError;
    p.headerTail = Trim(std::string_view(first).substr(first.size() - kHeaderTailLength));
    p.headerHead = Trim(std::string_view(first).substr(0, first.size() - kHeaderTailLength));
    p.displayType = Trim(lines[1]);
    if (p.headerTail.empty() || p.headerHead.empty() || p.displayType.empty()) return ProfileRead::FormatError;

    std::string section;
    Body body;
    // A section is evaluated when a blank line, the next header or the end of the file
    // closes it; once evaluated, its name is cleared so that it is read only once.
    auto close = [&]() {
        // No section is open before the first header or after a blank line has closed one. Lines
        // gathered meanwhile are discarded at the next header.
        if (section.empty()) return true;
        if (!EvaluateSection(section, body, p)) return false;
        section.clear();
        return true;
    };
    bool lastWasHeader = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::string line = Trim(lines[i]);
        lastWasHeader = !line.empty() && line.front() == '[';
        if (lastWasHeader) {
            if (!close()) return ProfileRead::FormatError;
            section = std::move(line);
            body.clear();
        } else if (!line.empty()) {
            body.push_back(std::move(line));
        } else if (!close()) {
            return ProfileRead::FormatError;
        }
    }
    // A header on the very last line has no body yet and is left unevaluated, whereas a header
    // followed by a blank line is evaluated with an empty body.
    if (!lastWasHeader && !close()) return ProfileRead::FormatError;

    // The three colour sections are the only ones whose absence is an error here; other fields may
    // still hold their initial values after Ok.
    for (const auto* colours : {&p.dayColours, &p.duskColours, &p.nightColours}) {
        if (colours->size() < kPaletteTokens) return ProfileRead::FormatError;
    }
    return ProfileRead::Ok;
}

}  // namespace korvan::tintwerk
