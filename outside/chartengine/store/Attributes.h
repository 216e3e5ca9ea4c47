#pragma once
// Attribute values of chart objects by S-57 attribute code, and their stored form.
// Values: whole numbers and enumerations as int32, real numbers as double, lists as a vector of
// int32, texts as UTF-8 strings.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/win/Com.h"

namespace ce {

// The S-57 attribute the store keeps beside each object: its minimum display scale (SCAMIN).
inline constexpr int32_t kAttrScamin = 133;

struct AttributeValue {
    int32_t code;
    korvan::win::Variant value;
    friend bool operator==(const AttributeValue&, const AttributeValue&) = default;
};

std::vector<uint8_t> packAttributes(std::span<const AttributeValue> values);
// Throws std::out_of_range or std::invalid_argument on a damaged blob.
std::vector<AttributeValue> unpackAttributes(std::span<const uint8_t> blob);

}  // namespace ce
