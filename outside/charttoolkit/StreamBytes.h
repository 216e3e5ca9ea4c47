#pragma once
// Streams over bytes in memory, and a stream read to its end.

#include <cstddef>
#include <optional>
#include <vector>

#include "outside/charttoolkit/SdkResources.h"

namespace sdk::base {

// A readable and writable stream over `bytes`, at its start.
SDKResult CreateMemoryStream(std::vector<std::byte> bytes, ISDKStream** out);

// The bytes from the stream's place to its end; none when reading fails or they pass `limit`.
std::optional<std::vector<std::byte>> ReadToEnd(ISDKStream& stream, std::size_t limit);

}  // namespace sdk::base
