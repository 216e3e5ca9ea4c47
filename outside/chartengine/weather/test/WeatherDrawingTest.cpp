// The weather layer drawn by the chart engine's draw object: areas, isolines, arrows and the
// alarm zone, by day and by night.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weather/WeatherComponent.h"
#include "tests/TestSupport.h"

namespace ce::weather {
namespace {

using korvan::win::OleDate;
using korvan::win::S_OK;

struct Picture {
    int coloured = 0;  // pixels that are no longer white
    int dark = 0;      // of those, the near-black ones (lines, arrows)
    int reddish = 0;
    // The mean runs over all pixels, the white ones included, from 0 for black to 1 for white. An
    // untouched picture therefore gives 1.
    double meanValue = 0;
};

Picture measure(const QImage& image)
{
    Picture p;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The brightness is added before white pixels are skipped; otherwise the mean would
            // depend on how much of the picture was covered.
            sum += c.valueF();
            // The comparison is exact, so even a faintly tinted pixel at the edge of a smoothed
            // line counts as coloured.
            if (c == QColor(Qt::white)) continue;
            ++p.coloured;
            if (c.value() < 60) ++p.dark;
            // Red has to lead both other channels by more than 40: (200, 100, 90) counts, while
            // (200, 170, 90) does not, as 200 is not above 210.
            if (c.red() > c.green() + 40 && c.red() > c.blue() + 40) ++p.reddish;
        }
    p.meanValue = sum / (image.width() * image.height());
    return p;
}

class WeatherDrawing : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests may use
    // layer_ without checking it. The forecast is loaded through the properties face of the same
    // object that layer_ holds.
    void SetUp() override
    {
        gfs_ = korvan::test::sharedDataFile("grib/gfs_10u_10v_prmsl_extract.grb");
        if (gfs_.empty()) GTEST_SKIP() << korvan::test::sharedDataMissing("grib/gfs_10u_10v_prmsl_extract.grb");
        ASSERT_EQ(CreateWeatherLayer(layer_), S_OK);
        ASSERT_EQ(std::dynamic_pointer_cast<WeatherProperties>(layer_)->PutProperty(kPropForecastFileV500, Variant(gfs_.string())), S_OK);
    }

    // Draws one picture from scratch, with its own projection, engine and white image, so that
    // pictures differ only by the arguments. What to draw travels in the query's properties; the
    // view table carries just the wind symbol. The engine collects the query first and then plays
    // it onto the painter, with the same context and view both times.
    QImage draw(const LayerProperties& properties, int32_t scheme = kDayBright)
    {
        Projection projection;
        projection.setScreenSize(QSize(640, 480));
        ProjectionInit init;
        init.scale = 30000000;
        init.center = GeoPoint{geo::deg2nrm(-20.0), geo::deg2nrm(50.0)};
        projection.put(init);
        QImage image(640, 480, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and measure() takes everything that is not white as
        // drawn.
        image.fill(Qt::white);
        QPainter painter(&image);
        Draw engine;
        engine.setColours(colourTable(scheme));
        DrawContext ctx{&painter, projection.screenRect(), &engine, &projection, nullptr, nullptr};
        GeoRect area{};
        projection.viewRect(area);
        const std::shared_ptr<Query> query = layer_->CreateQuery(geo::GeoCover(area), uint32_t(init.scale), properties);
        const PropertyTable view{{kViewWindSymbol, Variant(int32_t(1))}};
        EXPECT_EQ(engine.collect({query}, ctx, view), S_OK);
        EXPECT_EQ(engine.play(ctx, view), S_OK);
        return image;
    }

    // This is the time the forecast file is valid for; a day later the same file has nothing to
    // show.
    const Variant time_{OleDate{*korvan::win::EncodeOleDate({2011, 10, 11, 0, 0, 0, 0})}};
    std::filesystem::path gfs_;
    std::shared_ptr<WeatherGeoDatabase> layer_;
};

TEST_F(WeatherDrawing, WhatTheDrawingPropertiesAskForIsDrawn)
{
    EXPECT_EQ(measure(draw({{kDrawTime, time_}})).coloured, 0) << "no class asked for";
    // The limit is 276480 of the 307200 pixels. The check that an area has no dark pixels matters
    // for the next picture, where dark pixels are taken as isobars.
    const Picture area = measure(draw({{kDrawTime, time_}, {kDrawArea, Variant(int32_t(kPressure))}}));
    EXPECT_GT(area.coloured, 640 * 480 * 9 / 10) << "pressure areas cover the view";
    EXPECT_EQ(area.dark, 0);
    const Picture lines = measure(draw({{kDrawTime, time_}, {kDrawLines, Variant(int32_t(kPressure))}}));
    EXPECT_GT(lines.dark, 2000) << "isobars";
    // At most a fifth of the view, 61440 pixels, may be touched, which tells lines from filled
    // areas.
    EXPECT_LT(lines.coloured, 640 * 480 / 5);
    const Picture arrows = measure(draw({{kDrawTime, time_}, {kDrawValues, Variant(int32_t(kWind))}}));
    EXPECT_GT(arrows.dark, 1000) << "feathered wind arrows";
    // OLE dates count in days, so adding 1 asks for the same hour of the next day.
    const Picture after = measure(draw({{kDrawTime, Variant(OleDate{time_.Get<OleDate>()->days + 1})},
                                        {kDrawArea, Variant(int32_t(kPressure))}}));
    EXPECT_EQ(after.coloured, 0) << "a time after the forecast shows nothing";
}

TEST_F(WeatherDrawing, TheAlarmZoneCoversWhereTheExpressionHolds)
{
    // The expression gives class, attribute, comparison and threshold. Pressure at sea level lies
    // near 100000 Pa, so "above 50000" holds at every point and "below 50000" at none.
    const LayerProperties everywhere{{kDrawTime, time_}, {kDrawArea, Variant(int32_t(kAlarmZone))},
                                     {kDrawExpression, Variant("1,5,>,50000.000000")}};
    EXPECT_GT(measure(draw(everywhere)).reddish, 640 * 480 * 9 / 10);
    const LayerProperties nowhere{{kDrawTime, time_}, {kDrawArea, Variant(int32_t(kAlarmZone))},
                                  {kDrawExpression, Variant("1,5,<,50000.000000")}};
    EXPECT_EQ(measure(draw(nowhere)).reddish, 0);
    // storm force wind somewhere in the view, drawn with its outline
    const LayerProperties wind{{kDrawTime, time_}, {kDrawArea, Variant(int32_t(kAlarmZone))},
                               {kDrawValues, Variant(int32_t(kAlarmZone))}, {kDrawExpression, Variant("4,15,>,10.000000")}};
    // The two bounds together show that the zone follows the wind field: some of the view is red,
    // but less than half of it, 153600 pixels.
    const Picture storm = measure(draw(wind));
    EXPECT_GT(storm.reddish, 0);
    EXPECT_LT(storm.reddish, 640 * 480 / 2);
}

TEST_F(WeatherDrawing, AtNightTheWeatherIsDarker)
{
    const LayerProperties areas{{kDrawTime, time_}, {kDrawArea, Variant(int32_t(kWind))}};
    // Both pictures use the same properties and the same white ground, leaving the colour scheme
    // as the one difference. The required gap of 0.05 is a twentieth of the full brightness range.
    const QImage day = draw(areas, kDayBright), night = draw(areas, kNight);
    // against the same white ground, the night colours take more of its light
    EXPECT_LT(measure(night).meanValue, measure(day).meanValue - 0.05);
}

}  // namespace
}  // namespace ce::weather
