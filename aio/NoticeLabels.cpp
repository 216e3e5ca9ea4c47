/*
 * Labels are made on two threads and meet in one map. layOutAhead turns a frame's notices into a
 * job, serve takes it on the worker and run puts each label into kept_; the drawing thread then
 * calls settle, looks labels up with kept and hands in its own with keep. A generation number,
 * raised by each accepted request, each settle and the destructor, tells the worker that its job
 * is out of date. lock_ guards the job, the flags and the map, but is let go while a label is laid
 * out. settle has to come before kept, since it drops labels made of another source.
 */
#include "aio/NoticeLabels.h"

#include <exception>
#include <functional>
#include <utility>

#include "aio/AioPassCounts.h"
#include "aio/AioPicture.h"
#include "aio/NavtorAIOLayerRenderer.h"

namespace navtor {

using namespace sdk;

namespace {

// The most labels kept laid out: those of two views of 500 notices. A label's glyphs' places take
// some hundreds of bytes; their outlines are the font's, kept once.
constexpr size_t kMostKeptLabels = 1024;

// A render target of the worker's own at `dotsPerInch`: a label reads only the resolution of the
// target it is made for.
SDKResult TargetAt(vis::scene::IGraphicContextSP& context, float dotsPerInch, gfx::RenderTargetSP& target)
{
    float now = 0;
    if (target && !SDKFailed(target->GetResolution(&now)) && now == dotsPerInch) return SDK_OK;
    // Dropped before the new one is built, so a failure below leaves null and not a target of
    // another resolution.
    target.reset();
    vis::scene::IGraphicContextSP made;
    if (SDKFailed(GraphicContextOf(context, made)) || !made) return SDK_E_INTERNAL;
    vis::scene::ITextureSP texture;
    if (SDKFailed(made->CreateTexture2D(vis::scene::kTextureFormatRgba, SizeU{1, 1}, texture.put())) || !texture) return SDK_E_INTERNAL;
    gfx::RenderTargetSP on;
    if (SDKFailed(made->CreateRenderTarget(texture.get(), on.put())) || !on) return SDK_E_INTERNAL;
    if (SDKFailed(on->SetMeasurementUnits(gfx::kUnitsPixels)) || SDKFailed(on->SetResolution(dotsPerInch))) return SDK_E_INTERNAL;
    target = std::move(on);
    return SDK_OK;
}

}  // namespace

size_t LabelKeyHash::operator()(const LabelKey& key) const
{
    // The differing factors keep scale and resolution from cancelling out under XOR when they are
    // equal.
    return std::hash<std::u16string>{}(key.text) ^ (std::hash<float>{}(key.scale) * 31u) ^ (std::hash<float>{}(key.dotsPerInch) * 1009u);
}

SDKResult LabelSymbolOf(NavtorAIOManager& manager, const vis::sdl::ISymbolSetCatalogSP& catalog,
                        NavtorAIOManager::SDLSymbolizations symbolization, const std::u16string& symbolName,
                        const std::u16string& parameterName, LabelSymbol& out)
{
    out = {};
    if (!catalog) return SDK_E_POINTER;
    std::u16string setName;
    if (SDKFailed(manager.GetSymbolSetName(symbolization, setName)) || setName.empty())
        return SDK_E_INTERNAL;  // "Failed to obtain symbolization name from AIO manager"
    uint16_t setId = 0;
    if (SDKFailed(catalog->GetSymbolSetID(setName, &setId)) || setId == 0) return SDK_E_INTERNAL;  // "Failed to obtain symbol set ID by name"
    // An id of 0 means none, so a lookup that succeeds with 0 counts as failed too. When only the
    // parameter lookup fails, out.symbol is already filled: callers must go by the returned code.
    if (SDKFailed(catalog->GetSymbolID(setId, symbolName, &out.symbol)) || out.symbol == 0)
        return SDK_E_INTERNAL;  // "Failed to obtain symbol ID by name"
    if (SDKFailed(catalog->GetParameterID(out.symbol, parameterName, &out.text)) || out.text == 0)
        return SDK_E_INTERNAL;  // "Failed to obtain SDL symbol parameter ID by name"
    return SDK_OK;
}

SDKResult MakeLabel(const vis::sdl::ISymbolSetCatalogSP& catalog, const vis::sdl::ISymbolizerSP& symbolizer, const LabelSymbol& symbol,
                    const std::u16string& name, float scale, const gfx::RenderTargetSP& target, vis::sdl::IVisualObjectSP& out)
{
    out.reset();
    if (!catalog || !symbolizer || !target) return SDK_E_POINTER;
    // Counted before the work, so an attempt that fails further down is in the count as well.
    CountLabelLaidOut();
    SDKRefPtr<vis::sdl::ISDLScript> script;
    if (SDKFailed(catalog->CreateScript(script.put())) || !script) return SDK_E_INTERNAL;  // "Failed to create new SDL script"
    SDKRefPtr<vis::sdl::ISDLParametersCollection> parameters;
    if (SDKFailed(script->CreateParameters(parameters.put())) || !parameters) return SDK_E_INTERNAL;  // "... script parameters"
    if (SDKFailed(parameters->AddParameter(symbol.text, SDKAnyInitString(name)))) return SDK_E_INTERNAL;  // "Failed to add SDL script parameter"
    SDKRefPtr<base::ISDKStream> stream;
    if (SDKFailed(parameters->Serialize(stream.put())) || !stream) return SDK_E_INTERNAL;  // "Failed to serialize SDL script parameters"
    if (SDKFailed(symbolizer->CreateVisualObject(symbol.symbol, target.get(), scale, stream.get(), out.put())) || !out)
        return SDK_E_INTERNAL;  // "Failed to create visual object for AIO feature text"
    return SDK_OK;
}

NoticeLabels::NoticeLabels(NavtorAIOManagerSP manager) : manager_(std::move(manager)) {}

NoticeLabels::~NoticeLabels()
{
    {
        const std::lock_guard hold(lock_);
        stop_ = true;
        job_.reset();
        // Makes run give up before its next label, so the join waits for at most the label in
        // hand. The join itself must come before the members are destroyed, because the worker
        // uses them.
        ++generation_;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::optional<LabelSource> NoticeLabels::sourceNow()
{
    if (!manager_) return std::nullopt;
    LabelSource source;
    NavtorAIOManager::PortrayalState portrayal;
    if (SDKFailed(manager_->GetSymbolSetCatalog(source.catalog)) || !source.catalog || SDKFailed(manager_->GetSymbolizer(source.symbolizer)) ||
        !source.symbolizer || SDKFailed(manager_->GetPortrayalState(portrayal)))
        return std::nullopt;
    source.catalogue = portrayal.catalogue;
    if (SDKFailed(LabelSymbolOf(*manager_, source.catalog, kLabelSymbolization, std::u16string(kLabelSymbolName),
                                std::u16string(kLabelTextParameterName), source.symbol)))
        return std::nullopt;
    return source;
}

void NoticeLabels::layOutAhead(const std::vector<gdb::IFeatureSP>& notices, uint64_t opening, float dotsPerInch, bool texts,
                               const gdb::ObjectID& highlighted)
{
    Asked asked{{}, opening, dotsPerInch, texts, highlighted};
    asked.notices.reserve(notices.size());
    for (const gdb::IFeatureSP& notice : notices) {
        gdb::ObjectID id;
        if (notice && !SDKFailed(notice->GetObjectID(&id))) asked.notices.emplace_back(id.first, id.second);
    }
    {
        const std::lock_guard hold(lock_);
        // Tested before the source is looked up, so an unchanged frame costs only reading the ids.
        // A changed source does not show here; settle notices it and clears asked_, which lets the
        // next request through.
        if (asked_ == asked) return;
    }
    std::optional<LabelSource> source = sourceNow();
    const std::lock_guard hold(lock_);
    ++generation_;
    if (!source) {
        job_.reset();
        // With asked_ empty, the same notices are tried again at the next call instead of being
        // taken for done.
        asked_.reset();
        return;
    }
    job_ = Job{std::move(*source), notices, dotsPerInch, texts, highlighted};
    asked_ = std::move(asked);
    // The new thread first blocks on lock_, held here, and then finds job_ set, so it cannot miss
    // its first job.
    if (!worker_.joinable()) worker_ = std::thread([this] { serve(); });
    wake_.notify_one();
}

void NoticeLabels::serve()
{
    std::unique_lock hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stop_ || job_; });
        if (stop_) return;
        const Job job = std::move(*job_);
        job_.reset();
        // Read under the same lock as the job is taken, so the number belongs to this job and a
        // later request shows as a difference.
        const uint64_t generation = generation_;
        running_ = true;
        hold.unlock();
        run(job, generation);
        hold.lock();
        running_ = false;
        idle_.notify_all();
    }
}

void NoticeLabels::run(const Job& job, uint64_t generation)
{
    try {
        if (SDKFailed(TargetAt(workerContext_, job.dotsPerInch, workerTarget_))) return;
    } catch (const std::exception&) {
        workerTarget_.reset();
        return;
    }
    {
        const std::lock_guard hold(lock_);
        // An outdated job must stop before keptFor, which could otherwise empty the map in favour
        // of an older source.
        if (generation != generation_) return;
        keptFor(job.source);
    }
    for (const gdb::IFeatureSP& notice : job.notices) {
        try {
            gdb::ObjectID id;
            if (!notice || SDKFailed(notice->GetObjectID(&id))) continue;
            if (!job.texts && id != job.highlighted) continue;
            std::optional<std::u16string> name = TextAttribute(notice, kAttributeObjectName);
            if (!name || name->empty()) continue;
            LabelKey key{std::move(*name), LabelScale(id == job.highlighted), job.dotsPerInch};
            {
                std::unique_lock hold(lock_);
                // The pass took over (or a newer job came): what is not begun is left to it.
                if (generation != generation_) return;
                if (kept_.count(key)) continue;
                // Set under the same lock as the generation test. So either the worker sees that
                // settle raised the number and begins nothing, or settle sees busy_ and waits; no
                // label can start unnoticed between the two.
                busy_ = true;
            }
            // A label that cannot be made here is left to the pass, which meets the failure where
            // it belongs.
            vis::sdl::IVisualObjectSP made;
            const bool good = [&] {
                try {
                    return !SDKFailed(
                        MakeLabel(job.source.catalog, job.source.symbolizer, job.source.symbol, key.text, key.scale, workerTarget_, made));
                } catch (const std::exception&) {
                    return false;
                }
            }();
            const std::lock_guard hold(lock_);
            busy_ = false;
            if (good && made && keptSource_ && keptSource_->sameAs(job.source)) {
                // The map is emptied whole rather than trimmed: with 1024 labels kept, the next
                // one clears them and is then the only entry.
                if (kept_.size() >= kMostKeptLabels) kept_.clear();
                kept_.emplace(std::move(key), std::move(made));
            }
            idle_.notify_all();
        } catch (const std::exception&) {
            // The try block's own lock is already released by unwinding, so locking again is
            // possible. Clearing busy_ here keeps settle from waiting forever.
            const std::lock_guard hold(lock_);
            busy_ = false;
            idle_.notify_all();
        }
    }
    const std::lock_guard hold(lock_);
    // Notices that were skipped or failed do not hinder this: the job counts as finished once the
    // whole list was gone through under its own generation.
    if (generation == generation_) finished_ = generation;
}

void NoticeLabels::keptFor(const LabelSource& source)
{
    if (keptSource_ && keptSource_->sameAs(source)) return;
    kept_.clear();
    keptSource_ = source;
    // The labels the last request stood for are gone, so the same notices must be able to start a
    // job again.
    asked_.reset();
}

void NoticeLabels::settle(const std::optional<LabelSource>& source)
{
    std::unique_lock hold(lock_);
    // A job cut short is asked for again by the same notices.
    const bool done = finished_ == generation_;
    ++generation_;
    // Both numbers move together when the job was done. If generation 5 finished, both become 6,
    // and a further settle without a new job still finds it done and leaves asked_ alone. If
    // finished_ was still 4, asked_ is cleared.
    if (done)
        finished_ = generation_;
    else
        asked_.reset();
    job_.reset();
    // The wait releases lock_, so the worker can store its label. Only afterwards is the source
    // compared, so that label is kept or forgotten with the others.
    idle_.wait(hold, [this] { return !busy_; });
    if (source) {
        keptFor(*source);
    } else {
        kept_.clear();
        keptSource_.reset();
        asked_.reset();
    }
}

vis::sdl::IVisualObjectSP NoticeLabels::kept(const LabelKey& key)
{
    const std::lock_guard hold(lock_);
    const auto found = kept_.find(key);
    // The caller gets its own copy of the pointer, made under the lock, so it does not depend on
    // the map entry afterwards.
    return found == kept_.end() ? nullptr : found->second;
}

void NoticeLabels::keep(std::vector<std::pair<LabelKey, vis::sdl::IVisualObjectSP>> made)
{
    const std::lock_guard hold(lock_);
    // The whole batch is weighed at once: 1000 kept and 30 made give 1030, over 1024, so the old
    // ones go and the 30 are stored. For a key already present, emplace leaves the earlier visual
    // object in place.
    if (kept_.size() + made.size() > kMostKeptLabels) kept_.clear();
    for (auto& [key, visual] : made)
        if (visual) kept_.emplace(std::move(key), std::move(visual));
}

void NoticeLabels::waitAhead()
{
    std::unique_lock hold(lock_);
    // The worker takes job_ and sets running_ under one lock, so there is no moment between them
    // when both look idle. Without any job this returns at once.
    idle_.wait(hold, [this] { return !job_ && !running_; });
}

}  // namespace navtor
