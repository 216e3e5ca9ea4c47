#pragma once
// The toolkit's arrays: a block of elements of one variant type code (2 bytes of 8 bits, 3 of 16,
// and so on as the variant's codes) over one or more dimensions, made by SDKArrayCreate and freed
// by SDKArrayDelete. The elements lie in one contiguous block, the first dimension fastest.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "outside/charttoolkit/SdkResult.h"

namespace sdk {

struct SDKArray {
    uint16_t elementType = 0;      // a variant type code of a number (2-12)
    std::vector<uint32_t> bounds;  // elements per dimension
    std::vector<std::byte> data;   // element count x element size bytes, zeroed when made
};

// The byte size of one element of a number type code; 0 for any other code.
std::size_t SDKArrayElementSize(uint16_t elementType);

// A new zeroed array of `dimensions` dimensions with the element counts in `bounds`.
// SDK_E_POINTER for a null `out` or `bounds`; SDK_E_ARGUMENT for no dimension, an element type
// that is not a number or a size above 1 GiB.
SDKResult SDKArrayCreate(uint16_t elementType, uint32_t dimensions, const uint32_t* bounds, SDKArray** out);
// Frees an array made by SDKArrayCreate (null: nothing).
void SDKArrayDelete(SDKArray* array);

struct SDKArrayDeleter {
    void operator()(SDKArray* array) const { SDKArrayDelete(array); }
};
using SDKArrayPtr = std::unique_ptr<SDKArray, SDKArrayDeleter>;

}  // namespace sdk
