#pragma once
// A program folder whose colour folder holds what the display profile converter writes for a
// profile with background levels 255 (day), 128 (dusk) and 30 (night) and, per scheme s, the
// colour of token i = (100 s + i) mod 256, i, 255 - i; the supplied S52 and INT1 palettes
// beside them are copies of the converted ones.

#include "tests/TestSupport.h"

namespace korvan::chartmanager {

bool writeConvertedColourFolder(test::TempProgramFolder& home);

}  // namespace korvan::chartmanager
