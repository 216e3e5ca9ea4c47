/*
 * Keeps the setup program's one shared set of values, restores its defaults, and sizes the source
 * list.
 */
#include "apps/setup/settings/SetupValues.h"

namespace korvan::setup {

SetupValues Values;

void ResetSetupValues() { Values = SetupValues{}; }

int VideoSourceCount(int protocol)
{
    switch (protocol) {
    case 0:
    case 1: return 9;
    case 2: return 7;
    case 3: return 16;
    default: return 0;
    }
}

}  // namespace korvan::setup
