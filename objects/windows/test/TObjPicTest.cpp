// The picture window: opened at the bottom of the screen with the picture's aspect, enlarged and
// shrunk within its limits, and the object's picture link removed only when the operator agrees.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/test/FramedWindow.h"
#include "objects/windows/TObjPic.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"

namespace korvan::objects::test {
namespace {

struct FakePictureWindow final : MainWindowForPictureWindow {
    bool SideToolBar() const override { return side; }
    bool InformationWindowExists() const override { return infoExists; }
    void RemoveObjectPictureLink() override { ++removed; }
    bool side = false, infoExists = true;
    int removed = 0;
};

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    return image;
}

class TObjPicTest : public ::testing::Test {
protected:
    int ScreenHeight() const { return QGuiApplication::primaryScreen()->geometry().height(); }
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    FakePictureWindow main;
    TObjPic pic{main};
};

TEST_F(TObjPicTest, OpensAtTheBottomWithThePicturesAspect)
{
    pic.Open("/data/info/wreck.png", Picture(400, 200), true);
    ASSERT_TRUE(pic.isVisible());
    EXPECT_EQ(pic.size(), QSize(1012, 537)) << "twice as wide as high";
    EXPECT_EQ(pic.frameGeometry().left(), 0);
    EXPECT_EQ(pic.frameGeometry().bottom() + 1, ScreenHeight()) << "at the bottom of the screen";
    EXPECT_EQ(pic.Image1->size(), QSize(1000, 500));
    EXPECT_EQ(pic.windowTitle(), "/data/info/wreck.png");
    EXPECT_TRUE(pic.ButtonRemovePic->isVisible()) << "an object's picture";

    // A screenshot: no removal; beside a side tool bar the window starts right of it.
    main.side = true;
    pic.Open("screen01.png", Picture(300, 300), false);
    EXPECT_FALSE(pic.ButtonRemovePic->isVisible());
    EXPECT_EQ(pic.size(), QSize(512, 537));
    EXPECT_EQ(pic.frameGeometry().left(), 82);

    // A picture too narrow for the buttons keeps the window's width.
    pic.Open("mast.png", Picture(50, 200), true);
    EXPECT_FALSE(pic.FormCanResize(137));
    EXPECT_EQ(pic.width(), 512);
}

TEST_F(TObjPicTest, EnlargesAndShrinksWithinItsLimits)
{
    pic.Open("p.png", Picture(400, 200), true);
    const struct {
        const char* legend;
        int height;
        int delta;  // wheel; 0 and below shrink
        int expectedHeight;
    } rows[] = {
        {"+ at 900 still enlarges", 900, 120, int((900 - 37) * 1.2 + 37)},
        {"+ above 900 does nothing", 901, 120, 901},
        {"- at 200 still shrinks", 200, -120, int((200 - 37) * 5.0 / 6.0 + 37)},
        {"- below 200 does nothing", 199, -120, 199},
        {"a zero wheel shrinks", 600, 0, int((600 - 37) * 5.0 / 6.0 + 37)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.legend);
        pic.resize(800, r.height);
        pic.FormMouseWheel(r.delta);
        EXPECT_EQ(pic.height(), r.expectedHeight);
        if (r.expectedHeight != r.height) { EXPECT_EQ(pic.frameGeometry().bottom() + 1, ScreenHeight()); }
    }
    pic.resize(512, 537);
    pic.Button1->click();
    EXPECT_EQ(pic.size(), QSize(int(500 * 1.2 + 12), int(500 * 1.2 + 37)));
}

TEST_F(TObjPicTest, RemovesTheLinkOnlyWhenTheOperatorAgrees)
{
    pic.Open("p.png", Picture(400, 300), true);
    boxes.Answer(vcl::IDNO);
    pic.ButtonRemovePic->click();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Are you sure you want to remove this picture link?");
    EXPECT_EQ(boxes.Calls()[0].caption, "Remove Picture link?");
    EXPECT_EQ(main.removed, 0);
    EXPECT_TRUE(pic.isVisible());

    boxes.Answer(vcl::IDYES);
    pic.ButtonRemovePic->click();
    EXPECT_EQ(main.removed, 1);
    EXPECT_FALSE(pic.isVisible());

    // Without the information window nothing is asked.
    main.infoExists = false;
    pic.Open("p.png", Picture(400, 300), true);
    pic.ButtonRemovePicClick();
    EXPECT_EQ(boxes.Calls().size(), 2u);
    EXPECT_TRUE(pic.isVisible());
    QTest::keyClick(&pic, Qt::Key_Escape);
    EXPECT_FALSE(pic.isVisible()) << "Escape is Close";
}

// With [Options] win95_look_enabled the window paints a dialog frame with its close button around
// its client area: the sizes it takes from the picture are the client area's, the picture and
// the buttons lie inside it and the whole frame stands on the screen's bottom edge.
TEST_F(TObjPicTest, WithTheProgramsOwnFrameThePictureAndButtonsStayInsideIt)
{
    const std::unique_ptr<TObjPic> framed = korvan::test::BuildFramed<TObjPic>(main);
    ASSERT_TRUE(korvan::test::HasCloseButtonOnly(*framed));
    framed->Open("/data/info/wreck.png", Picture(400, 200), true);
    QApplication::processEvents();
    QRect client = framed->contentsRect();
    EXPECT_EQ(client.size(), QSize(1012, 537));
    EXPECT_GT(client.top(), 20) << "room for the caption";
    EXPECT_EQ(framed->Image1->geometry(), QRect(client.left() + 6, client.top(), 1000, 500));
    for (QPushButton* b : {framed->Button1, framed->Button2, framed->ButtonRemovePic, framed->ButtonClose})
        EXPECT_TRUE(client.contains(b->geometry())) << b->objectName().toStdString();
    EXPECT_EQ(framed->frameGeometry().bottom() + 1, ScreenHeight());

    framed->Open("screen01.png", Picture(300, 300), false);
    framed->Button2Click();
    QApplication::processEvents();
    client = framed->contentsRect();
    EXPECT_EQ(framed->Image1->size(), QSize(416, 416)) << "shrunk by a sixth from 500";
    EXPECT_TRUE(client.contains(framed->ButtonClose->geometry()));
    EXPECT_EQ(framed->frameGeometry().bottom() + 1, ScreenHeight());
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*framed, "picture-framed"));
    framed->hide();
}

}  // namespace
}  // namespace korvan::objects::test
