#pragma once
// The pictures of the mariner symbols on the symbol tool bar and its picker: picture i shows
// the glyph the chart draws for the symbol of picture i (edit::kSymbolOfPicture), in the image
// design black on white, so that the scheme recolouring (core::RecolorImage) finds every pixel.
// White is transparent.

#include "platform/vcl/ImageList.h"

namespace korvan::mainwindow::form {

inline constexpr int kSymbolPictureSize = 24;  // pixels, square
inline constexpr int kSymbolPictures = 50;

// Pictures 0..49.
vcl::ImageList LoadSymbolPictures();

}  // namespace korvan::mainwindow::form
