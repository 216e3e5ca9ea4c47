#include "outside/chartengine/draw/FramePreparation.h"

#include <malloc.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/draw/glyphs/AliasedTexts.h"
#include "outside/chartengine/draw/glyphs/GlyphThread.h"
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"
#include "outside/chartengine/store/Database.h"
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

// Work made ahead of the first frames, each job on a thread of its own: the threads of jobs done
// are joined when the next starts, the others before the process ends.
class AheadWork {
public:
    static void start(std::function<void()> job)
    {
        static AheadWork work;
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard g(work.lock_);
        std::erase_if(work.jobs_, [](Job& j) {
            if (!*j.done) return false;
            j.thread.join();
            return true;
        });
        work.jobs_.push_back({std::thread([job = std::move(job), done] {
                                  job();
                                  *done = true;
                              }),
                              done});
    }
    ~AheadWork()
    {
        for (Job& j : jobs_) j.thread.join();
    }

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex lock_;
    std::vector<Job> jobs_;
};

}  // namespace

void prepareFrames(const std::shared_ptr<Database>& db)
{
    growHeapsInSteps();  // before the frame threads and the glyph threads make their heaps
    // First, as the longest of these: each on its glyph thread, the soundings' figures, which a
    // frame's painting asks for, and the chart texts' fonts, which it comes to after. The
    // figures' font is loaded first (with it the machine's font configuration is read): a font's
    // loading holds Qt's font database, so the chart texts' fonts wait for it, and then load
    // while the figures are pictured.
    prepareSoundingFigures();
    GlyphThread::texts().post([] { AliasedTexts::of(soundingFont(kSoundingMetresPixels)); }, false);
    prepareChartTexts();
    // The S-57 dictionary, which the frames' first reads look class codes up in, read once.
    static std::once_flag dictionary;
    std::call_once(dictionary, [] { AheadWork::start([] { Dictionary::standard(); }); });
    // The read connections of the frame threads opened; beside them, the store's first reads
    // cut to equal work and the rows of its data sets listed.
    if (db) {
        AheadWork::start([db] { db->openReadConnections(); });
        AheadWork::start([db] {
            db->foretellRowWork();
            db->foretellDataSetRows();
        });
        // A store made before detail levels were kept gets them now, a few objects at a time:
        // the work ends with the store's last holder, after the objects in hand.
        AheadWork::start([store = std::weak_ptr<Database>(db)] {
            for (;;) {
                const std::shared_ptr<Database> held = store.lock();
                if (!held || held->makeDetailLevels(Database::kLevelsMadeAtOnce) != korvan::win::S_OK) return;
            }
        });
    }
    SafetyContourCache::instance().prepare(db);
    store::frameThreads();  // started now, not by the first frame
}

}  // namespace ce
