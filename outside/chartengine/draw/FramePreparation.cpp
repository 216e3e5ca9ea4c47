#include "outside/chartengine/draw/FramePreparation.h"

#include <malloc.h>

#include <mutex>
#include <thread>

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/draw/glyphs/AliasedTexts.h"
#include "outside/chartengine/draw/glyphs/GlyphThread.h"
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/FrameThreads.h"

namespace ce {

namespace {

// The heaps of the frame threads are made writable this much at a time, and the main heap grows
// by this much more: a first frame allocating on ten threads at once otherwise makes each heap
// writable a few pages at a time, every step a system call behind the process's memory map lock
// that the other threads' page faults wait on. A heap keeps this much of its free top when it is
// trimmed (a few megabytes more resident in all).
constexpr int kHeapStepBytes = 8 << 20;

void growHeapsInSteps()
{
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_TOP_PAD, kHeapStepBytes); });
}

// The S-57 dictionary, which the frames' first reads look class codes up in, read once on a
// thread of its own. It ends before the process does.
class DictionaryReading {
public:
    static void start()
    {
        static DictionaryReading reading;
        std::call_once(reading.started_, [] { reading.thread_ = std::thread([] { Dictionary::standard(); }); });
    }
    ~DictionaryReading()
    {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::once_flag started_;
    std::thread thread_;
};

}  // namespace

void prepareFrames(const std::shared_ptr<Database>& db)
{
    growHeapsInSteps();  // before the frame threads make their heaps
    DictionaryReading::start();
    SafetyContourCache::instance().prepare(db);
    store::frameThreads();  // started now, not by the first frame
    // Each on its glyph thread: the soundings' figures, which a frame's painting asks for, and the
    // chart texts' fonts, which it comes to after. The figures' font is loaded first (with it the
    // machine's font configuration is read): a font's loading holds Qt's font database, so the
    // chart texts' fonts wait for it, and then load while the figures are pictured.
    prepareSoundingFigures();
    GlyphThread::texts().post([] { AliasedTexts::of(soundingFont(kSoundingMetresPixels)); }, false);
    prepareChartTexts();
}

}  // namespace ce
