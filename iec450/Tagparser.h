#pragma once
// The tag blocks of one IEC 61162-450 line: "\s:EI0001,n:17*hh\$GPGGA,...*hh". The framing of
// the line and each block are checked, the parameters read into a tag_data, the blocks removed
// so that only the bare sentence is left, and each fault counted in its ErrorCounters slot.
// Keeps no state between calls.

#include "iec450/Nmeadefines.h"

namespace korvan::iec450 {

// `line`: one line without CR LF. `out`: a writable buffer of at least strlen(line) + 1 bytes,
// which may be `line` itself; on success it holds the bare sentence. `errors` is zeroed first.
// `keepAcrossBlocks` false resets `tag` before each block, so the last block's parameters
// remain, but for the destination: a d: in any block addresses the line. True when the last block read was valid and `out` is not empty.
bool ParseTagBlocks(const char* line, char* out, tag_data& tag, ErrorCounters& errors, const char* ownSfi,
                    bool keepAcrossBlocks);

// The same on a writable line whose length is known (`line[length]` is its end mark), cut in
// place. On success `sentenceLength` is the length of the bare sentence left at `line`.
bool ParseTagBlocksInPlace(char* line, size_t length, tag_data& tag, ErrorCounters& errors, const char* ownSfi,
                           bool keepAcrossBlocks, size_t& sentenceLength);

// One tag block between its backslashes, cut in place. Returns the new tag.valid.
bool ParseTagParameters(char* block, tag_data& tag, ErrorCounters& errors, const char* ownSfi);

}  // namespace korvan::iec450
