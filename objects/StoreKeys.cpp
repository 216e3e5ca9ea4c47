/*
 * Builds index search keys by packing field values back to back into a zero-filled buffer, then
 * handing the whole buffer to the engine for the chosen index. The order and width of the packed
 * values must match that index's segments in the file definitions.
 */
#include "objects/StoreKeys.h"

#include "objects/StoreRecords.h"

#include <cstring>

namespace korvan::objects {

template <class T>
void StoreKey::Put(size_t& at, T v) {
    // Copies bytes because fields can sit at odd alignments, such as an id at offset 2. The
    // argument's type sets the width: an int16_t takes 2 bytes.
    std::memcpy(bytes_ + at, &v, sizeof v);
    at += sizeof v;
}

StoreKey StoreKey::KindId(rec::RecordEngine& engine, int16_t kind, int32_t id) {
    StoreKey k;
    size_t at = 0;
    k.Put(at, kind);
    k.Put(at, id);
    engine.PrepareKey(KindIdIndex, {k.bytes_, rec::kMaxKeyLength});
    return k;
}

StoreKey StoreKey::KindPlace(rec::RecordEngine& engine, int16_t kind, int32_t lat, int32_t lon) {
    StoreKey k;
    size_t at = 0;
    k.Put(at, kind);
    k.Put(at, lat);
    k.Put(at, lon);
    engine.PrepareKey(KindPlaceIndex, {k.bytes_, rec::kMaxKeyLength});
    return k;
}

StoreKey StoreKey::Id(rec::RecordEngine& engine, int32_t id) {
    StoreKey k;
    size_t at = 0;
    k.Put(at, id);
    engine.PrepareKey(IdIndex, {k.bytes_, rec::kMaxKeyLength});
    return k;
}

StoreKey StoreKey::IdNumber(rec::RecordEngine& engine, int16_t index, int32_t id, uint16_t number) {
    StoreKey k;
    size_t at = 0;
    k.Put(at, id);
    k.Put(at, number);
    engine.PrepareKey(index, {k.bytes_, rec::kMaxKeyLength});
    return k;
}

StoreKey StoreKey::Point(rec::RecordEngine& engine, int32_t id, uint16_t number) {
    return IdNumber(engine, PointIndex, id, number);
}

StoreKey StoreKey::Info(rec::RecordEngine& engine, int32_t id, uint16_t number) {
    return IdNumber(engine, InfoIndex, id, number);
}

}  // namespace korvan::objects
