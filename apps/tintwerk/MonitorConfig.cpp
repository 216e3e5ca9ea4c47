/*
 * Writes a display profile out as the lines of the monitor configuration. Values from the profile
 * come first, then the fixed lines of the display model, chosen by the first four characters of
 * the display type, and last a BackMin line if one of the model's rules fits. The model tables are
 * built at first use and live until the program ends, so references to them stay valid.
 */
#include "apps/tintwerk/MonitorConfig.h"

#include "apps/tintwerk/ProfileText.h"

#include <array>
#include <cctype>

namespace korvan::tintwerk {

namespace {

// "Coltemp=<n>" by the first figure the colour-temperature text contains; 4 for none.
int ColourTemperatureCode(const std::string& text) {
    constexpr std::array<const char*, 4> kFigures = {"9500", "8000", "6500", "5000"};
    // The position is the code written to the file: a text with "6500" gives 2. Reordering the
    // figures would change the codes.
    for (std::size_t i = 0; i < kFigures.size(); ++i) {
        if (ContainsNoCase(text, kFigures[i])) return static_cast<int>(i);
    }
    return static_cast<int>(kFigures.size());
}

// A final "BackMin" line: the first rule whose text the display type contains gives it.
struct BackMinRule {
    const char* contains;  // nullptr: always
    int backMin;
};

// The lines go into the file exactly as written here, decimal commas included. If no backMin rule
// fits, the file gets no BackMin line.
struct DisplayModel {
    std::vector<const char*> prefixes;  // first four characters of the display type
    std::vector<const char*> lines;
    std::vector<BackMinRule> backMin;
};

// Searched from the top, first matching prefix wins. Within a model a rule with nullptr has to
// stand last, because it always fits and ends the search.
const std::vector<DisplayModel>& Models() {
    static const std::vector<DisplayModel> models = {
        {{"JH19", "HD19"}, {"ResFact=68", "ScreenSize=19,2", "AspectX=4", "AspectY=3"}, {{"19T21", 16}, {"19T14", 27}}},
        {{"JH23"}, {"ResFact=68", "ScreenSize=23,2", "AspectX=4", "AspectY=3"}, {{"23T14", 17}}},
        {{"HD24"}, {"ResFact=93", "ResFactMap=60", "ScreenSize=24,2", "AspectX=16", "AspectY=9"}, {{"24T21", 15}, {"24T22", 1}}},
        {{"HD26"}, {"ResFact=80", "ResFactMap=60", "ScreenSize=26,2", "AspectX=16", "AspectY=10"}, {{"26T21", 10}, {"26T22", 1}}},
        {{"HD27"}, {"ResFact=93", "ResFactMap=60", "ScreenSize=27,2", "AspectX=16", "AspectY=9"}, {{"EEC", 2}, {"DEC", 2}, {nullptr, 1}}},
        {{"HD55"}, {"ResFact=93", "ResFactMap=60", "ScreenSize=55", "AspectX=16", "AspectY=9"}, {{nullptr, 1}}},
        {{"HD16"}, {"ResFact=93", "ResFactMap=60", "ScreenSize=24,2", "AspectX=16", "AspectY=9"}, {{nullptr, 1}}},
        {{"HD21"}, {"ResFact=93", "ResFactMap=60", "ScreenSize=24,2", "AspectX=16", "AspectY=9"}, {{nullptr, 1}}},
    };
    return models;
}

// Used when no prefix matches; it gives only the ResFact line, and BackMin=52 if the type contains
// "20T17".
const DisplayModel& OtherModel() {
    static const DisplayModel other = {{}, {"ResFact=84"}, {{"20T17", 52}}};
    return other;
}

bool EqualsNoCase(const std::string& a, const char* b) {
    const std::string bs(b);
    if (a.size() != bs.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters: toupper is undefined for negative char values, which characters above
        // 127 can have.
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(bs[i]))) return false;
    }
    return true;
}

const DisplayModel& ModelOf(const std::string& displayType) {
    // A type shorter than four characters yields a shorter prefix, which equals none of the
    // table's and leads to OtherModel.
    const std::string prefix = displayType.substr(0, 4);
    for (const DisplayModel& model : Models()) {
        for (const char* p : model.prefixes) {
            if (EqualsNoCase(prefix, p)) return model;
        }
    }
    return OtherModel();
}

}  // namespace

// Numbers are written as the profile holds them, unset ones included. For a type such as "HD26T21"
// the model adds ScreenSize=26,2 and the first rule gives BackMin=10.
std::vector<std::string> BuildMonitorConfig(const DisplayProfile& p) {
    auto line = [](const char* key, int value) { return std::string(key) + "=" + std::to_string(value); };
    std::vector<std::string> lines = {
        "[Monitor]",
        "Screentype=0",
        "Type=" + p.displayType,
        line("BackDay", p.backDay),
        line("BackDusk", p.backDusk),
        line("BackNight", p.backNight),
        line("Brightness", p.brightness),
        line("Contrast", p.contrast),
        line("Coltemp", ColourTemperatureCode(p.colourTemperature)),
        line("RedLevel", p.redLevel),
        line("GreenLevel", p.greenLevel),
        line("BlueLevel", p.blueLevel),
    };
    const DisplayModel& model = ModelOf(p.displayType);
    lines.insert(lines.end(), model.lines.begin(), model.lines.end());
    for (const BackMinRule& rule : model.backMin) {
        // The nullptr test must come first, so that the text search is never called without a
        // text.
        if (rule.contains == nullptr || ContainsNoCase(p.displayType, rule.contains)) {
            lines.push_back(line("BackMin", rule.backMin));
            break;
        }
    }
    return lines;
}

}  // namespace korvan::tintwerk
