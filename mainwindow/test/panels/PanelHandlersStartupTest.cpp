// Small handlers of the started main window: a click on the standby panel leaves standby and the
// panel takes the scheme's colours, no
// control of a shown panel is left hidden by mistake, the cursor read-out switches between arrival and closest approach, the service panel's memo is
// shown, emptied and saved, the alert list's marker goes with a full redraw, the keypad's
// transparency knob steps the radar overlay's slider, and a received bearing is painted at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <memory>
#include <sstream>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "overlay/OverlayPainter.h"
#include "platform/vcl/Panel.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {
namespace {

class PanelHandlersTest : public test::StartedWindowTest {
protected:
    // Started with position 1 from RMC on network channel 1.
    void Start() { StartWithRmcPosition(window); }
    std::unique_ptr<TForm1> window;
};

TEST_F(PanelHandlersTest, AClickOnTheStandbyPanelLeavesStandby)
{
    Start();
    TForm1& form = *window;
    form.ckNoAlarm->setChecked(true);
    ASSERT_TRUE(form.AlarmOffPanel->isVisible());
    auto* text = form.AlarmOffPanel->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_FALSE(form.ckNoAlarm->isChecked());
    EXPECT_FALSE(form.AlarmOffPanel->isVisible());
    // Out of standby a click changes nothing.
    form.AlarmOffPanelClick(form.AlarmOffPanel);
    EXPECT_FALSE(form.ckNoAlarm->isChecked());
}

// In standby the harbour-mode panel takes the status panel colours of the scheme in force, once
// in every cycle of the blink timer.
TEST_F(PanelHandlersTest, TheHarbourModePanelTakesTheSchemesColours)
{
    Start();
    TForm1& form = *window;
    form.ckNoAlarm->setChecked(true);
    ASSERT_TRUE(form.AlarmOffPanel->isVisible());
    test::SetWindowScheme(core::kSchemeNight);
    const QColor face = core::ToQColor(core::CurrentColours().StatusPanelFace);
    const QColor text = core::ToQColor(core::CurrentColours().StatusPanelText);
    ASSERT_NE(face, QColor(Qt::yellow)) << "the night face differs from the panel's first yellow";
    constexpr int kBlinkCycleTicks = 12;  // 2.4 s
    for (int tick = 0; tick < kBlinkCycleTicks; ++tick) form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.AlarmOffPanel->Color(), face);
    for (const QLabel* line : form.AlarmOffPanel->findChildren<QLabel*>())
        EXPECT_EQ(line->palette().color(QPalette::WindowText), text) << line->text().toStdString();
    test::KeepGrab(*form.AlarmOffPanel, "HarbourModePanel-night.png");
    test::SetWindowScheme(core::kSchemeDay);
    for (int tick = 0; tick < kBlinkCycleTicks; ++tick) form.iThreadTimers1Timer2(nullptr);
    EXPECT_EQ(form.AlarmOffPanel->Color(), core::ToQColor(core::CurrentColours().StatusPanelFace));
    test::KeepGrab(*form.AlarmOffPanel, "HarbourModePanel-day.png");
    form.ckNoAlarm->setChecked(false);
}

// Controls made while the window is already shown stay hidden unless shown themselves: after
// the start-up no control of a shown panel may be hidden without being hidden on purpose. The
// cursor read-outs are such controls, and the mouse over the chart fills them.
TEST_F(PanelHandlersTest, TheStartedWindowHasNoForgottenControlAndTheCursorReadoutsShow)
{
    Start();
    TForm1& form = *window;
    const auto expectNoneForgotten = [](const char* when) {
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->isWindow() || !w->isHidden() || w->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
            if (w->parentWidget() == nullptr || !w->parentWidget()->isVisible()) continue;
            ADD_FAILURE() << when << ": " << w->objectName().toStdString() << " in "
                          << w->parentWidget()->objectName().toStdString() << " was never shown";
        }
    };
    expectNoneForgotten("started");
    auto* latitude = form.findChild<QLabel*>("txCursLat");
    ASSERT_NE(latitude, nullptr);
    EXPECT_TRUE(latitude->isVisible());
    const QPoint at = form.MapBox->mapTo(&form, QPoint(300, 300));
    QTest::mouseMove(&form, at);
    QTest::mouseMove(&form, at + QPoint(5, 5));
    EXPECT_TRUE(latitude->text().endsWith("N") || latitude->text().endsWith("S")) << latitude->text().toStdString();

    // The windows and bars the tool bar opens.
    for (QToolButton* button : {form.ToolBtn, form.RouteBtn, form.TrackBtn, form.SymbolBtn, form.CalcBtn, form.ConningBtn}) {
        PressShown(button);
        QCoreApplication::processEvents();
        expectNoneForgotten(button->objectName().toLatin1().constData());
    }
}

TEST_F(PanelHandlersTest, TheCursorReadoutSwitchesBetweenArrivalAndClosestApproach)
{
    Start();
    TForm1& form = *window;
    auto* eta = form.findChild<QLabel*>("txEtaEta");
    auto* cpa = form.findChild<QLabel*>("txCpaCpa");
    ASSERT_TRUE(eta != nullptr && cpa != nullptr);
    QWidget* etaPanel = eta->parentWidget();
    QWidget* cpaPanel = cpa->parentWidget();
    etaPanel->show();  // as the bearing tool shows it
    cpaPanel->hide();
    QTest::mouseClick(eta, Qt::LeftButton);
    EXPECT_FALSE(cpaPanel->isHidden());
    EXPECT_TRUE(etaPanel->isHidden());
    EXPECT_TRUE(core::IniGlobals.show_bearing_cpa);
    QTest::mouseClick(cpa, Qt::LeftButton);
    EXPECT_FALSE(etaPanel->isHidden());
    EXPECT_TRUE(cpaPanel->isHidden());
    EXPECT_FALSE(core::IniGlobals.show_bearing_cpa);

    // Measuring from a chart point only the arrival applies: the ETA side stays, the CPA side
    // goes back to it.
    form.ChartClicks->State.MeasureActive = true;
    QTest::mouseClick(eta, Qt::LeftButton);
    EXPECT_FALSE(etaPanel->isHidden());
    EXPECT_TRUE(cpaPanel->isHidden());
    form.ChartClicks->State.MeasureActive = false;
    QTest::mouseClick(eta, Qt::LeftButton);
    form.ChartClicks->State.MeasureActive = true;
    QTest::mouseClick(cpa, Qt::LeftButton);
    EXPECT_FALSE(etaPanel->isHidden());
    form.ChartClicks->State.MeasureActive = false;
}

TEST_F(PanelHandlersTest, TheServicePanelsMemoIsShownEmptiedAndSaved)
{
    Start();
    TForm1& form = *window;
    form.Panel1->show();
    for (QLabel* label : {form.Label18, form.Label21, form.Label31, form.Label8, form.Label10}) label->setText("value");
    ASSERT_TRUE(form.Memo1->isHidden());
    QTest::mouseClick(form.Panel1, Qt::LeftButton, {}, QPoint(200, 320));
    EXPECT_FALSE(form.Memo1->isHidden());
    for (QLabel* label : {form.Label18, form.Label21, form.Label31, form.Label8, form.Label10})
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();

    form.Memo1->setPlainText("first line\nsecond line");
    form.Button1->click();
    std::ifstream saved(home().path() / "alog.txt");
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_EQ(text.str(), "first line\nsecond line\n");

    QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    QTest::mouseClick(form.Label18, Qt::LeftButton);  // a label of the panel: hidden again
    EXPECT_TRUE(form.Memo1->isHidden());
}

TEST_F(PanelHandlersTest, AFullRedrawClearsTheAlertListsObjectMarker)
{
    Start();
    TForm1& form = *window;
    // The alert list put its chart object into the inspector.
    form.AlertObjectShown = true;
    loop::RequestFullRedraw();
    form.iTimers1Timer1(nullptr);
    EXPECT_FALSE(form.AlertObjectShown);
}

TEST_F(PanelHandlersTest, TheKeypadsTransparencyKnobStepsTheRadarOverlaysSlider)
{
    Start();
    TForm1& form = *window;
    KeypadKnobsForWindow& knobs = form.MainLoopWork().keypadKnobs;
    form.slRadarTrans->setValue(3);
    knobs.StepRadarTransparency(1);
    EXPECT_EQ(form.slRadarTrans->value(), 3) << "the radar overlay panel is hidden";
    form.pnRadar->show();
    knobs.StepRadarTransparency(1);
    EXPECT_EQ(form.slRadarTrans->value(), 4);
    // "Hi" is off: the stored step is position + 4 + 2.
    EXPECT_EQ(core::SettingsBlock.radar_transp, form.slRadarHiLi->value() == 2 ? 8 : 10);
    form.slRadarTrans->setValue(6);
    knobs.StepRadarTransparency(1);
    EXPECT_EQ(form.slRadarTrans->value(), 6) << "the last step";
    form.slRadarTrans->setValue(0);
    knobs.StepRadarTransparency(-1);
    EXPECT_EQ(form.slRadarTrans->value(), 0);
    knobs.StepRadarTransparency(1);
    EXPECT_EQ(form.slRadarTrans->value(), 1);
}

TEST_F(PanelHandlersTest, AReceivedBearingIsPaintedAtOnce)
{
    Start();
    TForm1& form = *window;
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);
        form.iTimers1Timer1(nullptr);
    }
    const QImage before = form.OverlayPainter_->OverlayImage();
    sentences::DecodeSentences(0, -1, sentences::WithNmeaChecksum("$POBLN,E,A,1.0,x,45,x,0"));
    ASSERT_EQ(sentences::OwnShipSensors.receivedBearingAge, 10);
    EXPECT_NE(form.OverlayPainter_->OverlayImage(), before) << "the overlay was painted with the bearing";
}

}  // namespace
}  // namespace korvan::mainwindow
