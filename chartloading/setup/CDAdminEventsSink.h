#pragma once
// The set-up's connection to the engine's database administration events: progress events go
// to the owning SetupManager until the owner says it is gone.

#include <atomic>
#include <cstdint>
#include <memory>

#include "chartloading/setup/SetupManager.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"

namespace korvan::chartloading {

class SetupManager::CDAdminEventsSink final : public ce::ICDAdminEvents {
public:
    CDAdminEventsSink(SetupManager* owner, std::shared_ptr<ce::ICDAdmin> admin);
    // Disconnects when still connected.
    ~CDAdminEventsSink() override;

    // S_OK when connected to the component's events.
    win::HRESULT Connect();
    // From now on events are accepted and ignored.
    void OwnerGone() { owner_.store(nullptr); }

    // Event 1 with one 32-bit integer: the owner's ReportProgress. DISP_E_PARAMNOTFOUND without
    // arguments, DISP_E_MEMBERNOTFOUND for another event, DISP_E_TYPEMISMATCH for an argument
    // that is no 32-bit integer; S_OK once the owner is gone.
    win::HRESULT Invoke(int32_t dispid, std::span<const win::Variant> arguments) override;

private:
    std::atomic<SetupManager*> owner_;
    std::shared_ptr<ce::ICDAdmin> admin_;
    uint32_t cookie_ = 0;
    bool connected_ = false;
};

}  // namespace korvan::chartloading
