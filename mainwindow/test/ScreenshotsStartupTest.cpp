// The screenshot window through the program's start-up: the Log page's "Screenshots" button
// shows it at the bottom right of the chart area, a stored screenshot opens in the picture
// window, and closing the window releases the button.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QToolButton>

#include "mainwindow/ForScreenshots.h"
#include "mainwindow/LogPage.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TObjPic.h"
#include "platform/vcl/Panel.h"
#include "reports/windows/TScreenDlg.h"

namespace korvan::mainwindow {
namespace {

class ScreenshotsStartupTest : public test::StartedWindowTest {};

// The picture is encoded in memory. JPEG is lossy, so the test later checks that a colour channel
// exceeds 200 rather than comparing exact colours.
std::string Jpeg(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toStdString();
}

TEST_F(ScreenshotsStartupTest, TheButtonShowsTheWindowWhoseListOpensScreenshotsInThePictureWindow)
{
    // The third file has the .jpg ending but neither a digit name nor picture content, and only
    // the first two are expected in the list.
    home().write("Screens/261218100700.jpg", Jpeg(Qt::red));
    home().write("Screens/261218100800.jpg", Jpeg(Qt::blue));
    home().write("Screens/broken00000.jpg", "not listed");
    TForm1 form;
    StartShown(form, true);
    auto* page = form.findChild<LogPage*>("LogPage");
    ASSERT_NE(page, nullptr);
    ScreenshotsWindow* window = ScreenshotsWindowOf(form);
    ASSERT_NE(window, nullptr);
    reports::TScreenDlg& dlg = *window->dialog;
    EXPECT_FALSE(dlg.isVisible());

    page->btnScreenshots->click();
    ASSERT_TRUE(page->btnScreenshots->isChecked());
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Names(), (std::vector<std::string>{"261218100700.jpg", "261218100800.jpg"}));
    const QRect frame = form.frameGeometry();
    // The panel takes up room only while visible, so a hidden one counts as width 0 and the dialog
    // then meets the frame's right edge.
    const int rightPanel = form.MainPanel != nullptr && form.MainPanel->isVisible() ? form.MainPanel->width() : 0;
    // QRect::right() is left + width - 1: a frame from 0 with width 1280 ends at 1279, hence the +
    // 1 here and for bottom().
    EXPECT_EQ(dlg.frameGeometry().right() + 1, frame.left() + frame.width() - rightPanel);
    EXPECT_EQ(dlg.frameGeometry().bottom() + 1, frame.top() + frame.height());

    dlg.ButtonList->click();
    ASSERT_TRUE(dlg.ListBoxScreens->isVisible());
    test::KeepDayAndNight(dlg, "screenshots");
    // The test has selected nothing itself, and the last entry, the blue picture, is expected to
    // open.
    dlg.ButtonShowScreen->click();
    auto* picture = form.findChild<objects::TObjPic*>("ObjPic");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->windowTitle(), "261218100800.jpg");
    EXPECT_FALSE(picture->ButtonRemovePic->isVisible());
    EXPECT_GT(qBlue(picture->Picture().pixel(10, 10)), 200);
    // ClearAndSelect replaces the old selection, leaving only the red picture's row selected. No
    // second click on the show button is needed.
    dlg.ListBoxScreens->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(picture->windowTitle(), "261218100700.jpg") << "the open picture follows the selection";
    EXPECT_GT(qRed(picture->Picture().pixel(10, 10)), 200);

    // Releasing the button hides both; closing the window releases the button.
    page->btnScreenshots->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(picture->isVisible());
    page->btnScreenshots->click();
    ASSERT_TRUE(dlg.isVisible());
    // Closing from inside the dialog must also uncheck the page's button, or the next click on it
    // would hide instead of show.
    dlg.ButtonClose->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(page->btnScreenshots->isChecked());
}

}  // namespace
}  // namespace korvan::mainwindow
