#pragma once
// Bow, stern and keel speeds for the docking display when no sensor gives them: the speed over
// ground split along and across the keel, plus the sideways speed of bow and stern that the
// heading change since the previous call (taken as a change per second) gives at `distanceM`
// from the turning point. Pure; any thread.

namespace korvan::chartsupport {

struct BowSternSpeeds {
    double bowTransverseKn = 0;    // positive toward starboard
    double sternTransverseKn = 0;  // positive toward starboard
    double longitudinalKn = 0;     // positive ahead
};

// Courses and headings in degrees true; the heading change is taken within -180..180 degrees.
BowSternSpeeds ComputeBowSternSpeeds(double courseOverGroundDeg, double speedOverGroundKn, double previousHeadingDeg,
                                     double headingNowDeg, double distanceM);

}  // namespace korvan::chartsupport
