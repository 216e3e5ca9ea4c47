/*
 * Checks the colours, hint and text that UpdateZoomPanelLook gives a scale panel for one chart
 * reading and pointer state. Each PanelCase holds the inputs and the whole expected look; the one
 * TEST_P body builds the look once and compares its five parts, so a new situation needs a new
 * row, not new code. The row names become test names through the lambda at the end, so they must
 * be unique and made of letters, digits or underscores.
 */
#include "chartmanager/ScalePanel.h"

#include <gtest/gtest.h>

namespace korvan::chartmanager {
namespace {

using C = ScalePanelColours;

struct PanelCase {
    const char* name;
    bool hover;
    // When the first value, the chart's scale, is 0, the second stands in for it: {0, 90000,
    // 45000} gives 90000 / 45000, the hint's x2.0.
    ScalePanelReading reading;
    C colours;
    // std::nullopt, as in each row without hover, is not the same as the empty hint of a hovered
    // panel that has neither scale.
    std::optional<std::string> hint;
    const char* text;
    bool overscaleShown = false;
    bool raised = false;
};

class ScalePanelTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(ScalePanelTest, ThePanelsShowTheScaleAndTheChartsState)
{
    const PanelCase& c = GetParam();
    const ScalePanelLook look = UpdateZoomPanelLook(c.hover, c.reading, true);
    EXPECT_EQ(look.colours, c.colours);
    EXPECT_EQ(look.hint, c.hint);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.overscaleShown, c.overscaleShown);
    EXPECT_EQ(look.raised, c.raised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScalePanelTest,
    ::testing::Values(
        PanelCase{"OneDecimalFrom1x1", true, {25000, 0, 22000, false, 1, true}, C::Hover,
                  "Overscale x1.1 at centre. Click to set to compilation scale 1:25000", "1:25000", true, true},
        PanelCase{"TwoDecimalsBelow1x1", true, {25000, 0, 24000, false, 1, true}, C::Hover,
                  "Overscale x1.04 at centre. Click to set to compilation scale 1:25000", "1:25000", true, true},
        PanelCase{"SmallerScaleAtOwnShip", true, {25000, 0, 50000, true, -1, true}, C::Hover,
                  "Click to set to compilation scale at own ship 1:25000", "1:25000", true, true},
        PanelCase{"NoChartUsesTheBandScale", true, {0, 90000, 45000, false, 1, false}, C::Hover,
                  "Overscale x2.0 at centre. Click to set to compilation scale 1:90000", "1:90000", true, true},
        PanelCase{"NothingAtAll", true, {0, 0, 45000, false, 1, false}, C::Hover, "", "1:0", true, true},
        PanelCase{"HoverOnTheCompilationScale", true, {25000, 0, 25000, false, 0, true}, C::CompilationScale,
                  "Chart in compilation scale at centre", "1:25000"},
        PanelCase{"NoChartOverscaledHover", true, {30000, 0, 30000, true, 1, false}, C::Overscale,
                  "No chart at own ship. Overscaled chart on screen", "1:30000", true},
        PanelCase{"NoChartOverscaled", false, {0, 0, 30000, false, 1, false}, C::Overscale, std::nullopt, "1:30000", true},
        PanelCase{"NoChart", false, {0, 0, 30000, false, 0, false}, C::Plain, std::nullopt, "1:30000"},
        PanelCase{"NoChartHoverHint", true, {30000, 0, 30000, false, -1, false}, C::Plain, "No chart at centre", "1:30000"},
        PanelCase{"ChartSmaller", false, {22000, 0, 50000, false, -1, true}, C::Plain, std::nullopt, "1:50000"},
        PanelCase{"ChartInCompilationScale", false, {50000, 0, 50000, false, 0, true}, C::CompilationScale,
                  std::nullopt, "1:50000"},
        PanelCase{"ChartOverscaled", false, {50000, 0, 20000, false, 1, true}, C::Overscale, std::nullopt, "1:20000",
                  true},
        PanelCase{"UnknownStatusKeepsTheLook", false, {50000, 0, 20000, false, 7, true}, C::Unchanged, std::nullopt,
                  "1:20000"},
        PanelCase{"Millions", false, {0, 0, 2500000, false, -1, false}, C::Plain, std::nullopt, "1:2M"},
        PanelCase{"JustBelowAMillion", false, {0, 0, 999999, false, -1, false}, C::Plain, std::nullopt, "1:999999"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvan::chartmanager
