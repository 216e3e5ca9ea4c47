// The GUI harness: offscreen platform, pinned screen, Fusion style and a real font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <cstdlib>

TEST(GuiHarness, OffscreenScreenIs1280x1024At96Dpi) {
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry().size(), QSize(1280, 1024));
    EXPECT_DOUBLE_EQ(screen->logicalDotsPerInch(), 96.0);
}

TEST(GuiHarness, FusionStyleAndRealFont) {
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
    EXPECT_FALSE(QFontInfo(QApplication::font()).family().isEmpty());
}

TEST(GuiHarness, PrivateRuntimeFolder) {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(xdg, nullptr);
    EXPECT_NE(std::string(xdg).find("korvan-xdg-"), std::string::npos);
}
