/*
 * Sets up what the portrayal tests draw with: a graphic context, a grey texture, a render target
 * on that texture and a path factory. Tests draw on the target and get the pixels back from the
 * texture through Picture(). Drawing symbols needs a second step, RegisterInstalledSets(), which
 * makes the catalogue and symbolizer that Draw() uses without checking for them.
 */
#include "outside/charttoolkit/portrayal/test/PortrayalFixture.h"

#include <cstring>

#include "outside/charttoolkit/SdkResources.h"
#include "outside/charttoolkit/builder/Components.h"

namespace sdk::test {

std::filesystem::path PortrayalTest::Installed(const char* relative) { return std::filesystem::path(KORVAN_PROGRAMS_DIR) / "Portrayal" / relative; }

void PortrayalTest::SetUp()
{
    // A failed ASSERT ends SetUp, and the test's body is then not run, so tests can use the
    // members set here without checking them.
    SDKRefPtr<ISDKComponent> component;
    SDKRefPtr<vis::scene::IGraphicContextFactory> factory;
    ASSERT_EQ(SDKCreateComponentInstance(0, "GraphicContextFactoryCID", component.put()), SDK_OK);
    ASSERT_EQ(QueryAs(component.get(), factory), SDK_OK);
    ASSERT_EQ(factory->CreateGraphicContext(0, nullptr, context_.put()), SDK_OK);
    ASSERT_EQ(context_->CreateTexture2D(vis::scene::kTextureFormatRgba, {kWidth, kHeight}, texture_.put()), SDK_OK);
    chart_.assign(kWidth * kHeight * 4, 0x80);  // mid grey, alpha byte unused
    SDKArray* array = nullptr;
    const uint32_t bytes = uint32_t(chart_.size());
    ASSERT_EQ(SDKArrayCreate(SDKAny::kUInt8, 1, &bytes, &array), SDK_OK);
    // Handed to its holder before the next ASSERT, which on failure returns at once and would pass
    // by any release written further down.
    SDKArrayPtr held(array);
    std::memcpy(array->data.data(), chart_.data(), chart_.size());
    // Pixel format, stride and row order are the same as in Picture(), so untouched bytes come
    // back in the layout they went in.
    ASSERT_EQ(texture_->SetupFromPixels({kWidth, kHeight}, vis::scene::kPixelFormatBgra, kWidth * 4, vis::scene::kRowsTopDown, *array),
              SDK_OK);
    ASSERT_EQ(context_->CreateRenderTarget(texture_.get(), target_.put()), SDK_OK);
    ASSERT_EQ(context_->GetGeometryPathFactory(paths_.put()), SDK_OK);
    ASSERT_EQ(target_->SetMeasurementUnits(1), SDK_OK);
    ASSERT_EQ(target_->SetResolution(124.46f), SDK_OK);
}

// Square(10, 10, 40) spans 10 to 50 each way. If closed is false, the side from the bottom left
// corner back to the start is left out.
SDKRefPtr<geometry::I2DGeometryPath> PortrayalTest::Square(float left, float top, float side, bool closed)
{
    SDKRefPtr<geometry::I2DGeometryPath> path;
    SDKRefPtr<geometry::I2DGeometryPathEditor> editor;
    EXPECT_EQ(paths_->CreatePath(path.put()), SDK_OK);
    EXPECT_EQ(path->GetEditor(editor.put()), SDK_OK);
    const PointF2D rest[] = {{left + side, top}, {left + side, top + side}, {left, top + side}};
    editor->BeginFigure({left, top});
    editor->AddLines(rest, 3);
    editor->EndFigure(closed);
    path->EndEdit();
    return path;
}

QImage PortrayalTest::Picture()
{
    EXPECT_EQ(texture_->CopyToPixels({0, 0, kWidth, kHeight}, vis::scene::kPixelFormatBgra, kWidth * 4, vis::scene::kRowsTopDown,
                                     uint32_t(chart_.size()), chart_.data()),
              SDK_OK);
    // A QImage made on a buffer only refers to it. The copy keeps a returned picture unchanged
    // when a later call writes chart_ again.
    return QImage(chart_.data(), int(kWidth), int(kHeight), int(kWidth * 4), QImage::Format_RGB32).copy();
}

// Each call makes a new catalogue and symbolizer. A failed ASSERT leaves only this function and
// the test goes on, so a caller should check symbolizer_ before using it.
void PortrayalTest::RegisterInstalledSets()
{
    SDKRefPtr<ISDKComponent> component;
    SDKRefPtr<vis::sdl::ISymbolSetCatalogFactory> factory;
    ASSERT_EQ(SDKCreateComponentInstance(0, "SDLCatalogFactoryID", component.put()), SDK_OK);
    ASSERT_EQ(QueryAs(component.get(), factory), SDK_OK);
    ASSERT_EQ(factory->CreateCatalog(catalog_.put()), SDK_OK);
    for (const char* psc : {"s52/s52.psc", "aio/aio.psc"}) {
        SDKRefPtr<base::ISDKResource> resource;
        SDKRefPtr<base::ISDKStream> stream;
        ASSERT_EQ(base::SDKGetResource(u"file-system", u"entity", SDKStringCreateA(Installed(psc).string()), 0, 0, resource.put()), SDK_OK)
            << psc;
        ASSERT_EQ(resource->OpenStream(base::kStreamRead, 0, stream.put()), SDK_OK);
        SDKString name;
        // parent_path() drops the slash at the end, so it is put back: the set is registered with
        // its directory as "…/s52/".
        ASSERT_EQ(catalog_->RegisterSymbolSet(SDKStringCreateA(Installed(psc).parent_path().string() + "/"), stream.get(), &name), SDK_OK);
    }
    // Made last, once both sets are registered.
    ASSERT_EQ(catalog_->CreateSymbolizer(symbolizer_.put()), SDK_OK);
}

// Returns the first failure of parsing or of making the visual object, before any drawing begins,
// or else what Symbolize() gave.
SDKResult PortrayalTest::Draw(std::u16string_view command, geometry::I2DGeometryPath* path, float scale)
{
    uint16_t symbol = 0;
    SDKRefPtr<base::ISDKStream> parameters;
    if (const SDKResult parsed = catalog_->ParseCommand(0, command, &symbol, parameters.put()); parsed != SDK_OK) return parsed;
    SDKRefPtr<vis::sdl::IVisualObject> visual;
    if (const SDKResult made = symbolizer_->CreateVisualObject(symbol, target_.get(), scale, parameters.get(), visual.put()); made != SDK_OK)
        return made;
    // BeginDraw() is refused if the test is already drawing. The symbol then joins that drawing,
    // which is left open for the test to end.
    const bool drawing = target_->BeginDraw() == SDK_OK;
    const SDKResult drawn = symbolizer_->Symbolize(visual.get(), target_.get(), path, kIdentityMatrix, nullptr);
    // Also reached when Symbolize() failed, so a drawing begun here does not stay open for the
    // next call.
    if (drawing) target_->EndDraw();
    return drawn;
}

}  // namespace sdk::test
