// The area renderer's counting, interfaces, layer groups, highlighted notice and the map of
// what its last completed pass drew.

#include "aio/NavtorAIOLayerRenderer.h"

#include <exception>

#include "aio/CountedUnderLock.h"
#include "aio/RendererInterfaces.h"

namespace navtor {

using namespace sdk;

NavtorAIOLayerRenderer::NavtorAIOLayerRenderer(NavtorAIOManagerSP manager) : mManager(std::move(manager)) {}

NavtorAIOLayerRenderer::~NavtorAIOLayerRenderer() = default;

int32_t NavtorAIOLayerRenderer::AddRef() { return AddRefUnder(mLock, mRefCount); }

// mLock is a member of the object being counted, so the deletion at count 0 has to wait until the
// lock is released.
int32_t NavtorAIOLayerRenderer::Release() { return ReleaseUnder(this, mLock, mRefCount); }

SDKResult NavtorAIOLayerRenderer::QueryInterface(const InterfaceId& id, void** out)
{
    return AnswerRendererInterface(this, id, out, SDK_E_INTERNAL);
}

// A null pointer leaves its flag as it was, so one group can be switched alone. The flags are
// stored one by one without the lock, so a pass running meanwhile can read some new and some old
// values.
SDKResult NavtorAIOLayerRenderer::SetLayerGroupVisibility(const uint8_t* temporary, const uint8_t* preliminary,
                                                          const uint8_t* epPreliminary, const uint8_t* noInformation,
                                                          const uint8_t* areas, const uint8_t* areaFill, const uint8_t* texts)
{
    // The seven flags in the inspector's order; each taken by the next pass.
    const std::pair<std::atomic<bool>*, const uint8_t*> flags[] = {
        {&mShowTemporary, temporary}, {&mShowPreliminary, preliminary}, {&mShowEpPreliminary, epPreliminary},
        {&mShowNoInformation, noInformation}, {&mShowAreas, areas}, {&mShowAreaFill, areaFill}, {&mShowTexts, texts}};
    for (const auto& [flag, value] : flags)
        if (value) flag->store(*value != 0, std::memory_order_relaxed);
    // Raised after the stores: whoever reads the new count also sees the new flags. Raised first,
    // the new count could be noted together with old flags and the change be missed. It moves even
    // when no flag changed.
    mStateChanges.fetch_add(1);
    return SDK_OK;
}

int32_t NavtorAIOLayerRenderer::GetTextsVisible() { return mShowTexts.load(std::memory_order_relaxed) ? 1 : 0; }

// Only the call itself counts: the value behind the pointer is neither read nor kept, and true and
// false both raise the counter.
SDKResult NavtorAIOLayerRenderer::SetOverlayShown(const bool* shown)
{
    if (!shown) return SDK_E_POINTER;
    mStateChanges.fetch_add(1);
    return SDK_OK;
}

// Meant for comparing two readings: a different number says that a setter ran in between, not
// which one or whether its value differed.
uint64_t NavtorAIOLayerRenderer::GetStateChanges() { return mStateChanges.load(); }

NoticeLabels& NavtorAIOLayerRenderer::Labels() { return mLabels; }

// The id is taken as given, without a look at whether the last pass drew that notice. Setting the
// same id again still raises the counter.
SDKResult NavtorAIOLayerRenderer::HighlightFeature(const gdb::ObjectID* id)
{
    try {
        if (!id) return SDK_E_POINTER;
        {
            sorna::util::AutoLockCritSection g(mLock);
            mHighlightedOid = *id;
        }
        mStateChanges.fetch_add(1);
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::ClearHighlight()
{
    try {
        {
            sorna::util::AutoLockCritSection g(mLock);
            // The null id stands for no highlight, so GetHighlightedFeature succeeds with it
            // instead of failing.
            mHighlightedOid = gdb::kNullObjectID;
        }
        mStateChanges.fetch_add(1);
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::GetHighlightedFeature(gdb::ObjectID& out)
{
    try {
        sorna::util::AutoLockCritSection g(mLock);
        out = mHighlightedOid;
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::GetRenderedFeatures(RenderedFeatures& out)
{
    try {
        sorna::util::AutoLockCritSection g(mLock);
        out = mRenderedFeatures;
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

// Map and number are read in one hold of the lock, so they belong together; two separate calls
// could pair an old map with the number of a newer one.
SDKResult NavtorAIOLayerRenderer::GetRenderedFeaturesAndPublication(RenderedFeatures& out, uint64_t& publication)
{
    try {
        sorna::util::AutoLockCritSection g(mLock);
        out = mRenderedFeatures;
        publication = mRenderedPublication;
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::ClearRenderedFeatures()
{
    try {
        RenderedFeatures gone;
        {
            sorna::util::AutoLockCritSection g(mLock);
            gone.swap(mRenderedFeatures);
            // Only the number of the map on show goes to 0. mPublications keeps counting, so when
            // 7 was the last number taken, the next after a clear is 8.
            mRenderedPublication = 0;
        }
        return SDK_OK;  // the features and paths go outside the lock
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

SDKResult NavtorAIOLayerRenderer::SetRenderedFeatures(const RenderedFeatures& drawn)
{
    try {
        // Handing the renderer its own map back changes nothing and uses up no number.
        if (&drawn == &mRenderedFeatures) return SDK_OK;
        uint64_t publication = 0;
        {
            sorna::util::AutoLockCritSection g(mLock);
            // Taken in a short hold of its own, because publish copies the map before it locks.
            publication = ++mPublications;
        }
        publish(drawn, publication);
        return SDK_OK;
    } catch (const std::exception&) {
        return SDK_E_INTERNAL;
    }
}

void NavtorAIOLayerRenderer::publish(const RenderedFeatures& drawn, uint64_t publication)
{
    // Copied before locking, so readers wait only for the swap and not for the copying. After the
    // swap this variable holds the previous map, and as it is declared outside the inner block,
    // that map is destroyed once the lock is released.
    RenderedFeatures copy = drawn;
    {
        sorna::util::AutoLockCritSection g(mLock);
        copy.swap(mRenderedFeatures);
        mRenderedPublication = publication;
    }
}

}  // namespace navtor
