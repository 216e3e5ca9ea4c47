// The supplementary data window's lines: the database a chart set line names, and the check
// list's line of each layer with and without S-52 mode and with the program's overlays present
// or absent.

#include <gtest/gtest.h>

#include "navtools/layers/SupplementaryLines.h"

namespace korvan::navtools {
namespace {

TEST(SupplementaryLines, DatabaseOfAChartSetLineIsTheTextBeforeTheBracket)
{
    const struct {
        const char* line;
        const char* database;
    } rows[] = {
        {"CAES [updated 12/2026]", "CAES"},
        {"  Professional+  ", "Professional+"},
        {"(S63-GB) [3 cells]", "(S63-GB)"},
        {"My charts [a] [b]", "My charts"},
        {"[only an addition]", ""},
        {"", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(DatabaseOfChartSetLine(row.line), row.database) << row.line;
}

// The overlay's line without AIO data attached is greyed and unticked, though its choice is on.
TEST(SupplementaryLines, EachLayerIsCheckedAsItIsOnAndEnabledAsTheStateAllows)
{
    const std::vector<chartmanager::TMapSupplementaryData> layers = {
        {"CAES", "Admiralty Information Overlay (AIO)", "", 80, true},
        {"CAES", "Admiralty TotalTide", "", 81, false},
        {"CAES", "Tide ports", "", 183, true},
        {"CAES", "Layer 185", "", 185, false},
        {"CAES", "Layer 193", "", 193, true},
        {"CAES", "Piracy reports", "", 229, true},
        {"CAES", "Layer 300", "", 300, true},  // above 255: listed as given, enabled
    };
    const struct {
        const char* legend;
        SupplementaryLineState state;
        std::array<bool, 7> enabled;
    } rows[] = {
        {"INT 1, nothing attached", {false, false, false}, {false, false, true, true, true, true, true}},
        {"S-52, nothing attached", {true, false, false}, {false, false, true, false, false, false, true}},
        {"INT 1, overlay and tides", {false, true, true}, {true, true, true, true, true, true, true}},
        {"S-52, overlay and tides", {true, true, true}, {true, true, true, false, false, false, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        const auto lines = SupplementaryLines(layers, row.state);
        ASSERT_EQ(lines.size(), layers.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].name, layers[i].name);
            EXPECT_EQ(lines[i].id, layers[i].id);
            EXPECT_EQ(lines[i].checked, layers[i].state && (layers[i].id != 80 || row.state.overlayLayersAttached)) << layers[i].id;
            EXPECT_EQ(lines[i].enabled, row.enabled[i]) << layers[i].id;
        }
    }
    EXPECT_TRUE(SupplementaryLines({}, {}).empty());
}

}  // namespace
}  // namespace korvan::navtools
