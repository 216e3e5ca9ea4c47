// The overview panel fit and the remote view clients' chart picture: the rules on their own,
// then on the window started through its real start-up.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QFrame>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <functional>

#include "chartview/MapView.h"
#include "mainwindow/remote/ForScreenImage.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/loop/OverviewPanelFit.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::mainwindow {
namespace {

// Each case changes a few inputs of one base layout and works out the expected height by hand. The
// height is the top of whatever ends the overview, less a gap of 2, less the overview's own top of
// 404 (the data blocks' end at 400 plus 4). With the notice hidden that is 970 + 30 - 2 - 404 =
// 594.
TEST(OverviewPanelFit, TheOverviewReachesTheFirstLowerPanelShown)
{
    // Side panel 262 wide, data blocks ending at 400, a notice place of 30 at 970.
    const auto base = [] {
        // Panel tops and the tool pages' height are left at their defaults here; the first case
        // shows that the notice place then sets the limit.
        loop::OverviewFitInputs in;
        in.sidePanelWidth = 262;
        in.screenHeight = 1024;
        in.dataBlocksBottom = 400;
        in.noticeTop = 970;
        in.noticeHeight = 30;
        return in;
    };
    // toolPagesTop stays empty unless the tool pages have a height. They sit 2 above the panel
    // below them: 800 - 2 - 300 = 498, and the overview gets 498 - 404 = 94. At a height of 700
    // their top is 1000 - 2 - 700 = 298, above 404, so the height stops at 0 instead of going
    // negative.
    struct Case {
        const char* what;
        std::function<void(loop::OverviewFitInputs&)> set;
        int height;
        std::optional<int> toolPagesTop;
    } cases[] = {
        {"hidden notice: down to its bottom", [](auto&) {}, 1000 - 2 - 404, std::nullopt},
        {"shown notice: down to its top", [](auto& in) { in.noticeShown = true; }, 970 - 2 - 404, std::nullopt},
        {"waypoint panel first", [](auto& in) { in.waypointPanelTop = 800; in.autopilotPanelTop = 900; }, 800 - 2 - 404, std::nullopt},
        {"waypoint panel ignored on a 600-line screen",
         [](auto& in) { in.screenHeight = 600; in.waypointPanelTop = 800; in.autopilotPanelTop = 900; }, 900 - 2 - 404, std::nullopt},
        {"TimeZero panel", [](auto& in) { in.timeZeroPanelTop = 850; }, 850 - 2 - 404, std::nullopt},
        {"tool pages sit on the waypoint panel",
         [](auto& in) { in.waypointPanelTop = 800; in.toolPagesHeight = 300; }, 498 - 404, 498},
        {"no room: height 0", [](auto& in) { in.toolPagesHeight = 700; }, 0, 298},
        {"room for a low overview: it is shown that low", [](auto& in) { in.waypointPanelTop = 800; in.toolPagesHeight = 335; }, 59, 463},
    };
    for (const Case& c : cases) {
        // A fresh base for each case, so that no setting carries over into the next one.
        loop::OverviewFitInputs in = base();
        c.set(in);
        const loop::OverviewFit fit = loop::FitOverviewPanel(in);
        EXPECT_EQ(fit.height, c.height) << c.what;
        EXPECT_EQ(fit.toolPagesTop, c.toolPagesTop) << c.what;
        // The side panel's 262 less one pixel at each side, which also gives the left edge of 1.
        EXPECT_EQ(fit.width, 260) << c.what;
        EXPECT_EQ(fit.top, 404) << c.what;
        EXPECT_EQ(fit.left, 1) << c.what;
    }
}

// A picture of horizontal stripes: row y has the grey level y.
QImage Stripes(int width, int height)
{
    // A pixel's grey level tells which row it came from, as long as the picture has at most 256
    // rows; qRgb keeps just the low 8 bits of each level.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(y, y, y));
    return image;
}

TEST(OverviewPanelFit, TheShownPictureKeepsTheOldOneUntilTheViewDraws)
{
    const QColor face(10, 200, 30);
    // The chart picture's pixels are never filled, so the test looks at its size alone.
    QImage chart(100, 200, QImage::Format_RGB32);
    QImage shown = Stripes(100, 200);
    // The cut is the same above and below: (200 - 100) / 2 = 50 rows go at each end.
    loop::ResizeOverviewPictures(chart, shown, QSize(100, 100), face);
    // Shrinking shows the middle band: rows 50..149 of the old picture.
    EXPECT_EQ(shown.size(), QSize(100, 100));
    EXPECT_EQ(chart.size(), QSize(100, 100));
    EXPECT_EQ(qRed(shown.pixel(5, 0)), 50);
    EXPECT_EQ(qRed(shown.pixel(5, 99)), 149);

    shown = Stripes(100, 100);
    // The margin is (160 - 100) / 2 = 30 rows, so old rows 0 to 99 land on rows 30 to 129, and
    // rows 29 and 130 are the first ones of plain face colour.
    loop::ResizeOverviewPictures(chart, shown, QSize(100, 160), face);
    // Growing centres the old picture on the button face.
    EXPECT_EQ(shown.pixel(5, 29), face.rgb());
    EXPECT_EQ(qRed(shown.pixel(5, 30)), 0);
    EXPECT_EQ(qRed(shown.pixel(5, 129)), 99);
    EXPECT_EQ(shown.pixel(5, 130), face.rgb());
}

// Takes the place of the remote clients and keeps what it was handed, so a test can tell that
// nothing was sent from an empty list.
class RecordingClients final : public RemoteViewClientsForScreenImage {
public:
    int SendPictureFile(const std::filesystem::path& file) override
    {
        sent.push_back(file);
        // Read back during the call, so the picture is the file as it stood when sent. A file that
        // cannot be read gives a null image of size 0 x 0, which the size comparison then catches.
        sentImage = QImage(QString::fromStdString(file.string()));
        return 1;
    }
    std::vector<std::filesystem::path> sent;
    QImage sentImage;
};

class ScreenAndOverview : public test::StartedWindowTest {
protected:
    ScreenAndOverview()
    {
        // The form is a member and is already built when this body runs; the window is started and
        // shown before each test begins.
        StartShown(form, true);
    }
    // A pass of the main tick that asks for the overview fit or the third view's picture.
    void Pass() { form.iTimers1Timer1(nullptr); }

    TForm1 form;
};

TEST_F(ScreenAndOverview, TheOverviewPanelFillsTheSidePanelBelowTheDataBlocksAndMakesRoomForTheToolPages)
{
    form.OverviewResizePending = true;
    Pass();
    // This bevel's top edge marks the end of the data blocks, as the 400 does in the fit's table.
    const int blocksBottom = form.NavStationBevel->y();
    EXPECT_FALSE(form.OverviewResizePending);
    EXPECT_EQ(form.MiniPanel->pos(), QPoint(1, blocksBottom + 4));
    EXPECT_EQ(form.MiniPanel->width(), form.MainPanel->width() - 2);
    // Down to the track-control panel at the side panel's foot.
    ASSERT_TRUE(form.ApPanel->isVisible());
    EXPECT_EQ(form.MiniPanel->y() + form.MiniPanel->height(), form.ApPanel->y() - 2);
    EXPECT_EQ(form.OverviewBitmap.size(), form.MiniBox->size());
    EXPECT_EQ(form.OverviewOverlayBitmap.size(), form.MiniBox->size());
    EXPECT_EQ(form.OverviewArea, form.MiniBox->rect());

    // The tool pages come up: they sit on the track-control panel, and the overview ends at their top.
    form.ToolBtn->click();
    // The test does not set OverviewResizePending again: the click itself must lead to the new fit
    // in this pass.
    Pass();
    ASSERT_TRUE(form.ToolDlg->isVisible());
    EXPECT_EQ(form.ToolDlg->y() + form.ToolDlg->height(), form.ApPanel->y() - 2);
    // No gap here, unlike above the track-control panel: the tool pages' top is the overview's
    // bottom.
    EXPECT_EQ(form.MiniPanel->y() + form.MiniPanel->height(), form.ToolDlg->y());
    EXPECT_EQ(form.OverviewBitmap.size(), form.MiniBox->size());
    test::KeepDayAndNight(form, "overview-panel-with-tool-pages");

    const QImage shot = form.grab().toImage();
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(review);
    shot.save(QString::fromStdString((review / "overview-panel-with-tool-pages.png").string()));
}

TEST_F(ScreenAndOverview, ARemotePictureRequestWritesTheFileSendsItAndIsCleared)
{
    RecordingClients clients;
    form.ConnectScreenImage(&clients, nullptr);
    form.IpRqPanel->show();
    // The picture needs both requests. This one counts a client waiting; the next has the pass
    // handle the third view's drawing, from which the file is written.
    loop::RequestScreenImage();
    loop::RequestThirdViewImage();
    Pass();

    const std::filesystem::path file = home() / "Screens" / "server.jpg";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(clients.sent.size(), 1u);
    EXPECT_EQ(clients.sent[0], file);
    // Sizes are compared, not pixels, since JPEG compression does not keep pixel values exact.
    EXPECT_EQ(clients.sentImage.size(), form.CaptureBitmap.size());
    EXPECT_EQ(loop::MainLoop.counters.screenImageRequestCount, 0);
    EXPECT_EQ(loop::MainLoop.requests.thirdViewImage, 0);
    EXPECT_FALSE(form.IpRqPanel->isVisible());
}

TEST_F(ScreenAndOverview, WithoutARemoteRequestOrWithAFailedSaveNothingIsSentAndTheRequestGoes)
{
    RecordingClients clients;
    form.ConnectScreenImage(&clients, nullptr);
    // The third view drew for another reason: no picture is made.
    loop::RequestThirdViewImage();
    Pass();
    EXPECT_TRUE(clients.sent.empty());
    EXPECT_FALSE(std::filesystem::exists(home() / "Screens" / "server.jpg"));

    // The picture cannot be written: the request is dropped, the next one starts again.
    std::filesystem::create_directories(home() / "Screens" / "server.jpg" / "a folder in the file's place");
    // A folder, itself not empty, now holds the path server.jpg, so the save fails although the
    // Screens folder exists.
    form.IpRqPanel->show();
    loop::RequestScreenImage();
    loop::RequestThirdViewImage();
    Pass();
    EXPECT_TRUE(clients.sent.empty());
    EXPECT_EQ(loop::MainLoop.counters.screenImageRequestCount, 0);
    EXPECT_FALSE(form.IpRqPanel->isVisible());
}

TEST_F(ScreenAndOverview, APictureRequestNoDrawingServesEndsWithItsMarkAfterTenSeconds)
{
    RecordingClients clients;
    form.ConnectScreenImage(&clients, nullptr);
    form.IpRqPanel->show();
    loop::RequestScreenImage();  // the third view never draws for it
    // Nine direct calls stand for nine seconds, so the test does not wait on the clock; the tenth
    // call below ends the request.
    for (int second = 1; second < 10; ++second) form.OnceASecond();
    EXPECT_TRUE(form.IpRqPanel->isVisible()) << "nine seconds in";
    form.OnceASecond();
    EXPECT_FALSE(form.IpRqPanel->isVisible());
    EXPECT_EQ(loop::MainLoop.counters.screenImageRequestCount, 0);
    EXPECT_TRUE(clients.sent.empty());
}

TEST_F(ScreenAndOverview, WithNoClientConnectedThePictureIsStillWrittenAndTheRequestCleared)
{
    // The program's own connection: no remote view server yet.
    loop::RequestScreenImage();
    // ConnectScreenImage is not called in this test, so the pass runs with the connection the
    // window made at its start.
    loop::RequestThirdViewImage();
    Pass();
    EXPECT_TRUE(std::filesystem::exists(home() / "Screens" / "server.jpg"));
    EXPECT_EQ(loop::MainLoop.counters.screenImageRequestCount, 0);
}

TEST_F(ScreenAndOverview, AViewChangeMovesEveryTargetToItsNewScreenPoint)
{
    // A reference into the shared target table: the copy taken next is put back at the end, so
    // that later tests find the entry as it was.
    sentences::Arpa_typ& target = sentences::TargetTable[5];
    const auto saved = target;
    target.Number = 5;
    ce::GeoPoint centre{};
    ASSERT_TRUE(form.MainView->ScreenToGeo(QPoint(100, 120), centre));
    target.Pos = centre;
    // A point outside the view, so a match below shows that the pass wrote the position.
    target.ScreenPos = {-1, -1};
    loop::RequestViewChanged();
    Pass();
    QPoint expected;
    // The expected point is computed from the position, not taken as (100, 120), because
    // converting to geographic units and back may round.
    ASSERT_TRUE(form.MainView->GeoToScreen(centre, expected));
    EXPECT_EQ(target.ScreenPos.x, expected.x());
    EXPECT_EQ(target.ScreenPos.y, expected.y());
    target = saved;
}

}  // namespace
}  // namespace korvan::mainwindow
