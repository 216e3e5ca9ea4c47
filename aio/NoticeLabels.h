#pragma once
// The notices' labels as the text renderer draws them: the AIO symbol set's "AOI_NAME" with its
// "STRING" parameter set to a notice's name, each a visual object that lays the label out once.
// Kept by text, scale and resolution for every later pass, with the catalogue, its build and the
// symbolizer they were made of (another of these forgets them all); bounded: emptied when full.
//
// Laid out ahead as well: as soon as a frame knows its notices (the area renderer's asking for
// the notices in view, before the chart is drawn), one thread of its own lays out the labels of
// those notices that are not laid out yet, while the chart and the areas are drawn. The text pass
// takes what it finds made and makes the rest itself; what the thread has not begun by then is
// left to the pass. The thread lives with this object and keeps its fonts from one job to the
// next: a thread's first label asks the font database for the font (a few milliseconds, under
// its lock), each later one only shapes its text.
//
// Threads: layOutAhead and the pass's calls run on the chart view's drawing thread; the worker's
// labels come into the kept ones under the object's lock.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "aio/NavtorAIOManager.h"
#include "outside/charttoolkit/Features.h"
#include "outside/charttoolkit/Graphics.h"
#include "outside/charttoolkit/Scene.h"
#include "outside/charttoolkit/Sdl.h"

namespace navtor {

// The label symbol's ids in the catalogue (0: none).
struct LabelSymbol {
    uint16_t symbol = 0;
    uint16_t text = 0;  // its text parameter
    friend bool operator==(const LabelSymbol&, const LabelSymbol&) = default;
};

// The labels' symbol of the AIO symbol set and its text parameter.
inline constexpr NavtorAIOManager::SDLSymbolizations kLabelSymbolization = NavtorAIOManager::SDL_AIO;
inline constexpr std::u16string_view kLabelSymbolName = u"AOI_NAME";
inline constexpr std::u16string_view kLabelTextParameterName = u"STRING";

// The symbol `symbolName` and its parameter `parameterName` of the manager's set of
// `symbolization` in `catalog`; the code of the step that failed.
sdk::SDKResult LabelSymbolOf(NavtorAIOManager& manager, const sdk::vis::sdl::ISymbolSetCatalogSP& catalog,
                             NavtorAIOManager::SDLSymbolizations symbolization, const std::u16string& symbolName,
                             const std::u16string& parameterName, LabelSymbol& out);

// A label's visual object for `name` at `scale` on `target` (of which its resolution is read),
// which lays the label out; counted as laid out.
sdk::SDKResult MakeLabel(const sdk::vis::sdl::ISymbolSetCatalogSP& catalog, const sdk::vis::sdl::ISymbolizerSP& symbolizer,
                         const LabelSymbol& symbol, const std::u16string& name, float scale, const sdk::gfx::RenderTargetSP& target,
                         sdk::vis::sdl::IVisualObjectSP& out);

// A label as laid out: text, scale (0.75, 1.0 for the highlighted notice) and resolution.
struct LabelKey {
    std::u16string text;
    float scale = 0;
    float dotsPerInch = 0;
    friend bool operator==(const LabelKey&, const LabelKey&) = default;
};
struct LabelKeyHash {
    size_t operator()(const LabelKey& key) const;
};

// What labels are made of.
struct LabelSource {
    sdk::vis::sdl::ISymbolSetCatalogSP catalog;
    sdk::vis::sdl::ISymbolizerSP symbolizer;
    uint64_t catalogue = 0;  // the catalogue's build
    LabelSymbol symbol;
    // The same catalogue, build and symbolizer (the symbol follows from them).
    bool sameAs(const LabelSource& other) const
    {
        return catalog.get() == other.catalog.get() && symbolizer.get() == other.symbolizer.get() && catalogue == other.catalogue;
    }
};

// The scale of a notice's label.
inline float LabelScale(bool highlighted) { return highlighted ? 1.0f : 0.75f; }

class NoticeLabels {
public:
    explicit NoticeLabels(NavtorAIOManagerSP manager);
    ~NoticeLabels();  // the worker's label in hand finished, its thread joined
    NoticeLabels(const NoticeLabels&) = delete;
    NoticeLabels& operator=(const NoticeLabels&) = delete;

    // The source as the manager has it now; none when a part of it cannot be found.
    std::optional<LabelSource> sourceNow();

    // The labels of `notices` of the workspace's opening `opening` that a pass will draw (with
    // `texts` off only the highlighted notice's), at `dotsPerInch`, laid out on the worker, those
    // not laid out yet. What an earlier job has not begun is dropped. Nothing for the same
    // notices, opening, resolution and state as the last job.
    void layOutAhead(const std::vector<sdk::gdb::IFeatureSP>& notices, uint64_t opening, float dotsPerInch, bool texts,
                     const sdk::gdb::ObjectID& highlighted);

    // For the pass (drawing thread): the worker's job ended (what it had not begun dropped, the
    // label in hand waited for), the kept labels made of `source` (those of another source, or
    // all of them without one, forgotten); then the visual object kept for `key`, or null.
    void settle(const std::optional<LabelSource>& source);
    sdk::vis::sdl::IVisualObjectSP kept(const LabelKey& key);
    // Labels the pass made, kept (emptied first when they would not fit).
    void keep(std::vector<std::pair<LabelKey, sdk::vis::sdl::IVisualObjectSP>> made);

    // Waits until the worker has done its job or left it off, for a caller that needs the labels
    // laid out ahead before the pass (tests).
    void waitAhead();

private:
    struct Job {
        LabelSource source;
        std::vector<sdk::gdb::IFeatureSP> notices;
        float dotsPerInch = 0;
        bool texts = true;
        sdk::gdb::ObjectID highlighted;
    };
    void serve();
    // The job's labels into kept_, while it is the latest (generation_ == generation).
    void run(const Job& job, uint64_t generation);
    // Forgets the kept labels of another source than `source` (lock_ held).
    void keptFor(const LabelSource& source);

    NavtorAIOManagerSP manager_;
    std::mutex lock_;
    std::condition_variable wake_, idle_;
    std::optional<Job> job_;   // handed to the worker, not yet taken
    uint64_t generation_ = 0;  // of the latest job; a job of another is left off
    uint64_t finished_ = 0;    // the generation of the last job done to its end
    bool busy_ = false;        // the worker makes a label
    bool running_ = false;     // the worker has a job in hand
    bool stop_ = false;
    // The last job's notices and state: the same again lays nothing out.
    struct Asked {
        std::vector<std::pair<uint32_t, uint32_t>> notices;  // their ids
        uint64_t opening = 0;
        float dotsPerInch = 0;
        bool texts = true;
        sdk::gdb::ObjectID highlighted;
        friend bool operator==(const Asked&, const Asked&) = default;
    };
    std::optional<Asked> asked_;
    std::optional<LabelSource> keptSource_;
    std::unordered_map<LabelKey, sdk::vis::sdl::IVisualObjectSP, LabelKeyHash> kept_;
    // The worker's own, for its labels' resolution.
    sdk::vis::scene::IGraphicContextSP workerContext_;
    sdk::gfx::RenderTargetSP workerTarget_;
    std::thread worker_;  // started with the first job, joined by the destructor
};

}  // namespace navtor
