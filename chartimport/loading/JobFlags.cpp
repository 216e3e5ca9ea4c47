/*
 * Defines the shared job flags: at start no job is busy and a stop counts as requested.
 */
#include "chartimport/loading/JobFlags.h"

namespace korvan::chartimport {

std::atomic<bool> ChartLoadingBusy{false};
std::atomic<bool> ChartLoadingStopRequested{true};

}  // namespace korvan::chartimport
