#pragma once
// How the overlay's passes in this process ended up: drawn afresh (the notices symbolized) or
// the kept texture of an unchanged view handed back, for each of the two renderers; and the
// order of the latest ends. And how many notice outlines the area passes cut anew, and how many
// labels the text passes laid out.

#include <cstdint>
#include <vector>

namespace navtor {

struct AioPassCounts {
    uint64_t areasDrawn = 0;
    uint64_t areasReused = 0;
    uint64_t textsDrawn = 0;
    uint64_t textsReused = 0;
    uint64_t outlinesCut = 0;  // notices cut to their cells, the picture and their data set
    uint64_t labelsLaidOut = 0;  // label visual objects made
};

AioPassCounts AioPassCountsNow();

enum class AioPassEnd { AreasDrawn, AreasReused, TextsDrawn, TextsReused };
void CountAioPass(AioPassEnd end);
void CountOutlineCut();
void CountLabelLaidOut();

// How many passes ended so far, and the ends after the first `ended` of them in order (of the
// latest 256 at most).
uint64_t AioPassesEnded();
std::vector<AioPassEnd> AioPassEndsAfter(uint64_t ended);

}  // namespace navtor
