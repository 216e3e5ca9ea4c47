/*
 * Reads and writes a station's met/hydro block in a variable-length record of the Info file. Both
 * directions go through one lookup by station key, which also makes the record the current one; an
 * update depends on that, since it passes no key.
 */
#include "targets/MetHydroRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::targets {

namespace {

constexpr uint16_t kStationSubKey = 0;
constexpr std::size_t kRecordBytes = sizeof(objects::InfoHead) + kMetHydroBlockBytes;
static_assert(kRecordBytes == 58);

// Makes the station's record the engine's current one; its whole bytes into `record`.
bool Find(rec::RecordEngine& store, uint32_t stationKey, std::vector<uint8_t>& record)
{
    objects::InfoHead head;
    const auto key = objects::StoreKey::Info(store, static_cast<int32_t>(stationKey), kStationSubKey);
    if (store.ReadEqual(objects::InfoIndex, key, rec::Bytes(head)) != rec::kNoError) return false;
    const long length = store.VarRecordLength(objects::kInfoFile);
    if (length < long(sizeof(objects::InfoHead))) return false;
    // The buffer is sized before the read, and a length beyond the largest Info record is cut to
    // it.
    record.assign(static_cast<std::size_t>(std::min<long>(length, long(sizeof(objects::InfoHead) + objects::kInfoRecordMax))), 0);
    return store.ReadVarRecord(objects::kInfoFile, record) == rec::kNoError;
}

}  // namespace

bool ReadMetHydroBlock(rec::RecordEngine& store, uint32_t stationKey, uint8_t* block50)
{
    std::vector<uint8_t> record;
    if (!Find(store, stationKey, record)) return false;
    // The lookup refuses records shorter than a head, so the subtraction cannot wrap. A 38-byte
    // record has 30 data bytes, and only those are copied.
    const std::size_t data = std::min(record.size() - sizeof(objects::InfoHead), kMetHydroBlockBytes);
    std::memcpy(block50, record.data() + sizeof(objects::InfoHead), data);
    return true;
}

int WriteMetHydroBlock(rec::RecordEngine& store, uint32_t stationKey, const uint8_t* block50)
{
    std::vector<uint8_t> existing;
    const bool exists = Find(store, stationKey, existing);
    objects::InfoHead head;
    if (exists) std::memcpy(&head, existing.data(), sizeof head);
    // The id and number are set in both cases; the rest of the head comes from the existing record
    // when there is one.
    head.id = static_cast<int32_t>(stationKey);
    head.number = kStationSubKey;
    std::array<uint8_t, kRecordBytes> record{};
    std::memcpy(record.data(), &head, sizeof head);
    std::memcpy(record.data() + sizeof head, block50, kMetHydroBlockBytes);
    return exists ? store.UpdateVarRecord(objects::kInfoFile, record) : store.InsertVarRecord(objects::kInfoFile, record);
}

}  // namespace korvan::targets
