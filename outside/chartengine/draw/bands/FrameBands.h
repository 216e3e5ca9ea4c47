#pragma once
// Where a frame is cut into bands of rows that are painted apart, each on a thread of its own.

#include <span>
#include <vector>

class QColor;
class QImage;

namespace korvan::threads {
class PartPool;
}

namespace ce {

// The process's painters of a frame's bands: one for each core, the calling thread's included,
// at most eight.
korvan::threads::PartPool& framePainters();

// The edges of `count` bands over the rows of `rowWork` (the work each row of the frame costs, in
// any unit, none negative), each about an equal share of the work: 0, the rows where the further
// bands begin, then the height. Fewer bands when a band would be lower than `leastRows`.
std::vector<int> bandEdges(std::span<const float> rowWork, int count, int leastRows);

// Sets every pixel of `frame` to `colour` as QImage::fill does, the rows of a 32-bit frame cut
// among the frame's painters: a frame of several megabytes is cleared in a fraction of the time
// one thread takes. Frames of other formats, and low ones, are filled on the calling thread.
void fillFrame(QImage& frame, const QColor& colour);

}  // namespace ce
