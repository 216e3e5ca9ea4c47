#pragma once
// A renderer's drawing of its notices over transparent pixels, kept from one pass to the next
// and put over each chart picture as drawing them straight on it would paint it: a pixel one
// drawing covers comes out the very same, one that several drawings cover within a level or two
// of it (the blending's rounding taken once rather than at every drawing).

#include <QImage>

#include <cstdint>
#include <utility>
#include <vector>

#include "outside/charttoolkit/Scene.h"
#include "outside/charttoolkit/SdkResult.h"
#include "outside/charttoolkit/SdkTypes.h"

namespace navtor {

struct NoticeLayer {
    QImage pixels;  // premultiplied ARGB, the chart picture's size; transparent where nothing was drawn
    // Of each row, the columns [first, end) between its first and its last pixel drawn over;
    // first == end: none.
    std::vector<std::pair<int32_t, int32_t>> drawnColumns;
};

// The pixels of a texture of `size` as a layer; SDK_E_INTERNAL when they cannot be read.
sdk::SDKResult LayerOfTexture(const sdk::vis::scene::ITextureSP& texture, const sdk::SizeU& size, NoticeLayer& out);

// Puts the layer over the picture (of the layer's size, 32 bits a pixel): every pixel of the
// picture taken as opaque, the layer's blended over it (source over, premultiplied, as the
// raster painter blends). False, the picture left alone, for a picture of another size.
bool PutOver(const NoticeLayer& layer, QImage& picture);

}  // namespace navtor
