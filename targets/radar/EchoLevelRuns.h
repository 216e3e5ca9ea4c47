#pragma once
// Byte-wise maxima over runs of echo levels (0 .. 255), 16 levels at a time where SSE2 is there.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvan::targets {

// out[i] = max(a[i], b[i]) for i < n; `out` may be `a` or `b`, and no other overlap.
inline void MaxOfLevels(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_max_epu8(x, y));
    }
#endif
    for (; i < n; ++i) out[i] = std::max(a[i], b[i]);
}

}  // namespace korvan::targets
