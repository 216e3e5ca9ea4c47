/*
 * Picks the fields of an AIS payload out by fixed bit positions and routes them by message type.
 * DecodeAisMessage checks source, length and sender, then calls one decoder, which fills the
 * AisRecords. Records of other stations leave through Store, which completes the shared
 * CurrentTargetSentence first; own-station data are written to the own-ship slot and sensors
 * instead. Decoders that carry a position put the raw values in AisLon and AisLat and then call
 * DecodeAisPosition, whose refusal ends the message, except for an own position report.
 */
#include "sentences/ais/AisDecoder.h"
#include "sentences/ais/AisMetHydro.h"

#include <algorithm>
#include <cstring>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/OwnShipRange.h"
#include "sentences/targets/TargetIndex.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::sentences {

namespace {

using core::SettingsBlock;

// Stored in the signed Rot field this is -128, the AIS value for no turn information.
constexpr uint8_t kRotNotAvailable = 0x80;

int32_t OwnMmsi() { return SettingsBlock.mmsi; }


// The AIS value 511, no heading, becomes 4094 and so fails the `< 3600` test in TakeOwnShipReport;
// a real 359 degrees becomes 3590.
uint16_t HeadingTenths(uint32_t heading) { return heading == 511 ? 4094 : static_cast<uint16_t>(heading * 10); }

// PosFlags keeps the accuracy flag in bit 0 and the RAIM flag in bit 1.
void SetPositionFlags(const AisPayload& p, int accuracyBit, int raimBit, AisReport& r) {
    r.PosFlags = static_cast<uint8_t>(p.ReadPayloadBits(accuracyBit, 1));
    if (p.ReadPayloadBits(raimBit, 1)) r.PosFlags |= 2;
}

// The four distances from the reference point (9, 9, 6 and 6 bits) from `bit` on.
void ReadDimensions(const AisPayload& p, int bit, AisStatic& s) {
    s.DimA = static_cast<uint16_t>(p.ReadPayloadBits(bit, 9));
    s.DimB = static_cast<uint16_t>(p.ReadPayloadBits(bit + 9, 9));
    s.DimC = static_cast<uint8_t>(p.ReadPayloadBits(bit + 18, 6));
    s.DimD = static_cast<uint8_t>(p.ReadPayloadBits(bit + 24, 6));
}

// Static records leave `status` as it was; only reports and stations set it to 'T'. The identity
// has to be in CurrentTargetSentence before the call, as it is passed on with the records.
int32_t Store(int32_t kind, uint32_t identity, const AisRecords& m) {
    CurrentTargetSentence.targetId = static_cast<int32_t>(identity);
    if (kind == kStoreAisReport || kind == kStoreAisStation) CurrentTargetSentence.status = 'T';
    return StoreTargetSentence(kind, CurrentTargetSentence, m);
}

// The own-ship take-over of an own position report.
void TakeOwnShipReport(const AisReport& r) {
    for (int k = 0; k < 2; ++k) {
        // Course and speed go only to a sensor whose quality is above 0. DecodeAisPosition runs
        // before this and sets 9 on the sensor it feeds, so a valid position in the same message
        // is enough.
        if (SlotKind(kSlotCogSog1 + k) == kKindCogVDO && PositionSensors[static_cast<size_t>(k)].quality > 0) {
            PositionSensor& sensor = PositionSensors[static_cast<size_t>(k)];
            sensor.courseOverGround = r.CogTenths * 0.1f;
            sensor.speedOverGround = r.SogTenths * 0.1f;
            sensor.courseReference = sensor.speedReference = 'P';
        }
    }
    const bool slot5 = SlotKind(kSlotHeading1) == kKindHdgVDO;
    const bool slot6 = SlotKind(kSlotHeading2) == kKindHdgVDO;
    // The second heading slot supplies the main heading only while the first one's timeout is
    // below 0. With that timeout above 0 it fills heading2 further down instead.
    if (r.Heading < 3600 && (slot5 || (slot6 && core::SensorTimeouts[kTimeoutHeading1] < 0))) {
        float heading = r.Heading * 0.1f;
        SetSensorTimeout(slot5 ? kTimeoutHeading1 : kTimeoutHeading2, 10);
        // Turned by half a circle and wrapped below 360: 200 becomes 380, then 20.
        if (SettingsBlock.backward) {
            heading += 180.0f;
            if (heading >= 360.0f) heading -= 360.0f;
        }
        OwnShipSensors.heading = heading;
        OwnShipSensors.headingAge = 10;
        OwnShipSensors.headingForCalculations = heading;
    }
    if (slot6 && core::SensorTimeouts[kTimeoutHeading1] > 0 && r.Heading < 3600) {
        OwnShipSensors.heading2 = r.Heading * 0.1f;
        SetSensorTimeout(kTimeoutHeading2, 10);
    }
}

int32_t DecodePositionReport(int32_t source, const AisPayload& p, AisRecords& m) {
    AisReport& r = m.report;
    r.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    r.Mmsi = p.ReadPayloadBits(8, 30);
    const bool own = static_cast<int32_t>(r.Mmsi) == OwnMmsi();
    // Keeps the two sources apart: the own ship heard over VDM must not become a target, and a VDO
    // report under another MMSI must not overwrite the own-ship data.
    if ((source == kAisVdm && own) || (source == kAisVdo && !own)) return 0;
    r.AisLon = p.ReadSignedBits(61, 28);
    r.AisLat = p.ReadSignedBits(89, 27);
    const bool positionValid = DecodeAisPosition(source, AisResolution::TenThousandthMinute, r);
    // An own report goes on without a valid position, since its course, speed and heading are
    // still of use; only the result at the end turns 0.
    if (source == kAisVdm && !positionValid) return 0;
    r.NavStatus = static_cast<uint8_t>(p.ReadPayloadBits(38, 4));
    r.Rot = static_cast<int8_t>(p.ReadPayloadBits(42, 8));
    r.SogTenths = static_cast<uint16_t>(p.ReadPayloadBits(50, 10));
    r.CogTenths = static_cast<uint16_t>(p.ReadPayloadBits(116, 12));
    r.Heading = HeadingTenths(p.ReadPayloadBits(128, 9));
    r.TimeStamp = static_cast<uint8_t>(p.ReadPayloadBits(137, 6));
    SetPositionFlags(p, 60, 148, r);
    if (source == kAisVdm) {
        r.StationType = 1;
        // The MMSI range alone is not enough: 972000001 with status 14 gives class 32, with status
        // 0 it stays 1. ReceiveAisTextMessage treats classes 30 to 39 specially.
        if (r.NavStatus == 14 || r.NavStatus == 15) {
            if (r.Mmsi >= 970000000 && r.Mmsi <= 971999999) r.StationType = 31;
            if (r.Mmsi >= 972000000 && r.Mmsi <= 973999999) r.StationType = 32;
            if (r.Mmsi >= 974000000 && r.Mmsi <= 975999999) r.StationType = 33;
        }
        return Store(kStoreAisReport, r.Mmsi, m);
    }
    TargetTable[kOwnShipSlot].Dynamic = r;
    TakeOwnShipReport(r);
    return positionValid ? 1 : 0;
}

int32_t DecodeBaseStation(const AisPayload& p, AisRecords& m) {
    AisReport& r = m.report;
    AisStatic& s = m.staticData;
    r.StationType = 23;
    // Replaces the channel letter that DecodeAisMessage put here.
    r.SourceFlags = 0;
    r.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    r.Mmsi = p.ReadPayloadBits(8, 30);
    if (static_cast<int32_t>(r.Mmsi) == OwnMmsi()) return 0;
    // A base station reports the time instead of a voyage: its 14-bit UTC year travels in
    // SogTenths, and month, day, hour and minute in the ETA fields. StationType 23 marks a record
    // whose fields are to be read this way.
    r.SogTenths = static_cast<uint16_t>(p.ReadPayloadBits(38, 14));
    s.EtaMonth = static_cast<uint8_t>(p.ReadPayloadBits(52, 4));
    s.EtaDay = static_cast<uint8_t>(p.ReadPayloadBits(56, 5));
    s.EtaHour = static_cast<uint8_t>(p.ReadPayloadBits(61, 5));
    s.EtaMinute = static_cast<uint8_t>(p.ReadPayloadBits(66, 6));
    r.TimeStamp = static_cast<uint8_t>(p.ReadPayloadBits(72, 6));
    r.AisLon = p.ReadSignedBits(79, 28);
    r.AisLat = p.ReadSignedBits(107, 27);
    if (!DecodeAisPosition(kAisVdm, AisResolution::TenThousandthMinute, r)) return 0;
    r.NavStatus = 111;
    r.CogTenths = 4094;
    r.Heading = 4094;
    r.Rot = static_cast<int8_t>(kRotNotAvailable);
    SetPositionFlags(p, 78, 148, r);
    return Store(kStoreAisStation, r.Mmsi, m);
}

int32_t DecodeStaticVoyage(int32_t source, const AisPayload& p, AisRecords& m) {
    AisStatic& s = m.staticData;
    m.report.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    s.StaticMmsi = p.ReadPayloadBits(8, 30);
    const bool own = static_cast<int32_t>(s.StaticMmsi) == OwnMmsi();
    if ((source == kAisVdm && own) || (source == kAisVdo && !own)) return 0;
    s.Imo = static_cast<int32_t>(p.ReadPayloadBits(40, 30));
    p.ReadPayloadText(70, 7, s.CallSign, sizeof s.CallSign);
    p.ReadPayloadText(112, 20, s.ShipName, sizeof s.ShipName);
    s.ShipType = static_cast<uint8_t>(p.ReadPayloadBits(232, 8));
    ReadDimensions(p, 240, s);
    s.Epfd = static_cast<uint8_t>(p.ReadPayloadBits(270, 4));
    s.EtaMonth = static_cast<uint8_t>(p.ReadPayloadBits(274, 4));
    s.EtaDay = static_cast<uint8_t>(p.ReadPayloadBits(278, 5));
    s.EtaHour = static_cast<uint8_t>(p.ReadPayloadBits(283, 5));
    s.EtaMinute = static_cast<uint8_t>(p.ReadPayloadBits(288, 6));
    s.Draught = static_cast<uint8_t>(p.ReadPayloadBits(294, 8));
    p.ReadPayloadText(302, 20, s.Destination, sizeof s.Destination);
    // Many transmitters send 420 or 422 bits; a DTE flag that is not sent means "not ready".
    s.Dte = p.BitCount() > 422 ? static_cast<uint16_t>(p.ReadPayloadBits(422, 1)) : 1;
    if (source == kAisVdm) {
        CurrentTargetSentence.name = s.ShipName;
        return Store(kStoreAisStatic, s.StaticMmsi, m);
    }
    // Own static data bypass the target store and replace those of the own-ship slot; the target
    // window is redrawn only if it is showing that slot.
    Arpa_typ& own2000 = TargetTable[kOwnShipSlot];
    own2000.Static = s;
    CopyFixedText(own2000.Name, sizeof own2000.Name, s.ShipName);
    TargetLinks& links = ConnectedTargetLinks();
    if (links.TargetWindowVisible() && links.SelectedTarget() == kOwnShipSlot) links.ShowTarget(kOwnShipSlot);
    return 0;
}

int32_t DecodeSarAircraft(const AisPayload& p, AisRecords& m) {
    AisReport& r = m.report;
    r.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    r.AisLon = p.ReadSignedBits(61, 28);
    r.AisLat = p.ReadSignedBits(89, 27);
    if (!DecodeAisPosition(kAisVdm, AisResolution::TenThousandthMinute, r)) return 0;
    r.Mmsi = p.ReadPayloadBits(8, 30);
    // The third digit from the end decides: an MMSI ending in 512 gives 1, one ending in 112 gives
    // 0.
    r.SourceFlags = r.Mmsi % 1000 >= 500 ? 1 : 0;
    r.SogTenths = static_cast<uint16_t>(p.ReadPayloadBits(50, 10));
    r.CogTenths = static_cast<uint16_t>(p.ReadPayloadBits(116, 12));
    // This message has no heading or turn. Heading carries the altitude instead, unscaled and so
    // not passed through HeadingTenths, and Rot carries the altitude sensor flag.
    r.Heading = static_cast<uint16_t>(p.ReadPayloadBits(38, 12));
    r.TimeStamp = static_cast<uint8_t>(p.ReadPayloadBits(128, 6));
    r.Rot = static_cast<int8_t>(p.ReadPayloadBits(134, 1));
    m.staticData.Dte = static_cast<uint16_t>(p.ReadPayloadBits(142, 1));
    SetPositionFlags(p, 60, 147, r);
    r.NavStatus = 109;
    r.StationType = 22;
    return Store(kStoreAisReport, r.Mmsi, m);
}

// From speed to time stamp each field sits four bits lower than in DecodePositionReport (longitude
// at 57, not 61), because 8 bits stand where class A sends 12 for status and turn. Those two get
// fixed values here.
int32_t DecodeClassB(const AisPayload& p, AisRecords& m) {
    AisReport& r = m.report;
    r.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    r.AisLon = p.ReadSignedBits(57, 28);
    r.AisLat = p.ReadSignedBits(85, 27);
    if (!DecodeAisPosition(kAisVdm, AisResolution::TenThousandthMinute, r)) return 0;
    r.Mmsi = p.ReadPayloadBits(8, 30);
    r.SogTenths = static_cast<uint16_t>(p.ReadPayloadBits(46, 10));
    r.CogTenths = static_cast<uint16_t>(p.ReadPayloadBits(112, 12));
    r.Heading = HeadingTenths(p.ReadPayloadBits(124, 9));
    r.TimeStamp = static_cast<uint8_t>(p.ReadPayloadBits(133, 6));
    SetPositionFlags(p, 56, 147, r);
    r.Rot = static_cast<int8_t>(kRotNotAvailable);
    r.NavStatus = 9;
    r.StationType = 2;
    return Store(kStoreAisReport, r.Mmsi, m);
}

// The order of the tests decides. Page five wins over everything, and a repeated real aid gives 46
// even when off position. A real aid on position with repeat 0 gives 42 for status 230, which is
// listed, but 41 for 224.
uint8_t AtonClass(bool pageFive, bool isVirtual, bool offPosition, uint8_t repeat, uint8_t status) {
    if (pageFive) return isVirtual ? 45 : 44;
    if (!isVirtual && repeat >= 1) return 46;
    if (isVirtual) return offPosition ? 42 : 43;
    if (offPosition) return 42;
    for (uint8_t listed : {230, 231, 238, 239, 246, 247, 249, 251, 253, 255})
        if (status == listed) return 42;
    return 41;
}

int32_t DecodeAidToNavigation(const AisPayload& p, AisRecords& m) {
    AisReport& r = m.report;
    AisStatic& s = m.staticData;
    // Without a name extension nothing writes Destination, so it has to start out empty.
    std::memset(&s, 0, sizeof s);
    r.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    r.Mmsi = p.ReadPayloadBits(8, 30);
    s.ShipType = static_cast<uint8_t>(p.ReadPayloadBits(38, 5));
    p.ReadPayloadText(43, 20, s.ShipName, sizeof s.ShipName);
    r.PosFlags = static_cast<uint8_t>(p.ReadPayloadBits(163, 1));
    r.AisLon = p.ReadSignedBits(164, 28);
    r.AisLat = p.ReadSignedBits(192, 27);
    ReadDimensions(p, 219, s);
    // Not a month: an aid's position-fixing device type is kept here, as its status is in Draught.
    s.EtaMonth = static_cast<uint8_t>(p.ReadPayloadBits(249, 4));
    const bool offPosition = p.ReadPayloadBits(259, 1) != 0;
    r.SourceFlags = offPosition ? 2 : 0;
    const uint8_t status = static_cast<uint8_t>(p.ReadPayloadBits(260, 8));
    s.Draught = status;
    bool pageFive = false;
    // The top three bits are the page number. Status 230 is page 7 with bits 1 and 2 set and adds
    // 4; 248 is page 7 with bits 3 and 4 set and adds 8. Each flag is added at most once, so the
    // sums act as separate bits.
    if ((status >> 5) == 7) {
        if ((status & 0x06) == 0x06) r.SourceFlags += 4;
        if ((status & 0x18) == 0x18) r.SourceFlags += 8;
    } else if ((status >> 5) == 5) {
        pageFive = true;
    }
    if (p.ReadPayloadBits(268, 1)) r.PosFlags |= 2;
    const bool isVirtual = p.ReadPayloadBits(269, 1) != 0;
    if (isVirtual) r.SourceFlags += 1;
    if (!DecodeAisPosition(kAisVdm, AisResolution::TenThousandthMinute, r)) return 0;
    r.NavStatus = 10;
    r.Rot = static_cast<int8_t>(kRotNotAvailable);
    r.SogTenths = 0;
    r.CogTenths = 0;
    r.Heading = 4094;
    r.TimeStamp = static_cast<uint8_t>(p.ReadPayloadBits(253, 6));
    // The name extension: whole six-bit characters after bit 272, up to the message's 360 bits;
    // the spare and fill bits of the last character are no character.
    constexpr int kExtensionStart = 272, kMessageMaxBits = 360;
    // 284 bits give (284 - 272) / 6 = 2 characters; the cap at 360 bits allows 14.
    const int extensionChars = (std::min(p.BitCount(), kMessageMaxBits) - kExtensionStart) / 6;
    if (extensionChars > 0) p.ReadPayloadText(kExtensionStart, extensionChars, s.Destination, sizeof s.Destination);
    r.StationType = AtonClass(pageFive, isVirtual, offPosition, r.Repeat, status);
    return Store(kStoreAisStation, r.Mmsi, m);
}

int32_t DecodeClassBStatic(const AisPayload& p, AisRecords& m) {
    AisStatic& s = m.staticData;
    std::memset(&s, 0, sizeof s);
    s.Draught = 255;
    m.report.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    s.StaticMmsi = p.ReadPayloadBits(8, 30);
    // The message comes in two halves, told apart by the part number: zero brings the name, any
    // other value type, call sign and dimensions. Imo is not a ship number here but records which
    // half was filled, 1 or 2.
    if (p.ReadPayloadBits(38, 2) != 0) {
        // The dimensions end at bit 132 + 30 = 162, past the 160 that AisMinimumBits asks of the
        // type, which cover just the name half.
        if (p.BitCount() < 162) return 0;
        s.ShipType = static_cast<uint8_t>(p.ReadPayloadBits(40, 8));
        p.ReadPayloadText(48, 7, s.Destination, sizeof s.Destination);
        p.ReadPayloadText(90, 7, s.CallSign, sizeof s.CallSign);
        ReadDimensions(p, 132, s);
        s.Imo = 2;
    } else {
        p.ReadPayloadText(40, 20, s.ShipName, sizeof s.ShipName);
        CurrentTargetSentence.name = s.ShipName;
        s.Imo = 1;
    }
    return Store(kStoreAisStatic, s.StaticMmsi, m);
}

int32_t DecodeSafetyText(const AisPayload& p, bool addressed) {
    const int32_t sender = static_cast<int32_t>(p.ReadPayloadBits(8, 30));
    if (addressed && static_cast<int32_t>(p.ReadPayloadBits(40, 30)) != OwnMmsi()) return 0;
    // The text is read into one kept buffer: a message allocates nothing once it has grown.
    static char field[AisPayload::kMaxChars + 1];
    static std::string text;
    // The bits before the text are counted in six-bit characters: 72 make 12, while 40 reach into
    // the seventh. A broadcast of 10 characters leaves 20 bits, which hold 3 whole ones, as 10 - 7
    // says.
    const int from = addressed ? 72 : 40, chars = p.CharCount() - (addressed ? 12 : 7);
    p.ReadPayloadText(from, std::min(chars, AisPayload::kMaxChars), field, sizeof field);
    text.assign(field);
    ReceiveAisTextMessage(sender, addressed, text);
    return 0;
}

}  // namespace

// A type added to the switch in DecodeAisMessage needs a value here as well, because 0 drops the
// message. The 272 of type 21 is where its name extension starts, so the extension length cannot
// come out negative.
int AisMinimumBits(int messageType) {
    switch (messageType) {
    case 0: case 1: case 2: case 3: case 4: case 9: case 18: return 168;
    case 5: return 420;
    case 8: return 56;
    case 12: return 72;
    case 14: return 40;
    case 21: return 272;
    case 24: return 160;
    default: return 0;
    }
}

bool DecodeAisPosition(int32_t source, AisResolution resolution, AisReport& r) {
    const bool fine = resolution == AisResolution::TenThousandthMinute;
    const int lonBits = fine ? 28 : 25;
    const int latBits = fine ? 27 : 24;
    // The marks are 181 and 91 degrees in raw units, such as 181 * 600000 = 108600000, and are
    // compared as integers before any rounding can occur.
    const int32_t lonNotAvailable = fine ? 108600000 : 10860000;
    const int32_t latNotAvailable = fine ? 54600000 : 5460000;
    // Gives the same result for a raw field and for one already sign-extended: at 28 bits both
    // 0x0FFFFFFF and -1 come out as -1.
    auto signExtend = [](int32_t raw, int bits) {
        const uint32_t mask = (1u << bits) - 1;
        const uint32_t value = static_cast<uint32_t>(raw) & mask;
        const uint32_t sign = 1u << (bits - 1);
        return static_cast<int32_t>(value ^ sign) - static_cast<int32_t>(sign);
    };
    r.AisLon = signExtend(r.AisLon, lonBits);
    r.AisLat = signExtend(r.AisLat, latBits);
    if (r.AisLon == lonNotAvailable || r.AisLat == latNotAvailable) return false;
    const double divisor = fine ? 600000.0 : 60000.0;
    const double lonDeg = r.AisLon / divisor;
    const double latDeg = r.AisLat / divisor;
    // Values past 180 and 90 degrees that are not the marks above are no place on earth either.
    if (lonDeg < -180.0 || lonDeg > 180.0 || latDeg < -90.0 || latDeg > 90.0) return false;
    const ce::GeoPoint position = ce::geo::toGeoPoint(lonDeg, latDeg);
    if (source == kAisVdm) {
        // The gate only ever widens from here. With the filter on, a display range of 12 and an
        // activation range of 6, the limit is 50 while fewer than 500 targets are used, and 12
        // from then on.
        double limit = core::IniGlobals.ais_sleep_filter ? TargetInputs.aisDisplayRangeNm : 9999.0;
        if (ActivationRangeNm() > limit) limit = ActivationRangeNm();
        if (limit < 50.0 && TargetInputs.UsedTargetCount < 500) limit = 50.0;
        if (!WithinRangeOfOwnShip(position, limit)) return false;
    }
    // Written only after every check, so a refused position leaves AisPos as it was.
    r.AisPos = position;
    if (source == kAisVdo) {
        int sensor = -1;
        // At most one sensor takes the position; the second gets it only when the first does not
        // select the AIS or has a timeout below 0.
        if (SlotKind(kSlotPosition1) == kKindPosVDO && core::SensorTimeouts[kTimeoutPosition1] >= 0) sensor = 0;
        else if (SlotKind(kSlotPosition2) == kKindPosVDO && core::SensorTimeouts[kTimeoutPosition2] >= 0) sensor = 1;
        if (sensor >= 0) {
            PositionSensor& ps = PositionSensors[static_cast<size_t>(sensor)];
            // Compared before the next line overwrites the previous position.
            ps.positionUnchanged = ps.previousPosition == position;
            ps.position = ps.previousPosition = position;
            ps.talker = 10;
            ps.quality = 9;
            ps.modeLetter = ' ';
            const MainWindowForSentences* window = MainWindowFor("DecodeAisPosition");
            // Without a main window the first sensor counts as the one in use.
            const int inUse = window ? window->PositionSensorInUse() : 0;
            // The UTC fields take the PC's UTC clock, not its local time of day.
            if (inUse == sensor && TargetInputs.OutputClientConnected) {
                const ClockForSentences* clock = ClockFor("DecodeAisPosition");
                const UtcClockTime now = clock ? clock->ReadUtcClock() : UtcClockTime{};
                OwnShipSensors.utcHour = now.hour;
                OwnShipSensors.utcMinute = now.minute;
                OwnShipSensors.utcSecond = now.second;
            }
        }
    }
    return true;
}

void ReceiveAisTextMessage(int32_t mmsi, bool addressed, const std::string& text) {
    // Only the first matching slot is served; a text whose sender has no slot is dropped.
    for (int s = 0; s < kTargetSlots; ++s) {
        Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
        if (slot.Number == -1 || (slot.Kind != kKindAisVessel && slot.Kind != kKindAisStation)) continue;
        if (slot.Dynamic.Mmsi != static_cast<uint32_t>(mmsi)) continue;
        const uint8_t cls = slot.Dynamic.StationType;
        // For classes 30 to 39 the text also becomes the target's name.
        if (cls >= 30 && cls <= 39) CopyFixedText(slot.Name, 33, text.c_str());
        if (cls != 0) ConnectedTargetLinks().AddAisMessage(static_cast<uint32_t>(mmsi), cls, addressed, text);
        return;
    }
}

bool AisDataSeen = false;

int32_t DecodeAisMessage(int32_t source, char channel, const AisPayload& payload) {
    AisRecords records;
    return DecodeAisMessage(source, channel, payload, records);
}

int32_t DecodeAisMessage(int32_t source, char channel, const AisPayload& payload, AisRecords& m) {
    const int type = payload.MessageType();
    if (source == kAisVdo && type > 3 && type != 5) return 0;
    const int minimum = AisMinimumBits(type);
    if (minimum == 0 || payload.BitCount() < minimum) return 0;
    // Set before the sender checks, so a message they drop still counts as AIS data seen.
    AisDataSeen = true;
    PrefetchSlotOfMmsi(payload.ReadPayloadBits(8, 30));
    // Has to come before the decoders: some keep the channel letter, others put their own flags in
    // its place.
    m.report.SourceFlags = static_cast<uint8_t>(channel);
    // Messages other than 1-3, 4 and 5 from an MMSI of 0 are not stored.
    if (source == kAisVdm && type >= 8 && payload.ReadPayloadBits(8, 30) == 0) return 0;
    // The decoders for types 9, 18, 21 and 24 do not compare the MMSI with the own one and rely on
    // this line. Types 0 to 5 pass it and check for themselves.
    if (source == kAisVdm && type >= 8 && static_cast<int32_t>(payload.ReadPayloadBits(8, 30)) == OwnMmsi()) return 0;
    switch (type) {
    case 0: case 1: case 2: case 3: return DecodePositionReport(source, payload, m);
    case 4: return DecodeBaseStation(payload, m);
    case 5: return DecodeStaticVoyage(source, payload, m);
    case 8: return DecodeMetHydro(payload, channel, m);
    case 9: return DecodeSarAircraft(payload, m);
    case 12: return DecodeSafetyText(payload, true);
    case 14: return DecodeSafetyText(payload, false);
    case 18: return DecodeClassB(payload, m);
    case 21: return DecodeAidToNavigation(payload, m);
    case 24: return DecodeClassBStatic(payload, m);
    default: return 0;
    }
}

}  // namespace korvan::sentences
