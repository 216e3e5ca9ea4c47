/*
 * Checks how a display setting's entries reach the viewing group tree, the object class filter and
 * the chart view, and how they are stored and read again. Switching an entry changes its value,
 * brings the linked groups of the active tree in line and reports to the windows; a separate step
 * then carries tree, filter and properties into a view. The configurations, trees, changed flag
 * and window pointer are globals, so the fixture resets them before a test, with setting 2 active.
 * Tests that draw need shared NOAA data and are skipped without it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "chartmanager/DisplaySettingsFiles.h"
#include "chartmanager/Mapconfig.h"
#include "chartmanager/test/FreshDisplaySettings.h"
#include "viewinggroups/ComponentVersions.h"
#include "chartview/test/ViewFixture.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "viewinggroups/DisplaySettings.h"
#include "viewinggroups/ObjectClassFilter.h"

using namespace korvan::chartmanager;
using korvan::viewinggroups::ActiveDisplaySetting;
using korvan::viewinggroups::DisplaySettingsChanged;
using korvan::viewinggroups::TMapObjectClassFilter;
using korvan::viewinggroups::TMapViewingGroup;
using korvan::viewinggroups::ViewingGroupTrees;
using korvan::win::Variant;

namespace {

// Counts what the configuration reports to the windows. A test sets inClick to play a viewing
// groups dialog that is busy, and assigns a new object to start counting from zero.
struct RecordingWindows final : MapConfigWindows {
    bool inClick = false;
    int refreshes = 0;
    int viewGroupsChanged = 0;
    int countdown = 0;
    bool ViewGroupsDialogInClick() const override { return inClick; }
    void RefreshViewGroupsDialog() override { ++refreshes; }
    void SetViewGroupsChanged() override { ++viewGroupsChanged; }
    void SetDisplayApplyCountdown(int32_t seconds) override { countdown = seconds; }
};

// Fresh global trees and configurations, with the recording windows installed.
class MapConfigTest : public ::testing::Test {
protected:
    // The globals are put back first and the recorder installed after that, so a test begins with
    // counters at zero.
    void SetUp() override
    {
        korvan::test::ResetDisplaySettings(2);
        TMapConfig::Windows = &windows;
    }
    // The recorder is a member of the fixture and dies with it, so the global pointer must not
    // outlive the test.
    void TearDown() override { TMapConfig::Windows = nullptr; }
    TMapViewingGroup& tree() { return ViewingGroupTrees[2]; }
    RecordingWindows windows;
};

// What the main window does to bring the active setting into a chart view.
void ApplyDisplaySettings(korvan::chartview::MapView& view)
{
    // The changes are bracketed as one update of the view. The order inside is groups, class
    // filter, then properties.
    view.BeginUpdate();
    view.SetViewingGroups(korvan::viewinggroups::ActiveViewingGroupTree());
    TMapObjectClassFilter filter;
    // Starts from a cleared filter, so that it holds just the classes linked by entries that are
    // on now.
    TMapObjectClassFilter::Clear(filter);
    ActiveMapConfig().ApplyClassFilter(filter);
    view.SetObjectClassFilter(&filter);
    ActiveMapConfig().ApplyToMapView(&view);
    view.EndUpdate();
}

int32_t PropertyOf(const korvan::chartview::MapView& view, int32_t id)
{
    Variant v;
    view.GetProperty(id, &v);
    // The start value is neither 0 nor 1, so a property that yields no number cannot pass for one
    // of the expected values.
    int32_t out = -99;
    v.ToInt32(out);
    return out;
}

}  // namespace

TEST_F(MapConfigTest, FirstStartDefaults)
{
    const TMapConfig& c = MapConfigs[0];
    ASSERT_EQ(c.Values.size(), 34u);
    for (const auto& e : c.Values) {
        // Compares addresses: looking an entry up by its key must give the element itself, so a
        // change through it reaches the table.
        EXPECT_EQ(&c.Entry(e.KeyIndex), &e);
        // The hint's key is the text key with an h in front, so text key 28 has its hint under
        // h28.
        EXPECT_EQ(e.HintKey, "h" + e.TextKey);
        if (e.ValueKind == kValueToggle) {
            EXPECT_EQ(e.BoolValue, e.KeyIndex == kKeyImportantText || e.KeyIndex == kKeyFourShades) << e.IniKey;
        }
    }
    EXPECT_EQ(c.GetDouble(kKeyShallowContour), 10.0);
    EXPECT_EQ(c.GetDouble(kKeyDeepContour), 30.0);
    EXPECT_EQ(c.GetInt(kKeyDateDepIndex), 0);
    EXPECT_EQ(c.GetDouble(kKeyUpdRevStop), 0.0);
    // This entry has no built-in name, so it is empty until a language file gives one; the berth
    // entry comes with a name of its own.
    EXPECT_EQ(c.GetShortName(kKeyDateDepStart), "");
    EXPECT_EQ(c.GetShortName(kKeyBerthNumber), "berth numbers");
}

// Every entry switched on and off, and its effect on a started chart view.
TEST_F(MapConfigTest, EveryEntrySwitchesItsGroupsPropertiesAndFilter)
{
    struct Effect {
        std::vector<int32_t> groups;                  // shown while on, hidden while off
        std::map<int32_t, std::pair<int32_t, int32_t>> properties;  // id -> value on, value off
    };
    // The expected effects, written out independently of the table under test. A pair is the value
    // while on and the value while off: four shades and scale minimum have 0 for on, so their
    // properties work the other way round. A toggle missing here is expected to have no groups or
    // properties.
    const std::map<int32_t, Effect> effects{
        {kKeyDangersShallow, {{24020, 24050}, {{75, {1, 0}}}}},
        {kKeyDangersAll, {{13, 34050, 34051}, {}}},
        {kKeyDepthContours, {{33020, 33021, 33022}, {}}},
        {kKeySoundingsAll, {{33010}, {}}},
        {kKeyCablesAndPipes, {{12, 34030, 34070}, {}}},
        {kKeyAccuracySymbols, {{31010, 31011}, {}}},
        {kKeyImportantText, {{1100}, {}}},
        {kKeyOtherText, {{1212, 1231, 1232, 1233, 1234, 1235}, {}}},
        {kKeyLightsCharacter, {{1220}, {}}},
        {kKeyPosReportNames, {{1211}, {}}},
        {kKeyNationalLanguage, {{1236}, {{60, {1, 0}}}}},
        {kKeyBerthNumber, {{1213}, {}}},
        {kKeyFourShades, {{}, {{3, {0, 1}}}}},
        {kKeySimplifiedSymbols, {{}, {{5, {1, 0}}}}},
        {kKeyPlainBoundaries, {{}, {{6, {1, 0}}}}},
        {kKeyShallowPattern, {{}, {{4, {1, 0}}}}},
        {kKeyScaleMin, {{}, {{65, {0, 1}}}}},
        {kKeyUnknownShown, {{21010}, {{54, {1, 0}}, {55, {1, 0}}}}},
        {kKeyHighlightInfo, {{31030}, {}}},
        {kKeyHighlightDocument, {{31031}, {}}},
        {kKeyHighlightDateDependent, {{}, {{119, {1, 0}}}}},
    };
    korvan::chartview::test::ViewHarness h(QSize(320, 240));
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    h.start(db, korvan::chartview::test::firstCellCentre(*db), 40000);

    for (const auto& entry : MapConfigs[2].Values) {
        if (entry.ValueKind != kValueToggle) continue;
        const auto it = effects.find(entry.KeyIndex);
        // A named empty effect, so that the reference below binds to an object that lives through
        // the loop body.
        const Effect none;
        const Effect& effect = it == effects.end() ? none : it->second;
        // On comes before off, so an entry ends switched off before the next one is tried.
        for (bool on : {true, false}) {
            ActiveMapConfig().SetToggle(entry.KeyIndex, on);
            ApplyDisplaySettings(h.view);
            for (int32_t group : effect.groups) EXPECT_EQ(h.view.IsGroupVisible(group), on) << entry.IniKey << " " << group;
            for (const auto& [id, values] : effect.properties)
                EXPECT_EQ(PropertyOf(h.view, id), on ? values.first : values.second) << entry.IniKey << " " << id;
            EXPECT_FALSE(h.view.classFilterActive()) << entry.IniKey;  // no entry links a class
        }
    }
    // Entries without a link leave the tree alone.
    const TMapViewingGroup before = tree();
    ActiveMapConfig().SetToggle(kKeyGridLines, true);
    EXPECT_EQ(before.GetTextFlags(), tree().GetTextFlags());

    // Depths go to their properties as 32-bit values.
    ActiveMapConfig().SetDouble(kKeyShallowContour, 7.3);
    ApplyDisplaySettings(h.view);
    Variant shallow;
    h.view.GetProperty(0, &shallow);
    ASSERT_TRUE(shallow.Get<double>());
    // The value passes through a float on its way, so 7.3 comes back as about 7.30000019;
    // comparing with 7.3 itself would fail.
    EXPECT_EQ(*shallow.Get<double>(), static_cast<double>(7.3f));
}

// The built-in table links no class, so the test gives an entry links of its own: the main link
// hides class 20, and the further links show two more. In the filter -1 stands for hidden and 1
// for shown.
TEST_F(MapConfigTest, ClassLinksFillTheFilter)
{
    TMapConfig c;
    c.Values[0].LinkKind = kLinkHideClass;
    c.Values[0].LinkTarget = 20;
    c.Values[0].SubToggles = {{kLinkShowClass, 94}, {kLinkShowClass, 17019}};
    TMapObjectClassFilter filter;
    TMapObjectClassFilter::Clear(filter);
    // Links of an entry that is off are not applied, and the false return says that nothing went
    // into the filter.
    EXPECT_FALSE(c.ApplyClassFilter(filter));  // the entry is off
    c.Values[0].BoolValue = true;
    EXPECT_TRUE(c.ApplyClassFilter(filter));
    EXPECT_EQ(TMapObjectClassFilter::Get(filter, 20), -1);
    EXPECT_EQ(TMapObjectClassFilter::Get(filter, 94), 1);
    EXPECT_FALSE(MapConfigs[0].ApplyClassFilter(filter));  // the built-in table links no class
}

TEST_F(MapConfigTest, ChangesRaiseTheFlagsOnlyWhenTheValueChanges)
{
    // 10.0 is the value the entry starts with, so this call changes nothing and must not start the
    // countdown.
    ActiveMapConfig().SetDouble(kKeyShallowContour, 10.0);
    EXPECT_FALSE(DisplaySettingsChanged);
    EXPECT_EQ(windows.countdown, 0);
    ActiveMapConfig().SetDouble(kKeyShallowContour, 12.0);
    EXPECT_TRUE(DisplaySettingsChanged);
    EXPECT_EQ(windows.viewGroupsChanged, 1);
    EXPECT_EQ(windows.countdown, 2);

    // Just the window counters start again; DisplaySettingsChanged stays raised from the step
    // before.
    windows = RecordingWindows();
    ActiveMapConfig().SetToggle(kKeyGridLines, true);
    EXPECT_EQ(windows.viewGroupsChanged, 0);
    EXPECT_EQ(windows.countdown, 2);

    // The same value again re-applies the groups but raises nothing.
    windows = RecordingWindows();
    // Hides the group behind the entry's back. The entry is already on, so setting it again is no
    // change of value, yet it must show the group again and refresh the dialog.
    tree().Hide(1100, false, false);
    ActiveMapConfig().SetToggle(kKeyImportantText, true);
    EXPECT_TRUE(tree().IsVisible(1100, false));
    EXPECT_EQ(windows.countdown, 0);
    EXPECT_EQ(windows.refreshes, 1);

    // While the viewing groups dialog handles a click, the tree is the dialog's.
    windows.inClick = true;
    // The entry itself still changes and starts the countdown; only the tree is left alone, so the
    // hidden group stays hidden.
    tree().Hide(33010, false, false);
    ActiveMapConfig().SetToggle(kKeySoundingsAll, true);
    EXPECT_FALSE(tree().IsVisible(33010, false));
    EXPECT_TRUE(ActiveMapConfig().GetToggle(kKeySoundingsAll));
    EXPECT_EQ(windows.countdown, 2);

    // Off hides the linked groups with the ancestors on their paths.
    windows.inClick = false;
    // The entry was already off, so this is again the case without a change of value: its six
    // groups and the four groups above them must be hidden all the same.
    ActiveMapConfig().SetToggle(kKeyOtherText, false);
    for (int32_t g : {1212, 1231, 1232, 1233, 1234, 1235, 1210, 1230, 1200, 1000}) EXPECT_FALSE(tree().IsVisible(g, false)) << g;
}

// The opposite direction: the entries are set from the tree. The result says whether an entry
// changed, so a second call on the same tree gives false.
TEST_F(MapConfigTest, SyncFollowsTheTree)
{
    TMapConfig& c = ActiveMapConfig();
    EXPECT_TRUE(c.SyncFromViewingGroups(tree()));  // all visible in User 1: every group entry on
    EXPECT_TRUE(c.GetToggle(kKeyDangersShallow));
    EXPECT_FALSE(c.SyncFromViewingGroups(tree()));
    // The entry is linked to 24020 and 24050, and hiding one of them is enough to turn it off: it
    // is on only while both are visible.
    tree().Hide(24050, false, false);
    EXPECT_TRUE(c.SyncFromViewingGroups(tree()));
    EXPECT_FALSE(c.GetToggle(kKeyDangersShallow));
    EXPECT_FALSE(c.SyncFromViewingGroups(TMapViewingGroup()) && c.GetToggle(kKeyDangersShallow));
}

TEST_F(MapConfigTest, IniSectionsRoundTripAndDamagedValuesAreKept)
{
    korvan::test::TempProgramFolder folder;
    const auto file = folder / "MapConfig.ini";
    TMapConfig c;
    ASSERT_TRUE(c.Save(file, "2"));
    korvan::win::IniFile ini(file);
    const auto keys = ini.ReadSection("2");
    ASSERT_EQ(keys.size(), 34u);
    EXPECT_EQ(keys.front(), "dangers_shallow");
    EXPECT_EQ(ini.ReadString("2", "dangers_shallow", ""), "0");
    EXPECT_EQ(ini.ReadString("2", "important_text", ""), "1");
    // A whole number is written without decimals, so the default 10.0 appears as "10".
    EXPECT_EQ(ini.ReadString("2", "shallow_contour", ""), "10");

    c.SetToggle(kKeySoundingsAll, true);
    c.SetDouble(kKeyDeepContour, 45.5);
    c.SetInt(kKeyUpdRevIndex, 10);
    ASSERT_TRUE(c.Save(file, "3"));
    TMapConfig back;
    ASSERT_TRUE(back.Load(file, "3"));
    EXPECT_TRUE(back.GetToggle(kKeySoundingsAll));
    EXPECT_EQ(back.GetDouble(kKeyDeepContour), 45.5);
    EXPECT_EQ(back.GetInt(kKeyUpdRevIndex), 10);

    // Each value tests one reading rule: 2 counts as on, 0x1 and $A are hexadecimal (1 and 10),
    // while yes and 12,5 are not numbers and leave the entry as it was. So the deep contour stays
    // at its default of 30.
    const auto damaged = folder.write("Damaged.ini", "[0]\ndangers_shallow=2\ndangers_all=0x1\nsoundings_all=yes\n"
                                                      "deep_contour=12,5\nshallow_contour=8.5\nupd_rev_index=$A\n");
    TMapConfig d;
    // Preset to on, because with the default off a value wrongly read as 0 would look the same as
    // a kept one.
    d.Values[3].BoolValue = true;  // soundings_all: kept when the text is no number
    ASSERT_TRUE(d.Load(damaged, "0"));
    EXPECT_TRUE(d.GetToggle(kKeyDangersShallow));
    EXPECT_TRUE(d.GetToggle(kKeyDangersAll));
    EXPECT_TRUE(d.GetToggle(kKeySoundingsAll));
    EXPECT_EQ(d.GetDouble(kKeyDeepContour), 30.0);
    EXPECT_EQ(d.GetDouble(kKeyShallowContour), 8.5);
    EXPECT_EQ(d.GetInt(kKeyUpdRevIndex), 10);
}

TEST_F(MapConfigTest, LanguageTexts)
{
    korvan::test::TempProgramFolder folder;
    korvan::win::IniFile language(folder.write("lang.ini", "[ChartSettings]\n28=from\nh1=Isolated shallow dangers\n"));
    TMapConfig c;
    // The file gives one name and one hint. An entry it does not mention keeps its built-in text,
    // and a null file gives false.
    EXPECT_TRUE(c.LoadTexts(&language));
    EXPECT_EQ(c.GetShortName(kKeyDateDepStart), "from");
    EXPECT_EQ(c.GetShortName(kKeyImportantText), "important text");
    EXPECT_EQ(c.GetHint(kKeyDangersShallow), "Isolated shallow dangers");
    EXPECT_FALSE(c.LoadTexts(nullptr));
}

// Soundings switched through the configuration reach the drawn NOAA chart.
TEST_F(MapConfigTest, SoundingsEntryChangesTheDrawnChart)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    korvan::chartview::test::ViewHarness h(QSize(640, 480));
    h.start(db, korvan::chartview::test::firstCellCentre(*db), 20000);
    ActiveMapConfig().SetToggle(kKeySoundingsAll, false);
    // Contours are switched off for both pictures, so the soundings are the one setting that
    // differs between them.
    ActiveMapConfig().SetToggle(kKeyDepthContours, false);
    ApplyDisplaySettings(h.view);
    ASSERT_TRUE(h.waitForScene());
    const QImage without = h.shown();
    ActiveMapConfig().SetToggle(kKeySoundingsAll, true);
    ApplyDisplaySettings(h.view);
    ASSERT_TRUE(h.waitForScene());
    const QImage with = h.shown();
    int differing = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) differing += with.pixel(x, y) != without.pixel(x, y);
    // Asks for more than 200 differing pixels, so a few stray ones cannot pass for drawn
    // soundings.
    EXPECT_GT(differing, 200);
}

// The start-up reading and the saving of both files for the five display settings.
TEST_F(MapConfigTest, StartUpReadsAndSavesBothFiles)
{
    korvan::test::TempProgramFolder folder;
    // Version 510 is one with viewing groups; the last part sets 501, which has none. The variable
    // is global and has to be set before InitDisplaySettings reads it.
    korvan::viewinggroups::CMapEngineVersion = 510;
    DisplaySettingsChanged = false;
    InitDisplaySettings(folder.path());
    // The first start brings the entries in line with the trees: the files are written at the
    // next save.
    EXPECT_TRUE(DisplaySettingsChanged);
    EXPECT_TRUE(ViewingGroupTrees[0].IsHidden(20000, true));
    EXPECT_TRUE(MapConfigs[2].GetToggle(kKeySoundingsAll));   // User 1 shows everything
    EXPECT_FALSE(MapConfigs[1].GetToggle(kKeySoundingsAll));  // Standard hides the other groups
    // Makes the saved state differ from what a first start gives, so that finding the entry off
    // afterwards proves the files were read.
    ActiveMapConfig().SetToggle(kKeySoundingsAll, false);
    ASSERT_TRUE(WriteDisplaySettings(folder.path()));
    // Lowered before the second reading, since the flag is still up from the steps above and would
    // hide the result.
    DisplaySettingsChanged = false;
    InitDisplaySettings(folder.path());
    EXPECT_FALSE(DisplaySettingsChanged);  // files that agree with their trees change nothing
    EXPECT_FALSE(MapConfigs[2].GetToggle(kKeySoundingsAll));
    EXPECT_FALSE(ViewingGroupTrees[2].IsVisible(33010, false));

    // An engine without viewing groups reads nothing: the trees stay empty roots.
    korvan::viewinggroups::CMapEngineVersion = 501;
    InitDisplaySettings(folder.path());
    EXPECT_TRUE(ViewingGroupTrees[2].children.empty());
    EXPECT_EQ(ViewingGroupTrees[2].GetTextFlags(), 0x1);
    // Puts the global version back, so that tests run later in the same process do not inherit
    // 501.
    korvan::viewinggroups::CMapEngineVersion = korvan::viewinggroups::kEngineVersionUnknown;
}
