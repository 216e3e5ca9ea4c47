#pragma once
// The fixed table of S-63 data servers: 32 rows of a two-character data server code and the
// name shown for it. Names are UTF-8 in memory (row 10 holds accented letters, single bytes of
// Windows-1252 in the files of the chart media); row 24 ends in a blank.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::chartimport {

// 32: callers loop over the indexes 0 .. count - 1.
int32_t GetDataServerCount();

// The code and the name of a row; empty text for an index outside 0..31.
std::string GetDataServerCodeByIndex(int32_t index);
std::string GetDataServerNameByIndex(int32_t index);

// The row whose code equals `code` exactly (case-sensitive, whole text); -1 for the empty text
// or a code of no row.
int32_t FindDataServerIndex(std::string_view code);

}  // namespace korvan::chartimport
