#pragma once
// Keys of the store's indexes, assembled in record byte order and turned into the engine's
// sort form.

#include "outside/recordengine/RecordEngine.h"

#include <cstdint>
#include <span>

namespace korvan::objects {

class StoreKey {
public:
    std::span<const uint8_t> Bytes() const { return {bytes_, rec::kMaxKeyLength}; }
    operator std::span<const uint8_t>() const { return Bytes(); }

    static StoreKey KindId(rec::RecordEngine& engine, int16_t kind, int32_t id);
    static StoreKey KindPlace(rec::RecordEngine& engine, int16_t kind, int32_t lat, int32_t lon);
    static StoreKey Id(rec::RecordEngine& engine, int32_t id);
    static StoreKey Point(rec::RecordEngine& engine, int32_t id, uint16_t number);
    static StoreKey Info(rec::RecordEngine& engine, int32_t id, uint16_t number);

private:
    static StoreKey IdNumber(rec::RecordEngine& engine, int16_t index, int32_t id, uint16_t number);
    template <class T>
    void Put(size_t& at, T v);
    uint8_t bytes_[rec::kMaxKeyLength] = {};
};

}  // namespace korvan::objects
