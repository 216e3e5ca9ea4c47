#include "chartloading/setup/CDAdminEventsSink.h"

namespace korvan::chartloading {

SetupManager::CDAdminEventsSink::CDAdminEventsSink(SetupManager* owner, std::shared_ptr<ce::ICDAdmin> admin)
    : owner_(owner), admin_(std::move(admin))
{
}

SetupManager::CDAdminEventsSink::~CDAdminEventsSink()
{
    if (connected_ && admin_) admin_->Unadvise(cookie_);
}

win::HRESULT SetupManager::CDAdminEventsSink::Connect()
{
    if (!admin_) return win::E_POINTER;
    const win::HRESULT hr = admin_->Advise(this, cookie_);
    connected_ = hr == win::S_OK;
    return hr;
}

win::HRESULT SetupManager::CDAdminEventsSink::Invoke(int32_t dispid, std::span<const win::Variant> arguments)
{
    SetupManager* owner = owner_.load();
    if (owner == nullptr) return win::S_OK;
    if (arguments.empty()) return win::DISP_E_PARAMNOTFOUND;
    if (dispid != int32_t(ce::CdAdminEvent::Progress)) return win::DISP_E_MEMBERNOTFOUND;
    const int32_t* percent = arguments[0].Get<int32_t>();
    if (percent == nullptr) return win::DISP_E_TYPEMISMATCH;
    owner->ReportProgress(*percent);
    return win::S_OK;
}

}  // namespace korvan::chartloading
