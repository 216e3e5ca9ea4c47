#pragma once
// The display maker's calibration profile (HattelandDisplayProfile.ini) as the converter reads
// it: two header lines, then sections closed by a blank line, by the next section header or by
// the end of the file.
//
//   <header head><10-character header tail>
//   <display type>
//   [Graphical Interface]   one line: the graphics card the profile is made for
//   [Presentation Lib...]   one line: the S-52 presentation library file
//   [OSD]                   BRT=, CNT=, COLTEMP=, R=, G=, B= (at least 6 lines)
//   [BRT]                   DAY;<level>, DUSK;<level>, NIGHT;<level>
//   [DAY] [DUSK] [NIGHT]    63 lines R;G;B each, in palette token order

#include <string>
#include <vector>

namespace korvan::tintwerk {

// What the profile gives; a value it does not give keeps its initial value.
struct DisplayProfile {
    static constexpr int kUnsetLevel = -1;
    static constexpr int kUnsetColourLevel = -9999;

    std::string headerHead;
    std::string headerTail;
    std::string displayType;
    std::string graphicsInterface;
    std::string presentationLibrary;
    int brightness = kUnsetLevel;
    int contrast = kUnsetLevel;
    std::string colourTemperature;
    int redLevel = kUnsetColourLevel;
    int greenLevel = kUnsetColourLevel;
    int blueLevel = kUnsetColourLevel;
    int backDay = kUnsetLevel;      // 0..255 once read
    int backDusk = kUnsetLevel;
    int backNight = kUnsetLevel;
    std::vector<std::string> dayColours;    // "R;G;B" texts as the profile writes them
    std::vector<std::string> duskColours;
    std::vector<std::string> nightColours;
};

enum class ProfileRead {
    Ok,
    TooShort,     // fewer than two lines
    FormatError,  // a header or section rule broken, or a scheme with fewer than 63 colours
};

// Reads the profile's lines (as loaded, line breaks removed) into `profile`. Stops at the
// first broken rule.
ProfileRead ReadDisplayProfile(const std::vector<std::string>& lines, DisplayProfile& profile);

// Splits file bytes into lines at CR LF, LF or CR; a final line break ends the last line.
std::vector<std::string> SplitProfileLines(const std::string& bytes);

}  // namespace korvan::tintwerk
