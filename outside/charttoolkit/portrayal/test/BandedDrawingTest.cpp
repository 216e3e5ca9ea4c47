// A render target paints what one drawing was given in bands of rows at once; every pixel comes
// out as the same drawings painted one at a time, each on one painter over the whole texture,
// leave it. The drawings are the overlay's: notices' bands and outlines at fractional places,
// many across the bands' edges, convex and not, thin and wide lines, strokes with miters, a
// pattern brush, and labels with halos, with and without anti-aliasing.
// (On a machine of one core there are no bands, and the two ways are one.)

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "outside/charttoolkit/portrayal/test/PortrayalFixture.h"

namespace sdk::test {
namespace {

constexpr uint32_t kPictureWidth = 1280, kPictureHeight = 1024;

// One drawing on a target, repeatable on another.
using Drawing = std::function<void(gfx::I2DRenderTarget& target)>;

class BandedDrawingTest : public PortrayalTest {
protected:
    // A target over a new texture of the chart picture's size, filled with a chart-like colour.
    struct Canvas {
        SDKRefPtr<vis::scene::ITexture> texture;
        SDKRefPtr<gfx::I2DRenderTarget> target;
    };
    Canvas NewCanvas()
    {
        Canvas made;
        EXPECT_EQ(context_->CreateTexture2D(vis::scene::kTextureFormatRgba, {kPictureWidth, kPictureHeight}, made.texture.put()), SDK_OK);
        const uint32_t bytes = kPictureWidth * kPictureHeight * 4;
        SDKArray* array = nullptr;
        EXPECT_EQ(SDKArrayCreate(SDKAny::kUInt8, 1, &bytes, &array), SDK_OK);
        SDKArrayPtr held(array);
        for (uint32_t i = 0; i < bytes; i += 4) {
            const uint8_t bgra[] = {238, 234, 212, 255};
            std::memcpy(array->data.data() + i, bgra, 4);
        }
        EXPECT_EQ(made.texture->SetupFromPixels({kPictureWidth, kPictureHeight}, vis::scene::kPixelFormatBgra, kPictureWidth * 4,
                                                vis::scene::kRowsTopDown, *array),
                  SDK_OK);
        EXPECT_EQ(context_->CreateRenderTarget(made.texture.get(), made.target.put()), SDK_OK);
        EXPECT_EQ(made.target->SetMeasurementUnits(1), SDK_OK);
        EXPECT_EQ(made.target->SetResolution(124.46f), SDK_OK);
        return made;
    }
    static QImage PixelsOf(vis::scene::ITexture& texture)
    {
        QImage picture(int(kPictureWidth), int(kPictureHeight), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(texture.CopyToPixels({0, 0, kPictureWidth, kPictureHeight}, vis::scene::kPixelFormatBgra, uint32_t(picture.bytesPerLine()),
                                       vis::scene::kRowsTopDown, uint32_t(picture.sizeInBytes()), picture.bits()),
                  SDK_OK);
        return picture;
    }
    SDKRefPtr<geometry::I2DGeometryPath> Figure(const std::vector<PointF2D>& corners, bool closed = true)
    {
        SDKRefPtr<geometry::I2DGeometryPath> path;
        SDKRefPtr<geometry::I2DGeometryPathEditor> editor;
        EXPECT_EQ(paths_->CreatePath(path.put()), SDK_OK);
        EXPECT_EQ(path->GetEditor(editor.put()), SDK_OK);
        editor->BeginFigure(corners.front());
        editor->AddLines(corners.data() + 1, uint32_t(corners.size() - 1));
        editor->EndFigure(closed);
        path->EndEdit();
        return path;
    }
    // A symbol of an SDL command along `path` (null: at the target's origin).
    Drawing Symbol(std::u16string command, SDKRefPtr<geometry::I2DGeometryPath> path, float scale = 1.0f)
    {
        return [this, command = std::move(command), path, scale](gfx::I2DRenderTarget& target) {
            uint16_t symbol = 0;
            SDKRefPtr<base::ISDKStream> parameters;
            ASSERT_EQ(catalog_->ParseCommand(0, command, &symbol, parameters.put()), SDK_OK);
            SDKRefPtr<vis::sdl::IVisualObject> visual;
            ASSERT_EQ(symbolizer_->CreateVisualObject(symbol, &target, scale, parameters.get(), visual.put()), SDK_OK);
            ASSERT_EQ(symbolizer_->Symbolize(visual.get(), &target, path.get(), kIdentityMatrix, nullptr), SDK_OK);
        };
    }
};

TEST_F(BandedDrawingTest, ADrawingPaintedInBandsHoldsThePixelsOfItsDrawingsPaintedOneByOne)
{
    RegisterInstalledSets();
    std::mt19937 random(85);
    const auto within = [&random](double low, double high) { return float(std::uniform_real_distribution<double>(low, high)(random)); };
    std::vector<Drawing> drawings;
    drawings.push_back([](gfx::I2DRenderTarget& target) { ASSERT_EQ(target.SetAntialiasMode(gfx::kAntialiasOn), SDK_OK); });
    for (int i = 0; i < 160; ++i) {
        // A notice's outline about a centre: a convex polygon, or one with a corner pushed in.
        const float cx = within(-40, kPictureWidth + 40), cy = within(-40, kPictureHeight + 40);
        const float rx = within(20, 260), ry = within(12, 200);
        const int corners = 3 + i % 6;
        std::vector<PointF2D> outline;
        for (int k = 0; k < corners; ++k) {
            const double angle = 6.283185307179586 * (k + within(0, 0.6)) / corners;
            const float pull = i % 4 == 3 && k == 1 ? 0.3f : 1.0f;
            outline.push_back({cx + pull * rx * float(std::cos(angle)), cy + pull * ry * float(std::sin(angle))});
        }
        const auto figure = Figure(outline);
        drawings.push_back(Symbol(u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"3\";COLOR:color=\"s52.CHMGD\")", figure));
        drawings.push_back(Symbol(i % 2 ? u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHGRD\")" : u"SDL(s52.LS;WIDTH:width=\"1\";COLOR:color=\"s52.RESBL\")",
                                  figure));
        if (i % 16 == 5) drawings.push_back(Symbol(u"SDL(s52.LC_QUESMRK1)", figure));
    }
    // A stroke with miters and a fill with the selection mark's kind of pattern brush, moved by
    // the target's transform.
    drawings.push_back([this](gfx::I2DRenderTarget& target) {
        ASSERT_EQ(target.PushTransform({1, 0, 0, 1, 3.5f, -2.25f}), SDK_OK);
        SDKRefPtr<gfx::I2DRenderTargetFactory> factory;
        ASSERT_EQ(target.GetFactory(factory.put()), SDK_OK);
        SDKRefPtr<gfx::I2DGraphicsPath> zigzag;
        ASSERT_EQ(factory->CreateGraphicsPath(zigzag.put()), SDK_OK);
        {
            SDKRefPtr<gfx::I2DGraphicsPathEditor> editor;
            ASSERT_EQ(zigzag->GetEditor(editor.put()), SDK_OK);
            const PointF2D rest[] = {{400, 500}, {260, 620.5f}, {700, 900}, {500, 130}};
            editor->BeginFigure({100, 100}, gfx::kFigureFilled);
            editor->AddLines(rest, 4);
            editor->EndFigure(gfx::kFigureClosed);
            zigzag->EndEdit();
        }
        SDKRefPtr<gfx::I2DRenderTargetBrush> solid;
        ASSERT_EQ(target.CreateSolidColorBrush({0.1f, 0.6f, 0.2f, 0.8f}, solid.put()), SDK_OK);
        SDKRefPtr<gfx::I2DStrokeStyle> miters;
        const gfx::StrokeStyleProperties properties{0, 0, 0, 0, 0, 10.0f, 0.0f};
        ASSERT_EQ(target.CreateStrokeStyle(properties, nullptr, 0, miters.put()), SDK_OK);
        ASSERT_EQ(target.DrawPath(zigzag.get(), solid.get(), 6.5f, miters.get()), SDK_OK);
        // A dotted tile drawn by a target of its own, as the selection mark's is.
        SDKRefPtr<vis::scene::ITexture> tile;
        ASSERT_EQ(context_->CreateTexture2D(vis::scene::kTextureFormatRgba, {7, 7}, tile.put()), SDK_OK);
        SDKRefPtr<gfx::I2DRenderTarget> tileTarget;
        ASSERT_EQ(context_->CreateRenderTarget(tile.get(), tileTarget.put()), SDK_OK);
        ASSERT_EQ(tileTarget->BeginDraw(), SDK_OK);
        ASSERT_EQ(tileTarget->Clear({0, 0, 0, 0}), SDK_OK);
        ASSERT_EQ(tileTarget->DrawPath(zigzag.get(), solid.get(), 1.0f, nullptr), SDK_OK);
        ASSERT_EQ(tileTarget->EndDraw(), SDK_OK);
        SDKRefPtr<gfx::I2DBitmap> bitmap;
        ASSERT_EQ(target.CreateBitmapFromTexture(tile.get(), bitmap.put()), SDK_OK);
        SDKRefPtr<gfx::I2DRenderTargetBrush> pattern;
        ASSERT_EQ(target.CreateBitmapBrush(bitmap.get(), gfx::kExtendWrap, gfx::kExtendWrap, pattern.put()), SDK_OK);
        ASSERT_EQ(target.FillPath(zigzag.get(), pattern.get()), SDK_OK);
        ASSERT_EQ(target.PopTransform(), SDK_OK);
    });
    // Labels as the text layer draws them: without anti-aliasing, about each point.
    drawings.push_back([](gfx::I2DRenderTarget& target) { ASSERT_EQ(target.SetAntialiasMode(gfx::kAntialiasOff), SDK_OK); });
    for (int i = 0; i < 60; ++i) {
        const Matrix2DF at{1, 0, 0, 1, within(0, kPictureWidth), within(0, kPictureHeight)};
        drawings.push_back([this, at, i](gfx::I2DRenderTarget& target) {
            ASSERT_EQ(target.PushTransform(at), SDK_OK);
            Symbol(u"SDL(aio.AOI_NAME;STRING:string=\"T " + std::u16string(1, char16_t(u'A' + i % 26)) + u" 01/26\")", nullptr,
                   i % 3 ? 0.75f : 1.0f)(target);
            ASSERT_EQ(target.PopTransform(), SDK_OK);
        });
    }
    drawings.push_back([this](gfx::I2DRenderTarget& target) {
        ASSERT_EQ(target.SetAntialiasMode(gfx::kAntialiasOn), SDK_OK);
        Symbol(u"SDL(s52.QUESMRK1)", Figure({{600.5f, 500.25f}, {700, 520}, {640, 610}}))(target);
    });

    Canvas banded = NewCanvas(), oneByOne = NewCanvas();
    ASSERT_EQ(banded.target->BeginDraw(), SDK_OK);
    for (const Drawing& drawing : drawings) drawing(*banded.target);
    ASSERT_EQ(banded.target->EndDraw(), SDK_OK);
    for (const Drawing& drawing : drawings) {
        ASSERT_EQ(oneByOne.target->BeginDraw(), SDK_OK);
        drawing(*oneByOne.target);
        ASSERT_EQ(oneByOne.target->EndDraw(), SDK_OK);
    }
    const QImage a = PixelsOf(*banded.texture), b = PixelsOf(*oneByOne.texture);
    int differing = 0, painted = 0;
    const QRgb chart = qRgb(212, 234, 238);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y);
            painted += b.pixel(x, y) != chart;
        }
    EXPECT_GT(painted, 100000) << "the drawings cover much of the picture";
    EXPECT_EQ(differing, 0) << "pixels differ between the banded drawing and the drawings one by one";
}

}  // namespace
}  // namespace sdk::test
