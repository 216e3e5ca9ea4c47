#pragma once
// A recording of AIS sentences decoded into the target table as the sentence input does it, in
// a program that has only the sentence input: the AIS on COM1 (channel 0), every target kept
// (activation range 9999 NM, no sleeping-target filter), no replay, no alert manager, chart
// view or stores above the target table. Shared by the `aisdecode` program and the sentence
// benchmarks, so that both measure the same work.

#include <cstdint>
#include <string_view>

namespace korvan::aisdecode {

constexpr int kAisChannel = 0;  // COM1 carries the AIS

// Sets the settings and the sentence layer up for recording and empties the target table.
void StartAisRecording();

// Decodes `log` on `channel` in the readers' chunks; returns the sentences decoded.
uint64_t RecordSentences(std::string_view log, int channel = kAisChannel);

// The slots of the target table in use.
int TargetsHeld();

}  // namespace korvan::aisdecode
