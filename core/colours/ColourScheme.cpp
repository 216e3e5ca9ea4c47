#include "core/colours/ColourScheme.h"

#include "core/helpers/ManagerCallbacks.h"
#include "platform/win/Trace.h"

#include <exception>
#include <map>
#include <utility>
#include <vector>

namespace korvan::core {

namespace {

// Positions in kSchemeSysColourElements.
enum SysSlot : size_t {
    kInfoBk, kWindow, kWindowText, kCaptionText, kBtnText, kWindowFrame, k3DLight,
    kBtnHighlight, kBtnShadow, kBtnFace, kGrayText, kHighlight, kHighlightText,
    kActiveCaption, kGradientActiveCaption, kInactiveCaption, kGradientInactiveCaption,
    kActiveBorder, kInactiveBorder, kInactiveCaptionText, kAppWorkspace, kInfoText, kHotLight,
};

// A fixed value, or the blue sample of the scheme.
inline constexpr ColorRef kFromBlue = 0xFF000003;

// How much of the sample colour tints the window behind an ageing or outdated list row; less in
// the dark schemes, where the bright yellow would drown the dim window text.
inline constexpr float kAgeRowTint = 0.35f;
inline constexpr float kAgeRowTintDark = 0.2f;

// The INT 1 system colours by day, in kSchemeSysColourElements order. At dusk and at night the
// window colours are those of the chart's scheme in either presentation: a fixed dark table
// lighter than the dimmed chart would brighten the side panel and the tool bar at night when the
// officer switches the chart's symbols to INT 1.
constexpr std::array<ColorRef, 23> kInt1DaySys{
    0x00FFFF, 0xFFF5EB, 0x000000, 0xFFFFFF, 0x000000, 0x808080, 0xD0D0D0, 0xFFFFFF,
    0x808080, 0xC0C0C0, 0x909090, 0xF0CAA6, 0x000000, 0xB09000, 0xB09000, 0x909090,
    0x909090, 0xC0C0C0, 0xC0C0C0, 0xFFFFFF, 0xC0C0C0, 0x000000, kFromBlue};

// The INT 1 sample colours by scheme: red, blue, green, yellow, magenta.
constexpr std::array<std::array<ColorRef, 5>, 3> kInt1Samples{{
    {0x0000FF, 0xFF0000, 0x00C000, 0x00B0FF, 0xFF00FF},
    {0x000080, 0xB00000, 0x008000, 0x0080A0, 0x700070},
    {0x0000A0, 0xD00000, 0x00A000, 0x00B0D0, 0x900090},
}};

int HeldScheme(int scheme) { return scheme >= kSchemeDay && scheme <= kSchemeNight ? scheme : kSchemeDay; }

ColorRef Grey(ColorRef c, float f) { return ScaleColor(c, f, f, f); }

// By day the chart's text colour is a mid grey meant for the white chart: on the darkened
// window faces it would stand out by a contrast of about 2.5 to 1. The window texts take it
// darkened to this share, well past 4.5 to 1.
inline constexpr float kDayWindowTextShare = 0.35f;

// S-52: the system colours from the chart colours. By day the faces are the background
// darkened and the texts the chart's text darkened; at dusk and night (which share their
// factors) the faces are the background with a share of the text colour, so that they stay as
// dark as the chart, and the texts are the chart's.
SchemeSysColours DeriveS52Sys(int scheme, const SourceColours& s) {
    SchemeSysColours out{};
    const bool day = scheme == kSchemeDay;
    const ColorRef text = day ? Grey(s.text, kDayWindowTextShare) : s.text;
    const ColorRef face = day ? Grey(s.background, 0.78f) : BlendColor(s.text, 0.3f, s.background);
    const ColorRef light = day ? s.background : BlendColor(s.text, 0.5f, s.background);
    const ColorRef shadow = Grey(s.background, 0.5f);
    const ColorRef caption = day ? Grey(s.highlight, 0.7f) : BlendColor(s.highlight, 0.3f, s.background);
    const ColorRef captionText = day ? s.background : s.text;
    out[kInfoBk] = BlendColor(s.yellow, 0.5f, s.background);
    out[kWindow] = ScaleColor(s.background, 1.05f, 1.0f, 1.0f);
    out[kWindowText] = text;
    out[kCaptionText] = captionText;
    out[kBtnText] = text;
    out[kWindowFrame] = shadow;
    out[k3DLight] = day ? Grey(s.background, 0.82f) : BlendColor(s.text, 0.3f, face);
    out[kBtnHighlight] = light;
    out[kBtnShadow] = shadow;
    out[kBtnFace] = face;
    out[kGrayText] = BlendColor(s.text, 0.5f, face);
    out[kHighlight] = day ? s.highlight : BlendColor(s.highlight, 0.5f, s.background);
    out[kHighlightText] = text;
    out[kActiveCaption] = caption;
    out[kGradientActiveCaption] = caption;
    out[kInactiveCaption] = face;
    out[kGradientInactiveCaption] = face;
    out[kActiveBorder] = face;
    out[kInactiveBorder] = face;
    out[kInactiveCaptionText] = BlendColor(captionText, 0.5f, face);
    out[kAppWorkspace] = day ? Grey(face, 0.9f) : BlendColor(face, 0.5f, s.background);
    out[kInfoText] = s.text;
    out[kHotLight] = s.highlight;
    return out;
}

struct Listeners {
    int nextId = 1;
    std::map<int, ColourSchemeListener> byId;  // ids grow, so the map runs in registration order
};

Listeners& TheListeners() {
    static Listeners l;
    return l;
}

DerivedColours& Current() {
    static DerivedColours current = DeriveColours(kSchemeDay, kPresInt1, SourceColours{});
    return current;
}

}  // namespace

ColorRef DerivedColours::Sys(int element) const {
    for (size_t i = 0; i < kSchemeSysColourElements.size(); ++i)
        if (kSchemeSysColourElements[i] == element) return sys[i];
    return GetSysColor(element);
}

SampleColours SchemeSamples(int scheme, int presMode, const SourceColours& source) {
    SampleColours out;
    if (presMode == kPresInt1) {
        const auto& row = kInt1Samples[HeldScheme(scheme)];
        out.red = row[0];
        out.blue = row[1];
        out.green = row[2];
        out.yellow = row[3];
        out.magenta = row[4];
        return out;  // black keeps its start value
    }
    out.red = source.red;
    out.blue = source.blue;
    out.green = source.green;
    out.yellow = source.yellow;
    out.magenta = source.magenta;
    out.black = source.black;
    return out;
}

SchemeSysColours SchemeSystemColours(int scheme, int presMode, const SourceColours& source) {
    scheme = HeldScheme(scheme);
    if (presMode != kPresInt1 || scheme != kSchemeDay) return DeriveS52Sys(scheme, source);
    const ColorRef blue = SchemeSamples(scheme, presMode, source).blue;
    SchemeSysColours out = kInt1DaySys;
    for (ColorRef& c : out)
        if (c == kFromBlue) c = blue;
    return out;
}

DerivedColours DeriveColours(int scheme, int presMode, const SourceColours& source) {
    scheme = HeldScheme(scheme);
    DerivedColours d;
    d.scheme = scheme;
    d.presMode = presMode;
    d.samples = SchemeSamples(scheme, presMode, source);
    d.sys = SchemeSystemColours(scheme, presMode, source);
    const bool day = scheme == kSchemeDay;
    const ColorRef face = d.sys[kBtnFace], text = d.sys[kBtnText];
    const ColorRef window = d.sys[kWindow], windowText = d.sys[kWindowText];

    d.WindowFace = face;
    d.WindowText = text;
    d.AlarmCounterFace = d.samples.red;
    d.AlarmCounterText = day ? 0xFFFFFF : d.sys[kCaptionText];
    d.CautionCounterFace = d.samples.yellow;
    d.CautionCounterText = day ? 0x000000 : BlendColor(windowText, 0.3f, 0x000000);
    d.MessageCounterFace = face;
    d.MessageCounterText = text;
    d.StatusPanelFace = BlendColor(d.samples.yellow, 0.5f, face);
    d.StatusPanelText = text;
    d.InfoFace = d.sys[kInfoBk];
    d.InfoText = d.sys[kInfoText];
    d.RouteNameFace = window;
    d.RouteNameText = d.samples.blue;
    d.CompassInner = window;
    d.CompassPointer = d.samples.red;
    d.CompassScale = windowText;
    d.CompassCentre = face;
    d.CompassFont = text;
    d.HeaderFace = d.sys[kActiveCaption];
    d.HeaderText = d.sys[kCaptionText];
    d.CurrentRowFace = window;
    d.CurrentRowText = windowText;
    const float tint = day ? kAgeRowTint : kAgeRowTintDark;
    d.AgeingRowFace = BlendColor(d.samples.yellow, tint, window);
    d.AgeingRowText = windowText;
    d.OutdatedRowFace = BlendColor(d.samples.red, tint, window);
    d.OutdatedRowText = windowText;
    d.WarningText = day ? 0x0000C8 : d.samples.red;

    TTWinColors& t = d.tide;
    t.CurveColor = day ? 0x008000 : d.samples.green;
    t.UnsafeColor = day ? 0x0000C8 : d.samples.red;
    t.SelectedColor = d.samples.blue;
    t.ArrowColor = day ? 0xFFFF00 : Grey(0xFFFF00, 0.5f);
    t.ArrowOutlineColor = day ? 0x000000 : windowText;
    t.TextColor = windowText;
    t.BackColor = window;
    t.TableColor = Grey(window, 0.942f);
    t.TwilightColor = Grey(window, 0.785f);
    t.DeepTwilightColor = Grey(window, 0.706f);
    t.NightColor = Grey(window, 0.628f);
    t.MapSymbolColor = t.ArrowColor;
    t.MapSymbolOutlineColor = t.ArrowOutlineColor;
    return d;
}

const DerivedColours& CurrentColours() { return Current(); }

int AddColourSchemeListener(ColourSchemeListener listener) {
    Listeners& l = TheListeners();
    const int id = l.nextId++;
    l.byId.emplace(id, std::move(listener));
    return id;
}

void RemoveColourSchemeListener(int id) { TheListeners().byId.erase(id); }

void ApplyColourScheme(int scheme, int presMode, const SourceColours& source) {
    Current() = DeriveColours(scheme, presMode, source);
    const DerivedColours& d = Current();
    SetSysColors(kSchemeSysColourElements, d.sys);
    // A listener may remove itself (its window closing): run over a copy of the ids.
    std::vector<int> ids;
    for (const auto& [id, fn] : TheListeners().byId) ids.push_back(id);
    for (int id : ids) {
        const auto it = TheListeners().byId.find(id);
        if (it == TheListeners().byId.end()) continue;
        try {
            it->second(d);
        } catch (const std::exception& e) {
            win::LogError("ApplyColourScheme", e.what());
        }
    }
    // The alert panel is painted again in the new colours on the next 100 ms pass.
    AlertUpdatePending = true;
}

}  // namespace korvan::core
