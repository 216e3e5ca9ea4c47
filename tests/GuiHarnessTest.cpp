// The GUI harness: offscreen platform, pinned screen, Fusion style and a real font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <cstdlib>

#include "platform/win/FontSubstitutes.h"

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

// Only the fonts the install script installs are seen, and each name the programs use is drawn
// in its installed substitute, whatever else the machine has installed.
TEST(GuiHarness, OnlyTheInstalledFontsAreDrawn) {
    const QStringList genericNames{"Sans Serif", "Serif", "Monospace"};  // Qt's own names for the defaults
    for (const QString& family : QFontDatabase::families())
        EXPECT_TRUE(family.startsWith("DejaVu") || family.startsWith("Liberation") || genericNames.contains(family))
            << family.toStdString();
    for (const korvan::win::FontSubstitute& s : korvan::win::kFontSubstitutes)
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(s.asked))).family(), QString::fromLatin1(s.installed)) << s.asked;
}

TEST(GuiHarness, PrivateRuntimeFolder) {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(xdg, nullptr);
    EXPECT_NE(std::string(xdg).find("korvan-xdg-"), std::string::npos);
}

// A press that a test leaves without its release is let go before the next test: the two tests
// below run in this order, the second after the first has ended.
TEST(GuiHarness, APressLeftHeldByATest) {
    QWidget widget;
    widget.resize(50, 50);
    widget.show();
    QTest::mousePress(&widget, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::RightButton);
}

TEST(GuiHarness, IsReleasedBeforeTheNextTest) {
    EXPECT_EQ(QGuiApplication::mouseButtons(), Qt::NoButton);
    EXPECT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton);
}
