/*
 * Stores variants in a map by integer key, duplicating them on the way in and again on the way
 * out, with one mutex guarding the map.
 */
#include "outside/charttoolkit/GraphicContextInitParametersHelper.h"

namespace sdk::vis::scene {

SDKResult GraphicContextInitParametersHelper::Create(IGraphicContextInitialParameters** out)
{
    if (!out) return SDK_E_POINTER;
    auto* parameters = new GraphicContextInitParametersHelper;
    parameters->AddRef();
    *out = parameters;
    return SDK_OK;
}

SDKResult GraphicContextInitParametersHelper::SetParameter(int32_t key, const SDKAny& value)
{
    // Copied before the lock is taken, so the mutex covers only the map update; an existing key
    // gets the new value.
    SDKAny copy;
    SDKAnyDuplicate(value, &copy);
    const std::lock_guard hold(lock_);
    values_[key] = std::move(copy);
    return SDK_OK;
}

SDKResult GraphicContextInitParametersHelper::GetParameter(int32_t key, SDKAny* out)
{
    if (!out) return SDK_E_POINTER;
    const std::lock_guard hold(lock_);
    const auto found = values_.find(key);
    if (found == values_.end()) return SDK_E_NOT_FOUND;
    return SDKAnyDuplicate(found->second, out);
}

}  // namespace sdk::vis::scene
