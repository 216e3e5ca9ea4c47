// Shown windows: a frame that runs off the screen's available area moves back inside once the
// window is framed, and a window opened by the operator's click has the keyboard; Escape closes
// a window that asks for it.
#include "platform/vcl/ShownWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

#include "platform/vcl/CloseOnEscape.h"

namespace korvan::vcl {
namespace {

bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) QTest::qWait(5);
    return done();
}

TEST(ShownWindows, AFrameIsKeptWithinTheAvailableArea)
{
    const QRect area(0, 0, 1280, 1024);
    const struct {
        const char* legend;
        QRect frame;
        QRect kept;
    } rows[] = {
        {"within", {100, 100, 300, 200}, {100, 100, 300, 200}},
        {"touching the bottom right corner", {980, 824, 300, 200}, {980, 824, 300, 200}},
        {"20 pixels past the bottom", {100, 844, 300, 200}, {100, 824, 300, 200}},
        {"past the right edge", {1000, 100, 300, 200}, {980, 100, 300, 200}},
        {"past both", {1100, 900, 300, 200}, {980, 824, 300, 200}},
        {"taller than the area: its top at the area's", {10, 50, 300, 1100}, {10, 0, 300, 1100}},
        {"parked left of the area: left alone", {-200, 100, 300, 200}, {-200, 100, 300, 200}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(KeptOnScreen(row.frame, area), row.kept);
    }
}

// A tool window that places itself as it is shown, at the bottom of the screen by its client
// area: the frame the window system adds runs past the bottom, as before a window manager has
// told its frame's size.
class BottomWindow : public QWidget {
public:
    BottomWindow() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) { resize(300, 200); }

protected:
    void showEvent(QShowEvent* event) override
    {
        move(120, screen()->availableGeometry().bottom() + 1 - height());
        QWidget::showEvent(event);
    }
};

TEST(ShownWindows, AWindowOpenedAtTheBottomByItsClientAreaEndsWithItsFrameOnTheScreen)
{
    InstallShownWindows();
    InstallShownWindows();  // once only
    QWidget opener;
    auto* button = new QPushButton("Open", &opener);
    BottomWindow window;
    auto* edit = new QLineEdit(&window);
    QObject::connect(button, &QPushButton::clicked, &window, [&] { window.show(); });
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(window.isVisible());
    const QRect area = window.screen()->availableGeometry();
    ASSERT_GT(window.frameGeometry().height(), window.height()) << "the window system frames the window";
    EXPECT_TRUE(WaitFor([&] { return area.contains(window.frameGeometry()); }))
        << "frame bottom " << window.frameGeometry().bottom() << ", area's " << area.bottom();
    EXPECT_EQ(window.frameGeometry().bottom(), area.bottom());
    EXPECT_TRUE(WaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }));
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // Moved off the screen afterwards, it stays where it is put.
    window.move(120, area.bottom() - 50);
    QTest::qWait(20);
    EXPECT_EQ(window.frameGeometry().top(), area.bottom() - 50);
}

TEST(ShownWindows, EscapeClosesAWindowThatAsksForItAndOtherKeysGoOn)
{
    QWidget window(nullptr, Qt::Tool);
    auto* edit = new QLineEdit(&window);
    CloseOnEscape(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->text(), "ab");
    QTest::keyClick(edit, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(window.isVisible()) << "Shift+Escape is not Escape";
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace korvan::vcl
