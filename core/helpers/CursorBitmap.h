#pragma once
// Mouse cursors made from pictures: pixels of the transparent colour become transparent, all
// others keep their colour. Colours are Windows colour values 0x00BBGGRR.

#include <QCursor>
#include <QImage>

#include <cstdint>
#include <optional>
#include <utility>

namespace korvan::core {

// The mask (white where the picture has the transparent colour, black elsewhere) and the colour
// picture (black where transparent, the pixel elsewhere), both of the picture's size.
std::pair<QImage, QImage> SplitCursorBitmap(const QImage& picture, uint32_t transparentColour);

// A cursor with the hot spot (x, y); none for a missing picture or when it cannot be made.
std::optional<QCursor> CreateCursorFromBitmap(const QImage* picture, uint32_t transparentColour, int hotX, int hotY);

}  // namespace korvan::core
