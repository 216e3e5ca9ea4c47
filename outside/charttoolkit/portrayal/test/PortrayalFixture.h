#pragma once
// A graphic context with a render target over a small picture, and the installed portrayal
// catalogues registered in a symbol set catalogue.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <vector>

#include "outside/charttoolkit/Scene.h"
#include "outside/charttoolkit/Sdl.h"

namespace sdk::test {

class PortrayalTest : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 120, kHeight = 80;

    void SetUp() override;
    // A square path of our geometry path factory.
    SDKRefPtr<geometry::I2DGeometryPath> Square(float left, float top, float side, bool closed = true);
    // The picture after drawing: copied back into a grey chart picture.
    QImage Picture();
    // Registers the installed "s52" and "aio" symbol sets.
    void RegisterInstalledSets();
    // Parses and draws one SDL command along `path` (null: at the origin) on the target.
    SDKResult Draw(std::u16string_view command, geometry::I2DGeometryPath* path, float scale = 1.0f);

    static std::filesystem::path Installed(const char* relative);

    SDKRefPtr<vis::scene::IGraphicContext> context_;
    SDKRefPtr<vis::scene::ITexture> texture_;
    SDKRefPtr<gfx::I2DRenderTarget> target_;
    SDKRefPtr<geometry::I2DGeometryPathFactory> paths_;
    SDKRefPtr<vis::sdl::ISymbolSetCatalog> catalog_;
    SDKRefPtr<vis::sdl::ISymbolizer> symbolizer_;
    std::vector<uint8_t> chart_;  // the chart picture: BGRA rows
};

}  // namespace sdk::test
