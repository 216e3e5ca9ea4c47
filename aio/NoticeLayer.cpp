#include "aio/NoticeLayer.h"

#include <exception>

#include "outside/chartengine/store/FrameThreads.h"

namespace navtor {

using namespace sdk;

namespace {

// The fewest rows worth a thread of their own.
constexpr size_t kLeastRowsPerThread = 64;

// Each of the four bytes of `x` times `a` / 255, rounded as the raster painter rounds.
uint32_t ByteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// A row of the picture made opaque and the layer's row put over it: the raster painter's
// source-over, s + d * (255 - alpha of s) / 255, which leaves d as it is where s is transparent
// and gives s where it is opaque, without a branch, so that the compiler can work several pixels
// at once.
[[gnu::optimize("tree-vectorize")]] void OverRow(uint32_t* __restrict row, const uint32_t* __restrict over, int width)
{
    for (int x = 0; x < width; ++x) {
        const uint32_t s = over[x];
        row[x] = s + ByteMul(row[x] | 0xff000000u, 255u - (s >> 24));
    }
}

// Pixels of the picture made opaque where the layer has nothing.
[[gnu::optimize("tree-vectorize")]] void OpaqueRow(uint32_t* row, int width)
{
    for (int x = 0; x < width; ++x) row[x] |= 0xff000000u;
}

}  // namespace

SDKResult LayerOfTexture(const vis::scene::ITextureSP& texture, const SizeU& size, NoticeLayer& out)
{
    try {
        if (!texture || size.width == 0 || size.height == 0) return SDK_E_INTERNAL;
        if (out.pixels.width() != int(size.width) || out.pixels.height() != int(size.height))
            out.pixels = QImage(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
        if (out.pixels.isNull()) return SDK_E_INTERNAL;
        const uint32_t stride = uint32_t(out.pixels.bytesPerLine());
        if (SDKFailed(texture->CopyToPixels({0, 0, size.width, size.height}, vis::scene::kPixelFormatBgra, stride, vis::scene::kRowsTopDown,
                                            stride * size.height, out.pixels.bits())))
            return SDK_E_INTERNAL;
        out.drawnColumns.assign(size.height, {0, 0});
        const int width = int(size.width);
        ce::store::inSpansOnFrameThreads(size.height, kLeastRowsPerThread, [&](size_t top, size_t bottom) {
            for (size_t y = top; y < bottom; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(out.pixels.constScanLine(int(y)));
                int first = 0, end = width;
                while (first < width && row[first] == 0) ++first;
                while (end > first && row[end - 1] == 0) --end;
                out.drawnColumns[y] = {first, end};
            }
        });
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

bool PutOver(const NoticeLayer& layer, QImage& picture)
{
    if (picture.size() != layer.pixels.size() || picture.depth() != 32 || layer.drawnColumns.size() != size_t(picture.height())) return false;
    uchar* const bits = picture.bits();  // detached here on the caller
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const int width = picture.width();
    ce::store::inSpansOnFrameThreads(size_t(picture.height()), kLeastRowsPerThread, [&](size_t top, size_t bottom) {
        for (size_t y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(bits + qsizetype(y) * bytesPerLine);
            const auto [first, end] = layer.drawnColumns[y];
            OpaqueRow(row, first);
            const auto* over = reinterpret_cast<const uint32_t*>(layer.pixels.constScanLine(int(y)));
            OverRow(row + first, over + first, end - first);
            OpaqueRow(row + end, width - end);
        }
    });
    return true;
}

}  // namespace navtor
