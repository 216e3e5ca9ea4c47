/*
 * Tests the correction window against a real manager and the global settings block. Moving a
 * control must change the label, the stored setting and the manager together, and without a
 * manager the label must still follow. Further tests cover the service mode lock, the place and
 * size on screen, and the program's own window frame. Pictures are saved only when an environment
 * variable names a target.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdlib>

#include "core/colours/ColourScheme.h"
#include "core/frame/WinXPLook.h"
#include "core/settings/SettingsBlock.h"
#include "outside/radar/RadarModule.h"
#include "targets/radar/RadarManager3.h"
#include "targets/radar/test/RadarFixtures.h"
#include "targets/radar/window/TRadarDlg.h"
#include "tests/NightColours.h"

namespace korvan::targets {
namespace {

struct Window : WindowForRadarDlg {
    RadarManager3* RadarManager() const override { return manager; }
    bool ServiceMode() const override { return service; }
    int MainWindowHeight() const override { return 1024; }
    RadarManager3* manager = nullptr;
    bool service = false;
};

class CorrectionWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings block is global, so it is saved here and put back in TearDown. Head and
        // range start at 0 because a change of one bar sends the stored value of the other along
        // with it.
        saved = core::SettingsBlock;
        core::SettingsBlock.radar_head = core::SettingsBlock.radar_range = 0;
        core::SettingsBlock.radar_select = 1;
        window.manager = &manager;
    }
    void TearDown() override { core::SettingsBlock = saved; }

    core::SettingsBlock_typ saved{};
    QTemporaryDir dir;
    radar::RadarModule sdk{radar::RadarBehaviour{}};
    test::RecordingOwner owner;
    RadarManager3 manager{sdk, owner, std::filesystem::path(dir.path().toStdString())};
    Window window;
};

TEST_F(CorrectionWindow, ChangesGoToTheManagerAndTheSettings)
{
    TRadarDlg dlg(window);
    dlg.tbHead->setValue(25);
    EXPECT_EQ(dlg.txHead->text(), QString(" 2.5 \u00b0"));
    EXPECT_NEAR(manager.headingCorrectionRad(), 2.5 * M_PI / 180, 1e-9);
    EXPECT_EQ(core::SettingsBlock.radar_head, 25);
    // -100 is the left end of the bar: positions are tenths of a degree, so this is -10.0.
    dlg.tbHead->setValue(-100);
    EXPECT_EQ(dlg.txHead->text(), QString(" -10.0 \u00b0"));
    EXPECT_NEAR(manager.headingCorrectionRad(), -10.0 * M_PI / 180, 1e-9);
    dlg.tbRange->setValue(-200);
    EXPECT_EQ(dlg.txRange->text(), QString(" -200 m."));
    EXPECT_NEAR(manager.rangeCorrectionNm(), -0.108, 0.0005);
    EXPECT_NEAR(manager.headingCorrectionRad(), -10.0 * M_PI / 180, 1e-9);  // the stored heading goes with it
    dlg.csSelect->setValue(3);
    EXPECT_EQ(manager.sourceName(), "RADAR2");
    EXPECT_EQ(core::SettingsBlock.radar_select, 3);
}

TEST_F(CorrectionWindow, TheSourceIsChosenOnlyInServiceMode)
{
    for (bool service : {false, true}) {
        window.service = service;
        TRadarDlg dlg(window);
        // isVisible is true only for a child of a shown window, so the dialog must be shown before
        // the checks.
        dlg.show();
        EXPECT_EQ(dlg.csSelect->isEnabled(), service);
        EXPECT_TRUE(dlg.tbHead->isEnabled());
        EXPECT_TRUE(dlg.txTime->isVisible());
        EXPECT_FALSE(dlg.txSkip->isVisible());
        EXPECT_FALSE(dlg.btnRadar1->isVisible());
        EXPECT_EQ(dlg.y(), 1024 - dlg.height());
    }
}

TEST_F(CorrectionWindow, WithoutAManagerOnlyTheLabelsChange)
{
    window.manager = nullptr;
    TRadarDlg dlg(window);
    dlg.tbRange->setValue(50);
    EXPECT_EQ(dlg.txRange->text(), QString(" 50 m."));
    // The fixture's manager still exists but the window no longer hands it out, so the 50 must not
    // reach it.
    EXPECT_EQ(manager.rangeCorrectionNm(), 0.0);
}

TEST_F(CorrectionWindow, LooksAsDesigned)
{
    window.service = true;
    TRadarDlg dlg(window);
    dlg.show();
    dlg.tbHead->setValue(25);
    dlg.tbRange->setValue(-40);
    dlg.ShowRenderTime(17);
    const QImage shot = dlg.grab().toImage();
    // This is the bare client area, which holds only while the own window frames are off.
    EXPECT_EQ(shot.size(), QSize(322, 113));
    if (const char* out = std::getenv("KORVAN_RADARDLG_PNG")) shot.save(out);
}

// With the program's own window frames on, the window paints its frame around the designed
// client area: the controls keep their places inside it.
TEST_F(CorrectionWindow, OwnFrameKeepsTheClientArea)
{
    const bool before = core::Win95LookEnabled();
    // The frame is installed in the constructor, so the look needs to be on only while the dialog
    // is built. It is put back before the checks, and other tests do not inherit it.
    core::SetWin95LookEnabled(true);
    TRadarDlg framed(window);
    core::SetWin95LookEnabled(before);
    EXPECT_EQ(framed.contentsRect().size(), QSize(322, 113));
    EXPECT_GT(framed.height(), 113);
    // The heading bar is designed at (0, 36), so it must have moved by exactly the frame's left
    // and top margins.
    EXPECT_EQ(framed.tbHead->geometry().topLeft(), framed.contentsRect().topLeft() + QPoint(0, 36));
    if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) {
        framed.show();
        framed.grab().save(QString(keep) + "/RadarDlgFramedDay.png");
        core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, korvan::test::NightChartColours());
        QCoreApplication::processEvents();
        framed.grab().save(QString(keep) + "/RadarDlgFramedNight.png");
        // The colour scheme is global as well, so the day colours are set again for the tests that
        // follow.
        core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    }
}

}  // namespace
}  // namespace korvan::targets
