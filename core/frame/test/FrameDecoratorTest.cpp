/*
 * Runs FrameDecorator on real widgets: first with the switch off, then with it on, checking
 * margins, child positions and painted pixels, and finally mouse input on the close button. The
 * window must be shown and grabbed before the mouse events, because a paint fills the rectangles
 * that hit-testing uses.
 */
#include "core/frame/FrameDecorator.h"

#include "core/colours/SysColours.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

namespace korvan::core {
namespace {

struct FlagOn {
    FlagOn() { SetWin95LookEnabled(true); }
    // Runs even when an ASSERT leaves the test early, so the switch does not leak into the next
    // test.
    ~FlagOn() { SetWin95LookEnabled(false); }
};

TEST(FrameDecorator, WithoutTheFlagTheWindowKeepsItsFrame) {
    QWidget w;
    EXPECT_EQ(FrameDecorator::Install(&w, FormBorderStyle::Sizeable), nullptr);
    EXPECT_FALSE(w.windowFlags() & Qt::FramelessWindowHint);
}

TEST(FrameDecorator, PaintsTheCaptionAndMovesChildrenIntoTheClientArea) {
    FlagOn on;
    QWidget w;
    w.setWindowTitle("Route editor");
    auto* label = new QLabel("x", &w);
    label->move(10, 10);
    w.resize(400, 300);
    FrameDecorator* frame = FrameDecorator::Install(&w, FormBorderStyle::Sizeable);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    // The client area starts at (4, 4 + 25), so the label moves from (10, 10) to (14, 39).
    EXPECT_EQ(label->pos(), QPoint(14, 39));
    EXPECT_EQ(w.contentsMargins(), QMargins(4, 29, 4, 4));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QImage shot = w.grab().toImage();
    const QRgb caption = ToQColor(GetSysColor(frame->Look().active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)).rgb();
    // (300, 6) lies right of the short title and left of the minimise button, which starts at 326.
    EXPECT_EQ(shot.pixel(300, 6) & 0xFFFFFFu, caption & 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFFu, ToQColor(GetSysColor(COLOR_3DLIGHT)).rgb() & 0xFFFFFFu);
    EXPECT_EQ(frame->Look().closeRect, (FrameRect{372, 6, 394, 26}));
}

TEST(FrameDecorator, CloseButtonClosesOnlyWhenReleasedOverIt) {
    FlagOn on;
    QWidget w;
    w.resize(400, 300);
    FrameDecorator* frame = FrameDecorator::Install(&w, FormBorderStyle::Sizeable);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.grab();  // paints, so the caption rectangles are known

    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(383, 16));
    EXPECT_TRUE(frame->Look().closePressed);
    // Leaves the button while it is held, so the release must not close the window.
    QTest::mouseMove(&w, QPoint(200, 100));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(frame->Look().closePressed);

    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(383, 16));
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace korvan::core
