#pragma once
// Keys in their sort form: byte strings whose plain byte order (memcmp, shorter first on a
// tie) is the index order. Per segment:
//   kSegBytes    the bytes as they stand;
//   kSegUnsigned little-endian integer turned big-endian;
//   kSegText     Windows-1252 letters upper-cased, other bytes as they stand;
//   kSegSigned   little-endian integer turned big-endian with the sign bit flipped, so that
//                -2 < -1 < 0 < 1.
// Segments follow each other in definition order. An index with duplicates ends every key
// with the record position, big-endian, so equal keys sort in the order they were added.

#include "outside/recordengine/FileDef.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace korvan::rec {

using Key = std::string;  // sort-form bytes

// Turns a key assembled in record byte order (segments one after the other, in definition
// order) into its sort form, in place. With duplicates the last 4 bytes are the record
// position in sort form already and stay as they are. `key` must hold the index's key length.
void PrepareKeyInPlace(const IndexDef& index, std::span<uint8_t> key);

// The sort-form key of a record for an index (record position used only with duplicates).
// The record must reach every segment.
Key RecordKey(const IndexDef& index, std::span<const uint8_t> record, uint32_t position);

// Windows-1252 upper case of one byte.
uint8_t UpperCp1252(uint8_t c);

}  // namespace korvan::rec
