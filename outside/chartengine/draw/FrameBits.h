#pragma once
// The pixels of a frame that painting writes into directly: 32 bits each (RGB32 or premultiplied
// ARGB32), row by row.

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace ce {

struct FrameBits {
    explicit FrameBits(QImage& frame)
        : usable((frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32_Premultiplied) &&
                 !frame.isNull()),
          bits(usable ? frame.bits() : nullptr), stride(frame.bytesPerLine()), width(frame.width()), height(frame.height())
    {
    }
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(bits + ptrdiff_t(y) * stride); }

    bool usable;  // the frame is of 32-bit pixels: the others are not written here
    uchar* bits;  // the frame's own pixels, detached
    qsizetype stride;
    int width, height;
};

}  // namespace ce
