/*
 * Exercises three helpers: the filter that packs object class codes into cells, the source that
 * walks a ring's vertices, and the detection of component versions. The filter and ring tests work
 * on data they build themselves. Detection leaves its results in variables shared by the whole
 * process, so its table test resets the texts before every case. That test feeds it from
 * FakeSources, while the last test uses a real installation.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "outside/chartengine/store/EngineInstall.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/Paths.h"
#include "tests/TestSupport.h"
#include "viewinggroups/ComponentVersions.h"
#include "viewinggroups/ObjectClassFilter.h"
#include "viewinggroups/RingHelpers.h"

using namespace korvan::viewinggroups;

TEST(ObjectClassFilter, ClassCodesMapToTheirCells)
{
    struct Case {
        int32_t code;
        int cell;
    };
    // The cases probe the ends of the code runs and the gaps beside them. Within a run the offset
    // is constant: 300 to 312 become 164 to 176, which is code minus 136. A gap uses up no cell:
    // 53355 is 224, 53356 has none, and 53357 goes on with 225.
    for (const Case& c : std::vector<Case>{{1, 1},         {163, 163},     {164, 0},       {299, 0},       {300, 164},
                                           {301, 165},     {312, 176},     {313, 0},       {400, 177},     {402, 179},
                                           {403, 0},       {500, 180},     {504, 184},     {505, 0},       {17000, 185},
                                           {17018, 203},   {17019, 0},     {17049, 0},     {17050, 204},   {17065, 219},
                                           {17066, 0},     {53350, 0},     {53351, 220},   {53355, 224},   {53356, 0},
                                           {53357, 225},   {53358, 226},   {53359, 0},     {54000, 227},   {54001, 0},
                                           {0, 0},         {-5, 0},        {60000, 0}})
        EXPECT_EQ(CellOfClass(c.code), c.cell) << c.code;
}

TEST(ObjectClassFilter, WritesAndQueries)
{
    TMapObjectClassFilter filter;
    TMapObjectClassFilter::Clear(filter);
    TMapObjectClassFilter::SlotOf(filter, 17019) = -1;  // not a class: the spare cell
    // The value just written for 17019 sits in cell 0, which all unknown codes share. Neither
    // IsAnySet nor Get may report it, or one stray code would seem to set every other unknown one.
    EXPECT_FALSE(TMapObjectClassFilter::IsAnySet(filter));
    EXPECT_EQ(TMapObjectClassFilter::Get(filter, 17019), 0);
    TMapObjectClassFilter::SlotOf(filter, 300) = -1;
    // 300 and 301 are the neighbouring cells 164 and 165, so this shows that a write stays in its
    // own cell.
    EXPECT_EQ(TMapObjectClassFilter::Get(filter, 301), 0);
    TMapObjectClassFilter::SlotOf(filter, 300) = 1;  // a later write wins
    EXPECT_EQ(TMapObjectClassFilter::Get(filter, 300), 1);
    TMapObjectClassFilter::Clear(filter);
    EXPECT_FALSE(TMapObjectClassFilter::IsAnySet(filter));
    // A value other than 1 or -1 counts as set too.
    TMapObjectClassFilter::SlotOf(filter, 94) = 7;
    EXPECT_TRUE(TMapObjectClassFilter::IsAnySet(filter));
}

TEST(RingHelpers, Quadrants)
{
    // The origin has no quadrant. With one argument zero, the sign of the other decides: negative
    // gives 0, positive gives 2, so a point on an axis belongs to exactly one quadrant. Mixed
    // signs give 1 and 3.
    EXPECT_EQ(QuadrantOf(0, 0), -1);
    EXPECT_EQ(QuadrantOf(0, 5), 2);
    EXPECT_EQ(QuadrantOf(0, -5), 0);
    EXPECT_EQ(QuadrantOf(-5, 0), 0);
    EXPECT_EQ(QuadrantOf(5, 0), 2);
    EXPECT_EQ(QuadrantOf(-5, 5), 1);
    EXPECT_EQ(QuadrantOf(5, -5), 3);
}

TEST(RingHelpers, RingsAreClosedAndRelative)
{
    // The state is taken by value, so every drain starts from the first vertex; within the loop
    // RingVertexSource advances that copy until it returns false.
    auto drain = [](RingVertexState state) {
        std::vector<std::pair<int32_t, int32_t>> out;
        int32_t x = 0, y = 0;
        while (RingVertexSource(x, y, state)) out.emplace_back(x, y);
        return out;
    };
    const std::array<ce::GeoPoint, 3> open{{{10, 0}, {20, 5}, {15, 9}}};
    auto yielded = drain({0, 0, open.data(), 3, 0});
    // Three open vertices yield four, the first one again at the end. This is an assertion because
    // back and front are undefined on an empty vector.
    ASSERT_EQ(yielded.size(), 4u);
    EXPECT_EQ(yielded.back(), yielded.front());
    const std::array<ce::GeoPoint, 4> closed{{{10, 0}, {20, 5}, {15, 9}, {10, 0}}};
    // A ring that already ends on its first point gets no fifth vertex.
    EXPECT_EQ(drain({0, 0, closed.data(), 4, 0}).size(), 4u);
    // Across the 180-degree meridian: x just below 2^31 and just above -2^31.
    const std::array<ce::GeoPoint, 3> dateline{{{INT32_MAX - 10, 0}, {INT32_MIN + 10, 0}, {INT32_MIN + 10, 100}}};
    // From the origin INT32_MAX the two x values lie 10 and 11 units away once the 32-bit
    // difference wraps; without wrapping the second would be nearly 2^32. The cast to 64 bits
    // keeps std::abs defined even for INT32_MIN.
    for (const auto& [x, y] : drain({INT32_MAX, 0, dateline.data(), 3, 0})) EXPECT_LT(std::abs(int64_t(x)), 100) << x;
    EXPECT_TRUE(drain({0, 0, nullptr, 0, 0}).empty());
}

namespace {

struct FakeSources final : ComponentVersionSources {
    bool product = true;
    std::map<std::string, std::string> properties;
    std::map<std::string, std::string> toolkit;
    bool FirstRelatedProduct(const std::string& code, std::string& out) override
    {
        EXPECT_EQ(code, kEngineUpgradeCode);
        // The product is filled in even when the answer is false, so a caller has to go by the
        // return value and not by the text.
        out = "{product}";
        return product;
    }
    std::optional<std::string> ProductProperty(const std::string&, const std::string& name) override
    {
        const auto it = properties.find(name);
        // A property that is absent gives nullopt, which differs from an empty value; an absent
        // toolkit key below gives the caller's default instead.
        return it == properties.end() ? std::nullopt : std::optional(it->second);
    }
    std::string ToolkitConfigString(const std::string& key, const std::string& def) override
    {
        const auto it = toolkit.find(key);
        return it == toolkit.end() ? def : it->second;
    }
};

}  // namespace

TEST(ComponentVersions, ToolkitCodes)
{
    // Just the first digit after 1.5. counts, so 1.5.10 gives 151 and not 160. Text in front of it
    // does not matter, as 11.5.4 and V1.5.0 show. The other non-empty texts give 199, and an empty
    // one gives 0.
    for (const auto& [text, code] : std::vector<std::pair<std::string, int32_t>>{
             {"1.5.10", 151}, {"11.5.4", 154}, {"1.6.0", 199}, {"1.5", 199}, {"V1.5.0", 150}, {"", 0}})
        EXPECT_EQ(ToolkitVersionCode(text), code) << text;
}

TEST(ComponentVersions, DetectionFromTheSources)
{
    struct Case {
        bool product;
        std::map<std::string, std::string> properties;
        std::map<std::string, std::string> toolkit;
        int32_t engine;
        int32_t aio;
    };
    // The engine number is major times 100 plus minor, and a part that is missing or not a number
    // falls back by itself, to 4 or 2. So major 6 alone gives 602, and major x with minor 10 gives
    // 410.
    const std::vector<Case> cases{
        {false, {}, {}, 402, 0},
        {true, {{"VersionMajor", "5"}, {"VersionMinor", "1"}}, {}, 501, 0},
        {true, {{"VersionMajor", "6"}}, {}, 602, 0},
        {true, {{"VersionMajor", "x"}, {"VersionMinor", "10"}}, {}, 410, 0},
        {true, {}, {{"global/version/sdk_version", "1.5.2"}}, 402, 0},  // no converter: not configured
        {true, {}, {{"tools/s57_senc_converter", "conv"}, {"global/version/sdk_version", "1.5.2"}}, 402, 152},
    };
    for (const auto& c : cases) {
        // Without this reset the text checks below would see what the previous case left behind.
        CMapEngineVersionText = kEngineVersionTextUnknown;
        AioSdkVersionText.clear();
        FakeSources sources;
        sources.product = c.product;
        sources.properties = c.properties;
        sources.toolkit = c.toolkit;
        DetectComponentVersions(sources);
        EXPECT_EQ(CMapEngineVersion, c.engine);
        EXPECT_EQ(AioSdkVersion, c.aio);
        // With no product the number still falls back to 402, but the text must stay untouched.
        if (!c.product) {
            EXPECT_EQ(CMapEngineVersionText, kEngineVersionTextUnknown);
        }
        if (c.aio == 0) {
            EXPECT_EQ(AioSdkVersionText, "");
        }
    }
}

TEST(ComponentVersions, OurInstallationReportsItsEngineAndNoToolkit)
{
    korvan::test::TempProgramFolder folder;
    ASSERT_EQ(ce::EngineInstall::ensureInstalled(), 0);
    DetectComponentVersions(InstalledComponentSources());
    EXPECT_EQ(CMapEngineVersion, ce::kEngineVersion);
    EXPECT_EQ(CMapEngineVersionText, ce::kEngineVersionText);
    EXPECT_EQ(AioSdkVersion, 0);

    // Once the toolkit has written its configuration, our toolkit of version 1.5.4 is detected.
    sdk::WriteToolkitConfiguration(korvan::win::ProgramFolder());
    // Detection takes a snapshot, so the new configuration shows up only after a second call.
    DetectComponentVersions(InstalledComponentSources());
    EXPECT_EQ(AioSdkVersion, 154);
    EXPECT_EQ(AioSdkVersionText, "1.5.4");
}
