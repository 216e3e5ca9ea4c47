/*
 * Gives both flags their storage; they start out clear.
 */
#include "sentences/autopilot/TrackLossFlags.h"

namespace korvan::sentences {

std::atomic<bool> TrackPositionLost{false};
std::atomic<bool> TrackHeadingLost{false};

}  // namespace korvan::sentences
