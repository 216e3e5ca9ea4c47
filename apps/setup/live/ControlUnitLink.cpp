/*
 * Resolves two entries of qeld.dll at run time and passes calls on to them only while both are
 * held, so the other methods may be called before Load or after it failed.
 */
#include "apps/setup/live/ControlUnitLink.h"

#include "platform/win/Trace.h"

namespace korvan::setup {

bool ControlUnitLink::Load(core::DriverLibraryLoader& loader)
{
    library_ = loader.Load("qeld.dll");
    if (!library_) return false;
    getStat_ = reinterpret_cast<core::DriverStatus>(library_->Entry("_QELDGetStat"));
    putPort_ = reinterpret_cast<PutPort>(library_->Entry("_QELDPutSPort"));
    // One missing entry drops the other too, since the link counts as loaded only with both.
    if (!Loaded()) {
        getStat_ = nullptr;
        putPort_ = nullptr;
    }
    win::Trace("ControlUnitLink", Loaded() ? "qeld.dll loaded" : "qeld.dll without its entries");
    return Loaded();
}

int32_t ControlUnitLink::GetStat() const { return Loaded() ? getStat_() : 0; }

void ControlUnitLink::PutSPort(int32_t slotPortNumber) const
{
    if (Loaded()) putPort_(slotPortNumber);
}

}  // namespace korvan::setup
