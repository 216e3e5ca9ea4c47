#pragma once
// An enumeration of interface I (Reset, Next) over counted items of interface T: SDK_OK with the
// next item, SDK_S_FALSE and null at the end.

#include <vector>

#include "outside/charttoolkit/SdkComponent.h"

namespace sdk::gdb {

template <class I, class T>
class ItemList final : public ComponentImpl<I> {
public:
    explicit ItemList(std::vector<SDKRefPtr<T>> items) : items_(std::move(items)) {}
    SDKResult Reset() override
    {
        next_ = 0;
        return SDK_OK;
    }
    SDKResult Next(T** out) override
    {
        if (!out) return SDK_E_POINTER;
        *out = nullptr;
        if (next_ >= items_.size()) return SDK_S_FALSE;
        return HandOut<T>(items_[next_++].get(), out);
    }

private:
    std::vector<SDKRefPtr<T>> items_;
    std::size_t next_ = 0;
};

}  // namespace sdk::gdb
