// The side panel's enlarged depth and drift panels in the started main window, fed through the
// decoder: the depth trend of the five-second pass with the depth itself, the drift compass with
// the drift, the heading and the set of the own-ship update, both in the colours of the day and
// the night scheme (pictures of the side panel in the review folder).

#include <QComboBox>
#include <gtest/gtest.h>

#include <QApplication>
#include <QAreaSeries>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "chartmanager/WindowColours.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/form/PaintBox.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/iocomp/AngularGauge.h"
#include "platform/vcl/Panel.h"
#include "sentences/NmeaChecksum.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel2 = 14;

QColor Colour(core::ColorRef c) { return QColor(core::RedOf(c), core::GreenOf(c), core::BlueOf(c)); }

class DataPanelsTest : public test::StartedWindowTest {
protected:
    ~DataPanelsTest() override { form.reset(); }
    // Position, course and speed from RMC on network channel 1; heading, speed log and depth on
    // channel 2.
    void Start()
    {
        sentences::ResetDecoder();
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        const struct {
            int slot, kind;
        } sensors[] = {{sentences::kSlotHeading1, sentences::kKindHDT},
                       {sentences::kSlotSpeedLog, sentences::kKindLogVHW},
                       {sentences::kSlotDepth, sentences::kKindDPT}};
        for (const auto& s : sensors) {
            block.sensor_port[size_t(s.slot - 1)] = kNetworkChannel2;
            block.sensor_id[size_t(s.slot - 1)] = uint8_t(s.kind);
        }
        block.sensor_port[size_t(sentences::kSlotWind - 1)] = kNetworkChannel2;  // any wind sentence
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
    }
    // A second of sailing east at 10 knots over the ground, heading 080 at 9 knots through the
    // water, in `depth` metres of water.
    void Sail(double depth = 12.5, const std::string& wind = {})
    {
        const std::string sensors = wind + sentences::WithNmeaChecksum("$HEHDT,80.0,T") +
                                    sentences::WithNmeaChecksum("$VWVHW,80.0,T,,M,9.0,N,16.7,K") +
                                    sentences::WithNmeaChecksum(QString::asprintf("$SDDPT,%.1f,0.0", depth).toStdString());
        for (int pass = 0; pass < 10; ++pass) {
            core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);
            core::NetworkChannelTexts[1].text = sensors;
            form->iTimers1Timer1(nullptr);
            if (pass % 2 == 0) form->iTimers1Timer2(nullptr);
        }
        form->iTimers1Timer3(nullptr);
    }
    // The side panel by day and at night, switched as the operator does.
    void KeepPictures(const std::string& name)
    {
        for (const auto& [scheme, suffix] : {std::pair{core::kSchemeDay, "day"}, std::pair{core::kSchemeNight, "night"}}) {
            form->Daylight->setCurrentIndex(scheme);
            form->DaylightChange(form->Daylight);
            form->ChartViewChanged();
            QApplication::processEvents();
            const std::filesystem::path review = test::ReviewFolder();
            std::filesystem::create_directories(review);
            EXPECT_TRUE(form->MainPanel->grab().save(
                QString::fromStdString((review / ("SidePanel-" + name + "-" + suffix + ".png")).string())));
            // The drift compass and the depth trend follow the scheme.
            const core::DerivedColours& colours = core::CurrentColours();
            EXPECT_EQ(form->sDrift->Colours().inner, Colour(colours.CompassInner)) << suffix;
            EXPECT_EQ(form->sDrift->Colours().pointer, Colour(colours.CompassPointer)) << suffix;
            EXPECT_EQ(form->Series3->color(), Colour(colours.samples.blue)) << suffix;
        }
        form->Daylight->setCurrentIndex(core::kSchemeDay);
        form->DaylightChange(form->Daylight);
        form->ChartViewChanged();
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(DataPanelsTest, TheEnlargedDepthPanelShowsTheDepthAndItsTrend)
{
    Start();
    form->btnDepthDn->click();
    ASSERT_FALSE(form->DepthPanelX->isHidden());
    EXPECT_TRUE(form->DepthPanel->isHidden());
    EXPECT_TRUE(form->DepthChart->isVisible());
    // Three minutes over a rising bottom, each five seconds a little shallower.
    for (int period = 0; period < 36; ++period) {
        Sail(20.0 - period * 0.2);
        form->iTimers1Timer5(nullptr);
    }
    ASSERT_EQ(form->Series3->upperSeries()->count(), 73);
    EXPECT_NEAR(form->Series3->upperSeries()->at(0).y(), 13.0, 1e-9);  // the newest period
    EXPECT_NEAR(form->Series3->upperSeries()->at(35).y(), 20.0, 1e-9);  // three minutes ago
    EXPECT_EQ(form->Series3->upperSeries()->at(36).y(), 0.0);           // before the first sample
    Sail();
    EXPECT_EQ(form->txDptX->text(), form->txDpt->text());
    EXPECT_TRUE(form->txDptX->text().contains("12.5")) << form->txDptX->text().toStdString();
    KeepPictures("depth");
}

// The enlarged wind panel shows the wind of its first second, not the rose drawn before it
// opened, although the wind has not changed since.
TEST_F(DataPanelsTest, TheEnlargedWindPanelDrawsTheSteadyWindAtOnce)
{
    Start();
    const std::string wind = sentences::WithNmeaChecksum("$WIMWV,090.0,R,12.0,M,A");
    for (int second = 0; second < 3; ++second) Sail(12.5, wind);
    form->iTimers1Timer4(nullptr);  // the ten-second pass arranges the data panels again
    ASSERT_FALSE(form->WindPanel->isHidden()) << "the wind is live";
    form->btnWindDn->click();
    ASSERT_FALSE(form->WindPanelX->isHidden());
    Sail(12.5, wind);
    const double direction = sentences::OwnShipSensors.trueWindDirection;
    const double a = (direction - 90.0) * M_PI / 180.0;
    const QImage rose = form->pbWind->grab().toImage();
    const QPoint onArrow(82 + int(std::lround(40 * std::cos(a))), 82 + int(std::lround(40 * std::sin(a))));
    EXPECT_EQ(rose.pixelColor(onArrow), Colour(chartmanager::WindowColourSettings.ColourSHIPS))
        << "the arrow, in the chart's own-ship colour, points to the true wind " << direction;
    KeepPictures("wind");
    // At night the rose stands on the scheme's dark button face, not the day's.
    form->Daylight->setCurrentIndex(core::kSchemeNight);
    form->DaylightChange(form->Daylight);
    const QImage night = form->pbWind->grab().toImage();
    EXPECT_EQ(night.pixelColor(1, 1), Colour(core::CurrentColours().Sys(core::COLOR_BTNFACE)));
    form->Daylight->setCurrentIndex(core::kSchemeDay);
    form->DaylightChange(form->Daylight);
}

TEST_F(DataPanelsTest, TheEnlargedDriftPanelsCompassShowsDriftHeadingAndSet)
{
    Start();
    for (int second = 0; second < 3; ++second) Sail();
    form->iTimers1Timer4(nullptr);  // the ten-second pass arranges the data panels again
    ASSERT_FALSE(form->DriftPanel->isHidden()) << "course, heading and log are live";
    form->btnDriftDn->click();
    ASSERT_FALSE(form->DriftPanelX->isHidden());
    const loop::OwnShipState& own = form->MainLoopWork().ownShip.State();
    ASSERT_GT(own.setDrift.driftKnots, 0.0);
    EXPECT_DOUBLE_EQ(form->sDrift->CentreValue(), own.setDrift.driftKnots);
    EXPECT_DOUBLE_EQ(form->sDrift->PointerPosition(0), 80.0);
    EXPECT_DOUBLE_EQ(form->sDrift->PointerPosition(1), own.setDrift.setDeg);
    EXPECT_EQ(form->sDrift->CentreText(), QString::asprintf("%.1f kn", own.setDrift.driftKnots));
    EXPECT_EQ(form->txDriftSpd->text(), QString::asprintf("%.1f", own.setDrift.driftKnots));
    // The panel layout gives the compass the room its labels would take.
    form->LayoutPanels();
    EXPECT_EQ(form->sDrift->LabelMarginTop(), 0);
    EXPECT_EQ(form->sDrift->LabelMarginBottom(), 0);
    KeepPictures("drift");
}

// With no position ever received the position and integrity indications stay as the first pass
// showed them; a change of the colour scheme still gives them the new scheme's colours.
TEST_F(DataPanelsTest, WithoutSensorDataTheIntegrityIndicationsTakeTheNightColours)
{
    Start();
    form->iTimers1Timer1(nullptr);
    test::KeepGrab(*form->MainPanel, "SidePanel-no-position-day.png");
    form->Daylight->setCurrentIndex(core::kSchemeNight);
    form->DaylightChange(form->Daylight);
    form->ChartViewChanged();
    form->iTimers1Timer1(nullptr);
    const QColor face = Colour(core::CurrentColours().Sys(core::COLOR_BTNFACE));
    for (const char* name : {"txGPS", "txCOGlbl", "txHDG"}) {
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->palette().color(QPalette::Window), face) << name;
    }
    QApplication::processEvents();
    test::KeepGrab(*form->MainPanel, "SidePanel-no-position-night.png");
    form->Daylight->setCurrentIndex(core::kSchemeDay);
    form->DaylightChange(form->Daylight);
    form->ChartViewChanged();
}

}  // namespace
}  // namespace korvan::mainwindow
