#pragma once
// The toolkit's own parameter object for new graphic contexts: variants by 32-bit key.

#include <map>
#include <mutex>

#include "outside/charttoolkit/Scene.h"

namespace sdk::vis::scene {

class GraphicContextInitParametersHelper final : public ComponentImpl<IGraphicContextInitialParameters> {
public:
    // A new empty parameter object with one reference for the caller; SDK_E_POINTER for null.
    static SDKResult Create(IGraphicContextInitialParameters** out);

    SDKResult SetParameter(int32_t key, const SDKAny& value) override;
    SDKResult GetParameter(int32_t key, SDKAny* out) override;

private:
    GraphicContextInitParametersHelper() = default;
    std::mutex lock_;
    std::map<int32_t, SDKAny> values_;
};

}  // namespace sdk::vis::scene
