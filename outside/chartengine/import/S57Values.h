#pragma once
// Attribute values of S-57 cells from the text the cell carries, in the form of the attribute's
// S-57 type: lists ("17,4", ",3") as int32 vectors, an empty element kept in its place as 0 (no
// S-57 enumeration uses 0); enumerations and integers as int32 (the leading decimal number,
// held to the int32 range); floats as double; texts as text. The number 2147483641, the mark of
// a number present but empty, is an empty value.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win/Com.h"

namespace ce::import {

// The mark of a numeric attribute that is present but empty (unknown).
inline constexpr int32_t kEmptyNumberMarker = 2147483641;

std::vector<int32_t> listOfText(std::string_view text);
// `type` as the dictionary has it ('E', 'L', 'F', 'I', 'A', 'S'); another is read as an integer.
korvan::win::Variant attributeValueOf(std::string_view text, char type);

}  // namespace ce::import
