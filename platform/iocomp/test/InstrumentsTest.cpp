// The instrument widgets: the odometer's counter digits and its click, the angular gauge's
// centre text, pointers, margins and colours.

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "platform/iocomp/AngularGauge.h"
#include "platform/iocomp/Odometer.h"

namespace korvan::iocomp {
namespace {

// One odometer runs through all the rows, so each also checks that nothing remains from the row
// before. The label's text is compared too, because the setters have to refresh it.
TEST(Odometer, ShowsTheDistanceAsCounterDigits)
{
    const struct {
        const char* legend;
        double value;
        int decimals;
        const char* digits;
    } rows[] = {
        {"start", 0.0, 1, "000000.0"},
        {"two decimals from the log", 123.456, 2, "000123.46"},
        {"rounding carries into the whole miles", 0.96, 1, "000001.0"},
        {"no decimals", 42.4, 0, "000042"},
        {"a negative distance is none", -3.0, 1, "000000.0"},
        {"the counter wraps past six digits", 1234567.8, 1, "234567.8"},
    };
    IOdometer odometer;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        odometer.SetPrecision(row.decimals);
        odometer.SetValue(row.value);
        EXPECT_EQ(odometer.Digits().toStdString(), row.digits);
        EXPECT_EQ(odometer.text(), odometer.Digits());
    }
}

TEST(Odometer, ReportsALeftPressAsClick)
{
    IOdometer odometer;
    odometer.resize(120, 24);
    QSignalSpy clicks(&odometer, &IOdometer::Click);
    // The right button goes first, while the count is still 0, so a signal sent for any button
    // would show here.
    QTest::mouseClick(&odometer, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&odometer, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(AngularGauge, CentreTextPointersAndMargins)
{
    IAngularGauge gauge;
    gauge.resize(160, 170);
    gauge.SetCentrePrecision(1);
    gauge.SetCentreValue(1.26);
    gauge.SetCentreUnits(" kn");
    // 1.26 is rounded to one decimal, and the units follow as given, with their leading blank.
    EXPECT_EQ(gauge.CentreText().toStdString(), "1.3 kn");
    gauge.SetPointerPosition(0, 45.0);
    gauge.SetPointerPosition(1, 270.0);
    gauge.SetPointerPosition(2, 10.0);  // no third pointer
    EXPECT_EQ(gauge.PointerPosition(0), 45.0);
    EXPECT_EQ(gauge.PointerPosition(1), 270.0);
    EXPECT_EQ(gauge.PointerPosition(2), 0.0);

    EXPECT_EQ(gauge.DialRadius(), 76);  // (170 - 8 - 8) / 2 - 1
    gauge.SetLabelMargins(0, 0);
    EXPECT_EQ(gauge.DialRadius(), 79);  // now the width limits it
    // The negative margin counts as 0, so the height limits the dial again: (170 - 0 - 30) / 2 - 1
    // = 69.
    gauge.SetLabelMargins(-4, 30);
    EXPECT_EQ(gauge.LabelMarginTop(), 0);
    EXPECT_EQ(gauge.DialRadius(), 69);
}

TEST(AngularGauge, TheSetPointerPointsWhereItIsSetInItsColour)
{
    IAngularGauge gauge;
    // The odd size gives the widget a middle pixel, (80, 80), and a radius of 161 / 2 - 1 = 79.
    gauge.resize(161, 161);
    gauge.SetLabelMargins(0, 0);
    GaugeColours colours;
    // Differs from the default red, so the test fails if SetColours has no effect on the painting.
    colours.pointer = QColor(200, 0, 0);
    gauge.SetColours(colours);
    EXPECT_EQ(gauge.Colours(), colours);
    // The needle points down, away from both sampled pixels.
    gauge.SetPointerPosition(0, 180.0);
    gauge.SetPointerPosition(1, 90.0);  // east: to the right of the centre
    const QImage shot = gauge.grab().toImage();
    const QPoint centre(80, 80);
    const int r = gauge.DialRadius();
    // With a radius of 79 this samples 55 pixels from the centre. That is beyond the centre
    // display, which ends at about 37, and short of the arrow's tip at about 68.
    EXPECT_EQ(shot.pixelColor(centre + QPoint(int(r * 0.7), 0)), colours.pointer);
    EXPECT_NE(shot.pixelColor(centre + QPoint(-int(r * 0.7), 0)), colours.pointer);
}

}  // namespace
}  // namespace korvan::iocomp
