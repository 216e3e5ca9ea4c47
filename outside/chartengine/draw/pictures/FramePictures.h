#pragma once
// A frame's side of the kept pixels of data sets (KeptDataSetPictures.h): where its data sets are
// painted apart over the cleared frame, those whose pixels a frame before painted alike are copied
// in, and the pixels of those painted are kept, data set by data set on the frame threads.

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "outside/chartengine/draw/Scene.h"

namespace ce {

// Whether the data sets, each through its clip (`cut`, else unclipped), paint pixels apart: no
// two clips share a pixel, and one painted unclipped is the only one with pixels.
bool paintedApart(const std::vector<QRegion>& clip, const std::vector<bool>& cut);

// Holds for each data set of the scene that has a keeper (SceneDataSet::pixelsKept) the pixels
// kept for its look (`looks`, PaintedLook.h) that serve it inside its clip; by data set, whether
// they are held.
std::vector<char> holdKeptPixels(const Scene& scene, const std::vector<QRegion>& clip, const std::vector<uint64_t>& looks);
// Copies into the frame the pixels held (`held`) of each data set, inside its clip; by data set,
// whether its pixels were copied.
std::vector<char> takeKeptPixels(const Scene& scene, const std::vector<QRegion>& clip, const std::vector<uint64_t>& looks,
                                 const std::vector<char>& held, QImage& frame);
// Keeps the pixels inside its clip of each data set with a keeper that was painted, not copied,
// and paints anything there: each painted alone over the cleared frame.
void keepPaintedPixels(const Scene& scene, const std::vector<QRegion>& clip, const std::vector<uint64_t>& looks,
                       const std::vector<char>& copied, QImage& frame);

}  // namespace ce
