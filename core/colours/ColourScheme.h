#pragma once
// Day, dusk and night colour schemes of the program's own windows. The main window reads the
// chart colours of the scheme into SourceColours and calls ApplyColourScheme, which derives
// every window colour from them (S-52 presentation) or takes the fixed tables (INT 1),
// sets the system colours (and with them the application palette) and hands the derived set
// to the windows that registered for it.

#include "core/colours/ColourArithmetic.h"
#include "core/colours/SysColours.h"

#include <array>
#include <cstdint>
#include <functional>

namespace korvan::core {

// DisplayColourMode values.
inline constexpr int kSchemeDay = 0;
inline constexpr int kSchemeDusk = 1;
inline constexpr int kSchemeNight = 2;
// pres_mode values.
inline constexpr int kPresS52 = 0;
inline constexpr int kPresInt1 = 1;

// The chart colours a scheme starts from (Windows colour values, already turned from the
// chart engine's RGB with SwapRedBlue).
struct SourceColours {
    ColorRef background = 0xFFFFFF;  // the chart's background of the scheme
    ColorRef text = 0x000000;        // the chart's text colour
    ColorRef highlight = 0xF0CAA6;   // the chart's highlight colour
    ColorRef red = 0x0000FF;         // danger highlight
    ColorRef blue = 0xFF0000;        // mariner's blue
    ColorRef green = 0x00C000;       // target colour
    ColorRef yellow = 0x00F0FF;      // navigation tools
    ColorRef magenta = 0xFF00FF;     // mariner's magenta
    ColorRef black = 0x000000;       // soundings and labels
};

// The colour samples (red, blue, green, yellow, magenta, black) of the sample panels and the
// line and symbol colours; start values as the program begins.
struct SampleColours {
    ColorRef red = 0x0000FF;
    ColorRef blue = 0xFF0000;
    ColorRef green = 0x00C000;
    ColorRef yellow = 0x00F0FF;
    ColorRef magenta = 0xFF00FF;
    ColorRef black = 0x000000;
};

// The tide window's thirteen colours, in the order the tide window keeps them.
struct TTWinColors {
    ColorRef CurveColor = 0x008000;
    ColorRef UnsafeColor = 0x0000C8;
    ColorRef SelectedColor = 0xFF0000;
    ColorRef ArrowColor = 0xFFFF00;
    ColorRef ArrowOutlineColor = 0x000000;
    ColorRef TextColor = 0x000000;
    ColorRef BackColor = 0xFFFFFF;
    ColorRef TableColor = 0xF0F0F0;
    ColorRef TwilightColor = 0xC8C8C8;
    ColorRef DeepTwilightColor = 0xB4B4B4;
    ColorRef NightColor = 0xA0A0A0;
    ColorRef MapSymbolColor = 0xFFFF00;
    ColorRef MapSymbolOutlineColor = 0x000000;
};
static_assert(sizeof(TTWinColors) == 13 * sizeof(ColorRef));

// The 23 system colours a scheme sets, in the order they are set.
inline constexpr std::array<int, 23> kSchemeSysColourElements{
    COLOR_INFOBK,          COLOR_WINDOW,          COLOR_WINDOWTEXT,
    COLOR_CAPTIONTEXT,     COLOR_BTNTEXT,         COLOR_WINDOWFRAME,
    COLOR_3DLIGHT,         COLOR_BTNHIGHLIGHT,    COLOR_BTNSHADOW,
    COLOR_BTNFACE,         COLOR_GRAYTEXT,        COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT,   COLOR_ACTIVECAPTION,   COLOR_GRADIENTACTIVECAPTION,
    COLOR_INACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION, COLOR_ACTIVEBORDER,
    COLOR_INACTIVEBORDER,  COLOR_INACTIVECAPTIONTEXT, COLOR_APPWORKSPACE,
    COLOR_INFOTEXT,        COLOR_HOTLIGHT,
};
using SchemeSysColours = std::array<ColorRef, 23>;

// Everything a scheme gives the windows.
struct DerivedColours {
    int scheme = kSchemeDay;
    int presMode = kPresS52;
    SampleColours samples;
    SchemeSysColours sys{};  // values of kSchemeSysColourElements, same order
    ColorRef Sys(int element) const;

    // window faces and texts (object list, viewing groups, manual updates)
    ColorRef WindowFace = 0xC0C0C0;
    ColorRef WindowText = 0x000000;
    // the main window's alert counters
    ColorRef AlarmCounterFace = 0x0000FF, AlarmCounterText = 0xFFFFFF;
    ColorRef CautionCounterFace = 0x00F0FF, CautionCounterText = 0x000000;
    ColorRef MessageCounterFace = 0xC0C0C0, MessageCounterText = 0x000000;
    // status panels (AlarmOffPanel, WpErrPanel, ServiceModePanel, pnDR, CheckPanel)
    ColorRef StatusPanelFace = 0x60D8E0, StatusPanelText = 0x000000;
    // the bearing hint (system info colours) and the route name panel
    ColorRef InfoFace = 0x00FFFF, InfoText = 0x000000;
    ColorRef RouteNameFace = 0xFFF5EB, RouteNameText = 0xFF0000;
    // the drift compass
    ColorRef CompassInner = 0xFFF5EB, CompassPointer = 0x0000FF, CompassScale = 0x000000;
    ColorRef CompassCentre = 0xC0C0C0, CompassFont = 0x000000;
    // headers of lists and tables
    ColorRef HeaderFace = 0xB09000, HeaderText = 0xFFFFFF;
    // rows of lists by the age of what they list (the stored weather forecasts): current, more
    // than half its period passed, its period over
    ColorRef CurrentRowFace = 0xFFFFFF, CurrentRowText = 0x000000;
    ColorRef AgeingRowFace = 0xA6F5FF, AgeingRowText = 0x000000;
    ColorRef OutdatedRowFace = 0xA6A6FF, OutdatedRowText = 0x000000;
    // warning texts in lists and tables (the weather graph's alarm read-outs)
    ColorRef WarningText = 0x0000C8;
    TTWinColors tide;
};

// The sample colours of a scheme: INT 1 has fixed values (black keeps its start value);
// S-52 takes them from the chart colours.
SampleColours SchemeSamples(int scheme, int presMode, const SourceColours& source);

// The 23 system colours of a scheme, in kSchemeSysColourElements order: INT 1 by day from the
// fixed day table; otherwise derived from the chart colours (WINDOW = background x (1.05, 1, 1),
// INFOTEXT = text, HOTLIGHT = highlight), so that the presentation never brightens the windows
// at dusk or at night.
SchemeSysColours SchemeSystemColours(int scheme, int presMode, const SourceColours& source);

// The full derived set. A scheme outside 0..2 is taken as day.
DerivedColours DeriveColours(int scheme, int presMode, const SourceColours& source);

// The set applied last (start values until the first ApplyColourScheme).
const DerivedColours& CurrentColours();

// Windows that follow the scheme register here (tide window, main window panels, sample
// panels, alert display ...). Listeners run in registration order after the system colours
// are set; a window that does not exist simply is not registered. Returns an id for removal.
using ColourSchemeListener = std::function<void(const DerivedColours&)>;
int AddColourSchemeListener(ColourSchemeListener listener);
void RemoveColourSchemeListener(int id);

// Derives the set, sets the 23 system colours at once (rebuilding the application palette)
// and runs the listeners. Main thread only.
void ApplyColourScheme(int scheme, int presMode, const SourceColours& source);

}  // namespace korvan::core
