/*
 * Turns heading, course, speed, rate of turn and distance sentences into own-ship values. A
 * handler first checks whether the sentence's input and kind are accepted for a sensor slot, then
 * reads and checks the fields, and passes the values to the shared store routines. Those write the
 * sensor state and restart the counter that tells other code the sensor is alive. The counters
 * also steer later sentences: a lost heading 1 lets slot 6 supply the main heading. A stored main
 * heading is flagged in the decode result as well.
 */
#include "sentences/decoder/CourseSpeedSentences.h"
#include "sentences/decoder/DecodeSentences.h"

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

namespace {


// Both ends count as valid, so 360 passes as well as 0, while NaN fails both comparisons.
// HandleVTG also uses it as a plausibility limit for speed.
bool InRange360(float v) { return v >= 0.0f && v <= 360.0f; }

// Any slot other than heading 1 is taken as heading 2, so call it only with these two.
int HeadingTimeoutOf(int slot) { return slot == kSlotHeading1 ? kTimeoutHeading1 : kTimeoutHeading2; }

// Where a heading accepted for slots 5 and 6 goes: the main heading from slot 5, or from slot 6
// while heading 1 is lost; heading 2 from slot 6 otherwise.
struct HeadingRoute {
    int mainSlot = 0;       // 0: not a main heading
    bool toHeading2 = false;
};

// `heading2OnlyWhileAlive`: HDT and THS store heading 2 only while heading 1's counter is
// above 0 (at exactly 0 not at all); VHW and OSD whatever it is.
HeadingRoute RouteHeading(bool forSlot5, bool forSlot6, bool heading2OnlyWhileAlive) {
    HeadingRoute r;
    // Read before anything is stored, so the route depends on the state before this sentence. With
    // the counter at -1, a slot 6 heading from HDT becomes the main heading only, but one from VHW
    // goes to both places. At 8, it goes to heading 2 alone in either case.
    const int32_t heading1 = core::SensorTimeouts[kTimeoutHeading1];
    if (forSlot5) r.mainSlot = kSlotHeading1;
    if (forSlot6) {
        // A sentence accepted for both slots keeps slot 5 as its source, so heading 1's own
        // counter is the one restarted.
        if (heading1 < 0 && !r.mainSlot) r.mainSlot = kSlotHeading2;
        if (!heading2OnlyWhileAlive || heading1 > 0) r.toHeading2 = true;
    }
    return r;
}

void StoreHeading2(float degrees) {
    // Heading 2 is kept as received; the half turn for going backward is applied to the main
    // heading only.
    OwnShipSensors.heading2 = degrees;
    SetSensorTimeout(kTimeoutHeading2, 10);
}

// HDT and THS: the same rules, with their own kinds and the letter that makes a main heading.
void HandleTrueHeading(DecodeContext& ctx, const SentenceFields& f, bool forSlot5, bool forSlot6, char mainLetter) {
    // Under track control only a talker ending in E gets through, such as HE for a north-seeking
    // gyro. A talker ending in C, such as HC for a magnetic compass, is refused at any time.
    if (TrackControlIsOn() && ctx.talkerSecondLetter != 'E') return;
    if (ctx.talkerSecondLetter == 'C') return;
    float heading = 0.0f;
    if (!f.Number(1, heading)) return;
    const char letter = f.Letter(2);
    MainWindowForSentences* window = MainWindowFor("HandleHeading");
    // The autopilot's heading shows in its window whether or not its port feeds a heading sensor.
    if (SlotPortIs(kSlotAutopilot, ctx.channel, ctx.queue) && window) window->ShowAutopilotHeading(heading);
    if (!forSlot5 && !forSlot6) return;
    if (!InRange360(heading) || InsIntegrityVeto(ctx, InsQuantity::Heading)) return;
    const HeadingRoute route = RouteHeading(forSlot5, forSlot6, true);
    if (route.toHeading2) StoreHeading2(heading);
    // The letter decides only about the main heading; heading 2 has been stored by now whatever
    // the letter is.
    if (route.mainSlot && letter == mainLetter) {
        StoreMainHeading(ctx, route.mainSlot, heading);
        // Copied from the stored value and not from the field, because StoreMainHeading may have
        // turned it by 180 degrees. These lines therefore have to follow the call.
        OwnShipSensors.headingForCalculations = OwnShipSensors.heading;
        if (window) window->ShowDockingHeading(OwnShipSensors.heading);
    }
}

float LongWaterSpeedTimeout() {
    // The longer time applies only while track control is off; under track control a silent log
    // counts as lost after the normal 10.
    return core::IniGlobals.long_water_speed_timeout && !TrackControlIsOn() ? 30 : 10;
}

}  // namespace

// Going backward, the heading is turned round: 200 becomes 380 and then 20. One subtraction is
// enough for headings up to 360. The slot only selects the counter to restart, so a main heading
// from slot 6 leaves heading 1 marked as lost and slot 6 remains the source.
void StoreMainHeading(DecodeContext& ctx, int slot, float degrees) {
    float h = degrees;
    if (core::SettingsBlock.backward) {
        h += 180.0f;
        if (h >= 360.0f) h -= 360.0f;
    }
    OwnShipSensors.heading = h;
    OwnShipSensors.headingAge = 10;
    SetSensorTimeout(HeadingTimeoutOf(slot), 10);
    // HandleDecoderResult acts on this flag and sends the new heading to the output clients.
    ctx.resultFlags |= kResultHeading;
}

// One sentence may feed both position sensors. A null course means the sentence had none: the
// speed is stored and the previous course stays.
void StoreCourseAndSpeed(DecodeContext& ctx, const bool forSlot[2], const float* course, float speed,
                         char courseReference, char speedReference) {
    if (!forSlot[0] && !forSlot[1]) return;
    if (InsIntegrityVeto(ctx, InsQuantity::SogCog)) return;
    for (int n = 0; n < 2; ++n) {
        if (!forSlot[n]) continue;
        PositionSensor& p = PositionSensors[n];
        // A sensor without a valid position takes no course or speed, and its counter is not
        // restarted either.
        if (p.quality <= 0) continue;
        if (course) p.courseOverGround = *course;
        p.speedOverGround = speed;
        p.courseReference = courseReference;
        p.speedReference = speedReference;
        SetSensorTimeout(n == 0 ? kTimeoutCogSog1 : kTimeoutCogSog2, 10);
    }
}

// The caller has to determine logWasLost before the call, because storing restarts the counter and
// the age it is judged by. When no alerts object is available, the speed is stored all the same.
void StoreSpeedThroughWater(float knots, bool logWasLost) {
    if (logWasLost) {
        if (AlertsForSentences* alerts = AlertsFor("StoreSpeedThroughWater")) {
            alerts->RectifyAlert(SingleKey(tagALARM_TYPES::AT_LOST_WATER_SPEED), tagALARM_TYPES::AT_LOST_WATER_SPEED);
            alerts->RectifyAlert(SingleKey(tagALARM_TYPES::AT_LOST_WATER_SPEED_WARNING), tagALARM_TYPES::AT_LOST_WATER_SPEED_WARNING);
        }
    }
    OwnShipSensors.speedThroughWater = knots;
    OwnShipSensors.speedThroughWaterAge = 10;
    SetSensorTimeout(kTimeoutSpeedLog, static_cast<int>(LongWaterSpeedTimeout()));
}

// The letter in field 2 is T for a true heading; THS has a mode indicator there instead, where A
// means autonomous. Slot 6 also accepts the combined kind, slot 5 does not.
void HandleHDT(DecodeContext& ctx, const SentenceFields& f) {
    HandleTrueHeading(ctx, f, AcceptedFor(ctx, kSlotHeading1, {kKindHDT}),
                      AcceptedFor(ctx, kSlotHeading2, {kKindHDT, kKindHdtCombined}), 'T');
}

void HandleTHS(DecodeContext& ctx, const SentenceFields& f) {
    HandleTrueHeading(ctx, f, AcceptedFor(ctx, kSlotHeading1, {kKindTHS}), AcceptedFor(ctx, kSlotHeading2, {kKindTHS}), 'A');
}

void HandleVHW(DecodeContext& ctx, const SentenceFields& f) {
    const bool forSlot5 = AcceptedFor(ctx, kSlotHeading1, {kKindHdgVHW});
    const bool forSlot6 = AcceptedFor(ctx, kSlotHeading2, {kKindHdgVHW});
    const bool forLog = AcceptedFor(ctx, kSlotSpeedLog, {kKindLogVHW});
    float heading = 0.0f;
    // A missing or vetoed heading skips only this block, so the speed further down can still be
    // used.
    if ((forSlot5 || forSlot6) && f.Number(1, heading) && !InsIntegrityVeto(ctx, InsQuantity::Heading)) {
        const HeadingRoute route = RouteHeading(forSlot5, forSlot6, false);
        if (route.mainSlot && !InRange360(heading)) return;  // the whole sentence, speed too
        if (route.toHeading2) StoreHeading2(heading);
        if (route.mainSlot) StoreMainHeading(ctx, route.mainSlot, heading);
    }
    float speed = 0.0f;
    // The speed in knots has its own slot and its own veto, independent of the heading. The
    // counter is read while the arguments are evaluated, before the store restarts it.
    if (forLog && f.Number(5, speed) && f.Letter(6) == 'N' && !InsIntegrityVeto(ctx, InsQuantity::SpeedThroughWater))
        StoreSpeedThroughWater(speed, core::SensorTimeouts[kTimeoutSpeedLog] < 0);
}

void HandleVTG(DecodeContext& ctx, const SentenceFields& f) {
    const bool forSlot[2] = {AcceptedFor(ctx, kSlotCogSog1, {kKindVTG}), AcceptedFor(ctx, kSlotCogSog2, {kKindVTG})};
    if (!forSlot[0] && !forSlot[1]) return;
    float course = 0.0f, speed = 0.0f;
    const bool hasCourse = f.Number(1, course);
    if (!f.Number(5, speed) || f.Letter(6) != 'N') return;
    // An empty course field is allowed, as the speed can be used alone, but a course that is
    // present and unreadable rejects the sentence.
    if (f.Has(1) && !hasCourse) return;
    // A sentence without the mode field counts as A. Autonomous, differential and precise fixes
    // pass; other modes, such as estimated or simulated, are dropped.
    const char mode = f.Letter(9, 'A');
    if (mode != 'A' && mode != 'D' && mode != 'P') return;
    if ((hasCourse && !InRange360(course)) || !InRange360(speed)) return;
    StoreCourseAndSpeed(ctx, forSlot, hasCourse ? &course : nullptr, speed, 'P', 'P');
}

void HandleOwnShipOSD(DecodeContext& ctx, const SentenceFields& f) {
    float course = 0.0f;
    // The course is required for the whole sentence: without a valid one, heading and speed are
    // not used either.
    if (!f.Number(3, course) || !InRange360(course)) return;
    bool forCog[2] = {AcceptedFor(ctx, kSlotCogSog1, {kKindCogOSD}), false};
    // Only one sensor is fed, the second being asked only when the first does not accept the
    // sentence. HandleVTG can feed both.
    if (!forCog[0]) forCog[1] = AcceptedFor(ctx, kSlotCogSog2, {kKindCogOSD});
    float speed = 0.0f;
    const bool hasSpeed = f.Number(5, speed);
    if (hasSpeed) StoreCourseAndSpeed(ctx, forCog, &course, speed, f.Letter(4, ' '), f.Letter(6, ' '));

    const bool forSlot5 = AcceptedFor(ctx, kSlotHeading1, {kKindHdgOSD});
    const bool forSlot6 = !forSlot5 && AcceptedFor(ctx, kSlotHeading2, {kKindHdgOSD});
    float heading = 0.0f;
    if ((forSlot5 || forSlot6) && f.Letter(2) == 'A' && f.Number(1, heading) &&
        !InsIntegrityVeto(ctx, InsQuantity::Heading)) {
        const HeadingRoute route = RouteHeading(forSlot5, forSlot6, false);
        if (route.toHeading2) StoreHeading2(heading);
        if (route.mainSlot) StoreMainHeading(ctx, route.mainSlot, heading);
    }
    // The log speed must be in knots (N) and measured through the water (W); a speed over ground
    // must not end up as water speed.
    if (hasSpeed && AcceptedFor(ctx, kSlotSpeedLog, {kKindLogOSD}) && f.Letter(9) == 'N' && f.Letter(6) == 'W' &&
        !InsIntegrityVeto(ctx, InsQuantity::SpeedThroughWater))
        StoreSpeedThroughWater(speed, core::SensorTimeouts[kTimeoutSpeedLog] < 0);
}

void HandleROT(DecodeContext& ctx, const SentenceFields& f) {
    // A rate is used only if each heading slot is either on this input or no longer alive. With
    // heading 1 on this input and heading 2 elsewhere at 8, the sentence is ignored; once heading
    // 2 has reached 0 it is accepted. On the IEC 450 channel the queue has to match too.
    for (int slot : {kSlotHeading1, kSlotHeading2}) {
        const bool onThisInput = SlotChannelIs(slot, ctx.channel) &&
                                 (ctx.channel != kIec450Channel || SlotQueue(slot) == ctx.queue);
        if (!onThisInput && core::SensorTimeouts[HeadingTimeoutOf(slot)] > 0) return;
    }
    float rate = 0.0f;
    if (!f.Number(1, rate) || f.Letter(2) != 'A') return;
    // A zero from the autopilot's port is not taken as a measurement; the previous rate stays and
    // its age is not renewed.
    if (rate == 0.0f && SlotPortIs(kSlotAutopilot, ctx.channel, ctx.queue)) return;
    OwnShipSensors.rateOfTurn = rate;
    OwnShipSensors.rateOfTurnAge = 20;
}

void HandleVBW(DecodeContext& ctx, const SentenceFields& f) {
    if (!AcceptedFor(ctx, kSlotSpeedLog, {kKindLogVBW})) return;
    OwnShipSensorState& s = OwnShipSensors;
    float water = 0.0f;
    // Water speed, ground speeds and stern speed each have their own status letter, and a missing
    // letter counts as V, invalid. One group can therefore be stored while another is skipped.
    if (f.Letter(3, 'V') == 'A' && f.Number(1, water) && !InsIntegrityVeto(ctx, InsQuantity::SpeedThroughWater))
        StoreSpeedThroughWater(water, s.speedThroughWaterAge == 0);
    // Zeros are ignored from start until the first non-zero value; after that they are stored.
    auto ground = [&](int field, float& value, int8_t& age) {
        float v = 0.0f;
        if (!f.Number(field, v)) return;
        // An age of -1 means that no non-zero value has come yet. A first 0.0 is skipped; 0.4
        // lifts the age to 0 and is stored with age 10; a later 0.0 is then stored as a real zero.
        // Each speed has its own age, so one can be in use while another still waits.
        if (v != 0.0f && age == -1) age = 0;
        if (age >= 0) {
            value = v;
            age = 10;
        }
    };
    if (f.Letter(6, 'V') == 'A') {
        ground(4, s.longitudinalGroundSpeed, s.longitudinalGroundSpeedAge);
        ground(5, s.transverseGroundSpeed, s.transverseGroundSpeedAge);
    }
    if (f.Letter(10, 'V') == 'A') ground(9, s.sternTransverseGroundSpeed, s.sternTransverseGroundSpeedAge);
}

void HandleVLW(DecodeContext& ctx, const SentenceFields& f) {
    if (!AcceptedFor(ctx, kSlotSpeedLog) || !core::IniGlobals.dist_from_vlw) return;
    double distance = 0.0;
    if (!f.Number(3, distance)) return;
    // The distance is kept even when there is no window to show the trip.
    core::IniGlobals.curr_dist_val = distance;
    const double trip = distance - core::IniGlobals.last_dist_reset_val;
    // A log reading below the one at the last reset gives a negative trip, shown as 0: 2.0 - 5.0 =
    // -3.0 becomes 0.0.
    if (MainWindowForSentences* window = MainWindowFor("HandleVLW")) window->SetTripDistance(trip < 0.0 ? 0.0 : trip);
}

}  // namespace korvan::sentences
