// The autopilot panel: the knob sets the course relative to the autopilot's heading and the
// course goes out 0.7 s after the last change with the knob back at 0; a held arrow sends nothing
// until it is let go; a slider change goes out before the course. On the started window the panel
// is made hidden with the managers and the autopilot input shows and feeds it. Day and night. The
// skin archive in the program folder shapes the panel and gives its background picture.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include <QComboBox>
#include <QDial>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/settings/SettingsBlockFile.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "core/colours/ColourArithmetic.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "navtools/skin/test/SkinArchiveWriter.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

using autopilot::ApCommand;
using autopilot::ApSend;
using autopilot::TAPForm;

class RecordingAutopilot final : public autopilot::ProgramForApPanel {
public:
    void SendToAutopilot(const ApSend& command) override { sent.push_back(command); }
    void LayoutPanels() override { ++layouts; }
    void RegisterOperatorActivity() override { ++activity; }
    int DayNightMode() const override { return mode; }
    void ShowDragOutline(std::optional<QRect> outline) override { outlines.push_back(outline); }
    std::vector<ApSend> sent;
    std::vector<std::optional<QRect>> outlines;
    int mode = 0;
    int layouts = 0, activity = 0;
};

// Ticks of the panel's 100 ms timer until something was sent; -1 when nothing within `limit`.
int TicksUntilSent(TAPForm& panel, RecordingAutopilot& ap, int limit = 20)
{
    for (int tick = 1; tick <= limit; ++tick) {
        panel.iTimers1Timer1();
        if (!ap.sent.empty()) return tick;
    }
    return -1;
}

TEST(AutopilotPanel, TheKnobSetsTheCourseFromTheHeadingAndItGoesOutAfterSevenTicks)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    panel.ShowHeading(350.0f);
    EXPECT_EQ(panel.iHdg->text(), QString::fromUtf8("350°"));
    panel.iKnob->setValue(15);
    EXPECT_EQ(panel.iSetCourse->text(), QString::fromUtf8("005°"));
    EXPECT_TRUE(panel.CourseChangePending());
    EXPECT_EQ(TicksUntilSent(panel, ap), 7);
    ASSERT_EQ(ap.sent.size(), 1u);
    EXPECT_EQ(ap.sent[0], (ApSend{ApCommand::SetCourse, 5.0f}));
    EXPECT_EQ(panel.iKnob->value(), 0) << "the knob returns to 0";
    EXPECT_EQ(TicksUntilSent(panel, ap = {}), -1) << "the return to 0 sends nothing";
}

// Its own 100 ms timer sends a course set just before the panel was put away.
TEST(AutopilotPanel, ACourseSetJustBeforeThePanelIsHiddenStillGoesOut)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    panel.show();
    panel.ShowHeading(100.0f);
    panel.iKnob->setValue(-10);
    panel.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ap.sent.empty(); }, 5000));
    ASSERT_EQ(ap.sent.size(), 1u);
    EXPECT_EQ(ap.sent[0], (ApSend{ApCommand::SetCourse, 90.0f}));
}

TEST(AutopilotPanel, AHeldArrowSendsOnlyAfterItIsLetGo)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    panel.ShowHeading(90.0f);
    EXPECT_EQ(panel.iKnob->InactiveIndicator(), panel.DisplayColour) << "the knob's indicator at rest";
    EXPECT_EQ(panel.iKnob->ActiveIndicator(), panel.ActiveColour);
    panel.iLedStbdMouseDown();
    panel.iTimers1Timer2();
    panel.iTimers1Timer2();
    EXPECT_EQ(panel.iKnob->value(), 3);
    EXPECT_EQ(panel.iKnob->IndicatorShown(), QColor(Qt::green)) << "an arrow steps the course";
    EXPECT_EQ(TicksUntilSent(panel, ap), -1) << "held";
    panel.iLedStbdMouseUp();
    EXPECT_FALSE(panel.timer2->isActive());
    EXPECT_EQ(TicksUntilSent(panel, ap), 7);
    EXPECT_EQ(ap.sent.back(), (ApSend{ApCommand::SetCourse, 93.0f}));
    EXPECT_EQ(panel.iKnob->IndicatorShown(), QColor(Qt::red)) << "the course went out";
    EXPECT_GE(ap.activity, 1);
}

TEST(AutopilotPanel, ASliderChangeGoesOutBeforeTheCourse)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    panel.iSlider1->setValue(40);
    EXPECT_EQ(panel.iSetRot->text(), QString::fromUtf8("40\u00B0/m")) << "degrees a minute";
    panel.iKnob->setValue(-10);
    ASSERT_EQ(TicksUntilSent(panel, ap), 7);
    ASSERT_EQ(ap.sent.size(), 2u);
    EXPECT_EQ(ap.sent[0], (ApSend{ApCommand::SetRateOfTurn, 40.0f}));
    EXPECT_EQ(ap.sent[1], (ApSend{ApCommand::SetCourse, 350.0f}));
}

// The knob turns five times over its range, from the bottom at -60 clockwise, 0 at the top: a
// quarter turn of the pointer round it is six degrees of course; a wheel notch is one.
TEST(AutopilotPanel, TheKnobTurnsFifteenDegreesADegreeOfCourseAndAWheelNotchStepsOne)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    autopilot::KnobDial& knob = *panel.iKnob;
    for (auto [position, angle] : {std::pair{-60, 270.0}, {0, 90.0}, {1, 75.0}, {-1, 105.0}, {60, 270.0}})
        EXPECT_DOUBLE_EQ(knob.IndicatorAngle(position), angle) << position;
    panel.ShowHeading(100.0f);
    const QPointF centre = QRectF(knob.rect()).center();
    const auto send = [&](QEvent::Type type, double degrees, Qt::MouseButtons buttons) {
        const double a = degrees * std::numbers::pi / 180.0;
        const QPointF at = centre + 30.0 * QPointF(std::cos(a), -std::sin(a));
        QMouseEvent event(type, at, knob.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&knob, &event);
    };
    send(QEvent::MouseButtonPress, 90.0, Qt::LeftButton);  // at the top
    EXPECT_EQ(knob.IndicatorShown(), knob.ActiveIndicator()) << "held";
    for (double a = 80.0; a >= 0.0; a -= 10.0) send(QEvent::MouseMove, a, Qt::LeftButton);  // to the right
    EXPECT_EQ(knob.value(), 6);
    for (double a = 10.0; a <= 450.0; a += 10.0) send(QEvent::MouseMove, a, Qt::LeftButton);  // back, one turn on
    EXPECT_EQ(knob.value(), -24);
    send(QEvent::MouseButtonRelease, 90.0, Qt::NoButton);
    EXPECT_EQ(knob.IndicatorShown(), knob.InactiveIndicator());
    EXPECT_EQ(panel.iSetCourse->text(), QString::fromUtf8("076°"));

    QWheelEvent notch(centre, knob.mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&knob, &notch);
    EXPECT_EQ(knob.value(), -23) << "one notch, one degree";

    // The day face is raised; dusk and night take the flat one, and the slider's scale the label colour.
    EXPECT_EQ(knob.Style(), autopilot::KnobStyle::Raised);
    ap.mode = 2;
    panel.ApplySkin();
    EXPECT_EQ(knob.Style(), autopilot::KnobStyle::Flat);
    EXPECT_EQ(panel.iSlider1->LabelColour(), panel.iLabel1->palette().color(QPalette::WindowText));
    EXPECT_EQ(panel.iSlider1->LabelColour(), QColor(0xFF, 0x80, 0x40));
}

// A click on the rate-of-turn slider's track puts the pointer where it was clicked (not one
// page further) and that rate of turn goes out when the button is let go.
TEST(AutopilotPanel, AClickOnTheSliderTrackJumpsThereAndSendsThatRateOfTurn)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSlider& slider = *panel.iSlider1;
    EXPECT_EQ(slider.palette().color(QPalette::Button), QColor(Qt::red)) << "the pointer at rest";
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(slider.width() - 4, slider.height() / 2));
    EXPECT_EQ(slider.palette().color(QPalette::Button), QColor(Qt::green)) << "lime while held";
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(slider.width() - 4, slider.height() / 2));
    EXPECT_EQ(slider.palette().color(QPalette::Button), QColor(Qt::red));
    EXPECT_GT(slider.value(), 80) << "a page step would give 10";
    ASSERT_EQ(ap.sent.size(), 1u) << "sent on release, without waiting for a course change";
    EXPECT_EQ(ap.sent[0], (ApSend{ApCommand::SetRateOfTurn, float(slider.value())}));
    EXPECT_EQ(panel.iSetRot->text(), QString::number(slider.value()) + QString::fromUtf8("\u00B0/m"));
}

// A wheel notch on the slider steps the rate of turn by one and that rate goes out at once.
TEST(AutopilotPanel, AWheelNotchOnTheSliderStepsOneAndSendsThatRateOfTurn)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    QSlider& slider = *panel.iSlider1;
    slider.setValue(20);
    ap.sent.clear();
    const QPointF at = QRectF(slider.rect()).center();
    QWheelEvent notch(at, slider.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&slider, &notch);
    EXPECT_EQ(slider.value(), 21) << "one notch, one degree a minute";
    ASSERT_EQ(ap.sent.size(), 1u) << "a wheel change is finished at once";
    EXPECT_EQ(ap.sent[0], (ApSend{ApCommand::SetRateOfTurn, 21.0f}));
    EXPECT_EQ(panel.iSetRot->palette().color(QPalette::WindowText), panel.NormalColour);
}

// The autopilot's echo of its set course does not overwrite the display until half a second
// after the panel sent a knob change; a panel shown again shows its set values in the normal
// colour.
TEST(AutopilotPanel, AKnobChangeStaysPendingHalfASecondAfterItWentOut)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    panel.ShowHeading(200.0f);
    panel.iKnob->setValue(5);
    EXPECT_EQ(panel.iSetCourse->palette().color(QPalette::WindowText), panel.ActiveColour);
    panel.show();
    EXPECT_EQ(panel.iSetCourse->palette().color(QPalette::WindowText), panel.NormalColour) << "shown again";
    ASSERT_EQ(TicksUntilSent(panel, ap), 7);
    for (int tick = 1; tick <= 4; ++tick) {
        panel.iTimers1Timer1();
        EXPECT_TRUE(panel.CourseChangePending()) << tick << " ticks after the send";
    }
    panel.iTimers1Timer1();
    EXPECT_FALSE(panel.CourseChangePending()) << "half a second after the send";
}

TEST(AutopilotPanel, TheSkinArchiveShapesThePanelAndGivesItsDayAndNightPicture)
{
    using navtools::skin::test::ArchiveBytes;
    using navtools::skin::test::BmpBytes;
    using navtools::skin::test::Filled;
    korvan::test::TempProgramFolder home;
    RecordingAutopilot ap;
    {
        TAPForm plain(nullptr, ap);
        EXPECT_TRUE(plain.mask().isEmpty()) << "without the archive a rectangle";
        EXPECT_TRUE(plain.imgAP->pixmap().isNull());
    }

    // The mask's top left corner is white: outside the panel.
    QImage mask = Filled(137, 370, Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20 - y; ++x) mask.setPixelColor(x, y, QColor(250, 252, 255));
    navtools::skin::test::WriteFile(home / "osv2.dat",
                                    ArchiveBytes({{"skin3CM.bmp", BmpBytes(mask)},
                                                  {"skin3C1.bmp", BmpBytes(Filled(137, 370, Qt::yellow))},
                                                  {"skin3C3.bmp", BmpBytes(Filled(137, 370, Qt::darkBlue))}}));
    TAPForm panel(nullptr, ap);
    EXPECT_FALSE(panel.mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(panel.mask().contains(QPoint(19, 2)));
    EXPECT_TRUE(panel.mask().contains(QPoint(136, 369)));
    EXPECT_EQ(panel.imgAP->pixmap().toImage().pixelColor(60, 60), QColor(Qt::yellow));
    for (auto [mode, colour] : {std::pair{2, Qt::darkBlue}, {1, Qt::darkBlue}, {0, Qt::yellow}}) {
        ap.mode = mode;
        panel.ApplySkin();
        EXPECT_EQ(panel.imgAP->pixmap().toImage().pixelColor(60, 60), QColor(colour)) << "mode " << mode;
    }
}

// A drag of the panel shows where it would land on every move; letting go moves it there and
// takes the outline away.
TEST(AutopilotPanel, ADragOutlinesWhereThePanelWouldLandUntilItIsLetGo)
{
    RecordingAutopilot ap;
    TAPForm panel(nullptr, ap);
    panel.move(300, 200);
    panel.imgAPMouseMove({10, 10});
    EXPECT_TRUE(ap.outlines.empty()) << "no drag without a press";
    panel.imgAPMouseDown({400, 300});
    panel.imgAPMouseMove({420, 290});
    panel.imgAPMouseMove({450, 310});
    ASSERT_EQ(ap.outlines.size(), 2u);
    EXPECT_EQ(ap.outlines[0], QRect(QPoint(320, 190), panel.size()));
    EXPECT_EQ(ap.outlines[1], QRect(QPoint(350, 210), panel.size()));
    EXPECT_EQ(panel.pos(), QPoint(300, 200)) << "the panel waits for the release";
    panel.imgAPMouseUp({450, 310});
    EXPECT_EQ(panel.pos(), QPoint(350, 210));
    ASSERT_EQ(ap.outlines.size(), 3u);
    EXPECT_FALSE(ap.outlines[2].has_value()) << "the chart is drawn again without the outline";
    panel.imgAPMouseMove({500, 500});
    EXPECT_EQ(ap.outlines.size(), 3u);
}

class AutopilotPanelStartupTest : public test::StartedWindowTest {};

TEST_F(AutopilotPanelStartupTest, TheAutopilotInputShowsAndFeedsThePanelOfTheStartedWindow)
{
    TForm1 form;
    StartShown(form, true);
    auto* panel = form.findChild<TAPForm*>("APForm");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_TRUE(sentences::AutopilotInputConnected());
    // Shown over the chart at the bottom of the screen; the real link takes the course.
    panel->show();
    EXPECT_EQ(panel->geometry().bottom(), 1023);
    panel->ShowHeading(120.0f);
    panel->iKnob->setValue(-20);
    EXPECT_EQ(panel->iSetCourse->text(), QString::fromUtf8("100°"));
    EXPECT_EQ(panel->iKnob->PositionText(), QString::fromUtf8("-20°")) << "the knob shows the change it sets";
    for (int tick = 0; tick < 7; ++tick) panel->iTimers1Timer1();
    EXPECT_EQ(panel->iKnob->value(), 0);
    EXPECT_EQ(panel->iKnob->PositionText(), QString::fromUtf8("0°"));
    for (auto [scheme, name] : {std::pair{core::kSchemeDay, "autopilot-panel-day.png"}, {core::kSchemeNight, "autopilot-panel-night.png"}}) {
        test::SetWindowScheme(scheme);
        panel->ApplySkin();
        test::KeepGrab(*panel, name);
    }
    test::SetWindowScheme(core::kSchemeDay);
    panel->hide();
}

// The rate-of-turn slider spans the track control's largest rate of turn, at most 100, with its
// major marks (3 at 100, 6 at 50) and minor marks between them (4 at 100, 1 at 50).
TEST_F(AutopilotPanelStartupTest, TheRateOfTurnSliderSpansTheLargestRateOfTurn)
{
    using Marks = std::vector<double>;
    for (auto [rotMax, maximum, majors, minors] :
         {std::tuple{16, 100, Marks{0, 50, 100}, Marks{10, 20, 30, 40, 60, 70, 80, 90}},
          {5, 50, Marks{0, 10, 20, 30, 40, 50}, Marks{5, 15, 25, 35, 45}}}) {
        SCOPED_TRACE(rotMax);
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.tc_rot_max = uint8_t(rotMax);
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        core::StartupComplete = false;  // each window of the test goes through the settings stage
        TForm1 form;
        StartShown(form, false);
        auto* panel = form.findChild<TAPForm*>("APForm");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->iSlider1->maximum(), maximum);
        EXPECT_EQ(panel->iSlider1->MajorValues(), majors);
        EXPECT_EQ(panel->iSlider1->MinorValues(), minors);
    }
}

// Dragging the shown panel outlines over the chart where it would land, and the chart is drawn
// again without the outline once it is let go; a change to night while it shows re-skins it.
TEST_F(AutopilotPanelStartupTest, ADragOutlinesThePanelOverTheChartAndTheShownPanelFollowsTheNight)
{
    using navtools::skin::test::ArchiveBytes;
    using navtools::skin::test::BmpBytes;
    using navtools::skin::test::Filled;
    navtools::skin::test::WriteFile(home().path() / "osv2.dat",
                                    ArchiveBytes({{"skin3C1.bmp", BmpBytes(Filled(137, 370, Qt::yellow))},
                                                  {"skin3C3.bmp", BmpBytes(Filled(137, 370, Qt::darkBlue))}}));
    TForm1 form;
    StartShown(form, true);
    auto* panel = form.findChild<TAPForm*>("APForm");
    ASSERT_NE(panel, nullptr);
    panel->show();
    const auto skinAt = [&] { return panel->imgAP->pixmap().toImage().pixelColor(60, 60); };
    ASSERT_EQ(skinAt(), QColor(Qt::yellow));

    const QPoint press = panel->mapToGlobal(QPoint(60, 10));
    const QPoint moved = press + QPoint(-400, -300);
    panel->imgAPMouseDown(press);
    panel->imgAPMouseMove(moved);
    ASSERT_TRUE(form.PanelDragOutline.has_value());
    const QRect outline = *form.PanelDragOutline;
    EXPECT_EQ(outline, QRect(form.MapBox->mapFromGlobal(panel->pos() + (moved - press)), panel->size()));
    const QColor lineColour = core::ToQColor(core::CurrentColours().Sys(core::COLOR_WINDOWTEXT));
    const auto chartAt = [&](QPoint at) { return form.MapBox->grab().toImage().pixelColor(at); };
    EXPECT_EQ(chartAt(outline.topLeft()), lineColour) << "the dashed outline's corner";
    // The operator's choice of the scheme, taken by the 100 ms pass.
    const auto chooseScheme = [&](int item) {
        form.Daylight->setCurrentIndex(item);
        emit form.Daylight->activated(item);
        WaitFor([&] {
            form.iTimers1Timer1(nullptr);
            return !form.AppearanceChanged;
        });
    };
    std::filesystem::create_directories(test::ReviewFolder());
    const auto keep = [&](QWidget& window, const char* name) {
        EXPECT_TRUE(window.grab().save(QString::fromStdString((test::ReviewFolder() / name).string())));
    };
    keep(form, "autopilot-panel-drag-day.png");
    // The night comes while the panel shows: its paint takes the night skin.
    chooseScheme(core::kSchemeNight);
    EXPECT_TRUE(WaitFor([&] { return skinAt() == QColor(Qt::darkBlue); }, 3000));
    keep(form, "autopilot-panel-drag-night.png");
    keep(*panel, "autopilot-panel-reskinned-night.png");
    EXPECT_EQ(skinAt(), QColor(Qt::darkBlue)) << "and keeps it";
    panel->imgAPMouseUp(moved);
    EXPECT_FALSE(form.PanelDragOutline.has_value());
    EXPECT_EQ(panel->pos(), form.MapBox->mapToGlobal(outline.topLeft()));
    chooseScheme(core::kSchemeDay);
    EXPECT_TRUE(WaitFor([&] { return skinAt() == QColor(Qt::yellow); }, 3000));
    panel->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
