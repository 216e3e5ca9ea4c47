#pragma once
// The rewrite of Furuno-style "$PFEC" sentences for receivers that know only the older form:
// the second field after the address, when it is exactly "VR", becomes "0"; every other field
// is copied, and the checksum is computed afresh in upper-case hexadecimal.

#include <cstddef>

namespace korvan::translators {

// `source`: one sentence, with or without CR LF at its end; its last three characters before
// the line end are taken as the checksum field. It is cut in place while the call works and is
// whole again when it returns. `destination` (capacity `size`, at least the source's length +
// 1) receives the rewritten sentence with "*hh" and CR LF. False, with `destination`
// untouched, when the address field is not exactly "$PFEC" or the text is too short; false too
// when the result does not fit.
bool ConvertPfecToOld(char* source, char* destination, std::size_t size);

}  // namespace korvan::translators
