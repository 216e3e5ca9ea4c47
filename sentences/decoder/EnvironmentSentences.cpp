/*
 * Turns received depth, water temperature, wind, current, rudder and bearing sentences into values
 * in the shared own-ship sensor state. The depth and wind handlers first ask whether the source is
 * accepted for their slot; the others take a sentence from whatever source delivered it. Wind
 * takes two steps: HandleMWV stores the measured angle and speed, then UpdateWindVectors reads
 * both back and derives the true and relative wind from them, using heading and speed over ground.
 * Freshness is tracked by sensor time-outs and by age fields that a new value restarts.
 */
#include "sentences/decoder/EnvironmentSentences.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/settings/SettingsBlock.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceFields.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

// In metres per second whatever unit the sentence used; -1 until a first speed has been stored.
float measuredWindSpeed = -1.0f;

namespace {

constexpr double kKnotsToMetresPerSecond = 0.5144;
constexpr double kKmhToMetresPerSecond = 0.2778;
constexpr double kFeetToMetres = 0.3048;
constexpr double kFathomsToMetres = 1.8288;

double Radians(double deg) { return deg * std::numbers::pi / 180.0; }
double Degrees(double rad) { return rad * 180.0 / std::numbers::pi; }

// The settings hold tenths of a metre: 25 gives 2.5 m.
double TransducerMetres() { return core::SettingsBlock.boat_transducer * 0.1; }
double DraughtMetres() { return core::SettingsBlock.draught * 0.1; }

// In knots, as the caller's conversion expects; without a main window it is 0, so the ship's own
// motion drops out of the wind calculation.
double SpeedOverGroundInUse() {
    const MainWindowForSentences* window = MainWindowFor("SpeedOverGroundInUse");
    return window ? window->SpeedOverGroundInUse() : 0.0;
}

void StoreDepth(double metres) {
    OwnShipSensors.depth = static_cast<float>(metres);
    OwnShipSensors.depthAge = 30;
}

}  // namespace

// Expects measuredWindAngle and measuredWindSpeed to be stored beforehand. With a relative
// measurement the angle is overwritten by its sum with the heading, so such a call needs a newly
// stored relative angle.
void UpdateWindVectors(bool measuredRelative) {
    OwnShipSensorState& s = OwnShipSensors;
    const double S = SpeedOverGroundInUse() * kKnotsToMetresPerSecond;
    const double H = s.headingForCalculations;
    const double W = measuredWindSpeed;
    double A = s.measuredWindAngle;
    s.trueWindSpeed = static_cast<float>(W);
    if (measuredRelative) {
        s.windIsRelative = true;
        s.relativeWindSpeed = static_cast<float>(W);
        s.relativeWindAngle = static_cast<float>(A);
        A = H + A;
        if (A > 360.0) A -= 360.0;
        s.measuredWindAngle = static_cast<float>(A);
        double direction = A - 180.0;
        // The ship's velocity is subtracted from the measured wind, component by component. With
        // heading 0, angle 90 and both speeds 5 m/s, x is -5 and y is 5: a true wind of 7.07 m/s
        // at 135 degrees.
        const double x = W * std::cos(Radians(A)) - S * std::cos(Radians(H));
        const double y = W * std::sin(Radians(A)) - S * std::sin(Radians(H));
        if (x * x + y * y > 0.0) s.trueWindSpeed = static_cast<float>(std::sqrt(x * x + y * y));
        if (!(x == 0.0 && y == 0.0)) direction = Degrees(std::atan2(y, x));
        s.trueWindDirection = static_cast<float>(direction);
    } else {
        s.windIsRelative = false;
        s.trueWindDirection = static_cast<float>(A);
        // Law of cosines on wind and ship speed; the floor at 0 keeps a rounding error from
        // reaching the square root as a negative number.
        const double R = std::sqrt(std::max(0.0, W * W + S * S + 2.0 * W * S * std::cos(Radians(A - H))));
        s.relativeWindSpeed = static_cast<float>(R);
        double diff = A - H;
        if (diff < 0.0) diff += 360.0;
        double r = diff;
        // Both divisors must be non-zero, otherwise the plain angle difference stands. For W 3, S
        // 4 and a difference of 90, R is 5 and the cosine 0.8, giving 36.9 degrees. acos covers
        // only 0 to 180, so a difference of 270 is mirrored to 323.1.
        if (S != 0.0 && R != 0.0) {
            const double c = std::clamp((S * S + R * R - W * W) / (2.0 * S * R), -1.0, 1.0);
            r = Degrees(std::acos(c));
            if (diff > 180.0) r = 360.0 - r;
        }
        s.relativeWindAngle = static_cast<float>(r);
    }
    // atan2 yields -180 to 180; negative directions move up by a full turn.
    if (s.trueWindDirection < 0.0f) s.trueWindDirection += 360.0f;
}

void HandleDPT(DecodeContext& ctx, const SentenceFields& f) {
    if (!AcceptedFor(ctx, kSlotDepth, {kKindDPT})) return;
    SetSensorTimeout(kTimeoutDepth, 30);
    double below = 0.0, offset = 0.0;
    // Without a depth (a sounder that lost the bottom) the time-out is refreshed but no depth is
    // made up from the transducer and draught corrections alone: the stored one ages out.
    if (!f.Number(1, below)) return;
    f.Number(2, offset);
    double t = TransducerMetres();
    // A negative offset replaces the transducer setting. Depth 10 with offset -2 and a draught of
    // 5 m stores 10 - 2 + 5 = 13 m.
    if (offset < 0.0) {
        t = -offset;
        AlertsForSentences* alerts = AlertsFor("HandleDPT");
        if (alerts && alerts->AlarmManagerExists() && core::SettingsBlock.boat_transducer > 0 &&
            std::abs(TransducerMetres() - t) > 0.1)
            alerts->RaiseAlert(SingleKey(tagALARM_TYPES::AT_SOUNDER_POSITION_MISMATCH), tagALARM_TYPES::AT_SOUNDER_POSITION_MISMATCH, "Sounder position mismatch in Setup/Sounder");
    }
    StoreDepth(below - t + DraughtMetres());
}

void HandleDBT(DecodeContext& ctx, const SentenceFields& f) {
    if (!AcceptedFor(ctx, kSlotDepth, {kKindDBT})) return;
    SetSensorTimeout(kTimeoutDepth, 30);
    double feet = 0.0, metres = 0.0, fathoms = 0.0;
    const bool hasFeet = f.Number(1, feet), hasMetres = f.Number(3, metres), hasFathoms = f.Number(5, fathoms);
    if (!hasFeet && !hasMetres && !hasFathoms) return;  // no depth in the sentence: as DPT
    // The first unit that reads other than 0: metres, feet, fathoms.
    double depth = 0.0;
    // A zero counts as an unfilled unit, so 0 metres beside 100 feet gives 30.48 m.
    if (hasMetres && metres != 0.0) depth = metres;
    else if (hasFeet && feet != 0.0) depth = feet * kFeetToMetres;
    else if (hasFathoms) depth = fathoms * kFathomsToMetres;
    StoreDepth(depth - TransducerMetres() + DraughtMetres());
}

void HandleMTW(DecodeContext&, const SentenceFields& f) {
    float t = 0.0f;
    if (f.Number(1, t)) OwnShipSensors.waterTemperature = t;
}

void HandleMWV(DecodeContext& ctx, const SentenceFields& f) {
    if (!AcceptedFor(ctx, kSlotWind)) return;
    float angle = 0.0f, speed = 0.0f;
    if (!f.Number(1, angle)) return;
    OwnShipSensors.measuredWindAngle = angle;
    if (angle < 0.0f || angle > 360.0f || f.Letter(5) != 'A' || !f.Number(3, speed)) return;
    switch (f.Letter(4)) {
        case 'M': measuredWindSpeed = speed; break;
        case 'N': measuredWindSpeed = static_cast<float>(speed * kKnotsToMetresPerSecond); break;
        case 'K': measuredWindSpeed = static_cast<float>(speed * kKmhToMetresPerSecond); break;
        default: break;  // another unit keeps the previous speed
    }
    // Any reference letter other than 'T' is treated as relative. The time-out below is refreshed
    // only once angle, status and speed have passed.
    UpdateWindVectors(f.Letter(2) != 'T');
    SetSensorTimeout(kTimeoutWind, 30);
}

void HandleVDR(DecodeContext&, const SentenceFields& f) {
    double direction = 0.0, speed = 0.0;
    // All or nothing: without a true direction and a speed in knots, the stored current and its
    // time-out stay untouched.
    if (f.Letter(2) != 'T' || f.Letter(6) != 'N' || !f.Number(1, direction) || !f.Number(5, speed)) return;
    OwnShipSensors.setTrue = direction;
    OwnShipSensors.driftSpeed = speed;
    SetSensorTimeout(kTimeoutCurrent, 10);
}

void HandleRSA(DecodeContext&, const SentenceFields& f) {
    float angle = 0.0f;
    if (f.Letter(2) == 'A' && f.Number(1, angle)) {
        OwnShipSensors.rudderStarboard = angle;
        OwnShipSensors.rudderAge = 10;
    }
    // Judged by its own status letter, so one side can update without the other; rudderAge follows
    // the starboard value alone.
    if (f.Letter(4) == 'A' && f.Number(3, angle)) OwnShipSensors.rudderPort = angle;
}

void HandleBRG(DecodeContext&, const SentenceFields& f) {
    int bearing = 0;
    double value = 0.0;
    if (!f.Number(4, value)) return;
    // Clamping makes the 16-bit cast below safe and bounds the wrapping loops.
    bearing = ClampedInt(value, INT16_MIN, INT16_MAX);
    OwnShipSensorState& s = OwnShipSensors;
    if (f.Letter(5) == 'T') {
        s.receivedBearing = static_cast<int16_t>(bearing);
        s.receivedBearingExact = static_cast<float>(bearing);
    } else {
        // A relative bearing becomes true by adding the heading: 350 with heading 20.5 wraps to
        // 10.5, and the integer copy drops the fraction to 10.
        float exact = static_cast<float>(bearing) + s.headingForCalculations;
        while (exact >= 360.0f) exact -= 360.0f;
        while (exact < 0.0f) exact += 360.0f;
        s.receivedBearingExact = exact;
        s.receivedBearing = static_cast<int16_t>(exact);
    }
    s.receivedBearingAge = 10;
}

}  // namespace korvan::sentences
