// The routing window's settings file and exchange folder: what SWRouting.ini sets, what a hide
// writes back (only into an existing file), and the exchange folder the window chooses.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/vcl/UpDown.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/ExchangeFolder.h"
#include "weatherrouting/window/LocalNumbers.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting::test {
namespace {

namespace fs = std::filesystem;

// Checks how the routing window gets its exchange folder, its numbers and its settings, using a
// temporary program folder for the files. The first two tests call ChooseExchangeFolder,
// EditNumber and LocalNumber directly; the others construct a TSWRoutingDlg and read its controls
// and its manager. The settings file has to be in place before the window is constructed, since it
// is read then, and it is read back after a hide. A limit exists both as an up-down position and
// as a value in the manager, and the tests follow it from one to the other.
TEST(RoutingExchangeFolder, ChosenFromTheSettingTheStationFolderOrTheDemoFolder)
{
    korvan::test::TempProgramFolder home;
    const fs::path driveC = home / "drive-c";
    // Drive letters lead to folders inside the temporary one, so Windows paths can be tried
    // without such drives. A lower-case letter finds its drive too, and E, which is not in the
    // map, keeps its letter.
    const DriveMap drives{{'C', driveC}, {'D', home / "drive-d"}};
    struct Case {
        const char* setting;
        bool stationFolder;
        fs::path folder;
        bool demo;
    } cases[] = {
        {"", false, home / "Routing Navbox Directory", true},
        {"", true, driveC / "Navbox/Routing", false},
        {"D:\\Exchange\\Routing", false, home / "drive-d/Exchange/Routing", false},
        {"d:\\Exchange", false, home / "drive-d/Exchange", false},
        {"E:\\Exchange", false, "E:/Exchange", false},
        {"/srv/routing", false, "/srv/routing", false},
        {"D:\\Demo\\routing navbox DIRECTORY", false, home / "drive-d/Demo/routing navbox DIRECTORY", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Both folders go before each case: a station folder left over would win for an empty
        // setting, and a demo folder left over would hide that the call makes it.
        fs::remove_all(driveC);
        fs::remove_all(home / "Routing Navbox Directory");
        if (c.stationFolder) fs::create_directories(driveC / "navbox/ROUTING");
        const ExchangeFolder chosen = ChooseExchangeFolder(c.setting, home.path(), drives);
        // The station folder is found whatever the case of its name.
        EXPECT_EQ(chosen.folder, c.stationFolder ? driveC / "navbox/ROUTING" : c.folder);
        EXPECT_EQ(chosen.demoMode, c.demo);
        if (c.demo && std::string(c.setting).empty()) {
            EXPECT_TRUE(fs::is_directory(chosen.folder)) << "made on first start";
        }
        if (!std::string(c.setting).empty()) {
            // This holds only where the machine running the test has no /srv/routing or
            // E:/Exchange of its own.
            EXPECT_FALSE(fs::exists(chosen.folder)) << "a named folder is never made";
        }
    }
    EXPECT_EQ(ChooseExchangeFolder("", home.path(), {}).demoMode, true) << "no C: drive: demo mode";
}

TEST(RoutingEditNumbers, PointOrLocalSeparatorAndNothingElse)
{
    EXPECT_DOUBLE_EQ(EditNumber("9.5"), 9.5);
    // Blanks around a number are accepted, but a text that is only partly a number is not cut
    // short: "1.2.3" gives 0 and not 1.2.
    EXPECT_DOUBLE_EQ(EditNumber(" 12 "), 12);
    EXPECT_DOUBLE_EQ(EditNumber("-5.91"), -5.91);
    EXPECT_EQ(EditNumber("abc"), 0);
    EXPECT_EQ(EditNumber(""), 0);
    EXPECT_EQ(EditNumber("1.2.3"), 0);
    // LocalNumber reports a failure as an empty optional, where EditNumber gives 0 and cannot be
    // told from a typed zero.
    EXPECT_FALSE(LocalNumber("7 kn").has_value());
}

class RoutingWindowSettingsTest : public ::testing::Test {
protected:
    fs::path Ini() const { return home / "SWRouting.ini"; }
    // A fixture member, so the folder exists before a test constructs its window and outlives that
    // window.
    korvan::test::TempProgramFolder home;
};

TEST_F(RoutingWindowSettingsTest, WithoutTheFileDefaultsAndNothingWritten)
{
    TSWRoutingDlg window;
    EXPECT_FALSE(window.IsRoutingEnabled());
    EXPECT_TRUE(window.DemoMode);
    EXPECT_TRUE(fs::is_directory(home / "Routing"));
    EXPECT_EQ(window.edtReqDraught->text(), "9.29");
    EXPECT_EQ(window.edtReqDispl->text(), "40594");
    EXPECT_EQ(window.edtReqLCG->text(), "-5.91");
    EXPECT_EQ(window.edtReqTrim->text(), "0");
    EXPECT_TRUE(window.edtReqContainers->text().isEmpty());
    EXPECT_FALSE(window.edtReqContainers->isEnabled());
    EXPECT_EQ(window.cmbReqPriority->currentIndex(), 0);
    EXPECT_EQ(window.cmbReqAccuracy->currentText(), "High");
    EXPECT_EQ(window.cmbReqGeoSpread->currentText(), "Normal");
    // The up-down counts tenths of a knot, so 160 is 16.0 kn; the wave height counts half metres,
    // so 8.0 m is position 16.
    EXPECT_EQ(window.udReqSpeedMin->Position(), 160);
    EXPECT_EQ(window.edtReqSpeedMax->text(), "19.0 kn");
    EXPECT_EQ(window.edtReqMaxWaves->text(), "8.0 m");
    ASSERT_NE(window.Manager(), nullptr);
    EXPECT_DOUBLE_EQ(window.Manager()->GetWindLimit(), 40.0);
    // Changes a value first, so that there is something to save when the window hides. The window
    // is shown before that because Qt sends no hide event to a window that was not visible.
    window.edtReqDraught->setText("10");
    window.show();
    window.hide();
    EXPECT_FALSE(fs::exists(Ini())) << "the program never makes the file";
}

TEST_F(RoutingWindowSettingsTest, ReadAtConstructionAndWrittenBackAtHide)
{
    // Mixes good values with ones that cannot be used as they stand: a trim that is no number, a
    // wave height and an accuracy beyond their ranges, a direction mode above 2, and a container
    // count whose switch is off.
    home.write("SWRouting.ini",
               "[Settings]\r\nEnabled=1\r\nNavboxDir=/srv/Navbox\r\nRelativeDirectionMode=5\r\n"
               "[LoadingConditions]\r\nMeanDraught=11.5\r\nTrim=x\r\nUseContainers=0\r\nNumContainers=12\r\n"
               "[OptSettings]\r\nOptimizeFor=4\r\nUseMaxWaves=1\r\nMaxWaves=99\r\nSpeedMin=150\r\nAccuracy=7\r\n"
               "[Costs]\r\nDayCosts=25000\r\n[Limits]\r\nWindLimitKn=35.5\r\nWaveLimitM=6\r\n");
    {
        TSWRoutingDlg window;
        EXPECT_TRUE(window.IsRoutingEnabled());
        EXPECT_FALSE(window.DemoMode);
        EXPECT_EQ(window.NavboxDir, fs::path("/srv/Navbox"));
        EXPECT_EQ(window.edtReqDraught->text(), "11.5");
        EXPECT_EQ(window.edtReqTrim->text(), "0") << "a value that does not convert reads as the default";
        EXPECT_TRUE(window.edtReqContainers->text().isEmpty()) << "containers only with UseContainers";
        EXPECT_FALSE(window.lblReqContainers->isEnabled());
        EXPECT_EQ(window.cmbReqPriority->currentIndex(), 4);
        EXPECT_EQ(window.cmbReqAccuracy->currentIndex(), 2) << "an index beyond the list keeps the list's choice";
        EXPECT_TRUE(window.chbReqMaxWaves->isChecked());
        // 99 is cut to the maximum of 40 half metres, which the edit shows as 20.0 m.
        EXPECT_EQ(window.udReqMaxWaves->Position(), 40) << "brought into the up-down's range";
        EXPECT_EQ(window.edtReqMaxWaves->text(), "20.0 m");
        EXPECT_EQ(window.edtReqSpeedMin->text(), "15.0 kn");
        EXPECT_EQ(window.edtReqDayCosts->text(), "25000");
        EXPECT_DOUBLE_EQ(window.Manager()->GetWindLimit(), 35.5);
        // The up-down holds whole knots, so 35.5 becomes 35 there and "36 kn" in the edit, while
        // the manager keeps the exact limit.
        EXPECT_EQ(window.udWindAlarm->Position(), 35) << "rounded down";
        EXPECT_EQ(window.edWindAlarm->text(), "36 kn") << "the shown value rounds";
        // 6 m is position 12 in half metres.
        EXPECT_EQ(window.udWaveAlarm->Position(), 12);
        EXPECT_EQ(window.edWaveAlarm->text(), "6.0 m");
        EXPECT_EQ(window.Manager()->GetRelativeDirectionMode(), 2);

        window.edtReqDraught->setText("9.5");
        window.edtReqDispl->setText("lots");
        window.cmbReqGeoSpread->setCurrentIndex(2);
        window.show();
        window.hide();
    }
    // Opened after the window has hidden and gone, so it reads what is on disk at the end.
    const win::IniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("Settings", "NavboxDir", ""), "/srv/Navbox") << "never written";
    EXPECT_EQ(ini.ReadString("Settings", "Enabled", ""), "1");
    EXPECT_EQ(ini.ReadString("Settings", "RelativeDirectionMode", ""), "2");
    EXPECT_EQ(ini.ReadString("LoadingConditions", "MeanDraught", ""), "9.5");
    EXPECT_EQ(ini.ReadString("LoadingConditions", "Displacement", ""), "0") << "a text that is no number";
    EXPECT_EQ(ini.ReadString("LoadingConditions", "UseContainers", ""), "0");
    // The 12 in the file is lost: it was not shown, because UseContainers is 0, and the empty edit
    // is saved as 0.
    EXPECT_EQ(ini.ReadString("LoadingConditions", "NumContainers", ""), "0") << "the containers edit stayed empty";
    EXPECT_EQ(ini.ReadString("OptSettings", "MaxWaves", ""), "40");
    EXPECT_EQ(ini.ReadString("OptSettings", "GeoSpread", ""), "2");
    // The fraction survives the round trip; saving the up-down's whole number would have turned
    // 35.5 into 35.
    EXPECT_EQ(ini.ReadString("Limits", "WindLimitKn", ""), "35.5");
    EXPECT_EQ(ini.ReadString("Limits", "WaveLimitM", ""), "6");
}

TEST_F(RoutingWindowSettingsTest, TheLimitsOfTheTablePage)
{
    TSWRoutingDlg window;
    SWRoutingManager& manager = *window.Manager();
    // Opening the limits makes the bottom panel taller and fills the edits from the manager.
    window.sbTableLimits->click();
    EXPECT_EQ(window.PanelRtSumBottom->height(), TSWRoutingDlg::kBottomPanelWithLimits);
    EXPECT_EQ(window.edWindAlarm->text(), "40 kn");
    EXPECT_EQ(window.edWaveAlarm->text(), "8.0 m");
    EXPECT_EQ(window.udWaveAlarm->Position(), 16);
    // One step is half a metre: position 17 is 8.5 m, and the manager has the new limit at once.
    window.udWaveAlarm->Step(vcl::UpDownButton::Next);
    EXPECT_EQ(window.edWaveAlarm->text(), "8.5 m");
    EXPECT_DOUBLE_EQ(manager.GetWaveLimit(), 8.5);
    // To 0: no limit (99); from 0 down it wraps to 80.
    window.udWindAlarm->SetPosition(1);
    window.udWindAlarm->Step(vcl::UpDownButton::Prev);
    // Position 0 switches the limit off by storing 99 in the manager, while the edit still shows
    // the position, "0 kn".
    EXPECT_DOUBLE_EQ(manager.GetWindLimit(), 99.0);
    EXPECT_EQ(window.edWindAlarm->text(), "0 kn");
    window.udWindAlarm->Step(vcl::UpDownButton::Prev);
    EXPECT_EQ(window.udWindAlarm->Position(), 80);
    window.udWindAlarm->SetPosition(0);
    // A step up and a step down end at 0 again, which leaves the manager at 99 after the wrap to
    // 80.
    window.udWindAlarm->Step(vcl::UpDownButton::Next);
    window.udWindAlarm->Step(vcl::UpDownButton::Prev);
    window.sbTableLimits->click();
    EXPECT_EQ(window.PanelRtSumBottom->height(), TSWRoutingDlg::kBottomPanelHeight);
    window.sbTableLimits->click();
    // Opening the panel again fills the edit from the manager, so the stored 99 shows in place of
    // the "0 kn" left by the steps.
    EXPECT_EQ(window.edWindAlarm->text(), "99 kn") << "shown again from the manager";
}

}  // namespace
}  // namespace korvan::weatherrouting::test
