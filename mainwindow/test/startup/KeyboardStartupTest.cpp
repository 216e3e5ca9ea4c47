// The main window's keys, wheel and keypad requests on the window brought up by its real
// start-up: Qt key and wheel events go to the window's widgets as the operator's would.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "chartmanager/ScaleSteps.h"
#include "chartmanager/WindowColours.h"
#include "chartmanager/keys/MainKeyCommands.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/toolbars/TDefaultsWin.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/BusMessages.h"

namespace korvan::mainwindow {
namespace {

constexpr int kKeypadF9 = 23;  // the keypad key code of the function key F9

class KeyboardStartupTest : public test::StartedWindowTest {
protected:
    ~KeyboardStartupTest() override { core::SettingsBlock.wheel_zoom = 0; }

    static void Wheel(QWidget* over, int delta)
    {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }

    // The window started and drawn once: the first drawing's bookkeeping has judged the scale
    // bands (this window has no charts, so none is offered) and shown the displayed scale.
    void StartDrawn(TForm1& form)
    {
        StartShown(form, true);
        ASSERT_TRUE(WaitFor([&] { return form.CurrentScale > 0; }, 30000)) << "the first drawing comes";
    }
};

TEST_F(KeyboardStartupTest, KeysOfTheTableActOnTheStartedWindow)
{
    TForm1 form;
    StartShown(form, true);
    ASSERT_TRUE(form.KeysConnected());
    // The window is activated as the desktop does it; the focus stays where the activation puts
    // it, on a widget that does not keep its keys. Keys as the platform delivers them, to the
    // widget with the focus, act one after another.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Without a shown control that takes the focus the platform gives the keys to the window.
    QWidget* focused = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form;
    QTest::keyClick(focused, Qt::Key_F1);
    EXPECT_FALSE(form.F1Panel->isHidden());
    QTest::keyClick(focused, Qt::Key_F1);
    EXPECT_TRUE(form.F1Panel->isHidden());

    // Once drawn, a band without charts is not offered on its button, yet its letter still
    // chooses it (the letters of bands with charts are the chart-store test's below).
    ASSERT_TRUE(WaitFor([&] { return form.CurrentScale > 0; }, 30000)) << "the first drawing comes";
    EXPECT_FALSE(form.Bbtn->isEnabled());
    const int32_t startStep = chartmanager::ScaleBandButtons[size_t(chartmanager::kBandOverview)].bandStep;
    ASSERT_NE(form.Scales.ScaleStep, startStep) << "the chart starts in another band";
    QTest::keyClick(&form, Qt::Key_B);
    EXPECT_EQ(form.Scales.ScaleStep, startStep);
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), chartmanager::FixedScales[size_t(startStep)]);
    // Page Down zooms in one step.
    QTest::keyClick(&form, Qt::Key_PageDown);
    EXPECT_EQ(form.Scales.ScaleStep, startStep - 1);
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), chartmanager::FixedScales[size_t(startStep - 1)]);

    // "0" toggles the AIS targets on both tool bars.
    const bool aisBefore = form.AisBtn->isChecked();
    QTest::keyClick(&form, Qt::Key_0);
    EXPECT_NE(form.AisBtn->isChecked(), aisBefore);
    EXPECT_EQ(form.AisBtn2->isChecked(), form.AisBtn->isChecked());

    // F1 shows and hides the help panel.
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_FALSE(form.F1Panel->isHidden());
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_TRUE(form.F1Panel->isHidden());

    // Home: the chart follows own ship; an arrow key takes the chart and moves it.
    QTest::keyClick(&form, Qt::Key_Home);
    EXPECT_TRUE(form.AutoBtn->isChecked() && form.AutoBtn2->isChecked());
    int32_t lon0 = 0, lat0 = 0, lon1 = 0, lat1 = 0;
    double scale = 0, rotation = 0;
    uint32_t limit = 0;
    form.MainView->GetViewParameters(&scale, &lon0, &lat0, &rotation, &limit);
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_FALSE(form.AutoBtn->isChecked());
    form.MainView->GetViewParameters(&scale, &lon1, &lat1, &rotation, &limit);
    EXPECT_GT(lon1, lon0);
    EXPECT_EQ(lat1, lat0);

    // The numeric pad's divide steps towards night, its multiply back.
    QTest::keyClick(&form, Qt::Key_Slash, Qt::KeypadModifier);
    const int after = form.Daylight->currentIndex();
    QTest::keyClick(&form, Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(form.Daylight->currentIndex(), std::max(after - 1, 0));
    EXPECT_EQ(form.Daylight2->currentIndex(), form.Daylight->currentIndex());

    // F9 asks for one track point a minute.
    form.TrackPointRequest = false;
    QTest::keyClick(&form, Qt::Key_F9);
    EXPECT_TRUE(form.TrackPointRequest);
    form.TrackPointRequest = false;
    QTest::keyClick(&form, Qt::Key_F9);
    EXPECT_FALSE(form.TrackPointRequest);

    // Ctrl+Alt+Shift+Q stops the keypad heartbeat with a message; Q alone starts it again.
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form.HeartbeatStopped);
    ASSERT_FALSE(recorder.Calls().empty());
    EXPECT_EQ(recorder.Calls().back().text, "STOPPED !");
    EXPECT_EQ(recorder.Calls().back().caption, "Heartbeat");
    QTest::keyClick(&form, Qt::Key_Q);
    EXPECT_FALSE(form.HeartbeatStopped);

    // Keys the table does not name and keys without a code change nothing.
    const int32_t step = form.Scales.ScaleStep;
    for (int key : {int(Qt::Key_X), int(Qt::Key_F20), int(Qt::Key_Eacute), int(Qt::Key_VolumeUp)}) QTest::keyClick(&form, Qt::Key(key));
    EXPECT_EQ(form.Scales.ScaleStep, step);
}

TEST_F(KeyboardStartupTest, AKeyInAnEditThatKeepsItsKeysReachesTheEditAlone)
{
    TForm1 form;
    StartDrawn(form);
    const int32_t step = form.Scales.ScaleStep;
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edDraught->setFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == form.edDraught; }, 2000));
    form.edDraught->clear();
    QTest::keyClicks(form.edDraught, "7");
    EXPECT_TRUE(form.edDraught->text().startsWith("7")) << form.edDraught->text().toStdString();
    EXPECT_EQ(form.Scales.ScaleStep, step);  // "7" did not toggle the radar, nor did anything zoom
    // Page Down stays in the edit too.
    QTest::keyClick(form.edDraught, Qt::Key_PageDown);
    EXPECT_EQ(form.Scales.ScaleStep, step);
}

TEST_F(KeyboardStartupTest, NoKeyActsBeforeStartupIsComplete)
{
    TForm1 form;
    form.resize(1280, 1024);
    form.show();
    const int32_t step = form.Scales.ScaleStep;
    QTest::keyClick(&form, Qt::Key_B);
    QTest::keyClick(&form, Qt::Key_F1);
    core::SettingsBlock.wheel_zoom = 1;
    Wheel(form.MapBox, 120);
    EXPECT_EQ(form.Scales.ScaleStep, step);
    EXPECT_TRUE(form.F1Panel->isHidden());
    // Nor a key another window hands on.
    int key = Qt::Key_F1;
    form.MainFormKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, Qt::Key_F1);
    EXPECT_TRUE(form.F1Panel->isHidden());
}

TEST_F(KeyboardStartupTest, TheWheelZoomsAboutTheCursorOnlyWhenWanted)
{
    TForm1 form;
    StartDrawn(form);
    ASSERT_EQ(form.Scales.ScaleStep, 17);   // a first start without a chart: 1:10 000 000
    form.AutoBtn->setChecked(false);
    Wheel(form.MapBox, 120);
    EXPECT_EQ(form.Scales.ScaleStep, 17);   // wheel_zoom off

    core::SettingsBlock.wheel_zoom = 1;
    Wheel(form.MapBox, 120);
    EXPECT_EQ(form.Scales.ScaleStep, 16);
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), 3000000);
    EXPECT_EQ(form.ZoomPanel->Caption(), "1:3M");
    for (int turn = 0; turn < 4; ++turn) Wheel(form.MapBox, -120);
    EXPECT_EQ(form.Scales.ScaleStep, 19);   // the wheel goes no further out
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), 40000000);
}

// A focused draught field steps with the wheel, and the chart zooms after it as without it.
TEST_F(KeyboardStartupTest, TheWheelStepsAFocusedDraughtAndZoomsTheChartToo)
{
    TForm1 form;
    StartDrawn(form);
    ASSERT_EQ(form.Scales.ScaleStep, 17);
    form.AutoBtn->setChecked(false);
    core::SettingsBlock.wheel_zoom = 1;
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edDraught->setFocus();
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == form.edDraught; }, 2000));
    form.udDraught->SetMax(500);
    ASSERT_TRUE(form.udDraught->SetPosition(50));  // 5.0 m
    const int draught = form.udDraught->Position();
    Wheel(form.MapBox, 120);
    EXPECT_EQ(form.udDraught->Position(), draught + 1);
    EXPECT_EQ(form.Scales.ScaleStep, 16);
}

TEST_F(KeyboardStartupTest, KeysOfOtherWindowsAndKeypadRequestsComeThroughTheirEntries)
{
    TForm1 form;
    StartDrawn(form);
    // A key the chart object inspector hands on, without a sender.
    const int32_t step = form.Scales.ScaleStep;
    int key = Qt::Key_PageDown;
    form.MainFormKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(form.Scales.ScaleStep, step - 1);

    // Keypad requests: known ones wait for the TimeZero link, unknown ones are dropped.
    for (uint32_t request : {0u, 10u, 11u, 0xFFFFFFFFu})
        EXPECT_EQ(form.Dispatch(win::WindowMessage{.msg = win::WM_KEYPAD_COMMAND, .wParam = request}), 0);
    form.iTimers1Timer1(nullptr);   // the link is off: nothing happens, the requests go
    EXPECT_FALSE(form.HeartbeatStopped);
}

TEST_F(KeyboardStartupTest, TheKeyTableAndTheKeypadCommandsRunThroughEachOther)
{
    TForm1 form;
    StartShown(form, true);
    core::IniGlobals.enable_keypad = 1;
    core::SettingsBlock.F1_sel = 18;  // "Day / dusk / night"
    // Shift+F1 with the keypad on runs the F1 command of the keypad's command list.
    const int before = form.Daylight->currentIndex();
    QTest::keyClick(&form, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(form.Daylight->currentIndex(), (before + 1) % 3);
    EXPECT_TRUE(form.F1Panel->isHidden());
    // The keypad's F9 key asks for a track point as the keyboard's F9 does.
    form.TrackPointRequest = false;
    form.MainLoopWork().keyCommands.HandleKeypadKey(kKeypadF9, 0);
    EXPECT_TRUE(form.TrackPointRequest);
    core::IniGlobals.enable_keypad = 0;
    core::SettingsBlock.F1_sel = 0;
}

TEST_F(KeyboardStartupTest, TheKeypadOrientationKeyStepsThroughRadar1AndBackToNorthUp)
{
    constexpr int kKeypadOrientation = 20;
    TForm1 form;
    StartShown(form, true);
    keys::KeyCommands& keypad = form.MainLoopWork().keyCommands;
    // From each orientation (north up, course up, head up, radar 1, radar 2) one step on.
    for (const auto& [from, to] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 0}}) {
        form.DispMode->setCurrentIndex(from);
        form.MainLoopWork().keypadPress = {};
        keypad.HandleKeypadKey(kKeypadOrientation, 0);
        EXPECT_EQ(form.DispMode->currentIndex(), to) << "from " << from;
        EXPECT_EQ(form.DispMode2->currentIndex(), to) << "from " << from;
    }
}

TEST_F(KeyboardStartupTest, TheScalePanelTakesItsHoverFormWhileTheMouseRestsOnIt)
{
    TForm1 form;
    StartDrawn(form);
    form.AutoBtn->setChecked(false);
    QTest::keyClick(&form, Qt::Key_PageDown);  // a step in from the start's step 17
    QTest::keyClick(&form, Qt::Key_PageUp);    // and back out to it
    const QString shown = form.ZoomPanel->Caption();
    EXPECT_EQ(shown, QStringLiteral("1:10M"));

    const auto moveOver = [](QWidget* widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    // The mouse on the panel: the hover call writes the hint (the started window shows no chart).
    moveOver(form.ZoomPanel);
    EXPECT_TRUE(form.ZoomPanelHot);
    EXPECT_TRUE(form.ZoomPanel->toolTip().startsWith(QStringLiteral("No chart at centre"))) << form.ZoomPanel->toolTip().toStdString();
    EXPECT_EQ(form.ZoomPanel2->toolTip(), form.ZoomPanel->toolTip());
    // The mouse back on the chart ends the hover form.
    moveOver(form.MapBox);
    EXPECT_FALSE(form.ZoomPanelHot);
    EXPECT_EQ(form.ZoomPanel->Caption(), shown);
}

int32_t nameBaseActiveCalls = 0;
void RecordNameBaseActive(int32_t value) { nameBaseActiveCalls = value == 3 ? nameBaseActiveCalls + 1 : -100; }

// F3 with the chart-position link: the name-base program on the C: drive is started (here a
// script that leaves the name base it was given), the link told with 3; without the link, nothing.
TEST_F(KeyboardStartupTest, F3StartsTheNameBaseProgramOnlyWithTheChartPositionLink)
{
    const std::filesystem::path drive = home() / "drive-c";
    std::ofstream(home() / "Platform.ini") << "[Drives]\nC=" << drive.string() << "\n";
    const std::filesystem::path program = drive / "srncname/vdf5/dfrun.exe";
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\necho \"$1\" > \"$0.ran\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::filesystem::path ran = program.string() + ".ran";
    TForm1 form;
    StartShown(form, true);
    nameBaseActiveCalls = 0;
    core::DriverEntries.Set("_TPutActive", reinterpret_cast<void*>(&RecordNameBaseActive));

    core::PositionLinkActive = false;
    QTest::keyClick(&form, Qt::Key_F3);
    EXPECT_EQ(nameBaseActiveCalls, 0);
    core::PositionLinkActive = true;
    QTest::keyClick(&form, Qt::Key_F3);
    core::PositionLinkActive = false;
    EXPECT_EQ(nameBaseActiveCalls, 1);
    ASSERT_TRUE(WaitFor([&] {
        std::error_code missing;
        return std::filesystem::file_size(ran, missing) > 0 && !missing;
    }));
    std::string given;
    std::getline(std::ifstream(ran), given);
    EXPECT_EQ(given, (drive / "srncname/namebase/srncloc1.vd5").string());
}

TEST_F(KeyboardStartupTest, TheScreenTestModeShowsItsSquaresAndEscLeavesIt)
{
    TForm1 form;
    StartShown(form, true);
    form.AutoBtn->setChecked(true);
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_NE(form.Keys(), nullptr);
    EXPECT_TRUE(form.Keys()->ScreenTestMode);
    EXPECT_FALSE(form.AutoBtn->isChecked());
    EXPECT_DOUBLE_EQ(form.MainView->GetScale(), 9000);
    EXPECT_TRUE(form.ckHide->isChecked());

    QTest::keyClick(&form, Qt::Key_C);
    auto* panel = form.findChild<QWidget*>("pnScrTst");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), form.rect());
    const QImage shot = form.grab().toImage();
    shot.save(QString::fromStdString((home() / "screen-test.png").string()));
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) shot.save(keep);
    const uint32_t magenta = chartmanager::WindowColourSettings.ColourCHMGF;
    EXPECT_EQ(shot.pixelColor(form.width() / 2, form.height() / 2),
              QColor(int(magenta & 0xFF), int((magenta >> 8) & 0xFF), int((magenta >> 16) & 0xFF)));
    EXPECT_EQ(shot.pixelColor(5, form.height() / 2), QColor(Qt::black));

    // "7" moves the chart to its test position and leaves the radar alone.
    const bool radar = form.RadarBtn->isChecked();
    QTest::keyClick(&form, Qt::Key_7);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(form.RadarBtn->isChecked(), radar);

    // Ctrl+D opens the defaults and leaves the pointer on them, where the test goes on.
    QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
    const auto* defaults = form.findChild<TDefaultsWin*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(defaults, nullptr);
    const QPoint corner = defaults->isWindow() ? defaults->frameGeometry().topLeft() : defaults->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(QCursor::pos(), corner + QPoint(420, 92));

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.Keys()->ScreenTestMode);
    EXPECT_FALSE(form.ckHide->isChecked());
    EXPECT_FALSE(form.ToolBar1->isHidden());
    // The next pass switches the automatic chart movement on again, with its handler.
    form.AutoCentreWanted = false;
    form.SaveSettingsCountdown = 0;
    form.iTimers1Timer1(nullptr);
    EXPECT_TRUE(form.AutoBtn->isChecked());
    EXPECT_TRUE(form.AutoBtn2->isChecked());
    EXPECT_TRUE(form.AutoCentreWanted);
    EXPECT_EQ(form.SaveSettingsCountdown, TForm1::kSettingsSaveDelaySeconds);
}

uint32_t lastKeyboard1Leds = 0;
void RecordKeyboard1Leds(int32_t mask) { lastKeyboard1Leds = uint32_t(mask); }

// The control-unit keyboard's lamps show the AIS targets shown and the open mariner objects
// window, as well as the radar targets.
// "S" starts dead reckoning from own ship where the chart last showed it, wherever the chart
// has been moved to since; not while input still arrives in the same second.
TEST_F(KeyboardStartupTest, SStartsDeadReckoningFromOwnShipNotFromTheChartCentre)
{
    TForm1 form;
    StartDrawn(form);
    const ce::GeoPoint ship = ce::geo::toGeoPoint(-4.5, 50.25);
    ASSERT_EQ(form.MainView->SetOwnShip(ship, 90.0, 0.0, false, 0.0), 0);
    ASSERT_TRUE(form.MainView->SetCenter(ce::geo::toGeoPoint(-4.0, 50.0)));
    core::NetworkChannelTexts[0].text = "$IIXXX,1*00\r\n";  // any input, even one no decoder takes
    form.iTimers1Timer1(nullptr);
    QTest::keyClick(&form, Qt::Key_S);
    EXPECT_FALSE(form.SimulatorActive) << "input arrived since the last one-second pass";
    form.OnceASecond();
    ASSERT_FALSE(form.SimulatorActive);
    QTest::keyClick(&form, Qt::Key_S);
    ASSERT_TRUE(form.SimulatorActive);
    const ce::GeoPoint origin = form.PositionSources[overlay::kDeadReckoningRecord].lastReceived;
    EXPECT_NEAR(origin.lon, ship.lon, 1);
    EXPECT_NEAR(origin.lat, ship.lat, 1);
    QTest::keyClick(&form, Qt::Key_S);
    EXPECT_FALSE(form.SimulatorActive) << "a second S ends it";
}

TEST_F(KeyboardStartupTest, TheKeyboardLampsShowTheAisTargetsAndTheMarinerObjectsWindow)
{
    constexpr uint32_t kLedMarinerObjects = 0x10, kLedTargets = 0x100;
    TForm1 form;
    StartShown(form, true);
    core::DriverEntries.Set("_TKKBPutLedCmd", reinterpret_cast<void*>(&RecordKeyboard1Leds));
    core::Keyboard1Present = true;
    lastKeyboard1Leds = 0;
    form.AisBtn->setChecked(true);
    form.iTimers1Timer2(nullptr);
    const uint32_t withAis = lastKeyboard1Leds;
    form.AisBtn->setChecked(false);
    QWidget* objects = form.findChild<QWidget*>(QStringLiteral("SymbDlg"));
    if (objects != nullptr) objects->show();
    form.iTimers1Timer2(nullptr);
    const uint32_t withObjects = lastKeyboard1Leds;
    if (objects != nullptr) objects->hide();
    core::Keyboard1Present = false;
    core::DriverEntries.Set("_TKKBPutLedCmd", nullptr);
    EXPECT_NE(withAis & kLedTargets, 0u);
    ASSERT_NE(objects, nullptr);
    EXPECT_NE(withObjects & kLedMarinerObjects, 0u);
    EXPECT_EQ(withObjects & kLedTargets, 0u);
}

int32_t keyboard1Status = 0;
int32_t Keyboard1Status() { return keyboard1Status; }

// A keyboard in a local mode (status bit 0x400) keeps its lamps; free again, it gets the mask
// that changed meanwhile.
TEST_F(KeyboardStartupTest, ABusyKeyboardKeepsItsLampsUntilItIsFree)
{
    constexpr uint32_t kLedTargets = 0x100;
    TForm1 form;
    StartShown(form, true);
    core::DriverEntries.Set("_TKKBPutLedCmd", reinterpret_cast<void*>(&RecordKeyboard1Leds));
    core::DriverEntries.Set("_TKKBGetStat", reinterpret_cast<void*>(&Keyboard1Status));
    core::Keyboard1Present = true;
    lastKeyboard1Leds = 0xDEAD;
    keyboard1Status = 0x400;  // busy, no key waiting
    form.iThreadTimers1Timer1(nullptr);
    form.AisBtn->setChecked(true);
    form.iTimers1Timer2(nullptr);
    const uint32_t whileBusy = lastKeyboard1Leds;
    keyboard1Status = 0;
    form.iThreadTimers1Timer1(nullptr);
    form.iTimers1Timer2(nullptr);
    const uint32_t whenFree = lastKeyboard1Leds;
    form.AisBtn->setChecked(false);
    core::Keyboard1Present = false;
    core::DriverEntries.Set("_TKKBGetStat", nullptr);
    core::DriverEntries.Set("_TKKBPutLedCmd", nullptr);
    EXPECT_EQ(whileBusy, 0xDEADu) << "nothing sent to a busy keyboard";
    EXPECT_NE(whenFree & kLedTargets, 0u);
}

}  // namespace
}  // namespace korvan::mainwindow
