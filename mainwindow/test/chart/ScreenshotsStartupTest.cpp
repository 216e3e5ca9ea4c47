// The screenshot window through the program's start-up: the Log page's "Screenshots" button
// shows it at the bottom right of the chart area, a stored screenshot opens in the picture
// window, and closing the window releases the button. Ctrl+PrintScreen takes a screenshot from
// any window of the program and refreshes the window's list while it shows.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include "mainwindow/links/reports/ForScreenshots.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TObjPic.h"
#include "platform/vcl/Panel.h"
#include "reports/windows/TScreenDlg.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

class ScreenshotsStartupTest : public test::StartedWindowTest {};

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
    const int rightPanel = form.MainPanel != nullptr && form.MainPanel->isVisible() ? form.MainPanel->width() : 0;
    EXPECT_EQ(dlg.frameGeometry().right() + 1, frame.left() + frame.width() - rightPanel);
    EXPECT_EQ(dlg.frameGeometry().bottom() + 1, frame.top() + frame.height());

    dlg.ButtonList->click();
    ASSERT_TRUE(dlg.ListBoxScreens->isVisible());
    test::KeepDayAndNight(dlg, "screenshots");
    dlg.ButtonShowScreen->click();
    auto* picture = form.findChild<objects::TObjPic*>("ObjPic");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->windowTitle(), "261218100800.jpg");
    EXPECT_FALSE(picture->ButtonRemovePic->isVisible());
    EXPECT_GT(qBlue(picture->Picture().pixel(10, 10)), 200);
    dlg.ListBoxScreens->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(picture->windowTitle(), "261218100700.jpg") << "the open picture follows the selection";
    EXPECT_GT(qRed(picture->Picture().pixel(10, 10)), 200);

    // Releasing the button hides both; closing the window releases the button.
    page->btnScreenshots->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(picture->isVisible());
    page->btnScreenshots->click();
    ASSERT_TRUE(dlg.isVisible());
    dlg.ButtonClose->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(page->btnScreenshots->isChecked());
}

std::vector<std::string> StoredShots(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ScreenshotsStartupTest, CtrlPrintScreenTakesAScreenshotAndRefreshesTheShownList)
{
    home().write("Screens/250101000000.jpg", Jpeg(Qt::red));
    const std::filesystem::path screens = home().path() / "Screens";
    TForm1 form;
    StartShown(form, true);
    EXPECT_EQ(1, form.ScreenshotHotKeyRegistered);
    auto* page = form.findChild<LogPage*>("LogPage");
    ASSERT_NE(page, nullptr);
    reports::TScreenDlg& dlg = *ScreenshotsWindowOf(form)->dialog;
    page->btnScreenshots->click();
    ASSERT_TRUE(dlg.isVisible());
    ASSERT_EQ(dlg.Names(), std::vector<std::string>{"250101000000.jpg"});

    // From the main window: the shown list takes the new screenshot.
    QTest::keyClick(&form, Qt::Key_Print, Qt::ControlModifier);
    const std::vector<std::string> stored = StoredShots(screens);
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ(dlg.Names(), stored);
    EXPECT_EQ(uint8_t(0xD8), uint8_t(korvan::test::readFile(screens / stored[1]).at(1))) << "a JPEG";

    // From another window of the program, with the screenshot window hidden.
    page->btnScreenshots->click();
    ASSERT_FALSE(dlg.isVisible());
    std::filesystem::remove(screens / stored[1]);
    QTest::keyClick(&dlg, Qt::Key_Print, Qt::ControlModifier);
    EXPECT_EQ(2u, StoredShots(screens).size());
    // Print without Ctrl is no hot key.
    std::filesystem::remove(screens / StoredShots(screens)[1]);
    QTest::keyClick(&form, Qt::Key_Print);
    EXPECT_EQ(1u, StoredShots(screens).size());
}

}  // namespace
}  // namespace korvan::mainwindow
