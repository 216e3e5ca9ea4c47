#pragma once
// Test support above the layers: the program's shared state put back to its start values, for
// the tests that change it (the settings block and main ini values, the settings and start-up
// flags, the sensor time-outs and sources, the route monitoring values). Only test programs
// link it.

namespace korvan::test {

void ResetProgramState();

}  // namespace korvan::test
