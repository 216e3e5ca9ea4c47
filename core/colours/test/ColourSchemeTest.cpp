#include "core/colours/ColourScheme.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/test/SysColourGuard.h"
#include "core/helpers/ManagerCallbacks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include <stdexcept>
#include <string>

namespace korvan::core {
namespace {

// Chart colours unlike any fixed value, so that the tests see where each one lands.
SourceColours Chart() {
    SourceColours s;
    s.background = 0x102030;
    s.text = 0x405060;
    s.highlight = 0x708090;
    s.red = 0x000011;
    s.blue = 0x220000;
    s.green = 0x003300;
    s.yellow = 0x004444;
    s.magenta = 0x550055;
    s.black = 0x010101;
    return s;
}

size_t Slot(int element) {
    for (size_t i = 0; i < kSchemeSysColourElements.size(); ++i)
        if (kSchemeSysColourElements[i] == element) return i;
    return 99;
}

TEST(ColourScheme, Int1SystemColoursAreTheFixedTableByDayAndTheChartsAtDuskAndNight) {
    const SchemeSysColours sys = SchemeSystemColours(kSchemeDay, kPresInt1, Chart());
    EXPECT_EQ(sys[Slot(COLOR_INFOBK)], 0x00FFFFu);
    EXPECT_EQ(sys[Slot(COLOR_WINDOW)], 0xFFF5EBu);
    EXPECT_EQ(sys[Slot(COLOR_WINDOWTEXT)], 0u);
    EXPECT_EQ(sys[Slot(COLOR_BTNTEXT)], 0u);
    EXPECT_EQ(sys[Slot(COLOR_BTNFACE)], 0xC0C0C0u);
    EXPECT_EQ(sys[Slot(COLOR_HIGHLIGHT)], 0xF0CAA6u);
    EXPECT_EQ(sys[Slot(COLOR_ACTIVECAPTION)], 0xB09000u);
    EXPECT_EQ(sys[Slot(COLOR_GRADIENTACTIVECAPTION)], 0xB09000u);
    EXPECT_EQ(sys[Slot(COLOR_APPWORKSPACE)], 0xC0C0C0u);
    EXPECT_EQ(sys[Slot(COLOR_INFOTEXT)], 0u);
    EXPECT_EQ(sys[Slot(COLOR_HOTLIGHT)], 0xFF0000u);  // the day's blue sample
    // In the dark schemes the presentation does not change the window colours: switching the
    // chart's symbols to INT 1 never brightens the side panel or the tool bar.
    for (int scheme : {kSchemeDusk, kSchemeNight}) {
        SCOPED_TRACE("scheme " + std::to_string(scheme));
        EXPECT_EQ(SchemeSystemColours(scheme, kPresInt1, Chart()), SchemeSystemColours(scheme, kPresS52, Chart()));
    }
}

TEST(ColourScheme, Int1SamplesAreFixedAndBlackKeepsItsStartValue) {
    struct Row {
        int scheme;
        ColorRef red, blue, green, yellow, magenta;
    } rows[] = {
        {kSchemeDay, 0x0000FF, 0xFF0000, 0x00C000, 0x00B0FF, 0xFF00FF},
        {kSchemeDusk, 0x000080, 0xB00000, 0x008000, 0x0080A0, 0x700070},
        {kSchemeNight, 0x0000A0, 0xD00000, 0x00A000, 0x00B0D0, 0x900090},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("scheme " + std::to_string(r.scheme));
        const SampleColours s = SchemeSamples(r.scheme, kPresInt1, Chart());
        EXPECT_EQ(s.red, r.red);
        EXPECT_EQ(s.blue, r.blue);
        EXPECT_EQ(s.green, r.green);
        EXPECT_EQ(s.yellow, r.yellow);
        EXPECT_EQ(s.magenta, r.magenta);
        EXPECT_EQ(s.black, 0u);
    }
    EXPECT_EQ(SchemeSamples(kSchemeNight, kPresS52, Chart()).red, 0x000011u);
}

TEST(ColourScheme, S52SystemColoursComeFromTheChart) {
    for (int scheme : {kSchemeDay, kSchemeDusk, kSchemeNight}) {
        SCOPED_TRACE("scheme " + std::to_string(scheme));
        const SourceColours s = Chart();
        const SchemeSysColours sys = SchemeSystemColours(scheme, kPresS52, s);
        EXPECT_EQ(sys[Slot(COLOR_WINDOW)], ScaleColor(s.background, 1.05f, 1, 1));
        EXPECT_EQ(sys[Slot(COLOR_INFOTEXT)], s.text);
        EXPECT_EQ(sys[Slot(COLOR_HOTLIGHT)], s.highlight);
        // the window texts: the chart's text, by day darkened for the lighter window faces
        const ColorRef text = scheme == kSchemeDay ? ScaleColor(s.text, 0.35f, 0.35f, 0.35f) : s.text;
        EXPECT_EQ(sys[Slot(COLOR_WINDOWTEXT)], text);
        EXPECT_EQ(sys[Slot(COLOR_BTNTEXT)], text);
        for (ColorRef c : sys) EXPECT_EQ(c >> 24, 0u);
    }
    // an unknown scheme is taken as day
    EXPECT_EQ(SchemeSystemColours(7, kPresInt1, Chart()), SchemeSystemColours(kSchemeDay, kPresInt1, Chart()));
}

TEST(ColourScheme, DerivedSetFollowsTheSystemColours) {
    const DerivedColours d = DeriveColours(kSchemeNight, kPresInt1, Chart());
    EXPECT_EQ(d.WindowFace, d.Sys(COLOR_BTNFACE));
    EXPECT_EQ(d.WindowText, 0x405060u);
    EXPECT_EQ(d.AlarmCounterFace, d.samples.red);
    EXPECT_EQ(d.InfoFace, d.Sys(COLOR_INFOBK));
    EXPECT_EQ(d.tide.BackColor, ScaleColor(0x102030, 1.05f, 1, 1));
    EXPECT_EQ(d.tide.SelectedColor, 0xD00000u);
    // the age rows: the window's own colours, tinted yellow and red on the scheme's window (less
    // at night than by day)
    EXPECT_EQ(d.CurrentRowFace, d.Sys(COLOR_WINDOW));
    EXPECT_EQ(d.AgeingRowFace, BlendColor(d.samples.yellow, 0.2f, d.Sys(COLOR_WINDOW)));
    EXPECT_EQ(d.OutdatedRowFace, BlendColor(d.samples.red, 0.2f, d.Sys(COLOR_WINDOW)));
    const DerivedColours day = DeriveColours(kSchemeDay, kPresInt1, Chart());
    EXPECT_EQ(day.AgeingRowFace, BlendColor(day.samples.yellow, 0.35f, day.Sys(COLOR_WINDOW)));
    EXPECT_EQ(d.AgeingRowText, d.Sys(COLOR_WINDOWTEXT));
    EXPECT_EQ(d.Sys(COLOR_BTNFACE), BlendColor(0x405060, 0.3f, 0x102030));
    // by day on a white window the tide bands keep the tide window's own shades
    SourceColours white;
    const TTWinColors t = DeriveColours(kSchemeDay, kPresS52, white).tide;
    EXPECT_EQ(t.TwilightColor, 0xC8C8C8u);
    EXPECT_EQ(t.DeepTwilightColor, 0xB4B4B4u);
    EXPECT_EQ(t.NightColor, 0xA0A0A0u);
    EXPECT_EQ(t.TableColor, 0xF0F0F0u);
}

TEST(ColourScheme, ApplySetsSystemColoursPaletteAndRunsListenersInOrder) {
    test::SysColourGuard guard;
    std::string order;
    const int a = AddColourSchemeListener([&](const DerivedColours& d) { order += "a" + std::to_string(d.scheme); });
    const int failing = AddColourSchemeListener([&](const DerivedColours&) {
        order += "x";
        throw std::runtime_error("tide window gone");
    });
    const int b = AddColourSchemeListener([&](const DerivedColours&) { order += "b"; });
    const ColorRef dkShadowBefore = GetSysColor(COLOR_3DDKSHADOW);

    AlertUpdatePending = false;
    ApplyColourScheme(kSchemeDusk, kPresInt1, Chart());
    EXPECT_EQ(order, "a1xb");  // a failing listener is logged; the others still run
    EXPECT_TRUE(AlertUpdatePending.exchange(false));  // the alert panel follows on the next pass
    const ColorRef duskFace = BlendColor(0x405060, 0.3f, 0x102030);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), duskFace);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ScaleColor(0x102030, 1.05f, 1, 1));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), dkShadowBefore);  // not among the 23
    EXPECT_EQ(CurrentColours().scheme, kSchemeDusk);
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), ToQColor(duskFace));
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), ToQColor(ScaleColor(0x102030, 1.05f, 1, 1)));

    RemoveColourSchemeListener(failing);
    RemoveColourSchemeListener(a);
    order.clear();
    ApplyColourScheme(kSchemeDay, kPresInt1, Chart());
    EXPECT_EQ(order, "b");
    RemoveColourSchemeListener(b);
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
}

TEST(SysColours, PaletteRolesAndDisabledText) {
    SysColourTable t;
    t[COLOR_BTNFACE] = 0x010203;
    t[COLOR_WINDOW] = 0x040506;
    t[COLOR_GRAYTEXT] = 0x070809;
    t[COLOR_3DDKSHADOW] = 0x0A0B0C;
    t[COLOR_HOTLIGHT] = 0x0D0E0F;
    const QPalette p = PaletteFromSysColours(t);
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Window), QColor(3, 2, 1));
    EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Button), QColor(3, 2, 1));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Base), QColor(6, 5, 4));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), QColor(9, 8, 7));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::ButtonText), QColor(9, 8, 7));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Shadow), QColor(12, 11, 10));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Link), QColor(15, 14, 13));
}

}  // namespace
}  // namespace korvan::core
