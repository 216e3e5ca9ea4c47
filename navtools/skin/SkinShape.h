#pragma once
// The window shape of a skinned window, from a mask picture in the skin archive: white (within
// kMaskTolerance in each colour channel) is outside the window, every other pixel inside.

#include <filesystem>
#include <string_view>

#include <QRegion>

#include "navtools/skin/SkinArchive.h"

class QImage;
class QWidget;

namespace korvan::navtools::skin {

inline constexpr int kMaskTolerance = 10;  // per colour channel, 0..255

// The inside of `mask` in its pixel coordinates: for each row from the top, every run of pixels
// not within kMaskTolerance of white in all three channels, as a one-pixel-high rectangle (alpha
// is not looked at). Empty for a null or all-white mask.
QRegion MaskRegion(const QImage& mask);

// Loads the mask entry `entryName` of `archive` (LoadArchiveComponent) and makes its inside the
// shape of `window`, with the mask's top left at the window's top left. On any failure the
// window keeps the shape it had (a rectangle when it had none); an all-white mask leaves it a
// rectangle too, rather than hiding the window. Returns the archive result.
ArchiveResult LoadWindowMask(QWidget& window, const std::filesystem::path& archive, std::string_view entryName);

}  // namespace korvan::navtools::skin
