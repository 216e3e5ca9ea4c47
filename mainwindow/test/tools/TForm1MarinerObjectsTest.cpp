// Mariner objects through the program's start-up: marks and circles stored from the main window
// go into the object store, are drawn into the chart image in day and night colours, and are
// drawn again from the store's files after the store has restarted.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chartview/DaylightMode.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "objects/StoreRecords.h"
#include "objects/windows/ObjectListWindowNeeds.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "overlay/OverlayPainter.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {
namespace {

constexpr overlay::Colour kProbeBlue = 0x00FF00FF;   // mariner colour 2, as a colour no chart uses
constexpr overlay::Colour kProbeGreen = 0x0000FFFF;  // mariner colour 3

class TForm1MarinerObjectsTest : public test::StartedWindowTest {
protected:
    ~TForm1MarinerObjectsTest() override
    {
        if (form) form->MapBoxView = nullptr;
    }

    // The window started and shown, its main view put in place over an empty chart.
    void Start()
    {
        form = std::make_unique<TForm1>();
        StartShown(*form, false);
        harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
        harness->start(nullptr, kCentre, 15000);
        form->MapBoxView = &harness->view;
        form->ScaleIndex = loop::ScaleIndexOf(15000);
        form->SymbolBtn->setChecked(true);  // the mariner objects are shown
    }
    // The chart image of the scheme, with the mariner colours 2 and 3 as probe colours.
    QImage ChartImage(int scheme)
    {
        form->OverlayPainter_->Frame().colourScheme = chartview::DaylightModeOfChartScheme(scheme);
        form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(scheme);
        form->OverlayPainter_->Frame().palette.UINFB = kProbeBlue;
        form->OverlayPainter_->Frame().palette.ARPAT = kProbeGreen;
        form->OverlayPainter_->RepaintChart();
        form->PaintOverlay(false);
        return form->OverlayPainter_->OverlayImage();
    }
    static bool Near(const QImage& image, QPoint p, overlay::Colour colour, int r = 2)
    {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (image.valid(p + QPoint(dx, dy)) && image.pixelColor(p + QPoint(dx, dy)) == overlay::ToQColor(colour))
                    return true;
        return false;
    }
    ce::GeoPoint At(double bearingDeg, double nm) const
    {
        ce::GeoPoint p{};
        ce::geo::DirPosComputation(kCentre, p, bearingDeg * M_PI / 180.0, nm);
        return p;
    }
    QPoint Screen(const ce::GeoPoint& p) const
    {
        QPoint s;
        EXPECT_TRUE(harness->view.GeoToScreen(p, s));
        return s;
    }

    static constexpr ce::GeoPoint kCentre{-910000000, 457000000};
    std::unique_ptr<chartview::test::ViewHarness> harness;
    std::unique_ptr<TForm1> form;
};

TEST_F(TForm1MarinerObjectsTest, StoredObjectsAreDrawnAndDrawnAgainAfterARestart)
{
    Start();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->open) << "the store opens at start-up";

    // An information mark in blue, a green circle outline of 0.1 NM (its second position is
    // written as the drag ends) and a man-overboard mark.
    const ce::GeoPoint mark = At(0, 0.1), centre = At(180, 0.1), edge = At(150, 0.15);
    objects->writes.StoreMarkerPoint(mark, 53, 2, 0);
    objects->window.drawing.drawingColour = 23;
    ASSERT_TRUE(objects->writes.StoreObjectPoint(centre, objects::kKindCircle, false));
    objects::IdRecord circle = objects->store.HeaderBuffer;
    circle.lat2 = overlay::StoreLatitude(edge);
    circle.lon2 = overlay::StoreLongitude(edge);
    objects::IdRecord read;
    auto& engine = objects->store.Engine();
    ASSERT_EQ(engine.ReadEqual(objects::IdIndex, objects::StoreKey::Id(engine, circle.id), rec::Bytes(read)), 0);
    ASSERT_EQ(engine.UpdateRecord(objects::kIdFile, rec::Bytes(circle)), 0);
    objects->writes.StoreMarkerPoint(At(270, 0.2), 50, 1, 0);

    const auto probe = [&](const char* when) {
        const QPoint m = Screen(mark), c = Screen(centre), e = Screen(edge);
        const int r = int(std::hypot(e.x() - c.x(), e.y() - c.y()));
        for (const int scheme : {int(ce::kDayBright), int(ce::kNight)}) {
            const QImage image = ChartImage(scheme);
            EXPECT_TRUE(Near(image, {m.x() - 9, m.y()}, kProbeBlue)) << when << " scheme " << scheme << ": the mark";
            EXPECT_TRUE(Near(image, {c.x(), c.y() - r}, kProbeGreen)) << when << " scheme " << scheme << ": the ring";
            EXPECT_TRUE(Near(image, {c.x() - r, c.y()}, kProbeGreen)) << when << " scheme " << scheme << ": the ring";
            const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
            const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
            std::filesystem::create_directories(review);
            form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(scheme);
            form->OverlayPainter_->RepaintChart();
            form->PaintOverlay(false);
            form->OverlayPainter_->OverlayImage().save(QString::fromStdString(
                (review / (std::string("mariner-objects-") + when + (scheme == ce::kDayBright ? "-day.png" : "-night.png"))).string()));
        }
    };
    probe("stored");
    EXPECT_EQ(objects->chartImageObjects.DrawnCount(), 3);

    // The store restarted: closed, and opened again from its files.
    objects->store.CloseDatabase();
    objects->open = false;
    objects->store.HeaderBuffer = {};
    ASSERT_TRUE(objects->Open(win::ProgramFolder()));
    probe("restarted");
    EXPECT_EQ(objects->chartImageObjects.DrawnCount(), 3) << "read back from the store's files";
}

// With the "Mariner Objects" selection on and showing red objects only, a blue mark placed on
// the chart makes blue and the symbols shown, so the officer sees the mark.
TEST_F(TForm1MarinerObjectsTest, AMarkInAColourTheSelectionHidesMakesItsColourShown)
{
    core::SettingsBlock_typ& block = core::SettingsBlock;
    Start();
    const core::SettingsBlock_typ saved = block;
    block.obj_sel_fixed = 1;
    block.symb_show = 0;
    block.obj_sel_color = 0x01;
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    const ce::GeoPoint mark = At(0, 0.1);
    objects->writes.StoreMarkerPoint(mark, 53, 2, 0);
    EXPECT_EQ(block.obj_sel_color, 0x03) << "blue is shown besides red";
    EXPECT_EQ(block.symb_show, 1) << "the symbols are shown";
    const QPoint m = Screen(mark);
    EXPECT_TRUE(Near(ChartImage(int(ce::kDayBright)), {m.x() - 9, m.y()}, kProbeBlue)) << "the mark is drawn";
    block = saved;
}

// A stored route not in a route record is drawn on the chart while the route display settings
// show other routes (on at start), and left off when they do not.
TEST_F(TForm1MarinerObjectsTest, OtherStoredRoutesAreDrawnAsTheRouteDisplaySettingsSay)
{
    Start();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    EXPECT_TRUE(objects->program.showAllRoutesSelect) << "on at start";
    const ce::GeoPoint first = At(270, 0.2), second = At(0, 0.2);
    ASSERT_TRUE(test::StoreObjectAtPositions(*form, objects::kKindRoute, 7001, {first, second}));
    const QPoint at = Screen(first);
    const QImage drawn = ChartImage(ce::kDayBright);
    EXPECT_TRUE(Near(drawn, at + QPoint(3, 0), overlay::PaletteOfScheme(ce::kDayBright).APLRT, 1)) << "the waypoint's square";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) drawn.save(QString(keep) + "/stored-route-day.png");
    objects->program.showAllRoutesSelect = false;
    EXPECT_FALSE(Near(ChartImage(ce::kDayBright), at + QPoint(3, 0), overlay::PaletteOfScheme(ce::kDayBright).APLRT, 1));
}


// With the line tools in use every tick pass draws the stored lines once more over the overlay's
// moving graphics; the chart image beneath keeps the colours it was drawn in.
TEST_F(TForm1MarinerObjectsTest, TheLineToolsDrawTheStoredLinesOverTheOverlayOnTickPasses)
{
    Start();
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open && objects->objectListSide);
    const ce::GeoPoint first = At(270, 0.2), second = At(90, 0.2);
    // Of type 2: mariner colour 2.
    ASSERT_TRUE(test::StoreObjectAtPositions(*form, objects::kKindLine, 7101, {first, second}));
    const QPoint middle = (Screen(first) + Screen(second)) / 2;
    ASSERT_TRUE(Near(ChartImage(ce::kDayBright), middle, kProbeBlue)) << "the line on the chart image";
    constexpr overlay::Colour kOverBlue = 0x00FFFF00;
    form->OverlayPainter_->Frame().palette.UINFB = kOverBlue;  // what the overlay pass draws now
    form->OwnShipDataReady = true;  // the object layers wait for own ship's data

    form->PaintOverlay(true);
    EXPECT_FALSE(Near(form->OverlayPainter_->OverlayImage(), middle, kOverBlue)) << "no object tools in use";
    objects->objectListSide->SetObjectToolBar(objects::kListLines);
    form->PaintOverlay(false);
    EXPECT_FALSE(Near(form->OverlayPainter_->OverlayImage(), middle, kOverBlue)) << "only on tick passes";
    form->PaintOverlay(true);
    EXPECT_TRUE(Near(form->OverlayPainter_->OverlayImage(), middle, kOverBlue)) << "over the overlay";
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG"))
        for (const int scheme : {ce::kDayBright, ce::kNight}) {
            form->OverlayPainter_->Frame().colourScheme = chartview::DaylightModeOfChartScheme(scheme);
            form->OverlayPainter_->Frame().palette = overlay::PaletteOfScheme(scheme);  // the scheme's own colours
            form->OverlayPainter_->RepaintChart();
            form->PaintOverlay(true);
            form->OverlayPainter_->OverlayImage().save(QString(keep) + "/line-tools-overlay-" + QString::number(scheme) + ".png");
        }
    objects->objectListSide->SetObjectToolBar(objects::kListNothing);
}

}  // namespace
}  // namespace korvan::mainwindow
