// The search-and-rescue window through the program's start-up: the route bar's SAR button opens
// it, the overlay previews its pattern, and "Route" stores the pattern as a route named
// "S.A.R." that becomes the active route.

#include <gtest/gtest.h>

#include <QApplication>

#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <cstring>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ViewScale.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "core/colours/test/SysColourGuard.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/SchemePictures.h"
#include "objects/windows/TSarDlg.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPainter.h"

namespace korvan::mainwindow::test {
namespace {

class SarWindowStartupTest : public StartedWindowTest {
protected:
    ~SarWindowStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute = core::R_typ{};
        SetWindowScheme(core::kSchemeDay);
    }
    // With KORVAN_KEEP_PNG: the main window with the window over it.
    void KeepPicture(QWidget& window, const char* name) const
    {
        const char* keep = std::getenv("KORVAN_KEEP_PNG");
        if (keep == nullptr) return;
        QPixmap shot = form->grab();
        QPainter painter(&shot);
        painter.drawPixmap(form->mapFromGlobal(window.pos()), window.grab());
        painter.end();
        shot.save(QString(keep) + "/" + name);
    }
    // The main view over an empty chart at 1:15000 around `centre`.
    void StartOverEmptyChart(const ce::GeoPoint& centre)
    {
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
        harness->start(nullptr, centre, 15000);
        form->MapBoxView = &harness->view;
        form->ScaleIndex = loop::ScaleIndexOf(15000);
    }
    // The route bar's SAR button pressed; the window it shows, or null.
    objects::TSarDlg* OpenFromRouteBar()
    {
        form->RouteBtn->click();
        auto* btnSar = form->RouteBar->findChild<QToolButton*>("btnSar");
        if (btnSar == nullptr) return nullptr;
        btnSar->click();
        auto* dlg = form->findChild<objects::TSarDlg*>("SarDlg");
        return dlg != nullptr && dlg->isVisible() ? dlg : nullptr;
    }
    core::test::SysColourGuard colours;  // the look of the window library is put back
    std::unique_ptr<TForm1> form;
    std::unique_ptr<chartview::test::ViewHarness> harness;
};

TEST_F(SarWindowStartupTest, SarButtonOpensTheWindowAndRouteStoresTheSquare)
{
    const ce::GeoPoint centre{-910000000, 457000000};
    StartOverEmptyChart(centre);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->open);
    form->RouteBtn->click();
    ASSERT_FALSE(form->RouteBar->isHidden());
    auto* btnSar = form->RouteBar->findChild<QToolButton*>("btnSar");
    ASSERT_NE(btnSar, nullptr) << "the route bar holds the SAR button";
    btnSar->click();
    auto* dlg = form->findChild<objects::TSarDlg*>("SarDlg");
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(btnSar->isChecked());
    EXPECT_TRUE(form->ChartClicks->State.EditToolActive) << "an edit is in progress while the window is open";

    dlg->rgTypeItems[1]->click();  // expanding square, two iterations
    dlg->rgStartItems[1]->click(); // from the chart centre
    form->PaintOverlay(false);
    // The preview: the first leg runs north from the chart centre in the grey of the preview.
    const QImage& overlay = form->OverlayPainter_->OverlayImage();
    QPoint north;
    ce::GeoPoint legEnd{};
    ce::geo::DirPosComputation(centre, legEnd, 0, 0.25);
    ASSERT_TRUE(harness->view.GeoToScreen(legEnd, north));
    // In the grey text colour of the scheme shown.
    const auto previewed = [&](const QImage& image) {
        const QColor grey = core::ToQColor(core::CurrentColours().Sys(core::COLOR_GRAYTEXT));
        int pixels = 0;
        for (int dx = -1; dx <= 1; ++dx) pixels += image.pixelColor(north + QPoint(dx, 0)) == grey;
        return pixels;
    };
    const QColor dayGrey = core::ToQColor(core::CurrentColours().Sys(core::COLOR_GRAYTEXT));
    EXPECT_GT(previewed(overlay), 0) << "the pattern's first leg is previewed";
    KeepPicture(*dlg, "SarDlgStarted-day.png");
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) overlay.save(QString(keep) + "/SarPreview-day.png");
    // At night as the officer switches it: the window colours from the chart's night palette.
    ASSERT_TRUE(ChooseScheme(*form, *harness, core::kSchemeNight));
    QApplication::processEvents();
    form->PaintOverlay(false);
    // The preview takes the night's grey text colour, not the day's.
    ASSERT_NE(core::ToQColor(core::CurrentColours().Sys(core::COLOR_GRAYTEXT)), dayGrey);
    EXPECT_GT(previewed(form->OverlayPainter_->OverlayImage()), 0) << "the previewed leg at night";
    KeepPicture(*dlg, "SarDlgStarted-night.png");
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) overlay.save(QString(keep) + "/SarPreview-night.png");
    ASSERT_TRUE(ChooseScheme(*form, *harness, core::kSchemeDay));

    dlg->btnRoute->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(btnSar->isChecked()) << "hiding releases the SAR button";
    const core::R_typ& route = *core::ActiveRoute;
    EXPECT_EQ(route.count, 9) << "4n + 1 waypoints";
    EXPECT_NE(route.routeId, 0);
    EXPECT_EQ(route.state, chartmanager::clicks::kRouteSelected) << "the route tool's Finish ended the drawing";
    objects::IdRecord header;
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindRoute, route.routeId, header), 0);
    EXPECT_STREQ(header.text, "S.A.R.");
}

// The line bar's area tool chosen for an earlier drawing does not make a search pattern stored
// as a line an area: the pattern is a line in the colour of the window.
TEST_F(SarWindowStartupTest, APatternStoredAsALineStaysALineAfterAnAreaWasDrawn)
{
    StartOverEmptyChart({-910000000, 457000000});
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    form->LineBar->show();
    auto* area = form->LineBar->findChild<QToolButton*>("btnPoly");
    ASSERT_NE(area, nullptr);
    area->click();
    form->btnLiOk->click();

    objects::TSarDlg* dlg = OpenFromRouteBar();
    ASSERT_NE(dlg, nullptr);
    dlg->rgTypeItems[1]->click();
    dlg->rgStartItems[1]->click();
    dlg->btnLine->click();
    const int32_t line = objects->window.drawing.currentObjectId;
    ASSERT_NE(line, 0) << "the window keeps the line it stored";
    objects::IdRecord header;
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindLine, line, header), 0);
    EXPECT_STREQ(header.text, "S.A.R.");
    EXPECT_GE(header.type, 1);
    EXPECT_LE(header.type, 6) << "a line in one of the six colours, not an area (11..16)";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) {
        // As the officer switches the scheme: the daylight list.
        for (const int scheme : {core::kSchemeNight, core::kSchemeDay}) {
            ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
            form->PaintOverlay(false);
            form->grab().save(QString(keep) + (scheme == core::kSchemeDay ? "/SarLine-day.png" : "/SarLine-night.png"));
        }
    }
}

TEST_F(SarWindowStartupTest, TypingAValueHoldsTheMainWindowsEditsOffAndEscapeCancels)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    objects::TSarDlg* dlg = OpenFromRouteBar();
    ASSERT_NE(dlg, nullptr);
    auto* btnSar = form->RouteBar->findChild<QToolButton*>("btnSar");
    dlg->edCourse->clear();
    QTest::keyClicks(dlg->edCourse, "45");
    EXPECT_EQ(dlg->udCourse->Position(), 45);
    EXPECT_EQ(form->TypingHoldOff(), 2);
    form->RefreshEditFields();
    EXPECT_EQ(dlg->edCourse->text(), "45");
    form->RefreshEditFields();
    EXPECT_EQ(dlg->edCourse->text(), " 45 \u00B0");
    // Escape typed in a field is the Cancel button's key: the window goes and the edit ends.
    QTest::keyClick(dlg->edCourse, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(btnSar->isChecked());
    EXPECT_FALSE(form->ChartClicks->State.EditToolActive);
}

}  // namespace
}  // namespace korvan::mainwindow::test
