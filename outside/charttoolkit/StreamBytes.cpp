/*
 * Keeps a stream's bytes in one vector that grows on writing, and drains any stream into such a
 * vector. Reading, writing and seeking share one place, so a reader that follows a writer must
 * seek back first. The draining function works through the stream interface alone and so serves
 * other kinds of stream too.
 */
#include "outside/charttoolkit/StreamBytes.h"

#include <algorithm>
#include <cstring>

namespace sdk::base {

namespace {

class MemoryStream final : public ComponentImpl<ISDKStream> {
public:
    explicit MemoryStream(std::vector<std::byte> bytes) : bytes_(std::move(bytes)) {}
    SDKResult Read(void* buffer, uint32_t size, uint32_t* read) override
    {
        if (!buffer || !read) return SDK_E_POINTER;
        // The inner min keeps the subtraction from wrapping when a seek went past the end: with 10
        // bytes, place 8 and size 5 give 2, place 12 gives 0. Zero bytes with SDK_OK is how the
        // end shows.
        const std::size_t n = std::min<std::size_t>(size, bytes_.size() - std::min(place_, bytes_.size()));
        if (n) std::memcpy(buffer, bytes_.data() + place_, n);
        place_ += n;
        *read = static_cast<uint32_t>(n);
        return SDK_OK;
    }
    SDKResult Write(const void* buffer, uint32_t size, uint32_t* written) override
    {
        if (!buffer && size) return SDK_E_POINTER;
        // Writing past the end fills the gap with zeros: 4 bytes, place 6 and size 2 make 8 bytes,
        // of which 4 and 5 are zero.
        if (bytes_.size() < place_ + size) bytes_.resize(place_ + size);
        if (size) std::memcpy(bytes_.data() + place_, buffer, size);
        place_ += size;
        if (written) *written = size;
        return SDK_OK;
    }
    SDKResult Seek(int64_t offset, int32_t origin, uint64_t* position) override
    {
        int64_t base = 0;
        if (origin == kSeekCurrent) base = static_cast<int64_t>(place_);
        else if (origin == kSeekEnd) base = static_cast<int64_t>(bytes_.size());
        else if (origin != kSeekSet) return SDK_E_ARGUMENT;
        if (base + offset < 0) return SDK_E_ARGUMENT;
        place_ = static_cast<std::size_t>(base + offset);
        if (position) *position = place_;
        return SDK_OK;
    }
    SDKResult GetSize(uint64_t* size) override
    {
        if (!size) return SDK_E_POINTER;
        *size = bytes_.size();
        return SDK_OK;
    }

private:
    std::vector<std::byte> bytes_;
    std::size_t place_ = 0;
};

}  // namespace

SDKResult CreateMemoryStream(std::vector<std::byte> bytes, ISDKStream** out)
{
    if (!out) return SDK_E_POINTER;
    auto* stream = new MemoryStream(std::move(bytes));
    stream->AddRef();
    *out = stream;
    return SDK_OK;
}

std::optional<std::vector<std::byte>> ReadToEnd(ISDKStream& stream, std::size_t limit)
{
    std::vector<std::byte> bytes;
    std::byte chunk[65536];
    for (;;) {
        uint32_t read = 0;
        if (SDKFailed(stream.Read(chunk, sizeof chunk, &read))) return std::nullopt;
        if (read == 0) return bytes;
        // Checked before appending, so exactly `limit` bytes still pass.
        if (bytes.size() + read > limit) return std::nullopt;
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
}

}  // namespace sdk::base
