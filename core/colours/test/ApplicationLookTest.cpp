#include "core/colours/ApplicationLook.h"

#include "core/colours/SysColours.h"
#include "core/colours/test/SysColourGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>

namespace korvan::core {
namespace {

TEST(ApplicationLook, FusionStyleCaptionFontAndPaletteOfTheSystemColours) {
    test::SysColourGuard guard;
    InstallApplicationLook();
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_EQ(QFontInfo(QFont("Haettenschweiler")).family(), "DejaVu Sans Condensed");
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), ToQColor(GetSysColor(COLOR_BTNFACE)));
}

}  // namespace
}  // namespace korvan::core
