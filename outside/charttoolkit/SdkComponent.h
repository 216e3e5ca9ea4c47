#pragma once
// The toolkit's counted objects: interfaces named by a 48-byte identifier holding the interface
// name padded with zero bytes, the three base operations of every object, the counted pointer
// that holds them and the one template that implements the base operations.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "outside/charttoolkit/SdkResult.h"

namespace sdk {

struct InterfaceId {
    std::array<char, 48> bytes{};
    friend bool operator==(const InterfaceId&, const InterfaceId&) = default;
};

// The identifier of an interface name (longer names are cut at 48 bytes).
constexpr InterfaceId MakeInterfaceId(std::string_view name)
{
    InterfaceId id;
    for (std::size_t i = 0; i < name.size() && i < id.bytes.size(); ++i) id.bytes[i] = name[i];
    return id;
}

class ISDKComponent {
public:
    static constexpr const char* kInterfaceName = "ISDKComponent";
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    // SDK_E_POINTER for a null `out`; SDK_E_NOT_IMPLEMENTED (and null) for an interface the
    // object lacks; else the object with one more reference.
    virtual SDKResult QueryInterface(const InterfaceId& id, void** out) = 0;

protected:
    ~ISDKComponent() = default;
};

// Holds one counted reference.
template <class T>
class SDKRefPtr {
public:
    SDKRefPtr() = default;
    SDKRefPtr(T* object) : p_(object)  // NOLINT: takes a reference of its own
    {
        if (p_) p_->AddRef();
    }
    SDKRefPtr(const SDKRefPtr& other) : SDKRefPtr(other.p_) {}
    SDKRefPtr(SDKRefPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    SDKRefPtr& operator=(SDKRefPtr other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }
    ~SDKRefPtr() { reset(); }

    void reset()
    {
        if (T* old = std::exchange(p_, nullptr)) old->Release();
    }
    // For an out argument that receives an object with a reference already taken.
    T** put()
    {
        reset();
        return &p_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Asks `from` for interface `To` into `out`.
template <class To, class From>
SDKResult QueryAs(From* from, SDKRefPtr<To>& out)
{
    if (!from) return SDK_E_POINTER;
    return from->QueryInterface(MakeInterfaceId(To::kInterfaceName), out.putVoid());
}

// Hands `object` out through `out` with a reference of its own. An object nobody holds yet
// (count 0) is destroyed when `out` is null (SDK_E_POINTER).
template <class I>
SDKResult HandOut(I* object, I** out)
{
    const SDKRefPtr<I> held(object);
    if (!out) return SDK_E_POINTER;
    object->AddRef();
    *out = object;
    return SDK_OK;
}

// The base operations for an object of one interface `I` (which derives from ISDKComponent):
// answers for I's name and "ISDKComponent". The count starts at 0; the creator takes the first
// reference through its counted pointer, and the last Release destroys the object.
template <class I>
class ComponentImpl : public I {
public:
    int32_t AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
    int32_t Release() override
    {
        const int32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    SDKResult QueryInterface(const InterfaceId& id, void** out) override
    {
        if (!out) return SDK_E_POINTER;
        if (id == MakeInterfaceId(I::kInterfaceName) || id == MakeInterfaceId(ISDKComponent::kInterfaceName)) {
            *out = static_cast<I*>(this);
            AddRef();
            return SDK_OK;
        }
        *out = nullptr;
        return SDK_E_NOT_IMPLEMENTED;
    }

protected:
    ComponentImpl() = default;
    virtual ~ComponentImpl() = default;

private:
    std::atomic<int32_t> refs_{0};
};

}  // namespace sdk
