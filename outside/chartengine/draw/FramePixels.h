#pragma once
// The pixels of whole-chart pictures: mapped memory of their own, given back to the system when
// no picture holds them, so that frames of several megabytes made one after another never leave
// the heap split up and resident. The memory of the last picture released is kept for the next
// one of the same size (at most one such spare): a fresh mapping costs its pages one by one as
// the system provides and clears them, which for a 1280 x 1024 frame is a good part of drawing it.

#include <QImage>

namespace ce {

// An RGB32 picture of the size on mapped pixels (uninitialised); null when no memory can be mapped.
QImage mappedFrame(QSize size);

}  // namespace ce
