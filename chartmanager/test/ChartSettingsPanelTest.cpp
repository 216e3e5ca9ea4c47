/*
 * Runs the chart settings panel code and the date period code against in-memory controls, with no
 * real window. A test puts its starting state into Panel, Window and TMapConfig, makes the call,
 * then reads the same objects back; the public maps and counters are there for that. The date
 * functions take today's day number as an argument, so a fixed day makes the results repeatable,
 * and only TodayDate reads the clock. Choices travel by key index: the same key names a control in
 * Panel and a value in TMapConfig.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>

#include "chartmanager/ChartSettingsPanel.h"
#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "platform/win/IniFile.h"

namespace korvan::chartmanager {
namespace {

// The panel's controls, by key index.
class Panel : public ChartSettingsControls {
public:
    // Both period combos start with eleven empty entries, so ComboCount gives 11 and index 10, the
    // custom range, is a valid selection before any texts are loaded. ComboCount and ComboItems
    // use at(), which throws for a key that has no list here.
    Panel()
    {
        items[kKeyDateDepIndex] = std::vector<std::string>(11);
        items[kKeyUpdRevIndex] = std::vector<std::string>(11);
    }
    void SetControlTag(const char* name, int32_t key) override { tags[name] = key; }
    bool IsChecked(int32_t key) const override { return checked.count(key) > 0; }
    // The casts give both arms of the conditional the type void; insert and erase return different
    // types and would not compile together.
    void SetChecked(int32_t key, bool on) override { on ? (void)checked.insert(key) : (void)checked.erase(key); }
    // Stored inverted, so a control that was never touched reads as enabled through disabled[key].
    void SetCheckEnabled(int32_t key, bool enabled) override { disabled[key] = !enabled; }
    void SetDepthControlsEnabled(bool enabled) override { depthEnabled = enabled; }
    int16_t UpDownPosition(int32_t key) const override { return upDown.count(key) ? upDown.at(key) : 0; }
    void SetUpDownPosition(int32_t key, int16_t position) override { upDown[key] = position; }
    int32_t ComboIndex(int32_t key) const override { return combo.count(key) ? combo.at(key) : 0; }
    int32_t ComboCount(int32_t key) const override { return int32_t(items.at(key).size()); }
    void SetComboIndex(int32_t key, int32_t index) override { combo[key] = index; }
    std::vector<std::string> ComboItems(int32_t key) const override { return items.at(key); }
    void SetComboItems(int32_t key, const std::vector<std::string>& list, int32_t selected) override
    {
        items[key] = list;
        combo[key] = selected;
    }
    double PickerDate(int32_t key) const override { return pickers.count(key) ? pickers.at(key) : 0; }
    // Drops the time of day as a date picker does: 45100.75 is kept as 45100. Code that compares a
    // picker with a configured date must therefore compare whole days, or it would see a
    // difference on each call.
    void SetPickerDate(int32_t key, double date) override { pickers[key] = std::floor(date); }  // whole days
    // A picker nobody has switched counts as enabled, so a test that expects false proves that
    // SetPickerEnabled was called.
    bool PickerEnabled(int32_t key) const override { return pickerEnabled.count(key) ? pickerEnabled.at(key) : true; }
    void SetPickerEnabled(int32_t key, bool enabled) override { pickerEnabled[key] = enabled; }
    bool UpdateReviewPickersShown() const override { return reviewShown; }
    void SetUpdateReviewPickersShown(bool shown) override { reviewShown = shown; }
    void RepaintPanel() override { ++repaints; }
    void SetCheckBoxTexts(int32_t key, const std::string& caption, const std::string&) override { captions[key] = caption; }
    void SetControlHint(int32_t, const std::string&) override {}
    std::string LabelCaption(PanelLabel label) const override { return labels.count(label) ? labels.at(label) : ""; }
    void SetLabelCaption(PanelLabel label, const std::string& caption) override { labels[label] = caption; }
    bool PageShown(int32_t page) const override { return shownPage == page; }
    // Hiding a page clears shownPage only when that page is the one shown. With page 3 shown,
    // hiding page 1 leaves 3, so the order in which the caller shows and hides pages does not
    // matter.
    void SetPageShown(int32_t page, bool shown) override { shownPage = shown ? page : (shownPage == page ? 0 : shownPage); }
    bool PageRadioChecked(int32_t page) const override { return radio == page; }
    void CheckPageRadio(int32_t page) override { radio = page; }

    std::map<std::string, int32_t> tags;
    std::set<int32_t> checked;
    std::map<int32_t, bool> disabled, pickerEnabled;
    std::map<int32_t, int16_t> upDown;
    std::map<int32_t, int32_t> combo;
    std::map<int32_t, std::vector<std::string>> items;
    std::map<int32_t, double> pickers;
    std::map<int32_t, std::string> captions;
    std::map<PanelLabel, std::string> labels;
    // The starting values are the opposite of what ControlsFollowTheConfiguration expects after
    // its first pass, so the code has to set both.
    bool depthEnabled = false, reviewShown = true;
    int repaints = 0, shownPage = 1, radio = 1;
};

// The main window as the panel code sees it: the fields supply the answers, and the counters tell
// how often something was asked of it.
class Window : public WindowForChartSettings {
public:
    // Fills both dates even when it returns false, so the caller has to go by the result and not
    // by the values.
    bool RoutesTimeSpan(double& first, double& last) const override
    {
        first = routeFirst;
        last = routeLast;
        return hasRoutes;
    }
    // Counts before it throws, so a refused request is still counted.
    void RequestMonitoredRouteCheck() override
    {
        ++routeChecks;
        if (routeCheckFails) throw std::runtime_error("route check refused");
    }
    bool routeCheckFails = false;
    bool PaperChartSymbols() const override { return paper; }
    void ForceSafeHazardDisplay() override { ++safeHazards; }
    bool paper = false, hasRoutes = false;
    double routeFirst = 0, routeLast = 0;
    int routeChecks = 0, safeHazards = 0;
};

// 2024-01-31 as a day number.
constexpr double kJan31 = 45322;

// The names are map keys, so 33 means 33 different controls. The size is read first because
// looking up a missing name with [] would add it and change the size; for the same reason the
// absent name is checked with count.
TEST(ChartSettingsPanel, EveryControlGetsItsKeyIndex)
{
    Panel p;
    InitChartSettingsTags(p);
    EXPECT_EQ(p.tags.size(), 33u);
    EXPECT_EQ(p.tags["ckCSFourShades"], kKeyFourShades);
    EXPECT_EQ(p.tags["dtpCSUpdateStop"], kKeyUpdRevStop);
    EXPECT_EQ(p.tags.count("national_language"), 0u);
}

// First a language file without the panel's section, which must give the built-in English words,
// then one with three entries, which must replace just those words.
TEST(ChartSettingsPanel, ComboListsAreBuiltFromTheLanguageWords)
{
    QTemporaryDir dir;
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "German.lng";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before IniFile is made from it.
    std::ofstream(file) << "[Other]\nx=1\n";
    korvan::win::IniFile language(file);
    Panel p;
    p.labels[PanelLabel::Page] = "Page";
    // Twelve entries where the finished list has eleven: the list must be replaced as a whole,
    // while the selected index 3 stays.
    p.items[kKeyDateDepIndex] = std::vector<std::string>(12);
    p.combo[kKeyDateDepIndex] = 3;
    TMapConfig config;
    LoadChartSettingsTexts(&language, config, p);
    EXPECT_EQ(p.labels[PanelLabel::Page], "Page");
    EXPECT_EQ(p.items[kKeyDateDepIndex],
              (std::vector<std::string>{"today", "1 day ahead", "2 days ahead", "3 days ahead", "4 days ahead",
                                        "5 days ahead", "1 week ahead", "2 weeks ahead", "1 month ahead",
                                        "route date range", "custom date range"}));
    EXPECT_EQ(p.combo[kKeyDateDepIndex], 3);
    EXPECT_EQ(p.items[kKeyUpdRevIndex],
              (std::vector<std::string>{"off", "1 day back", "1 week back", "2 weeks back", "3 weeks back",
                                        "1 month back", "2 months back", "3 months back", "6 months back",
                                        "1 year back", "custom date range"}));

    // Opening the file again truncates it, so nothing of the first content remains. A new IniFile
    // then reads the new words.
    std::ofstream(file) << "[ChartSettings]\n0t=Seite\n27t2=voraus\n27t5=Tag\n";
    korvan::win::IniFile german(file);
    LoadChartSettingsTexts(&german, config, p);
    EXPECT_EQ(p.labels[PanelLabel::Page], "Seite");
    // The item is put together from a number and two words: 27t5 takes the place of "day" and 27t2
    // that of "ahead", which makes "1 Tag voraus".
    EXPECT_EQ(p.items[kKeyDateDepIndex][1], "1 Tag voraus");
}

// Numbers on both sides of the range, 0 and 4, must leave page 3 showing. Hiding the current page
// before checking the number would leave shownPage at 0.
TEST(ChartSettingsPanel, PagesOneToThreeAreShownOthersChangeNothing)
{
    Panel p;
    ShowChartSettingsPage(3, p);
    EXPECT_EQ(p.shownPage, 3);
    EXPECT_EQ(p.radio, 3);
    ShowChartSettingsPage(4, p);
    ShowChartSettingsPage(0, p);
    EXPECT_EQ(p.shownPage, 3);
}

TEST(ChartSettingsPanel, ControlsFollowTheConfiguration)
{
    TMapConfig config;
    Panel p;
    Window w;
    config.SetToggle(kKeyPosReportNames, true);
    config.SetToggle(kKeyFourShades, true);
    // The up-down control holds whole numbers. 10.7 must arrive as 10, which tells cutting off
    // from rounding, since rounding would give 11.
    config.SetDouble(kKeyShallowContour, 10.7);
    config.SetInt(kKeyUpdRevIndex, 0);
    w.paper = true;
    UpdateChartSettingsControls(kJan31, config, p, w);
    // With paper chart symbols the toggle is cleared in the configuration itself, not just greyed
    // out in the panel. That is why it is still off when the control is enabled again below.
    EXPECT_FALSE(config.GetToggle(kKeyPosReportNames));
    EXPECT_TRUE(p.disabled[kKeyPosReportNames]);
    EXPECT_TRUE(p.disabled[kKeyBerthNumber]);
    EXPECT_TRUE(p.depthEnabled);
    EXPECT_EQ(p.upDown[kKeyShallowContour], 10);
    EXPECT_FALSE(p.reviewShown);
    EXPECT_EQ(w.safeHazards, 1);
    EXPECT_GT(p.repaints, 0);

    // Back to S-52: enabled but still off. A second pass on the same day changes nothing.
    w.paper = false;
    UpdateChartSettingsControls(kJan31, config, p, w);
    EXPECT_FALSE(p.disabled[kKeyPosReportNames]);
    EXPECT_FALSE(p.IsChecked(kKeyPosReportNames));
    // The count is taken after the second pass, which still had controls to enable. The third pass
    // has the same day and the same settings, so it must not repaint.
    const int repaints = p.repaints;
    UpdateChartSettingsControls(kJan31, config, p, w);
    EXPECT_EQ(p.repaints, repaints);
}

// Index 10 is the last item, the custom range, and index 2 is "2 days ahead". Only the custom
// range lets the user edit the dates; with a preset they are derived from today.
TEST(ChartSettingsPanel, CustomDateRangeEnablesItsPickers)
{
    TMapConfig config;
    Panel p;
    Window w;
    config.SetInt(kKeyDateDepIndex, 10);
    UpdateChartSettingsControls(kJan31, config, p, w);
    EXPECT_TRUE(p.PickerEnabled(kKeyDateDepStart));
    config.SetInt(kKeyDateDepIndex, 2);
    UpdateChartSettingsControls(kJan31, config, p, w);
    EXPECT_FALSE(p.PickerEnabled(kKeyDateDepStart));
    EXPECT_FALSE(p.PickerEnabled(kKeyDateDepStop));
}

// The periods are fixed numbers of days, not calendar months or years. One month ahead of 45322 is
// 45352, which is 1 March in the leap year 2024, where a calendar month would stop on 29 February.
// Likewise one year back is 365 days.
TEST(DatePeriods, PresetItemsCountDaysFromToday)
{
    struct {
        int32_t dateDep, review;
        double start, stop, reviewStart;
    } cases[] = {
        {8, 4, kJan31, kJan31 + 30, kJan31 - 21},  // 1 month ahead ends on 2024-03-01; 3 weeks back
        {0, 9, kJan31, kJan31, kJan31 - 365},
        {6, 1, kJan31, kJan31 + 7, kJan31 - 1},
    };
    for (const auto& c : cases) {
        TMapConfig config;
        Panel p;
        Window w;
        // The selection is read from the combo boxes; the index in the configuration is not set
        // here.
        p.combo[kKeyDateDepIndex] = c.dateDep;
        p.combo[kKeyUpdRevIndex] = c.review;
        EXPECT_TRUE(UpdateDateDependentControls(kJan31, config, p, w));
        EXPECT_EQ(config.GetDouble(kKeyDateDepStart), c.start);
        EXPECT_EQ(config.GetDouble(kKeyDateDepStop), c.stop);
        EXPECT_EQ(p.pickers[kKeyDateDepStop], c.stop);
        EXPECT_EQ(config.GetDouble(kKeyUpdRevStart), c.reviewStart);
        EXPECT_EQ(config.GetDouble(kKeyUpdRevStop), kJan31);
        EXPECT_FALSE(UpdateDateDependentControls(kJan31, config, p, w)) << "second call on the same day";
        EXPECT_TRUE(UpdateDateDependentControls(kJan31 + 1, config, p, w)) << "midnight moves the period";
    }
}

// Runs TodayDate in two time zones and compares the day numbers. The result must be the local
// calendar day as a whole number, not the day in UTC.
TEST(DatePeriods, TodayIsTheDayOfTheLocalClock)
{
    // Fourteen hours ahead of UTC and twelve behind are 26 hours apart: their calendar days
    // always differ, whatever the hour.
    const char* const before = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    // POSIX zone strings count the offset west of Greenwich as positive, so "<+14>-14" is fourteen
    // hours ahead of UTC. tzset makes the C library take over the new value before the clock is
    // read.
    auto todayIn = [](const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
        return TodayDate();
    };
    const double east = todayIn("<+14>-14"), west = todayIn("<-12>12");
    // An unset variable is unset again rather than left empty, so later tests in this process find
    // the environment as it was.
    if (before) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // The difference is one or two days depending on the hour: at 12:00 UTC it is 02:00 tomorrow
    // against 00:00 today, at 11:00 UTC it is 01:00 tomorrow against 23:00 yesterday.
    EXPECT_GE(east - west, 1.0);
    EXPECT_EQ(east, std::floor(east));
}

// With the custom range the dates flow from the configuration to the pickers and never back. A
// stored 0 is shown as day 1 but stays 0, and 45100.75 keeps its time of day. As no configured
// date changes, no route check is requested.
TEST(DatePeriods, CustomItemsShowStoredDatesWithoutWritingThem)
{
    TMapConfig config;
    Panel p;
    Window w;
    config.SetDouble(kKeyDateDepStart, 45000);
    config.SetDouble(kKeyUpdRevStart, 0);
    config.SetDouble(kKeyUpdRevStop, 45100.75);  // a time of day the picker cannot show
    p.combo[kKeyDateDepIndex] = 10;
    p.combo[kKeyUpdRevIndex] = 10;
    EXPECT_TRUE(UpdateDateDependentControls(kJan31, config, p, w));
    EXPECT_EQ(p.pickers[kKeyDateDepStart], 45000);
    EXPECT_EQ(p.pickers[kKeyUpdRevStart], 1.0);
    EXPECT_EQ(p.pickers[kKeyUpdRevStop], 45100);
    EXPECT_EQ(config.GetDouble(kKeyUpdRevStart), 0);
    EXPECT_EQ(config.GetDouble(kKeyUpdRevStop), 45100.75);
    EXPECT_FALSE(UpdateDateDependentControls(kJan31, config, p, w)) << "the pickers show the stored days";
    EXPECT_TRUE(p.PickerEnabled(kKeyUpdRevStart));
    EXPECT_EQ(w.routeChecks, 0);
}

TEST(DatePeriods, RouteItemTakesTheRoutesDaysAndNewDatesAskForARouteCheck)
{
    TMapConfig config;
    Panel p;
    Window w;
    p.combo[kKeyDateDepIndex] = 9;
    w.hasRoutes = true;
    w.routeFirst = 45330.7;
    w.routeLast = 45333.2;
    UpdateDateDependentControls(kJan31, config, p, w);
    EXPECT_EQ(config.GetDouble(kKeyDateDepStart), 45330);
    EXPECT_EQ(config.GetDouble(kKeyDateDepStop), 45333);
    EXPECT_EQ(w.routeChecks, 1);
    w.hasRoutes = false;  // no routes: today
    UpdateDateDependentControls(kJan31, config, p, w);
    EXPECT_EQ(config.GetDouble(kKeyDateDepStop), kJan31);
}

// A failure halfway still reports the dates already moved, so the caller applies them: the next
// call finds nothing left to change and would not tell it again.
TEST(DatePeriods, AFailureAfterTheDatesMovedStillReportsTheChange)
{
    struct {
        TMapConfig config;
        Panel panel;
        Window window;
    } on;
    on.panel.combo[kKeyDateDepIndex] = 1;
    on.window.routeCheckFails = true;
    bool changed = false;
    // The assignment stands inside the macro so that the return value is still there for the next
    // check.
    EXPECT_NO_THROW(changed = UpdateDateDependentControls(kJan31, on.config, on.panel, on.window));
    EXPECT_TRUE(changed);
    EXPECT_EQ(on.config.GetDouble(kKeyDateDepStop), kJan31 + 1);
    // The dates already match "1 day ahead", so this call has nothing to move and returns false.
    EXPECT_FALSE(UpdateDateDependentControls(kJan31, on.config, on.panel, on.window));
}

// Item 0 is "off". The stored start must survive, and the missing map entry shows that
// SetPickerDate was never called for that picker.
TEST(DatePeriods, ReviewOffLeavesItsPickersAndEntries)
{
    TMapConfig config;
    Panel p;
    Window w;
    config.SetDouble(kKeyUpdRevStart, 44000);
    p.combo[kKeyUpdRevIndex] = 0;
    UpdateDateDependentControls(kJan31, config, p, w);
    EXPECT_EQ(config.GetDouble(kKeyUpdRevStart), 44000);
    EXPECT_EQ(p.pickers.count(kKeyUpdRevStart), 0u);
}

}  // namespace
}  // namespace korvan::chartmanager
