#include "sentences/ais/AisMetHydro.h"

#include <array>
#include <cstring>

#include "sentences/ais/AisDecoder.h"
#include "sentences/targets/TargetIndex.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::sentences {

uint8_t MetHydroBlock[50] = {};

namespace {

// One value of the block: its offset and size in the block, and where the field lies in the
// message of FI 11 (IMO SN/Circ.236) and of FI 31 (IMO SN.1/Circ.289).
struct MetField {
    uint8_t offset;
    uint8_t bytes;
    uint16_t bit11;
    uint8_t width11;
    uint16_t bit31;
    uint8_t width31;
};

constexpr std::array<MetField, 36> kMetFields{{
    {0, 1, 105, 5, 106, 5},    // UTC day
    {1, 1, 110, 5, 111, 5},    // UTC hour
    {2, 1, 115, 6, 116, 6},    // UTC minute
    {4, 2, 135, 9, 136, 9},    // average wind direction
    {6, 2, 144, 9, 145, 9},    // wind gust direction
    {8, 2, 153, 11, 154, 11},  // air temperature
    {10, 2, 171, 10, 172, 10}, // dew point
    {12, 2, 181, 9, 182, 9},   // air pressure
    {14, 2, 200, 9, 201, 12},  // water level
    {16, 2, 236, 9, 240, 9},   // current direction #2
    {18, 2, 219, 9, 223, 9},   // surface current direction
    {20, 2, 258, 9, 262, 9},   // current direction #3
    {22, 2, 286, 9, 290, 9},   // significant wave direction
    {24, 2, 309, 9, 313, 9},   // swell direction
    {26, 2, 322, 10, 326, 10}, // water temperature
    {28, 2, 335, 9, 339, 9},   // salinity
    {30, 1, 121, 7, 122, 7},   // average wind speed
    {31, 1, 128, 7, 129, 7},   // wind gust
    {32, 1, 164, 7, 165, 7},   // relative humidity
    {33, 1, 190, 2, 191, 2},   // air pressure tendency
    {34, 1, 192, 8, 193, 8},   // horizontal visibility
    {35, 1, 209, 2, 213, 2},   // water level trend
    {36, 1, 211, 8, 215, 8},   // surface current speed
    {37, 1, 228, 8, 232, 8},   // current speed #2
    {38, 1, 245, 5, 249, 5},   // current measuring level #2
    {39, 1, 250, 8, 254, 8},   // current speed #3
    {40, 1, 267, 5, 271, 5},   // current measuring level #3
    {41, 1, 272, 8, 276, 8},   // significant wave height
    {42, 1, 280, 6, 284, 6},   // wave period
    {43, 1, 295, 8, 299, 8},   // swell height
    {44, 1, 303, 6, 307, 6},   // swell period
    {45, 1, 318, 4, 322, 4},   // sea state
    {46, 1, 332, 3, 336, 3},   // precipitation type
    {47, 1, 344, 2, 348, 2},   // ice
    {3, 0, 0, 0, 0, 0},        // not written
    {49, 0, 0, 0, 0, 0},       // not written
}};

// The first slot in use whose MMSI is the station's key, or -1: through the index, which gives
// the lowest slot of an MMSI in use or not; slot by slot only past a freed one.
int HeldStationSlot(uint32_t key) {
    const int lowest = SlotOfMmsi(key);
    if (lowest < 0 || TargetTable[static_cast<size_t>(lowest)].Number != -1) return lowest;
    for (int s = lowest; s < kTargetSlots; ++s) {
        const Arpa_typ& slot = TargetTable[static_cast<size_t>(s)];
        if (slot.Number != -1 && slot.Dynamic.Mmsi == key) return s;
    }
    return -1;
}

constexpr int kDacInternational = 1;
constexpr int kFiMet11 = 11;
constexpr int kFiMet31 = 31;

}  // namespace

uint32_t MetHydroStationKey(uint32_t mmsi, uint32_t rawLatitude, uint32_t rawLongitude) {
    if (mmsi >= 100000000) return mmsi;
    return mmsi + rawLatitude + rawLongitude;
}

int32_t DecodeMetHydro(const AisPayload& p, char channel, AisRecords& m) {
    const uint32_t mmsi = p.ReadPayloadBits(8, 30);
    const uint32_t dac = p.ReadPayloadBits(40, 10);
    const uint32_t fi = p.ReadPayloadBits(50, 6);
    if (dac != kDacInternational || (fi != kFiMet11 && fi != kFiMet31)) return 0;
    const bool fi11 = fi == kFiMet11;
    if (p.BitCount() < (fi11 ? 352 : 360)) return 0;
    const uint32_t rawLat = fi11 ? p.ReadPayloadBits(56, 24) : p.ReadPayloadBits(81, 24);
    const uint32_t rawLon = fi11 ? p.ReadPayloadBits(80, 25) : p.ReadPayloadBits(56, 25);
    const uint32_t key = MetHydroStationKey(mmsi, rawLat, rawLon);

    TargetLinks& links = ConnectedTargetLinks();
    // A station without a stored block starts from an empty one, never from another station's.
    std::memset(MetHydroBlock, 0, sizeof MetHydroBlock);
    const bool existed = links.ReadMetHydroBlock(key, MetHydroBlock);
    MetHydroBlock[48] = static_cast<uint8_t>(fi11 ? channel : channel + 20);
    for (const MetField& f : kMetFields) {
        if (f.bytes == 0) continue;
        const uint32_t value = fi11 ? p.ReadPayloadBits(f.bit11, f.width11) : p.ReadPayloadBits(f.bit31, f.width31);
        MetHydroBlock[f.offset] = static_cast<uint8_t>(value & 0xFF);
        if (f.bytes == 2) MetHydroBlock[f.offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    links.WriteMetHydroBlock(key, MetHydroBlock, existed);

    if (const int s = HeldStationSlot(key); s >= 0) {
        TargetTable[static_cast<size_t>(s)].Static.Epfd = 98;
        if (links.TargetWindowVisible() && links.SelectedTarget() == s) links.RefreshTargetWindow();
        return 0;
    }

    AisReport& r = m.report;
    AisStatic& st = m.staticData;
    std::memset(&st, 0, sizeof st);
    r.StationType = fi11 ? 111 : 131;
    r.Mmsi = key;
    r.Repeat = static_cast<uint8_t>(p.ReadPayloadBits(6, 2));
    CopyFixedText(st.ShipName, sizeof st.ShipName, "METO/HYDRO");
    r.PosFlags = fi11 ? 0 : static_cast<uint8_t>(p.ReadPayloadBits(105, 1));
    r.AisLat = static_cast<int32_t>(rawLat);
    r.AisLon = static_cast<int32_t>(rawLon);
    if (!DecodeAisPosition(kAisVdm, AisResolution::ThousandthMinute, r)) return 0;
    r.NavStatus = 11;
    r.Rot = static_cast<int8_t>(0x80);
    r.SogTenths = 0;
    r.CogTenths = 0;
    r.Heading = 4094;
    r.SourceFlags = 1;
    CurrentTargetSentence.targetId = static_cast<int32_t>(key);
    CurrentTargetSentence.status = 'T';
    return StoreTargetSentence(kStoreAisStation, CurrentTargetSentence, m);
}

}  // namespace korvan::sentences
