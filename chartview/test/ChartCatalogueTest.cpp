/*
 * Checks how chart data sets are chosen by level mask, agency, name or route, and how the chosen
 * ones are searched and drawn as an overlay. Small databases are filled with cells of known
 * bounds, a cChartCatalogue or a CXChartCatalogue selects from them, and the tests compare the
 * names, codes, indexes or pixels that come back. One catalogue object often serves several
 * selections in a row, so these tests also rely on each selection replacing the one before.
 * Several cases lie across 180 degrees, where a western edge is numerically greater than the
 * eastern one. The geometry helpers for routes are also tested on their own, without a database.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chartview/CXChartCatalogue.h"
#include "chartview/ChartCatalogue.h"
#include "chartview/EnumeratedObject.h"
#include "chartview/RouteSelection.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/view/Viewport.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::E_NOINTERFACE;
using korvan::win::E_POINTER;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

GeoPoint pt(double lon, double lat) { return ce::geo::toGeoPoint(lon, lat); }

// Arguments run west, south, east, north in degrees, which is also the member order of GeoRect. A
// rectangle over 180 degrees is written with west greater than east, as in rectOf(170, -45, -170,
// -40), which is 20 degrees wide.
ce::GeoRect rectOf(double west, double south, double east, double north)
{
    return {pt(west, south).lon, pt(west, south).lat, pt(east, north).lon, pt(east, north).lat};
}

struct CellSpec {
    std::string name;
    int32_t level;
    int32_t agency;
    ce::GeoRect bounds;
    // Goes into the data set's identifier together with the name, so a cell with a number other
    // than 0 shows whether a search by name still finds an updated cell.
    uint32_t updateNumber = 0;
};

// A chart database of data sets with the given names, levels, agencies and bounds, each titled
// "Title <name>".
std::shared_ptr<ce::Database> catalogueDatabase(const std::filesystem::path& folder, const std::vector<CellSpec>& cells)
{
    auto db = ce::Database::open(folder, true, "Catalogue");
    for (const CellSpec& c : cells) {
        ce::DataSetRecord r;
        r.cellName = c.name;
        r.id = ce::makeDataSetId(c.updateNumber, c.name);
        r.info.bounds = c.bounds;
        r.info.level = c.level;
        r.info.agency = c.agency;
        ce::setRecordName(r.info, "Title " + c.name);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return the database.
        EXPECT_EQ(db->addDataSet(r), S_OK);
    }
    return db;
}

std::vector<std::string> namesOf(const cChartCatalogue& c)
{
    std::vector<std::string> out;
    for (uint32_t i = 0; i < c.count(); ++i) out.push_back(c.entry(i).nameText());
    return out;
}

// Each test gets a folder and a database of its own. The order of the members matters: db is built
// from home.path(), so home has to be declared first, and db is then let go before home.
class ChartCatalogueTest : public ::testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::Database> db = catalogueDatabase(
        home.path() / "charts",
        {{"GB100001", 1, 540, rectOf(0, 50, 10, 60)},
         {"GB500001", 5, 540, rectOf(1, 51, 2, 52)},
         {"FR500001", 5, 250, rectOf(2, 51, 3, 52)},
         {"NZ900001", 33, 540, rectOf(170, -45, -170, -40), 3}});  // over 180 degrees; level 33; updated
};

// A level picks the mask bit of its remainder by 32: 33 % 32 = 1, so the mask 1 << 1 takes both
// the level 1 and the level 33 cell. Agency -1 stands for any agency. An empty mask is no failure:
// the call still answers true and the catalogue keeps the database, with no entries.
TEST_F(ChartCatalogueTest, ALevelMaskAndAnAgencyChooseTheDataSets)
{
    struct Row {
        const char* legend;
        uint32_t mask;
        int32_t agency;
        std::vector<std::string> names;
    } rows[] = {
        {"nothing in the mask", 0, -1, {}},
        {"level 5, any agency", 1u << 5, -1, {"GB500001", "FR500001"}},
        {"level 5, agency 250", 1u << 5, 250, {"FR500001"}},
        {"level 33 is bit 1", 1u << 1, -1, {"GB100001", "NZ900001"}},
    };
    cChartCatalogue c;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_TRUE(c.SelectByLevelMask(db, row.mask, row.agency));
        EXPECT_EQ(namesOf(c), row.names);
        EXPECT_EQ(c.database(), db);
    }
    EXPECT_EQ(c.entry(1).title, "Title NZ900001");
}

TEST_F(ChartCatalogueTest, NamesAreTakenOnlyWhenEightCharactersLongAndFollowedByASemicolon)
{
    // The semicolon ends a name and does not merely separate two, so the last name of the first
    // row is dropped. A piece of the wrong length, such as the seven characters of GB50001, is
    // passed over without spoiling the names after it.
    struct Row {
        const char* text;
        std::vector<std::string> names;
    } rows[] = {
        {"GB500001;FR500001", {"GB500001"}},
        {"GB500001;FR500001;", {"GB500001", "FR500001"}},
        {"GB50001;FR500001;", {"FR500001"}},
        {"NZ900001;XX000000;", {"NZ900001"}},  // an updated cell by its key; an unknown name passed over
    };
    cChartCatalogue c;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_TRUE(c.SelectByNames(db, row.text));
        EXPECT_EQ(namesOf(c), row.names);
    }
    // A null text is refused, and it also clears the earlier selection together with its database.
    EXPECT_FALSE(c.SelectByNames(db, nullptr));
    EXPECT_EQ(c.count(), 0u);
    EXPECT_EQ(c.database(), nullptr);

    // The entry's record is read again by its key.
    ASSERT_TRUE(c.SelectByNames(db, "NZ900001;"));
    std::vector<uint8_t> record;
    // The record comes back as raw bytes, so its size is asserted before the bytes are read as a
    // DatasetInfoRecord. The level in it is the full 33, not the mask bit 1.
    ASSERT_TRUE(c.GetDatasetInfo(0, record));
    ASSERT_EQ(record.size(), sizeof(ce::DatasetInfoRecord));
    EXPECT_EQ(reinterpret_cast<const ce::DatasetInfoRecord*>(record.data())->level, 33);
    EXPECT_FALSE(c.GetDatasetInfo(1, record));
}

TEST_F(ChartCatalogueTest, RectanglesMeetAcrossTheAntimeridian)
{
    cChartCatalogue c;
    // All bits and any agency select all four cells in the order they were added, so the indexes
    // below are 0 for GB100001, 1 for GB500001, 2 for FR500001 and 3 for NZ900001.
    ASSERT_TRUE(c.SelectByLevelMask(db, 0xFFFFFFFF, -1));
    ASSERT_EQ(namesOf(c).back(), "NZ900001");
    // The cell runs from 170 E to 170 W. The first query crosses the meridian itself, the second
    // lies wholly east of it and the third ends at 165 E, short of the cell; a plain comparison of
    // west and east would go wrong on the first two.
    EXPECT_EQ(c.FindNextIntersecting(0, rectOf(179, -43, -179, -42)), 3);
    EXPECT_EQ(c.FindNextIntersecting(0, rectOf(-175, -44, -174, -41)), 3);
    EXPECT_EQ(c.FindNextIntersecting(0, rectOf(160, -44, 165, -41)), -1);
    // From a start index, and an entry wider than the query.
    EXPECT_EQ(c.FindNextIntersecting(0, rectOf(1.5, 51.5, 1.6, 51.6)), 0);
    // The start index itself is searched too: from 0 the wide GB100001 answers, from 1 GB500001,
    // and from 2 nothing, because FR500001 begins only at 2 E.
    EXPECT_EQ(c.FindNextIntersecting(1, rectOf(1.5, 51.5, 1.6, 51.6)), 1);
    EXPECT_EQ(c.FindNextIntersecting(2, rectOf(1.5, 51.5, 1.6, 51.6)), -1);
    const ce::GeoRect q = rectOf(2.5, 51.5, 2.6, 51.6);
    // The edges are passed here as west, north, east, south, which is not the member order of
    // GeoRect; swapping north and south would still compile.
    EXPECT_EQ(c.FindNextInRect(1, q.west, q.north, q.east, q.south), 2);
}

TEST_F(ChartCatalogueTest, TheOverlayObjectKeepsItsSelectionAndAnswersByIndex)
{
    CXChartCatalogue overlay;
    int32_t labels = 0, mask = -1;
    EXPECT_EQ(overlay.GetShowLabels(labels), S_OK);
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(overlay.GetLevelMask(mask), S_OK);
    EXPECT_EQ(mask, 0);

    // The overlay answers with result codes and hands its values out through references, so the
    // tests below check both the code and what is left in the output on failure.
    EXPECT_EQ(overlay.SelectByLevelMask(db, 1 << 5, -1), S_OK);
    uint32_t count = 0;
    overlay.GetCount(count);
    EXPECT_EQ(count, 2u);
    overlay.GetLevelMask(mask);
    EXPECT_EQ(mask, 1 << 5);
    std::shared_ptr<ce::Database> selected;
    overlay.GetDatabase(selected);
    EXPECT_EQ(selected, db);
    std::string text;
    EXPECT_EQ(overlay.GetDatasetName(1, text), S_OK);
    EXPECT_EQ(text, "FR500001");
    EXPECT_EQ(overlay.GetDatasetTitle(0, text), S_OK);
    EXPECT_EQ(text, "Title GB500001");
    // Two entries are held, so index 2 is the first one out of range. The text is emptied and does
    // not keep the title from the call before.
    EXPECT_EQ(overlay.GetDatasetName(2, text), E_FAIL);
    EXPECT_EQ(text, "");
    int32_t w = 0, n = 0, e = 0, s = 0;
    EXPECT_EQ(overlay.GetDatasetBounds(0, w, n, e, s), S_OK);
    // GetDatasetBounds fills west, north, east, south; the values are put back into GeoRect's
    // order of west, south, east, north before they are compared.
    EXPECT_EQ((ce::GeoRect{w, s, e, n}), rectOf(1, 51, 2, 52));
    int32_t found = 0;
    EXPECT_EQ(overlay.FindNext(0, w, n, e, s, found), S_OK);
    EXPECT_EQ(found, 0);
    // Nothing found is S_FALSE with index -1, which is not a failure code. A caller that only
    // tests for failure has to look at the index as well.
    EXPECT_EQ(overlay.FindNext(0, pt(100, 0).lon, pt(100, 1).lat, pt(101, 1).lon, pt(101, 0).lat, found), S_FALSE);
    EXPECT_EQ(found, -1);
    std::vector<uint8_t> record;
    EXPECT_EQ(overlay.GetDatasetInfo(0, record), S_OK);
    EXPECT_EQ(overlay.GetDatasetInfo(5, record), S_FALSE);
    EXPECT_TRUE(record.empty());

    // By names: the mask goes back to 0. Without a database: emptied, S_OK.
    EXPECT_EQ(overlay.SelectByNames(db, "GB100001;"), S_OK);
    overlay.GetLevelMask(mask);
    EXPECT_EQ(mask, 0);
    // Only a change of the revision is checked, not its direction or size, so the test does not
    // depend on how the number is counted.
    const uint64_t before = overlay.revision();
    EXPECT_EQ(overlay.SelectByLevelMask(nullptr, 0xFF, -1), S_OK);
    overlay.GetCount(count);
    EXPECT_EQ(count, 0u);
    EXPECT_NE(overlay.revision(), before);
    // A null text fails, while a null database a few lines above succeeds; both leave the overlay
    // without a database.
    EXPECT_EQ(overlay.SelectByNames(db, nullptr), E_FAIL);
    overlay.GetDatabase(selected);
    EXPECT_EQ(selected, nullptr);
}

// Drawing on a 400 x 300 picture of the projection centred at 5 E 55 N at 1:8 000 000.
struct Canvas {
    // The context built in the constructor points at this object's own projection, so a Canvas has
    // to stay where it was made: a copy's context would still point into the first one.
    QImage image{400, 300, QImage::Format_RGB32};
    ce::Projection projection;
    ce::DrawContext ctx;
    Canvas()
    {
        image.fill(Qt::white);
        projection.setScreenSize(image.size());
        projection.put(ce::ProjectionInit{8000000, pt(5, 55), {2000, 2000}, 3953, 3953});  // about 1.3 W..11.3 E, 52.5..57.5 N
        ctx.rect = projection.screenRect();
        ctx.projection = &projection;
    }
    // Only pixels of exactly this colour count, so blended text edges are left out. A null area
    // means the whole picture. QRect's bottom and right belong to the rectangle, hence the <= in
    // both loops.
    int count(QColor c, QRect area = QRect()) const
    {
        if (area.isNull()) area = image.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += image.pixelColor(x, y) == c;
        return n;
    }
};

// The overlay holding one data set of the given bounds, from a database of its own in `folder`.
void holdOne(CXChartCatalogue& overlay, const korvan::test::TempProgramFolder& folder, const ce::GeoRect& bounds)
{
    // A fatal assertion in this helper ends the helper only; the calling test goes on with an
    // empty overlay and then fails in its own checks. The mask 0xFF covers levels 0 to 7 and so
    // the level 5 given here.
    ASSERT_EQ(overlay.SelectByLevelMask(catalogueDatabase(folder.path() / "one", {{"XX000001", 5, 1, bounds}}), 0xFF, -1), S_OK);
}

// The view shows about 12.6 degrees of longitude on 400 pixels, close to 32 pixels a degree. A
// cell from 3 E to 7 E is thus about 127 pixels wide and gets its title, while one of 0.05 degrees
// is under 2 pixels wide and gets only its outline.
TEST_F(ChartCatalogueTest, TheOverlayDrawsOutlinesAndTitlesOfWholeWideOutlinesOnly)
{
    const QColor outline(255, 0, 0), label(0, 0, 255);
    struct Row {
        const char* legend;
        ce::GeoRect bounds;
        bool drawn, labelled;
    } rows[] = {
        {"inside the view", rectOf(3, 54, 7, 56), true, true},
        {"cut by the view's north edge into two parts", rectOf(3, 54, 7, 75), true, false},
        {"narrower than 15 pixels", rectOf(5, 54, 5.05, 56), true, false},
        {"outside the view", rectOf(40, 10, 41, 11), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        // A new folder for every row, since holdOne puts its database under the same subfolder
        // name each time.
        korvan::test::TempProgramFolder folder;
        CXChartCatalogue overlay;
        holdOne(overlay, folder, row.bounds);
        Canvas canvas;
        QPainter dc(&canvas.image);
        EXPECT_EQ(overlay.Draw(dc, canvas.ctx, canvas.image.rect(), outline, Qt::green, label), S_OK);
        dc.end();
        EXPECT_EQ(canvas.count(outline) > 0, row.drawn);
        EXPECT_EQ(canvas.count(label) > 0, row.labelled);
    }

    // Labels off; an empty overlay; no projection.
    CXChartCatalogue overlay;
    Canvas canvas;
    QPainter dc(&canvas.image);
    EXPECT_EQ(overlay.Draw(dc, canvas.ctx, canvas.image.rect(), outline, Qt::green, label), S_OK);
    // All 120000 pixels are still white: drawing an empty overlay succeeds and touches nothing.
    EXPECT_EQ(canvas.count(Qt::white), 400 * 300);
    ASSERT_EQ(overlay.SelectByNames(catalogueDatabase(home.path() / "two", {{"XX000002", 5, 1, rectOf(3, 54, 7, 56)}}), "XX000002;"), S_OK);
    overlay.SetShowLabels(0);
    EXPECT_EQ(overlay.Draw(dc, canvas.ctx, canvas.image.rect(), outline, Qt::green, label), S_OK);
    // An image takes one active painter at a time, so this one has to end before the next is
    // opened on the same image below.
    dc.end();
    EXPECT_GT(canvas.count(outline), 0);
    EXPECT_EQ(canvas.count(label), 0);
    ce::DrawContext none;
    QPainter again(&canvas.image);
    EXPECT_EQ(overlay.Draw(again, none, canvas.image.rect(), outline, Qt::green, label), E_FAIL);
}

TEST_F(ChartCatalogueTest, ALabelStaysOneLabelHeightInsideTheTopLeftCorner)
{
    korvan::test::TempProgramFolder folder;
    // West and north edges beyond the view, east and south edges inside: one part.
    auto one = catalogueDatabase(folder.path() / "one", {{"XX000003", 5, 1, rectOf(-30, 54, 6, 80)}});
    CXChartCatalogue overlay;
    ASSERT_EQ(overlay.SelectByLevelMask(one, 0xFF, -1), S_OK);
    Canvas canvas;
    QPainter dc(&canvas.image);
    const QColor label(0, 0, 255);
    overlay.Draw(dc, canvas.ctx, canvas.image.rect(), Qt::red, Qt::green, label);
    dc.end();
    // Ten points turned into pixels, rounded to the nearest: at 96 dots per inch (960 + 36) / 72
    // gives 13. The strips checked below are then 26 rows at the top and 13 columns at the left.
    const int hl = (10 * canvas.image.logicalDpiY() + 36) / 72;
    // Needed for the two checks after it, which a label that was never drawn would pass as well.
    EXPECT_GT(canvas.count(label), 0);
    EXPECT_EQ(canvas.count(label, QRect(0, 0, 400, 2 * hl)), 0);   // below the top by a label height and the gap
    EXPECT_EQ(canvas.count(label, QRect(0, 0, hl, 300)), 0);       // right of the left edge by a label height
}

// Distance of a point from a polyline, pixels.
double distanceToLine(QPointF p, const std::vector<QPointF>& line)
{
    // Returned as it is when the line has fewer than two points.
    double best = 1e9;
    for (size_t i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], d = line[i] - a;
        const double length2 = QPointF::dotProduct(d, d);
        // The foot of the perpendicular, kept within the segment. For a segment from (0, 0) to
        // (10, 0) and the point (13, 4), 130 / 100 = 1.3 is cut to 1, and the distance is 5,
        // measured to the end point. A segment without length takes t = 0 and so gives the
        // distance to its one point, which the corner test of the outline check uses.
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
        const QPointF q = a + t * d - p;
        best = std::min(best, std::sqrt(QPointF::dotProduct(q, q)));
    }
    return best;
}

TEST_F(ChartCatalogueTest, AnOutlineIsTheSameTwoPixelBandOnEveryPainterAndView)
{
    // Whichever way the overlay draws a boundary (filled bars on a plain painter and a north-up
    // view, the pen's stroke otherwise, the clipped line where it leaves the view), the pixels
    // whose centres lie within half a pixel of the outline are in the outline colour, and those
    // beyond the reach of the pen and its caps are untouched.
    const QColor outline(255, 0, 0);
    struct Row {
        const char* legend;
        ce::GeoRect bounds;
        bool antialiased;
        QPointF translation;
        double rotationDeg;
    } rows[] = {
        {"plain painter, north-up view", rectOf(3, 54, 7, 56), false, {}, 0},
        {"antialiased painter", rectOf(3, 54, 7, 56), true, {}, 0},
        {"translated painter", rectOf(3, 54, 7, 56), false, {7, 5}, 0},
        {"turned view", rectOf(3, 54, 7, 56), false, {}, 30},
        {"cut by the view's north edge", rectOf(3, 54, 7, 75), false, {}, 0},
        {"narrower than a pixel", rectOf(5, 54, 5.001, 56), false, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        korvan::test::TempProgramFolder folder;
        CXChartCatalogue overlay;
        holdOne(overlay, folder, row.bounds);
        overlay.SetShowLabels(0);
        Canvas canvas;
        ce::Viewport turned;
        turned.setRotation(row.rotationDeg);
        // The context keeps only a pointer, so the viewport is declared beside the canvas and
        // outlives the drawing. For the rows without rotation the pointer is left alone.
        if (row.rotationDeg != 0) canvas.ctx.viewport = &turned;
        QPainter dc(&canvas.image);
        dc.setRenderHint(QPainter::Antialiasing, row.antialiased);
        dc.translate(row.translation);
        ASSERT_EQ(overlay.Draw(dc, canvas.ctx, canvas.image.rect(), outline, Qt::green, Qt::blue), S_OK);
        dc.end();
        const ce::GeoRect& b = row.bounds;
        std::vector<QPointF> line;
        for (const GeoPoint& corner : {GeoPoint{b.west, b.south}, GeoPoint{b.west, b.north}, GeoPoint{b.east, b.north},
                                       GeoPoint{b.east, b.south}, GeoPoint{b.west, b.south}})
            line.push_back(canvas.ctx.toDevice(corner) + row.translation);
        // Corners are left out of the band: how the pen joins its segments there is its own.
        const auto nearCorner = [&](QPointF p) {
            // The corner is passed as a line of two equal points, which makes this a plain
            // distance between points.
            return std::any_of(line.begin(), line.end(), [&](QPointF corner) { return distanceToLine(p, {corner, corner}) < 1.5; });
        };
        int onLine = 0, wrong = 0;
        for (int y = 0; y < canvas.image.height(); ++y) {
            for (int x = 0; x < canvas.image.width(); ++x) {
                // Measured from the pixel's centre. A pen two pixels wide reaches one pixel to
                // each side, so along an upright or level line a pixel whose centre is within 0.5
                // is covered entirely and has the pure colour even on an antialiased painter.
                const double d = distanceToLine(QPointF(x + 0.5, y + 0.5), line);
                const QColor c = canvas.image.pixelColor(x, y);
                // Both counts belong to the if, joined by the comma. Pixels between 0.5 and 2.25
                // from the line, and those on the line near a corner, count neither way, because
                // their colour depends on the painter and the pen.
                if (d <= 0.5 && !nearCorner(QPointF(x + 0.5, y + 0.5))) ++onLine, wrong += c != outline;
                else if (d > 2.25) wrong += c != Qt::white;  // a square cap's corner is 1.4 pixels out
            }
        }
        // Without this a line that missed the picture altogether would pass with no wrong pixels.
        EXPECT_GT(onLine, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ChartCatalogueTest, FindEnumeratedObjectFindsDataSetsByTheirCellBytesInTheEnumeratorsLayer)
{
    // Copies exactly eight bytes without the terminating zero, so the text given must have at
    // least eight characters.
    auto key = [](const char* cell) {
        std::array<uint8_t, 8> k{};
        std::copy_n(cell, 8, k.begin());
        return k;
    };
    std::shared_ptr<ce::DataSetIterator> sets;
    ASSERT_EQ(db->dataSets(sets), S_OK);
    std::shared_ptr<ce::DataSet> found;
    EXPECT_EQ(FindEnumeratedObject(*db, *sets, key("FR500001"), found), S_OK);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->record().cellName, "FR500001");
    // The enumerator went on from there: an earlier cell is not found again.
    EXPECT_EQ(FindEnumeratedObject(*db, *sets, key("GB500001"), found), E_NOINTERFACE);
    // A failed search clears the output, so the data set of the previous search is not mistaken
    // for a find.
    EXPECT_EQ(found, nullptr);

    // The update layer: each update of the cell in turn, then the end.
    ce::UpdateStep first, second;
    first.updateNumber = 1;
    first.updateDate = 46000;
    second.updateNumber = 2;
    second.updateDate = 46010;
    ASSERT_EQ(db->setHistory("GB500001", {first, second}), S_OK);
    std::shared_ptr<ce::DataSetIterator> updates;
    ASSERT_EQ(db->updateDataSets(updates), S_OK);
    // One enumerator serves both rounds. Each search resumes behind the last find, so the same key
    // gives update 1, then update 2, and then the failure checked after the loop.
    for (uint32_t number : {1u, 2u}) {
        ASSERT_EQ(FindEnumeratedObject(*db, *updates, key("GB500001"), found), S_OK) << number;
        EXPECT_EQ(found->record().layer, ce::DataSetLayer::Update);
        EXPECT_EQ(ce::leadingWord(found->id()), number);
    }
    EXPECT_EQ(FindEnumeratedObject(*db, *updates, key("GB500001"), found), E_NOINTERFACE);
}

// A route as unsigned (longitude, latitude) values in degrees.
std::vector<uint32_t> routeOf(std::initializer_list<std::pair<double, double>> points)
{
    // Longitude and latitude alternate, two values to a point. Negative coordinates are cast with
    // their bits kept, so 175 W becomes a large unsigned value.
    std::vector<uint32_t> out;
    for (const auto& [lon, lat] : points) {
        out.push_back(uint32_t(pt(lon, lat).lon));
        out.push_back(uint32_t(pt(lon, lat).lat));
    }
    return out;
}

TEST(RouteBounds, ARouteAcross180KeepsTheShortSideOfTheCircle)
{
    // The steps are 4 and 2 degrees eastward, so the bounds run from 178 E to 176 W, 6 degrees,
    // and not the long way round. The span is an unsigned difference because the eastern edge,
    // read as signed, is less than the western one.
    const std::vector<GeoPoint> route = {pt(178, -41), pt(-178, -43), pt(-176, -40)};
    const RouteBounds b = BoundsOfRoute(route.data(), route.size());
    EXPECT_EQ(b.west, pt(178, 0).lon);
    EXPECT_EQ(b.east, pt(-176, 0).lon);
    EXPECT_EQ(b.north, pt(0, -40).lat);
    EXPECT_EQ(b.south, pt(0, -43).lat);
    EXPECT_EQ(b.span, uint32_t(pt(-176, 0).lon) - uint32_t(pt(178, 0).lon));
    // Westward steps move the west edge.
    const std::vector<GeoPoint> west = {pt(10, 0), pt(5, 1), pt(7, 2)};
    // The step from 10 to 5 moves the west edge, and the step back to 7 stays inside, so the
    // bounds remain 5 to 10.
    const RouteBounds w = BoundsOfRoute(west.data(), west.size());
    EXPECT_EQ(w.west, pt(5, 0).lon);
    EXPECT_EQ(w.east, pt(10, 0).lon);
}

TEST(RouteSelectionGeometry, SegmentsAndPolylinesMeetTheRectangle)
{
    const ce::GeoRect r = rectOf(1, 51, 2, 52);
    // The two diagonals are told apart where they pass 1 E, the rectangle's west edge: the first
    // is at 51.1 N there, between 51 and 52, the second at 50.7 N, below the south edge. With
    // closed set, a line that goes round the rectangle without touching it counts as meeting it;
    // the open square has no interior and does not.
    struct Row {
        const char* legend;
        std::vector<GeoPoint> points;
        bool closed;
        bool touches;
    } rows[] = {
        {"a point inside", {pt(1.5, 51.5)}, false, true},
        {"a point outside", {pt(3, 51.5)}, false, false},
        {"a segment across from west to east", {pt(0, 51.5), pt(3, 51.5)}, false, true},
        {"a segment across from north to south", {pt(1.5, 53), pt(1.5, 50)}, false, true},
        {"a segment passing north", {pt(0, 53), pt(3, 53)}, false, false},
        {"a segment passing west", {pt(0.5, 50), pt(0.5, 53)}, false, false},
        {"a diagonal cutting the corner", {pt(0.5, 51.6), pt(1.6, 50.5)}, false, true},
        {"a diagonal missing the corner", {pt(0.5, 51.2), pt(1.2, 50.5)}, false, false},
        {"a square round it, closed", {pt(0, 50), pt(0, 53), pt(3, 53), pt(3, 50), pt(0, 50)}, true, true},
        {"the same square open", {pt(0, 50), pt(0, 53), pt(3, 53), pt(3, 50)}, false, false},
        {"a closed square beside it", {pt(5, 50), pt(5, 53), pt(8, 53), pt(8, 50), pt(5, 50)}, true, false},
        {"a closed square inside it", {pt(1.2, 51.2), pt(1.2, 51.8), pt(1.8, 51.8), pt(1.8, 51.2), pt(1.2, 51.2)}, true, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RectTouchesPolyline(r, row.points.data(), row.points.size(), row.closed), row.touches) << row.legend;
    // The crossing count grows for a crossing of the north line west of the rectangle only.
    int crossings = 0;
    // The segment misses the rectangle, hence false, but passes 52 N west of it and is counted. By
    // the even-odd rule an odd number of such crossings tells that a closed line encloses the
    // rectangle. The caller's counter is added to and not reset, so it still stands at 1 after the
    // eastern segment.
    EXPECT_FALSE(SegmentEntersRect(r, pt(0, 53), pt(0, 50), &crossings));
    EXPECT_EQ(crossings, 1);
    EXPECT_FALSE(SegmentEntersRect(r, pt(3, 53), pt(3, 50), &crossings));
    EXPECT_EQ(crossings, 1);
}

TEST_F(ChartCatalogueTest, ARouteChoosesTheDataSetsItMeets)
{
    using korvan::win::HRESULT;
    // The result and the code tell different things: false with S_OK is a valid route that met
    // nothing, false with E_INVALIDARG a route without one whole point. In the first closed area
    // FR500001 lies wholly inside, so no leg touches it and it is found only as enclosed.
    struct Row {
        const char* legend;
        std::vector<uint32_t> route;
        uint32_t mask;
        bool result;
        HRESULT code;
        std::vector<std::string> names;
    } rows[] = {
        {"one value", {1}, 0xFF, false, E_INVALIDARG, {}},
        {"no values", {}, 0xFF, false, E_INVALIDARG, {}},
        {"one point", routeOf({{1.5, 51.5}}), 0xFFFFFFFF, true, S_OK, {"GB100001", "GB500001"}},
        {"a leg over both harbours", routeOf({{0.5, 51.5}, {2.5, 51.5}}), 1u << 5, true, S_OK, {"GB500001", "FR500001"}},
        {"a leg west of the harbours", routeOf({{0.5, 50.5}, {0.5, 52.5}}), 1u << 5, false, S_OK, {}},
        {"a leg over 180 degrees", routeOf({{175, -42}, {-175, -43}}), 1u << 1, true, S_OK, {"NZ900001"}},
        {"a closed area round a harbour",
         routeOf({{1.9, 50.5}, {1.9, 52.5}, {3.5, 52.5}, {3.5, 50.5}, {1.9, 50.5}}), 1u << 5, true, S_OK, {"GB500001", "FR500001"}},
        {"a closed area inside the harbour only",
         routeOf({{2.2, 51.2}, {2.2, 51.8}, {2.8, 51.8}, {2.8, 51.2}, {2.2, 51.2}}), 1u << 5, true, S_OK, {"FR500001"}},
    };
    cChartCatalogue c;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        // Starts as a value that no row expects, so a call that leaves the code unwritten is
        // noticed.
        HRESULT code = E_FAIL;
        // An empty vector may give a null data pointer, and a null pointer means no route at all,
        // which selects everything the filters let through. A real address with a count of 0 keeps
        // the row a test of an empty route.
        static constexpr uint32_t kNone = 0;
        EXPECT_EQ(c.SelectAlongRoute(db, row.route.empty() ? &kNone : row.route.data(), row.route.size(), row.mask, -1, &code),
                  row.result);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(namesOf(c), row.names);
        EXPECT_EQ(c.database(), db);
    }
    // Without a route every data set of the filters; an agency filter applies too.
    EXPECT_TRUE(c.SelectAlongRoute(db, nullptr, 0, 1u << 5, 250));
    // GB500001 has the right level too and falls out only by its agency.
    EXPECT_EQ(namesOf(c), std::vector<std::string>{"FR500001"});
}

TEST_F(ChartCatalogueTest, TheOverlayTakesOnlyArraysOfUnsignedValuesAsRoutes)
{
    CXChartCatalogue overlay;
    const RouteArgument route{routeOf({{0.5, 51.5}, {2.5, 51.5}})};
    // Holds the address of the first argument, which therefore has to stay alive as long as this
    // one is used.
    const RouteArgument byReference{&route};
    const RouteArgument signedValues{korvan::win::Variant(std::vector<int32_t>{1, 2, 3, 4})};
    int32_t mask = 0;
    uint32_t count = 0;
    EXPECT_EQ(overlay.SelectAlongRoute(db, route, 1 << 5, -1), S_OK);
    EXPECT_EQ(overlay.GetCount(count), S_OK);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(overlay.GetLevelMask(mask), S_OK);
    EXPECT_EQ(mask, 1 << 5);
    EXPECT_EQ(overlay.SelectAlongRoute(db, byReference, 1 << 5, 250), S_OK);
    EXPECT_EQ(overlay.GetCount(count), S_OK);
    EXPECT_EQ(count, 1u);
    // The values are of the right number but signed. The refusal empties the selection and yet
    // leaves the mask, so after a failure the mask does not describe what is held.
    EXPECT_EQ(overlay.SelectAlongRoute(db, signedValues, 1 << 5, -1), E_FAIL);
    EXPECT_EQ(overlay.GetCount(count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(overlay.GetLevelMask(mask), S_OK);
    EXPECT_EQ(mask, 1 << 5) << "a refused route leaves the last selection's mask";
    EXPECT_EQ(overlay.SelectAlongRoute(nullptr, route, 1 << 5, -1), E_NOINTERFACE);
    // The overlay reports a valid route that meets nothing as a failure and ends without a
    // database, whereas cChartCatalogue gives S_OK for it and keeps the database.
    EXPECT_EQ(overlay.SelectAlongRoute(db, RouteArgument{routeOf({{50, 0}})}, 1 << 5, -1), E_FAIL) << "nothing added";
    std::shared_ptr<ce::Database> selected;
    EXPECT_EQ(overlay.GetDatabase(selected), S_OK);
    EXPECT_EQ(selected, nullptr);
}

TEST(ChartCatalogueAcross180, ARouteOverTheMeridianFindsTheCellThatSpansIt)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "s57/AA3MSPAN/ENC_ROOT/AA3MSPAN.000");
    korvan::test::TempProgramFolder home;
    auto db = ce::Database::open(home / "charts", true, "Span");
    const ce::import::CellContent cell = ce::import::readS57Cell(file, *db->dictionary());
    ASSERT_EQ(db->addDataSet(cell.dataSet), S_OK);
    // The cell's level comes from the file, so its bit is worked out with the same remainder by 32
    // that the selection uses.
    const uint32_t level = 1u << (uint32_t(cell.dataSet.info.level) % 32);
    cChartCatalogue c;
    struct Row {
        const char* legend;
        std::vector<uint32_t> route;
        bool found;
    } rows[] = {
        {"a leg from 179 E to 179 W", routeOf({{179, 0}, {-179, 0}}), true},
        {"a point at 178 W", routeOf({{-178, 0}}), true},
        {"a point at 0", routeOf({{0, 0}}), false},
        {"a leg far west of it", routeOf({{170, 0}, {175, 0}}), false},
    };
    // The rows are written with latitude 0 as a filler. The loop puts the middle latitude of the
    // cell into every second value, so that only the longitude decides whether a route meets it;
    // this is why the rows are not const.
    const double lat = ce::geo::nrm2deg(cell.dataSet.info.bounds.south) / 2 + ce::geo::nrm2deg(cell.dataSet.info.bounds.north) / 2;
    for (Row& row : rows) {
        SCOPED_TRACE(row.legend);
        for (size_t i = 1; i < row.route.size(); i += 2) row.route[i] = uint32_t(pt(0, lat).lat);
        EXPECT_EQ(c.SelectAlongRoute(db, row.route.data(), row.route.size(), level, -1), row.found);
        EXPECT_EQ(c.count(), row.found ? 1u : 0u);
    }
}

}  // namespace
}  // namespace korvan::chartview::test
