// The stored forecasts' list rows coloured by age from the colour scheme, odd rows a shade darker.

#include <gtest/gtest.h>

#include "core/colours/ColourScheme.h"
#include "weather/window/FileGridColours.h"

namespace korvan::weather {
namespace {

TEST(FileGridColours, EachAgeTakesItsSchemePairAndOddRowsAreThirteenStepsDarker)
{
    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        const core::DerivedColours d = core::DeriveColours(scheme, core::kPresS52, core::SourceColours{});
        struct Case {
            int state;
            core::ColorRef back, text;
        };
        // State 7 stands for a value outside the known ages and has to fall back to the current
        // pair. The outdated state takes its text from the system window text colour, not from a
        // row colour of its own.
        for (const Case c : {Case{0, d.CurrentRowFace, d.CurrentRowText}, Case{1, d.AgeingRowFace, d.AgeingRowText},
                             Case{2, d.OutdatedRowFace, d.Sys(core::COLOR_WINDOWTEXT)}, Case{7, d.CurrentRowFace, d.CurrentRowText}}) {
            SCOPED_TRACE(testing::Message() << "scheme " << scheme << " state " << c.state);
            for (const int row : {2, 4}) {
                const RowColours even = ForecastRowColours(c.state, row, d);
                EXPECT_EQ(even.back, core::ToQColor(c.back));
                EXPECT_EQ(even.text, core::ToQColor(c.text));
            }
            // Odd rows are derived from the even background just verified, each component 13 lower
            // and stopped at 0: 200 becomes 187, 9 becomes 0.
            const QColor even = ForecastRowColours(c.state, 2, d).back;
            for (const int row : {1, 3, 5}) {
                const RowColours odd = ForecastRowColours(c.state, row, d);
                EXPECT_EQ(odd.back, QColor(std::max(even.red() - 13, 0), std::max(even.green() - 13, 0),
                                           std::max(even.blue() - 13, 0)));
                EXPECT_EQ(odd.text, core::ToQColor(c.text)) << "only the background is shaded";
            }
        }
        // If two ages shared a background, the checks above could pass with the states mixed up.
        EXPECT_NE(d.CurrentRowFace, d.AgeingRowFace);
        EXPECT_NE(d.AgeingRowFace, d.OutdatedRowFace);
    }
}

TEST(FileGridColours, ADarkComponentStopsAtZero)
{
    core::DerivedColours d = core::DeriveColours(core::kSchemeNight, core::kPresS52, core::SourceColours{});
    // Red sits in the lowest byte. Red 10 and blue 5 are both smaller than 13 and must end at 0
    // instead of wrapping to a bright value; green goes from 32 to 19.
    d.CurrentRowFace = 0x05200A;  // blue 5, green 32, red 10
    EXPECT_EQ(ForecastRowColours(0, 1, d).back, QColor(0, 32 - 13, 0));
}

}  // namespace
}  // namespace korvan::weather
