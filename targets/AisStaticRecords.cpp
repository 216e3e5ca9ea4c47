/*
 * Reads and writes one AIS station's stored record, found by its MMSI, as raw bytes at fixed
 * offsets. Both directions look the record up through the same helper; a write starts from what
 * that lookup found, overlays the new values and then updates or inserts.
 */
#include "targets/AisStaticRecords.h"

#include <array>
#include <cstring>

#include "objects/StoreRecords.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::targets {

namespace {

constexpr std::size_t kStaticOffset = 2;
constexpr std::size_t kNavStatusOffset = kStaticOffset + sizeof(sentences::AisStatic);
// The block takes 78 bytes, 2 + 78 = 80, so a change of either struct's size stops the build
// before it can shift stored bytes.
static_assert(kNavStatusOffset == 80 && sizeof(objects::AisInfoRecord) == 84);

bool Find(rec::RecordEngine& store, uint32_t mmsi, objects::AisInfoRecord& found)
{
    std::array<uint8_t, rec::kMaxKeyLength> key{};
    const int32_t signedMmsi = static_cast<int32_t>(mmsi);
    std::memcpy(key.data(), &signedMmsi, sizeof signedMmsi);
    if (store.PrepareKey(objects::AisMmsiIndex, key) != 0) return false;
    return store.ReadEqual(objects::AisMmsiIndex, key, rec::Bytes(found)) == 0;
}

}  // namespace

std::optional<sentences::StoredAisStatic> ReadAisStatic(rec::RecordEngine& store, uint32_t mmsi)
{
    objects::AisInfoRecord found{};
    if (!Find(store, mmsi, found)) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&found);
    sentences::StoredAisStatic record;
    std::memcpy(&record.staticBlock, bytes + kStaticOffset, sizeof record.staticBlock);
    record.navStatus = bytes[kNavStatusOffset];
    record.imo = found.imo;
    return record;
}

int WriteAisStatic(rec::RecordEngine& store, uint32_t mmsi, const sentences::StoredAisStatic& record)
{
    objects::AisInfoRecord existing{};
    const bool exists = Find(store, mmsi, existing);
    // Starting from the found record keeps the bytes that no line below sets.
    objects::AisInfoRecord written = existing;
    auto* bytes = reinterpret_cast<uint8_t*>(&written);
    std::memcpy(bytes + kStaticOffset, &record.staticBlock, sizeof record.staticBlock);
    bytes[kNavStatusOffset] = record.navStatus;
    // Set after the block copy, so the argument decides the MMSI even where the block covers the
    // same bytes.
    written.mmsi = static_cast<int32_t>(mmsi);
    written.imo = record.imo;
    return exists ? store.UpdateRecord(objects::kAisFile, rec::Bytes(written))
                  : store.InsertRecord(objects::kAisFile, rec::Bytes(written));
}

}  // namespace korvan::targets
