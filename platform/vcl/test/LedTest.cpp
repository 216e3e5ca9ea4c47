#include "platform/vcl/Led.h"

#include <gtest/gtest.h>

#include <QImage>

namespace korvan::vcl {
namespace {

// The lamp follows the palette it is given (the night palette recolours it) unless own colours
// are set, and paints the colour it reports.
TEST(Led, ShowsThePalettesOrItsOwnColourLitAndDark)
{
    Led led;
    led.resize(16, 16);
    QPalette night = led.palette();
    night.setColor(QPalette::Highlight, QColor(0x40, 0x80, 0x00));
    night.setColor(QPalette::Mid, QColor(0x20, 0x20, 0x20));
    led.setPalette(night);

    EXPECT_EQ(led.ShownColour(), QColor(0x20, 0x20, 0x20));
    led.SetActive(true);
    EXPECT_EQ(led.ShownColour(), QColor(0x40, 0x80, 0x00));
    EXPECT_EQ(led.grab().toImage().pixelColor(8, 8), QColor(0x40, 0x80, 0x00));

    led.SetColours(Qt::red, std::nullopt);
    EXPECT_EQ(led.ShownColour(), QColor(Qt::red));
    led.SetActive(false);
    EXPECT_EQ(led.ShownColour(), QColor(0x20, 0x20, 0x20));
    led.SetColours(std::nullopt, std::nullopt);
    led.SetActive(true);
    EXPECT_EQ(led.ShownColour(), QColor(0x40, 0x80, 0x00));
}

}  // namespace
}  // namespace korvan::vcl
