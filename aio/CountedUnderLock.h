#pragma once
// The reference counting of the overlay's components: the count changes under the component's
// own lock, the last Release deletes the component outside it, and neither lets an exception
// out (0 then).

#include <cstdint>
#include <exception>

#include "aio/CritSection.h"

namespace navtor {

inline int32_t AddRefUnder(sorna::util::CritSection& lock, int32_t& count) noexcept
{
    try {
        sorna::util::AutoLockCritSection g(lock);
        return ++count;
    } catch (const std::exception&) {
        return 0;
    }
}

template <class Component>
int32_t ReleaseUnder(Component* self, sorna::util::CritSection& lock, int32_t& count) noexcept
{
    try {
        int32_t left = 0;
        {
            sorna::util::AutoLockCritSection g(lock);
            left = --count;
        }
        if (left == 0) delete self;
        return left;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace navtor
