/*
 * Builds the main window under the day and night colour schemes and checks its tool button
 * pictures, its logo and the colours of the drawn window. A scheme is applied to the whole
 * application and reaches an open form by itself: the recoloured image lists supply new pictures,
 * and the palette and panel faces change with them. The picture tests compare images before and
 * after a switch. The window tests size the form, adapt it, show it and let events run before they
 * grab it, then sample single pixels and save the grabs for viewing.
 */
#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <QApplication>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>

#include "core/colours/ColourScheme.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "mainwindow/test/MainWindowFixture.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

// Gives only the path; the tests that save pictures create the folder. Without the environment
// variable it lies under the current directory.
std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

// Each call returns the same colours, which the cache test relies on: its second switch to night
// must ask for exactly what the first one did. Fields not set here keep their defaults.
core::SourceColours NightChart()
{
    core::SourceColours night;
    night.background = 0x080808;
    night.text = 0x405050;
    night.highlight = 0x303020;
    return night;
}

// The scheme outlives the form, so day is applied before and after each test. A test may then end
// at night, or stop at a failed assertion, without changing the next one's start.
class TForm1LookTest : public test::MainWindowTest {
protected:
    TForm1LookTest() { core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{}); }
    ~TForm1LookTest() override { core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{}); }
};

TEST_F(TForm1LookTest, EveryToolButtonHasItsPictureOnBothBars)
{
    TForm1 form;
    // The buttons' own, then the seven band pictures without ENC, then the Base and the Standard
    // display of the category button, then the Auto button's second picture and the two radar
    // target buttons' pictures of the selected radar.
    EXPECT_EQ(form.ImageList1.Count(), 30 + 7 + 2 + 1 + 2);
    for (const auto& item : form::MainToolItems()) {
        // Entries without a member pointer have no button, and a null member pointer must not be
        // applied to the form.
        if (item.first == nullptr) continue;
        EXPECT_FALSE((form.*item.first)->icon().isNull()) << item.name;
        EXPECT_FALSE((form.*item.twin)->icon().isNull()) << item.name;
    }
    // Every picture has drawn pixels and a transparent background.
    for (int i = 0; i < form.ImageList1.Count(); ++i) {
        const QImage picture = form.ImageList1.Image(i);
        // Counts pixels that are at least partly opaque. More than 20 rules out an empty picture;
        // fewer than 32 * 32 = 1024 means that a full-size picture has at least one fully
        // transparent pixel.
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) opaque += qAlpha(picture.pixel(x, y)) != 0;
        EXPECT_GT(opaque, 20) << i;
        EXPECT_LT(opaque, 32 * 32) << i;
    }
}

TEST_F(TForm1LookTest, PicturesAreRecolouredPerSchemeAndCached)
{
    TForm1 form;
    constexpr int kStdPicture = 1;  // drawn in black and silver, which the schemes change
    const QImage day = form.ImageList1.Image(kStdPicture);
    // Taken before the first switch to night, which must raise it, as those pictures do not exist
    // yet.
    const int builds = form.RecolouredImageLists.Rebuilds();
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, NightChart());
    EXPECT_EQ(form.RecolouredImageLists.LastScheme(TForm1::kToolBarImageKind), core::kSchemeNight);
    const QImage night = form.ImageList1.Image(kStdPicture);
    EXPECT_NE(day, night);
    EXPECT_GT(form.RecolouredImageLists.Rebuilds(), builds);

    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    // Taken after the return to day, so anything built on the way back is not charged to the
    // second switch to night.
    const int afterDay = form.RecolouredImageLists.Rebuilds();
    EXPECT_EQ(form.ImageList1.Image(kStdPicture), day);
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, NightChart());
    EXPECT_EQ(form.RecolouredImageLists.Rebuilds(), afterDay);  // from the cache
    EXPECT_EQ(form.ImageList1.Image(kStdPicture), night);
}

// The logo at the vertical tool bar's foot is a picture in the scheme's colours.
TEST_F(TForm1LookTest, TheLogoIsAPictureInTheSchemesColours)
{
    TForm1 form;
    ASSERT_NE(form.imgLogo, nullptr);
    ASSERT_EQ(form.imgLogo->parentWidget(), form.pnLogo);
    // The panel holds no text of its own that would show beside the picture.
    EXPECT_EQ(form.pnLogo->Caption(), QString());
    const QImage day = form.imgLogo->pixmap().toImage();
    ASSERT_FALSE(day.isNull());
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, NightChart());
    EXPECT_EQ(form.RecolouredImageLists.LastScheme(TForm1::kLogoImageKind), core::kSchemeNight);
    const QImage night = form.imgLogo->pixmap().toImage();
    EXPECT_NE(day, night);
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    // An exact match shows that the day picture is not made from the night one, which would lose
    // colours.
    EXPECT_EQ(form.imgLogo->pixmap().toImage(), day);
}

TEST_F(TForm1LookTest, WholeWindowAtDayAndNight)
{
    std::filesystem::create_directories(ReviewFolder());
    TForm1 form;
    // Set before AdaptToScreenSize so that the layout is made with the full set of buttons.
    form.ToolButtonCount = 30;
    form.resize(1280, 1024);
    form.AdaptToScreenSize();
    form.show();
    QApplication::processEvents();

    struct Shot {
        const char* name;
        int scheme;
        core::SourceColours source;
    } shots[] = {{"TForm1-day.png", core::kSchemeDay, core::SourceColours{}},
                 {"TForm1-night.png", core::kSchemeNight, NightChart()}};
    int toolBarLightness[2] = {};
    for (int n = 0; n < 2; ++n) {
        core::ApplyColourScheme(shots[n].scheme, core::kPresS52, shots[n].source);
        QApplication::processEvents();
        // Without an alpha channel the sampled pixels are fully opaque and can be compared
        // directly with the palette's colours.
        const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The points below are in window coordinates, so they hit the right pixels only if the
        // grab has the window's size.
        ASSERT_EQ(shot.size(), QSize(1280, 1024));
        shot.save(QString::fromStdString((ReviewFolder() / shots[n].name).string()));

        // Read again in each round, since applying the scheme replaces the palette.
        const QPalette look = QApplication::palette();
        // The tool bar's free end, the side panel's face and the empty chart.
        const QPoint toolBar = form.tbSeparator->mapTo(&form, form.tbSeparator->rect().center());
        const QPoint chart = form.MapBox->mapTo(&form, form.MapBox->rect().center());
        const QPoint side = form.MainPanel->mapTo(&form, QPoint(form.MainPanel->width() / 2, 300 + 150));
        EXPECT_EQ(shot.pixelColor(toolBar), look.color(QPalette::Window)) << shots[n].name;
        EXPECT_EQ(shot.pixelColor(chart), look.color(QPalette::Base)) << shots[n].name;
        EXPECT_EQ(shot.pixelColor(side), form.MainPanel->FaceColor()) << shots[n].name;
        toolBarLightness[n] = shot.pixelColor(toolBar).lightness();
    }
    // The checks in the loop compare the window with its own palette and would also pass if both
    // schemes looked alike; this one requires night to be darker.
    EXPECT_LT(toolBarLightness[1], toolBarLightness[0]);

    // The tool pages over the overview, and a notice over the chart.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
    // The loop ended at night, hence the switch back to day above. The notice comes last so that
    // it lies over the chart with the tool pages already open.
    form.ToolBtn->click();
    form.TabSafety->show();
    form.ToolDlg->setCurrentWidget(form.TabSafety);
    form.ShowMessagePanel("Track Control not accepted", "Reason: Unknown.", "OK", "", 1, false, 20, 0);
    QApplication::processEvents();
    const QImage pages = form.grab().toImage();
    pages.save(QString::fromStdString((ReviewFolder() / "TForm1-toolpages-day.png").string()));
    // Four pixels in from the corner is inside the panel but clear of its text and button.
    const QPoint notice = form.PanelMessage->mapTo(&form, QPoint(4, 4));
    EXPECT_EQ(pages.pixelColor(notice), form.PanelMessage->FaceColor());
}

TEST_F(TForm1LookTest, VerticalToolBarOnAWideScreen)
{
    std::filesystem::create_directories(ReviewFolder());
    // Set before the form is built, so the form meets the wide screen from the start.
    Screen(1920, 1080, true);
    TForm1 form;
    form.ToolButtonCount = 30;
    form.resize(1920, 1080);
    form.AdaptToScreenSize();
    form.ckHideXClick(nullptr);
    form.show();
    QApplication::processEvents();
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QString::fromStdString((ReviewFolder() / "TForm1-vertical-day.png").string()));

    EXPECT_TRUE(form.ToolBar1->isHidden());
    // The chart gets the width that the vertical bar and the side panel leave, and the full
    // height, because the hidden horizontal bar takes no strip at the top.
    EXPECT_EQ(form.MapPanel->geometry(), QRect(form.ToolBar2->width(), 0,
                                               1920 - form.ToolBar2->width() - form.MainPanel->width(), 1080));
    EXPECT_EQ(form.MainPanel->y(), 0);
    // 1080 / 34.5 is 31.3, cut to 31. Thirty buttons of that height take 930 rows, so row 1075
    // lies below them on the bar's bare face.
    EXPECT_EQ(form.ToolBar2->ButtonHeight(), static_cast<int>(1080 / 34.5));
    const QPoint belowButtons(form.ToolBar2->width() / 2, 1075);
    EXPECT_EQ(shot.pixelColor(belowButtons), QApplication::palette().color(QPalette::Window));
}

}  // namespace
}  // namespace korvan::mainwindow
