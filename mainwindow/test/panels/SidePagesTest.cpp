// The side pages through the real start-up: stored settings shown in their controls, values
// out of range shown repaired, the language file's texts, and pictures of each page.

#include "mainwindow/TForm1.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include "chartview/MapView.h"
#include "mainwindow/loop/MainLoopState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

#include "core/colours/ColourScheme.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/sidepanel/F1HelpPanel.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/SidePagesChoices.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/ticks/TargetInputsOfWindow.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TrailSettings.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

using SidePagesTest = test::StartedWindowTest;

// One integer entry of the settings file. The strings are held as bare pointers, so they must
// outlive the call to Store; the literals used below do.
struct Stored {
    const char* section;
    const char* key;
    int value;
};

// Writes the rows in order, so a row repeated with the same section and key would end with the
// later value. The tests call this before they build the window, because start-up is what takes
// the settings in; the file object is gone by the time the function returns.
void Store(const std::filesystem::path& ini, std::initializer_list<Stored> values)
{
    win::IniFile file(ini);
    for (const Stored& s : values) file.WriteInteger(s.section, s.key, s.value);
}

// What a control shows, as text: a list's item, a box's check, a slider's or up-down's position.
QString Shown(QWidget* w)
{
    // qobject_cast gives null for a widget of another class, so the first branch that fits
    // decides. A new kind of control needs a branch of its own here before it can stand in a table
    // of expected texts.
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? "checked" : "unchecked";
    if (auto* s = qobject_cast<QSlider*>(w)) return QString::number(s->value());
    if (auto* u = qobject_cast<vcl::UpDown*>(w)) return QString::number(u->Position());
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    // The ISO form keeps the expected text independent of the locale and of the format the control
    // displays.
    if (auto* d = qobject_cast<QDateEdit*>(w)) return d->date().toString(Qt::ISODate);
    // No expected text is "?", so a control of a kind not handled above fails its comparison
    // instead of passing unnoticed.
    return "?";
}

// Covers both directions of start-up: what the controls show for a stored value, and what the
// handlers then leave in the settings and in the window's own fields.
TEST_F(SidePagesTest, StoredSettingsAppearInTheirControls)
{
    // Some numbers are places in a list and others are the value itself. An ais_range of 3 shows
    // as "12 NM" because 3 is the item's place, while a targets_sleep_classb_range of 20 finds the
    // item "20 NM" by its value. Units differ too: a draught_max of 5 puts the up-down at 50, and
    // a wol_dist of 25 reads "0.25 NM".
    Store(home() / "Brisline.ini", {{"Setup", "tc_ap_type", 3},
                                    {"Setup", "draught_max", 5},
                                    {"MenuSetup", "ais_range", 3},
                                    {"MenuSetup", "ais_sleep_filter", 0},
                                    {"ShipData", "ais_active", 4},
                                    {"MenuSetup", "ais_lost", 2},
                                    {"MenuSetup", "ais_track", 13},
                                    {"MenuSetup", "targets_sleep_classb_range", 20},
                                    {"MenuSetup", "ais_hideB", 1},
                                    {"MenuSetup", "targets_show_name", 0},
                                    {"MenuSetup", "targets_show_relcrs", 1},
                                    {"MenuSetup", "ais_show_cpa", 1},
                                    {"MenuSetup", "ais_lost_alarm", 1},
                                    {"MenuSetup", "shipsign", 1},
                                    {"MenuSetup", "shipoutline", 1},
                                    {"MenuSetup", "curved_vector", 1},
                                    {"MenuSetup", "long_heading_line", 1},
                                    {"MenuSetup", "hints", 0},
                                    {"MenuSetup", "alarm_wp", 1},
                                    {"MenuSetup", "wheel_zoom", 1},
                                    {"MenuSetup", "safety", 12},
                                    {"MenuSetup", "safety_depth", 8},
                                    {"MenuSetup", "rt_activate", 1},
                                    {"MenuSetup", "safe_fwd", 4},
                                    {"MenuSetup", "safe_sector", 7},
                                    {"MenuSetup", "auto_safe_haz", 1},
                                    {"MenuSetup", "boat_off", 7},
                                    {"MenuSetup", "boat_sens", 3},
                                    {"MenuSetup", "boat_vector", 6},
                                    {"MenuSetup", "wol_dist", 25},
                                    {"Setup", "alarm_volume", 30000},
                                    {"Options", "alarm_sound_pc", 1},
                                    {"Options", "alarm_sound_keyboard", 0}});
    // Dates are stored as a count of days. 45000 shows as 2023-03-15 in the table below, which
    // puts day 0 at 1899-12-30.
    win::IniFile(home() / "Brisline.ini").WriteDateTime("Dialogs", "copy_after", 45000);
    TForm1 form;
    FirstTick(form);
    // An assertion rather than an expectation, since the controls say nothing about the stored
    // settings until start-up has run to its end.
    ASSERT_TRUE(core::StartupComplete);

    // The texts are compared to the letter, so the leading space in entries such as " 12 m" and "
    // 1 min." counts. They are read as UTF-8 because of the plus-minus sign in the sector's item.
    const struct {
        QWidget* control;
        const char* shown;
    } cases[] = {
        {form.cmbAisRange, "12 NM"},        {form.ckHideSleepAis, "unchecked"},  {form.cmbAisActive, "6 NM"},
        {form.cmbAisLost, "3 NM"},          {form.cmbAisTrack, "24 h.(12m)"},    {form.cmbClassBRange, "20 NM"},
        {form.ckAisClassB, "checked"},      {form.ckTargetNames, "unchecked"},   {form.ckAisRelCrs, "checked"},
        {form.cmbCpaPos, "Dangers"},        {form.ckLostAlarm, "checked"},       {form.ckShipsign, "checked"},
        {form.ckShipoutline, "checked"},    {form.ckCurvedVector, "unchecked"} /* cleared at every load */, {form.ckLongHeadLine, "checked"},
        {form.ckHints, "unchecked"},        {form.ckAlarmWp, "checked"},         {form.ckScrollWheel, "checked"},
        {form.udSafetyContour, "12"},       {form.edSafetyContour, " 12 m"},     {form.udSafetyDepth, "8"},
        {form.edSafetyDepth, " 8 m"},       {form.ckRouteActivate, "checked"},   {form.cbFwd, " 1 min."},
        {form.cbSector, "\u00B1 0.1 NM"},   {form.ckSafeHazards, "checked"},     {form.tbBoatOff, "7"},
        {form.tbBoatSens, "3"},             {form.cbBoatVector, " 10 min."},     {form.udWheelover, "25"},
        {form.edWheelover, "0.25 NM"},      {form.tbAlarmVolume, "2"},           {form.dtCopyFrom, "2023-03-15"},
        {form.udDraught, "50"},
    };
    // An expectation, not an assertion, so one run reports each control that is wrong, by its
    // object name and the text it shows.
    for (const auto& c : cases) EXPECT_EQ(Shown(c.control), QString::fromUtf8(c.shown)) << c.control->objectName().toStdString() << " shows " << Shown(c.control).toStdString();

    // The handlers run once took the values the items stand for.
    EXPECT_EQ(core::IniGlobals.targets_sleep_classb_range, 20);
    EXPECT_EQ(core::SettingsBlock.ais_track_del, 11);
    // The chosen item is "24 h.(12m)": 24 hours are 1440 minutes, and one dot per 12 minutes makes
    // 120.
    EXPECT_EQ(sentences::TrailSettings.TrailDots, 120) << "the chart draws the chosen number of past-track points";
    EXPECT_DOUBLE_EQ(form.AisLostRangeNm, 3.0);
    // The minute of the item " 1 min." is kept in seconds, although the stored safe_fwd was 4, the
    // item's place.
    EXPECT_EQ(form.DangerCheckSeconds, 60);
    EXPECT_DOUBLE_EQ(form.DangerCheckWidthNm, 0.1);
    EXPECT_EQ(form.OwnVectorMinutes, 10);
    EXPECT_FALSE(form.ApplicationHints);
    // The time zone is the computer's; the volume shown where a sound is on; the data page reset.
    EXPECT_EQ(form.udTimeZone->Position(), core::CurrentTimeZoneBias() / 10);
    // One sound is enough for the slider to appear: the computer's is on and the keyboard's off.
    // isHidden() asks about the control itself; isVisible() would also be false just because the
    // window is not on the screen, and this test does not call show().
    EXPECT_FALSE(form.tbAlarmVolume->isHidden());
    EXPECT_EQ(form.rgDataData->ItemIndex(), 1);
    EXPECT_TRUE(form.ckAdp->isHidden());
    EXPECT_TRUE(form.ckCamera->isHidden());
    EXPECT_TRUE(form.ckHideX->isEnabled());  // no track control
}

TEST_F(SidePagesTest, ValuesOutOfRangeAreShownRepaired)
{
    // Each row breaks a limit or meets a special case. A safety of 2 lies below the draught of 5
    // and is raised to 5; a wol_dist of 400 lies above the tc_max_wol of 80 and is lowered to 80.
    Store(home() / "Brisline.ini", {{"Setup", "tc_ap_type", 2},
                                    {"Setup", "tc_max_wol", 80},
                                    {"Setup", "draught_max", 5},
                                    {"MenuSetup", "safety", 2},
                                    {"MenuSetup", "wol_dist", 400},
                                    {"MenuSetup", "auto_safe_haz", 3},
                                    {"MenuSetup", "ais_hideB", 0},
                                    {"MenuSetup", "targets_sleep_classb_range", 7},
                                    {"NmeaPort", "sensor_port_27", 3}});
    // Day 10 falls in January 1900, and the control shows 1980-01-01 in its place.
    win::IniFile(home() / "Brisline.ini").WriteDateTime("Dialogs", "copy_after", 10);
    TForm1 form;
    FirstTick(form);
    ASSERT_TRUE(core::StartupComplete);
    // The contour no shallower than the draught of 5 m, which is also its lowest.
    EXPECT_EQ(form.udSafetyContour->Position(), 5);
    EXPECT_EQ(form.udSafetyContour->Min(), 5);
    EXPECT_EQ(form.edSafetyContour->text(), " 5 m");
    // The wheel-over no further than the track control allows.
    EXPECT_EQ(form.udWheelover->Max(), 80);
    // The up-down counts hundredths of a nautical mile, so the limit of 80 reads 0.80.
    EXPECT_EQ(form.edWheelover->text(), "0.80 NM");
    // The stored 3 is neither 0 nor 1 and still counts as switched on.
    EXPECT_TRUE(form.ckSafeHazards->isChecked());
    EXPECT_EQ(form.dtCopyFrom->date(), QDate(1980, 1, 1));
    // A class B range not in the list keeps the list's item; hiding off lets none sleep.
    EXPECT_EQ(form.cmbClassBRange->currentText(), "1 NM");
    // The setting does not follow the item shown here. With ais_hideB at 1, as in the test before,
    // the stored range of 20 stands; with 0 it is replaced by 9999.
    EXPECT_EQ(core::IniGlobals.targets_sleep_classb_range, 9999);
    // Track control of type 2 gives no waypoint alarm switch and keeps the side panel.
    EXPECT_FALSE(form.ckAlarmWp->isEnabled());
    EXPECT_FALSE(form.ckHideX->isEnabled());
    EXPECT_FALSE(form.ckHideX->isChecked());
    // A camera control port brings the camera switch in place of the wheel zoom.
    EXPECT_FALSE(form.ckCamera->isHidden());
    // The port comes from sensor_port_27 in the rows above. The test before stores no such port,
    // and there the camera switch stays hidden.
    EXPECT_TRUE(form.ckCamera->isEnabled());
    EXPECT_TRUE(form.ckScrollWheel->isHidden());
}

TEST_F(SidePagesTest, OperatorChoicesAreStored)
{
    TForm1 form;
    FirstTick(form);
    form.cmbAisActive->setCurrentIndex(8);
    // Qt emits activated() for a choice by the user, not for setCurrentIndex(), so the test emits
    // it itself. The index is set first so that a handler finds the same item whether it reads the
    // box or the argument.
    emit form.cmbAisActive->activated(8);
    EXPECT_EQ(core::SettingsBlock.ais_active, 8);
    // The last steps of this list are not plain distances in the setting: item 8 is stored by its
    // place, but acts as a range of 9999 miles.
    EXPECT_DOUBLE_EQ(core::IniGlobals.AisActivationRangeNm, 9999.0);
    // click() flips the box and emits clicked() as a mouse would; setChecked() would not emit
    // clicked().
    form.ckAisClassB->click();  // after start-up the box decides
    // Compared with the box and not with a fixed value, because the click flips whatever state
    // start-up left.
    EXPECT_EQ(core::SettingsBlock.ais_hideB != 0, form.ckAisClassB->isChecked());
    // This one list is kept in two settings. Item 2 sets targets_cpa_pos_all and ais_show_cpa
    // together, while ais_show_cpa alone stands for "Dangers", the item before it.
    form.cmbCpaPos->setCurrentIndex(2);
    emit form.cmbCpaPos->activated(2);
    EXPECT_TRUE(core::IniGlobals.targets_cpa_pos_all);
    EXPECT_EQ(core::SettingsBlock.ais_show_cpa, 1);
    // A slider emits valueChanged() from setValue(), so no signal has to be sent by hand. Position
    // 4 stores the largest volume; the 30000 stored in the first test shows at position 2.
    form.tbAlarmVolume->setValue(4);
    EXPECT_EQ(core::SettingsBlock.alarm_volume, core::SettingsBlock.MaxValue);
}

TEST_F(SidePagesTest, ChoicesActOnTheChartViewsAndTheOverlay)
{
    TForm1 form;
    FirstTick(form);
    // The check width goes to the overview's anti-grounding check, the check time also sets the
    // overview's scale step.
    const int wide = form.cbSector->count() - 1;
    // The last item is found by counting, so the test holds if the list grows.
    form.cbSector->setCurrentIndex(wide);
    emit form.cbSector->activated(wide);
    EXPECT_DOUBLE_EQ(form.OverviewView->dangerCheckWidth(), form.DangerCheckWidthNm);
    // 1/1852 of a nautical mile is one metre. The bound makes sure that the equal widths above are
    // a real width and not two zeros.
    EXPECT_GT(form.DangerCheckWidthNm, 1.0 / 1852.0);
    const int longest = form.cbFwd->count() - 1;
    form.cbFwd->setCurrentIndex(longest);
    emit form.cbFwd->activated(longest);
    // The step is compared with the one the window holds for the chosen check time, so no scale
    // number is fixed here.
    EXPECT_EQ(form.Scales.OverviewStep, form.DangerCheckOverviewStep);

    // A display switch asks for a whole new overlay.
    loop::MainLoop.shared.OverlayRepaintWanted = false;
    // The flag was cleared just before, so a request left over from start-up cannot pass for the
    // one this click must make.
    form.ckShipoutline->click();
    EXPECT_TRUE(loop::MainLoop.shared.OverlayRepaintWanted);
    EXPECT_EQ(core::SettingsBlock.shipoutline != 0, form.ckShipoutline->isChecked());
}

// A choice on the target or the safety page is applied with the other settings on the next
// second, which then has the settings saved shortly after.
TEST_F(SidePagesTest, TargetAndSafetyChoicesAreAppliedOnTheNextSecondAndSaved)
{
    TForm1 form;
    FirstTick(form);
    // Picks an item as the operator would: the index first, then the signal that Qt keeps for a
    // choice by the user.
    const auto choose = [](QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    bool allow = true;
    // The order of the last two rows matters. setChecked() signals a change of state and nothing
    // otherwise, so standby has to be switched on before switching it off can have an effect.
    const struct {
        const char* legend;
        std::function<void()> act;
    } choices[] = {
        {"sleeping range", [&] { choose(form.cmbAisRange, 3); }},
        {"class B range", [&] { form.ckAisClassB->click(); }},
        {"activation range", [&] { choose(form.cmbAisActive, 2); }},
        {"past track", [&] { choose(form.cmbAisTrack, 13); }},
        {"safety contour", [&] { form.udSafetyContourChangingEx(nullptr, allow, 40, vcl::UpDownDirection::None); }},
        {"safety depth", [&] { form.udSafetyDepthChangingEx(nullptr, allow, 20, vcl::UpDownDirection::None); }},
        {"standby on", [&] { form.ckNoAlarm->setChecked(true); }},
        {"standby off", [&] { form.ckNoAlarm->setChecked(false); }},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.legend);
        // The choice before has left the timer running. Without stopping it, the check below would
        // pass even if this choice did not start it.
        form.SettingsApplyCountdown->stop();
        c.act();
        EXPECT_TRUE(form.SettingsApplyCountdown->isActive());
        // The wait is the same full second whichever of the choices started it.
        EXPECT_EQ(form.SettingsApplyCountdown->interval(), 1000);
    }
    // Zeroed while the timer started by the last choice still runs, so the save delay found
    // afterwards was set when the settings were applied. The limit of 5000 leaves ample room over
    // the timer's 1000.
    form.SaveSettingsCountdown = 0;
    ASSERT_TRUE(WaitFor([&] { return !form.SettingsApplyCountdown->isActive(); }, 5000));
    EXPECT_EQ(form.SaveSettingsCountdown, TForm1::kSettingsSaveDelaySeconds);
    // The past-track choice is the number of dots the chart draws per target trail.
    for (const auto& [item, dots] : {std::pair{0, 0}, std::pair{1, 3}, std::pair{9, 120}, std::pair{10, 120}}) {
        // Items 9 and 10 both give 120 dots, as item 13 does in the first test, so the number of
        // dots does not tell the items apart. Item 0 gives none, which is no trail.
        choose(form.cmbAisTrack, item);
        EXPECT_EQ(sentences::TrailSettings.TrailDots, dots) << form.cmbAisTrack->currentText().toStdString();
    }
}

// The course vector's time chosen on the setup page is the time own ship's vector, the targets'
// vectors and the AIS vessel watch look ahead: the minutes of the chosen item, not its place.
TEST_F(SidePagesTest, TheChosenCourseVectorTimeIsTheVectorsMinutes)
{
    TForm1 form;
    FirstTick(form);
    // Built once, before the choices are made, so OwnShip() has to give the time chosen since and
    // not the one at construction.
    const MainWindowForOverlay overlay(form);
    // The rows tell minutes from places: taken as a place, the items would give 0, 5 and 13
    // instead of 1, 6 and 60. Adding one to the place fits the first two rows, but not the last.
    const struct Row {
        int item;
        int minutes;
    } rows[] = {{0, 1}, {5, 6}, {13, 60}};
    for (const Row& row : rows) {
        form.cbBoatVector->setCurrentIndex(row.item);
        emit form.cbBoatVector->activated(row.item);
        SCOPED_TRACE(form.cbBoatVector->currentText().toStdString());
        EXPECT_EQ(overlay.OwnShip().vectorMinutes, row.minutes);
        // The targets read a copy of the window's inputs, which has to be published after the
        // choice before the new time is found there.
        PublishTargetInputs(form);
        EXPECT_DOUBLE_EQ(sentences::TargetInputs.courseVectorMinutes, row.minutes);
    }
}

// Needs no started window: the list's texts and the function of each entry follow from the
// arguments alone. These are the address and name of the second station, then those of the third.
TEST(SidePagesChoicesTest, DataFunctionsWithTheOtherStations)
{
    using Items = std::vector<std::string>;
    const std::string address = "192.168.10.20";
    EXPECT_EQ(form::DataFunctionItems("", "", "", ""), (Items{"to file", "from file", "Delete"}));
    // The third station only together with the second; a short address does not count.
    EXPECT_EQ(form::DataFunctionItems("", "", address, "Aft"), (Items{"to file", "from file", "Delete"}));
    // The second station's address is given here but has just 8 characters, so it counts as not
    // set and takes the third station out with it.
    EXPECT_EQ(form::DataFunctionItems("10.0.0.1", "", address, ""), (Items{"to file", "from file", "Delete"}));
    // A station without a name gets the standard text, here "to 1"; one with a name gets "to " and
    // the name.
    EXPECT_EQ(form::DataFunctionItems(address, "", address, "Aft"), (Items{"to file", "from file", "to 1", "to Aft", "Delete"}));
    // A name of a single space is no name; the language file's texts stand in.
    form::DataFunctionTexts texts;
    // The two texts not set here keep their English defaults, as the expected list shows.
    texts.toFirstStation = "naar 1";
    texts.remove = "Wissen";
    EXPECT_EQ(form::DataFunctionItems(address, " ", "", "", texts), (Items{"to file", "from file", "naar 1", "Wissen"}));
    // Functions 0 and 1 are the first two entries and 3 is Delete, which stays last however long
    // the list is. Sending to a station is 2 for either station: in the list of five, entries 2
    // and 3 both give 2, so the function alone does not tell which station is meant.
    const struct {
        int count;
        std::vector<int32_t> functions;
    } lists[] = {{3, {0, 1, 3}}, {4, {0, 1, 2, 3}}, {5, {0, 1, 2, 2, 3}}};
    for (const auto& l : lists)
        for (int entry = 0; entry < l.count; ++entry)
            EXPECT_EQ(form::DataFunctionOf(entry, l.count), l.functions[size_t(entry)]) << l.count << " " << entry;
}

TEST_F(SidePagesTest, TheDataPageOffersTheStationsThatAreSet)
{
    TForm1 form;
    FirstTick(form);
    // With no station set the list has its three fixed entries.
    EXPECT_EQ(form.rgDataData->Items().size(), 3);
    // The address has 13 characters, and strncpy fills the rest of the 16 with zeros, so the text
    // is terminated.
    std::strncpy(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], "192.168.10.20", 16);
    core::IniGlobals.ExportIds[0] = "Bridge 2";
    // The address and name were written straight into the settings, past any handler, so the list
    // has to be rebuilt by hand before it shows them.
    form.ShowDataFunctions();
    EXPECT_EQ(form.rgDataData->Items(), (QStringList{"to file", "from file", "to Bridge 2", "Delete"}));
    form.rgDataData->SetItemIndex(2);
    // In a list of four, place 2 is the station. In the list of three from start-up the same place
    // was Delete, function 3, so the place must be read together with the length.
    EXPECT_EQ(form.DataTransferFunction(), 2);
    // The settings block outlives the window, so the address is taken out again for whatever runs
    // next.
    std::memset(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], 0, 16);
}

// Time zones count in steps of ten minutes: 13 steps are 130 minutes, +02:10, and -71 are 710
// minutes, -11:50. The sign has to come from the steps and not from the hours, since -3 steps have
// zero hours and must still read -00:30. Negative texts start with a space, positive ones do not.
TEST(SidePagesChoicesTest, EditTexts)
{
    const struct {
        int32_t steps;
        const char* text;
    } zones[] = {{0, "+00:00"}, {13, "+02:10"}, {-3, " -00:30"}, {-7, " -01:10"}, {-71, " -11:50"}};
    for (const auto& z : zones) EXPECT_EQ(form::TimeZoneText(z.steps), z.text) << z.steps;
    // A value below zero stands for no distance and gives dashes, whereas 0 is a distance and is
    // written out.
    EXPECT_EQ(form::WheeloverText(-1), "------");
    EXPECT_EQ(form::WheeloverText(0), "0.00 NM");
}

// Runs without a first tick: the texts can be applied to a window that has been built but not
// started.
TEST_F(SidePagesTest, TextsComeFromTheLanguageFile)
{
    TForm1 form;
    const std::filesystem::path file = home() / "deutsch.lng";
    // Still open when the window reads the file, so the test also relies on each WriteString being
    // visible to another reader at once.
    win::IniFile ini(file);
    ini.WriteString("MenuAis", "8", "Verlorene AtoN");
    ini.WriteString("MenuSafety", "2", "Sicherheit");
    ini.WriteString("MenuAis", "15b", "Gefahren");
    form.ApplyLanguageTexts(file);
    EXPECT_EQ(form.ckLostAlarm->text(), "Verlorene AtoN");
    // One key, "2" of MenuSafety, titles both the contour's and the depth's group.
    EXPECT_EQ(form.findChild<QGroupBox*>("gbSafeContour")->title(), "Sicherheit");
    EXPECT_EQ(form.findChild<QGroupBox*>("gbSafeDepth")->title(), "Sicherheit");
    EXPECT_EQ(form.cmbCpaPos->itemText(1), "Gefahren");
    EXPECT_EQ(form.tbBoatOff->toolTip(), "To show further ahead");  // the key is missing
}

// The safety page as a started program shows it: the frame's caption and the names of the two
// depths in full, and no control over another or beyond the page.
TEST_F(SidePagesTest, TheSafetyPageShowsItsCaptionAndItsLabelsInFull)
{
    TForm1 form;
    form.show();
    FirstTick(form);
    const auto* frame = form.findChild<QGroupBox*>("gbSafeContour");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Safety contour / depth");
    const QFontMetrics captionMetrics(frame->font());
    // The caption must fit with 16 pixels to spare for the frame on either side.
    EXPECT_LT(captionMetrics.horizontalAdvance(frame->title()) + 16, frame->width()) << "the caption is not cut";
    for (const char* name : {"lbSafeContour", "lbSafeDepth"}) {
        const auto* label = form.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << name;
    }
    EXPECT_EQ(form.findChild<QLabel*>("lbSafeContour")->text(), "Safety contour");
    EXPECT_EQ(form.findChild<QLabel*>("lbSafeDepth")->text(), "Safety depth");
    std::vector<QWidget*> placed;
    // Direct children alone, because geometry() is relative to the parent: a control inside a
    // group box has other coordinates and lies within its box by design. Hidden ones are left out,
    // as they may share a place with a shown one.
    for (QWidget* w : form.TabSafety->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) placed.push_back(w);
    for (size_t i = 0; i < placed.size(); ++i) {
        // bottom() is the last row of pixels inside the control, so one that ends exactly on row
        // 392 still passes.
        EXPECT_LE(placed[i]->geometry().bottom(), 392) << placed[i]->objectName().toStdString();
        // Starting at i + 1 compares each pair once and no control with itself. Controls that
        // merely touch do not intersect.
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i]->geometry().intersects(placed[j]->geometry()))
                << placed[i]->objectName().toStdString() << " and " << placed[j]->objectName().toStdString();
    }
}

TEST_F(SidePagesTest, TheStoredLanguageLabelsTheWindowAtStartAndAChoiceSwitchesIt)
{
    // The installation's English file and a second language.
    win::IniFile(home() / "English.lng").WriteString("ToolBar", "h1", "Quit the program");
    win::IniFile(home() / "nederlands.lng").WriteString("ToolBar", "h1", "Programma afsluiten");
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_EQ(form.cmbLanguage->count(), 2);
    const int dutch = form.cmbLanguage->findText("nederlands");
    // With two entries the places are 0 and 1, so this is the other one. The test does not rely on
    // the order in which the files are listed, which is why the first tool tip below is expected
    // by place.
    const int english = 1 - dutch;
    EXPECT_EQ(form.cmbLanguage->currentIndex(), 0);
    EXPECT_EQ(form.ExitBtn->toolTip(), english == 0 ? "Quit the program" : "Programma afsluiten");

    form.cmbLanguage->setCurrentIndex(dutch);
    emit form.cmbLanguage->activated(dutch);
    // The second exit button is checked here and the first one elsewhere: both take their text
    // from the key h1.
    EXPECT_EQ(form.ExitBtn2->toolTip(), "Programma afsluiten");
    // The language is stored by its place in the list, not by its name.
    EXPECT_EQ(core::SettingsBlock.language, dutch);
    form.cmbLanguage->setCurrentIndex(english);
    emit form.cmbLanguage->activated(english);
    EXPECT_EQ(form.ExitBtn->toolTip(), "Quit the program");
}

TEST_F(SidePagesTest, TheLanguageFileRebuildsTheSetupAndDataLists)
{
    win::IniFile dutch(home() / "nederlands.lng");
    // The functions' order, which is not the alphabet's: 2h stands third and 2i sixth. Each text
    // is "S" and its key, so an entry in the wrong place shows which key it took.
    const char* setupKeys[] = {"2a", "2b", "2h", "2c", "2d", "2i", "2e", "2f"};
    for (const char* key : setupKeys) dutch.WriteString("MenuSetup", key, std::string("S") + key);
    dutch.WriteString("MenuSetup", "5a", "Hulp");
    dutch.WriteString("MenuData", "2a", "naar bestand");
    dutch.WriteString("MenuData", "2d", "Wissen");
    TForm1 form;
    form.show();
    FirstTick(form);
    const int setupCount = form.cmbSetup->count();
    ASSERT_EQ(form.cmbLanguage->count(), 2) << "the installation's English file and the second language";
    const int dutchIndex = form.cmbLanguage->findText("nederlands");
    form.cmbLanguage->setCurrentIndex(dutchIndex);
    emit form.cmbLanguage->activated(dutchIndex);

    // Items in the order the functions go by; the fixed entry stays; no station set.
    ASSERT_EQ(form.cmbSetup->count(), setupCount);
    // setupKeys is read up to the length of the window's list, so a new setup entry needs its key
    // added above as well.
    for (int i = 0; i < setupCount; ++i) EXPECT_EQ(form.cmbSetup->itemText(i).toStdString(), std::string("S") + setupKeys[i]);
    EXPECT_EQ(form.cmbSetup->currentIndex(), 0);
    EXPECT_EQ(form.cmbSetup->maxVisibleItems(), setupCount);
    EXPECT_EQ(form.cmbAux->itemText(0), "Hulp");
    EXPECT_EQ(form.cmbAux->itemText(4), "Export DB Status");
    // The file has no text for the second entry, and that entry keeps its English one; the message
    // texts tested below show "!" in such a case.
    EXPECT_EQ(form.rgDataData->Items(), (QStringList{"naar bestand", "from file", "Wissen"}));
}

// The message texts and the F1 help lines of the language chosen: "|" breaks the lines of the
// message texts except the route file prefixes; a key the file lacks shows "!".
TEST_F(SidePagesTest, TheLanguageFileFillsTheMessageTextsAndTheHelpPanel)
{
    win::IniFile dutch(home() / "nederlands.lng");
    dutch.WriteString("AuxText", "33", "Eindpunt");
    dutch.WriteString("AuxText", "31", "Gepland|tempo");
    dutch.WriteString("AuxText", "40", "Opgeslagen|als");
    dutch.WriteString("F1Text", "1", "Toetsen");
    dutch.WriteString("F1Text", "2", "F2 Zoom");
    dutch.WriteString("AuxText", "35", "Ware peiling");
    TForm1 form;
    form.show();
    FirstTick(form);
    ASSERT_EQ(form.cmbLanguage->count(), 2) << "the installation's English file and the second language";
    const int dutchIndex = form.cmbLanguage->findText("nederlands");
    form.cmbLanguage->setCurrentIndex(dutchIndex);
    emit form.cmbLanguage->activated(dutchIndex);
    EXPECT_EQ(form::LanguageText(form::kTextFinalWaypoint, "Final"), "Eindpunt");
    // The bar becomes a line break followed by a space, so the second line is set in by one.
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), "Gepland\r\n tempo");
    EXPECT_EQ(form::LanguageText(form::kTextRouteSavedAs, ""), "Opgeslagen|als");
    // The key is missing from a file that is loaded, and "!" wins over the text the caller offers.
    // The caller's own text is for the case of no language file at all, as at the end of this
    // test.
    EXPECT_EQ(form::LanguageText(form::kTextDeleteRoute, "Delete?"), "!");
    // An exception to the "!": this text has its English wording although the file lacks it and
    // the caller offers an empty one.
    EXPECT_EQ(form::LanguageText(form::kTextRouteImportedAs, ""), "The route has been imported as");
    // The section is matched without regard to case; the file itself has "AuxText".
    EXPECT_EQ(form::LanguageTextSlotOf("auxtext", "33"), form::kTextFinalWaypoint);
    auto* title = form.F1Panel->findChild<QGroupBox*>("gbF1");
    auto* lines = form.F1Panel->findChild<QListWidget*>("F1Text");
    ASSERT_TRUE(title && lines);
    EXPECT_EQ(title->title(), "Toetsen");
    ASSERT_EQ(lines->count(), kF1HelpLines);
    EXPECT_EQ(lines->item(0)->text(), "F2 Zoom");
    EXPECT_EQ(lines->item(1)->text(), "!");
    EXPECT_EQ(form.F1Panel->height(), kF1PanelHeight);
    // The true/relative switches' hints by their state.
    for (const char* name : {"btnBrgTrue", "btnEblTrueY"})
        EXPECT_EQ(form.findChild<QToolButton*>(name)->toolTip(), "Ware peiling") << name;

    // Without a language file the message readers keep their own texts.
    form::FillLanguageTexts(nullptr);
    // The texts are not held by the window: they are read through free functions, and dropping
    // them also keeps the Dutch ones from staying behind.
    EXPECT_EQ(form::LanguageText(form::kTextFinalWaypoint, "Final"), "Final");
}

// The mean over the pixels, from 0 for black to 255 for white. An image without pixels gives 0, as
// the divisor is kept at 1 or more.
double MeanLightness(const QImage& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).lightness();
    return sum / std::max(1, image.width() * image.height());
}

TEST_F(SidePagesTest, PagesAtDayAndNight)
{
    // The variable names the folder for the pictures; without it they go below the working
    // directory.
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    TForm1 form;
    form.show();
    FirstTick(form);
    form.ToolBtn->click();
    // Indexed by whether the scheme is the night one, false being 0 and true 1, and then by the
    // page's object name.
    std::map<QString, double> lightness[2];  // by day, at night
    // Switched through the window's own day and night choice, as the operator does, and recoloured
    // by the view bookkeeping that serves the change (the main loop puts back the window's chosen
    // scheme when the colours are changed behind its back).
    for (const auto& [scheme, name] : {std::pair{core::kSchemeDay, "day"}, std::pair{core::kSchemeNight, "night"}}) {
        form.Daylight->setCurrentIndex(scheme);
        form.DaylightChange(form.Daylight);
        form.ChartViewChanged();
        for (QWidget* page : {form.TabSetup, form.TabChart, form.TabBoat, form.TabData, form.TabLog, form.TabSafety, form.TabAis}) {
            form.ToolDlg->setCurrentWidget(page);
            // Lets the page change and the new colours be laid out and painted before the picture
            // is taken.
            QApplication::processEvents();
            const QImage shot = form.ToolDlg->grab().toImage();
            EXPECT_FALSE(shot.isNull());
            lightness[scheme == core::kSchemeNight][page->objectName()] = MeanLightness(shot);
            // The file name is made of page and scheme, so a later run replaces the pictures of
            // the one before. They are for looking at; the test itself judges the lightness.
            shot.save(QString::fromStdString(
                (review / ("SidePage-" + page->objectName().toStdString() + "-" + name + ".png")).string()));
        }
    }
    // Back to day by the same three steps, so that the night colours are not left behind for what
    // follows.
    form.Daylight->setCurrentIndex(core::kSchemeDay);
    form.DaylightChange(form.Daylight);
    form.ChartViewChanged();
    // Every page follows the scheme: far darker at night.
    for (const auto& [page, day] : lightness[0]) EXPECT_LT(lightness[1][page], day / 2) << page.toStdString();
}

}  // namespace
}  // namespace korvan::mainwindow
