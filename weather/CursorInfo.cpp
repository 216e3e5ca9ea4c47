/*
 * Builds the cursor lines either by splitting one cyclone description or by writing a line per
 * value, as the mode allows.
 */
#include "weather/CursorInfo.h"

#include <sstream>

#include "weather/WeatherVocabulary.h"

namespace korvan::weather {

std::vector<std::string> CursorInfoLines(const std::vector<TWValue>& values, int mode, bool valueLines)
{
    std::vector<std::string> lines;
    if (mode <= kCursorInfoNone) return lines;
    // Tested before valueLines, so a lone cyclone shows even when value lines are off.
    if (values.size() == 1 && values.front().Type == ce::weather::kCyclone) {
        std::istringstream text(values.front().FullText);
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    if (mode < kCursorInfoVisible || mode > kCursorInfoDetailed || !valueLines) return lines;
    for (const TWValue& v : values) {
        // Only this mode looks at Active; the higher ones list inactive values too.
        if (mode == kCursorInfoVisible && !v.Active) continue;
        if (v.FullText.empty()) {
            lines.push_back(v.ShortName + ":");
            continue;
        }
        lines.push_back(v.ShortName + ": " + (mode == kCursorInfoDetailed ? v.FullText : v.ValueText));
    }
    return lines;
}

}  // namespace korvan::weather
