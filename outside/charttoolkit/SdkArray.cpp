#include "outside/charttoolkit/SdkArray.h"

#include "outside/charttoolkit/SdkValues.h"

namespace sdk {

std::size_t SDKArrayElementSize(uint16_t elementType)
{
    switch (elementType) {
    case SDKAny::kUInt8:
    case SDKAny::kInt8:
    case SDKAny::kBool: return 1;
    case SDKAny::kUInt16:
    case SDKAny::kInt16: return 2;
    case SDKAny::kUInt32:
    case SDKAny::kInt32:
    case SDKAny::kFloat: return 4;
    case SDKAny::kUInt64:
    case SDKAny::kInt64:
    case SDKAny::kDouble:
    case SDKAny::kTime: return 8;
    default: return 0;
    }
}

SDKResult SDKArrayCreate(uint16_t elementType, uint32_t dimensions, const uint32_t* bounds, SDKArray** out)
{
    if (!out || !bounds) return SDK_E_POINTER;
    *out = nullptr;
    const std::size_t elementSize = SDKArrayElementSize(elementType);
    if (dimensions == 0 || elementSize == 0) return SDK_E_ARGUMENT;
    constexpr unsigned long long kLimit = 1ull << 30;
    unsigned long long bytes = elementSize;
    for (uint32_t i = 0; i < dimensions; ++i) {
        bytes *= bounds[i];
        if (bytes > kLimit) return SDK_E_ARGUMENT;
    }
    auto* array = new SDKArray;
    array->elementType = elementType;
    array->bounds.assign(bounds, bounds + dimensions);
    array->data.resize(static_cast<std::size_t>(bytes));
    *out = array;
    return SDK_OK;
}

void SDKArrayDelete(SDKArray* array) { delete array; }

}  // namespace sdk
