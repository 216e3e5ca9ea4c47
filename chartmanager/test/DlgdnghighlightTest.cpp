/*
 * Drives the danger highlight dialog through its check boxes and tabs and watches two process-wide
 * flag words, one for the monitored route and one edited on the second tab. A click rebuilds the
 * word of the selected tab from the boxes and notifies the recording main window. Other tests
 * cover a failure while the dialog sets its own boxes, the choice of the route word for the view,
 * and the layout. The fixture restores both words and the global route option before each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QTabBar>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "chartmanager/Dlgdnghighlight.h"
#include "core/settings/IniGlobals.h"

using namespace korvan::chartmanager;

namespace {

// Counts the dialog's calls and lets a test set what the window reports. MainView gives null, so
// the dialog has to work without a chart view.
struct RecordingMainWindow final : DngHighlightWindow {
    int countdown = 0, alarmRefreshes = 0, redraws = 0, statusUpdates = 0;
    bool alarmVisible = false, alarmRoute = false, panelVisible = false, buttonDown = false;
    void SetDisplayApplyCountdown(int32_t s) override { countdown = s; }
    bool AlarmDlgVisible() const override { return alarmVisible; }
    bool AlarmDlgShowsRoute() const override { return alarmRoute; }
    void RefreshAlarmResults() override { ++alarmRefreshes; }
    bool CourseDeviationPanelVisible() const override { return panelVisible; }
    korvan::chartview::MapView* MainView() override { return nullptr; }
    void RequestChartRedraw() override { ++redraws; }
    void UpdateHighlightStatus() override { ++statusUpdates; }
    void SetDangerHighlightButton(bool down) override { buttonDown = down; }
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    int MainPanelWidth() const override { return 280; }
    int AlertWindowsTop() const override { return 1024; }
};

class DngHighlightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The words are globals that the tests overwrite, so both go back to everything on.
        RouteHighlightFlags = AgndHighlightFlags = kHighlightAll;
        korvan::core::IniGlobals.route_highlight_always = true;
    }
    // The dialogs are given a pointer to this window. As a fixture member it outlives a dialog
    // that is local to a test body.
    RecordingMainWindow main;
};

}  // namespace

TEST_F(DngHighlightTest, BoxesEditTheWordOfTheSelectedTab)
{
    TDngHighlightDlg dlg(&main);
    dlg.show();
    EXPECT_TRUE(main.buttonDown);
    EXPECT_TRUE(dlg.ckSpecialCondAll->isChecked());
    dlg.ckMARCUL->click();
    // The word started as kHighlightAll. Once one box is off it holds just the option bits that
    // are still on, here without 0x800.
    EXPECT_EQ(RouteHighlightFlags, kHighlightOptionsMask & ~0x800);
    EXPECT_FALSE(dlg.ckSpecialCondAll->isChecked());
    EXPECT_EQ(main.countdown, 2);
    dlg.ckMARCUL->click();  // the last unchecked box: everything
    EXPECT_EQ(RouteHighlightFlags, kHighlightAll);

    dlg.ckSpecialCondAll->click();  // all twelve areas off, stored once
    // What remains is 0x10000 for navigational hazards and 0x20000 for the safety contour; the
    // area bits are gone.
    EXPECT_EQ(RouteHighlightFlags, 0x30000);
    EXPECT_TRUE(dlg.ckSfCnt->isChecked());

    dlg.tabMain->setCurrentIndex(1);  // only what the boxes show changes
    EXPECT_EQ(AgndHighlightFlags, kHighlightAll);
    EXPECT_TRUE(dlg.ckCTNARE->isChecked());
    // Earlier clicks have already raised the counter, so the next check looks at the difference.
    const int updates = main.statusUpdates;
    dlg.ckNavHaz->click();
    EXPECT_EQ(AgndHighlightFlags, kHighlightOptionsMask & ~0x10000);
    EXPECT_EQ(main.statusUpdates, updates + 1);
    EXPECT_EQ(main.alarmRefreshes, 0);

    // A word with bits outside the fourteen shows only its fourteen.
    AgndHighlightFlags = 0x8000 | 0x10;
    // The word was changed behind the dialog's back, so the boxes have to be set from it before
    // the next click is judged.
    dlg.UpdateControls();
    EXPECT_TRUE(dlg.ckCTNARE->isChecked());
    EXPECT_FALSE(dlg.ckRESARE->isChecked());
    dlg.ckRESARE->click();
    // The click adds 0x8 to 0x10. Bit 0x8000 has no box, so it is lost when the word is rebuilt
    // from the boxes.
    EXPECT_EQ(AgndHighlightFlags, 0x18);
    dlg.hide();
    EXPECT_FALSE(main.buttonDown);
}

// A failure while the dialog sets its own boxes leaves its clicks working afterwards.
TEST_F(DngHighlightTest, FailureWhileSettingBoxesLeavesClicksWorking)
{
    TDngHighlightDlg dlg(&main);
    bool fail = true;
    // Qt emits toggled only when the state changes, so the throw depends on this box still being
    // unchecked when UpdateControls sets it.
    QObject::connect(dlg.ckSfCnt, &QCheckBox::toggled, [&fail] {
        if (fail) throw std::runtime_error("box refused");
    });
    EXPECT_THROW(dlg.UpdateControls(), std::runtime_error);  // stops at the safety contour's box
    // While this flag is set the dialog takes box changes for its own; left set after the
    // exception, it would make later clicks do nothing.
    EXPECT_FALSE(dlg.Updating);
    fail = false;
    dlg.ckNavHaz->click();
    // The safety contour's box was already checked when its signal threw, and the boxes after it
    // were never set. With the click the word becomes 0x20000 | 0x10000.
    EXPECT_EQ(RouteHighlightFlags, 0x30000);
}

TEST_F(DngHighlightTest, RouteWordForTheView)
{
    RouteHighlightFlags = 0x30;
    EXPECT_EQ(RouteWordForView(&main), 0x30);
    main.panelVisible = true;  // a route is monitored
    // A monitored route without its results in the alarm window suppresses the word, even with the
    // always option on.
    EXPECT_EQ(RouteWordForView(&main), 0);
    main.alarmVisible = main.alarmRoute = true;
    EXPECT_EQ(RouteWordForView(&main), 0x30);
    korvan::core::IniGlobals.route_highlight_always = false;
    // The alarm window is still visible, but it no longer shows a route, so with the always option
    // off nothing is left to call for the highlights.
    main.alarmRoute = false;
    main.panelVisible = false;
    EXPECT_EQ(RouteWordForView(&main), 0);
}

// Both tab captions and every check box caption show whole within the designed 199 x 344
// client area, and the area boxes' captions do not run into each other.
TEST_F(DngHighlightTest, EveryCaptionFitsTheDesignedSize)
{
    TDngHighlightDlg dlg(&main);
    dlg.show();
    const QRect client = dlg.contentsRect();
    EXPECT_EQ(client.size(), QSize(199, 344));
    for (int i = 0; i < dlg.tabMain->count(); ++i) {
        const QRect tab = dlg.tabMain->tabRect(i);
        // QRect::right() is left + width - 1, hence the - 1 on the other side.
        EXPECT_LE(tab.right(), dlg.tabMain->width() - 1) << i;
        EXPECT_LE(QFontMetrics(dlg.tabMain->font()).horizontalAdvance(dlg.tabMain->tabText(i)), tab.width()) << i;
    }
    const int lineHeight = QFontMetrics(dlg.ckCTNARE->font()).height();
    EXPECT_LE(lineHeight, 18) << "rows 18 pixels apart";
    for (QCheckBox* box : dlg.findChildren<QCheckBox*>()) {
        // The size hint is the room the caption needs, whatever size the box was given. mapTo
        // brings boxes inside nested widgets into the dialog's coordinates.
        const QRect inDialog(box->mapTo(&dlg, QPoint(0, 0)), box->sizeHint());
        EXPECT_TRUE(client.contains(inDialog)) << box->objectName().toStdString();
    }
}

TEST_F(DngHighlightTest, GrabbedAtDayAndNight)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    // One area bit is off, so the pictures show both checked and unchecked boxes.
    RouteHighlightFlags = 0x31ffe & ~0x400;
    TDngHighlightDlg dlg(&main);
    dlg.show();
    for (bool night : {false, true}) {
        QPalette palette = dlg.palette();
        palette.setColor(QPalette::Window, night ? QColor(30, 30, 40) : QColor(240, 240, 240));
        palette.setColor(QPalette::WindowText, night ? QColor(170, 170, 120) : Qt::black);
        dlg.setPalette(palette);
        const QImage image = dlg.grab().toImage();
        ASSERT_FALSE(image.isNull());
        image.save(QString::fromStdString((folder / (night ? "dnghighlight-night.png" : "dnghighlight-day.png")).string()));
    }
}
