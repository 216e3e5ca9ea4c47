#include "outside/chartengine/draw/FramePreparation.h"

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/FrameThreads.h"

namespace ce {

namespace {

// Preparations on threads of their own; they end before the process does.
class Ahead {
public:
    static void run(std::function<void()> work)
    {
        static Ahead ahead;
        std::lock_guard g(ahead.lock_);
        ahead.threads_.emplace_back(std::move(work));
    }

private:
    std::mutex lock_;
    std::vector<std::jthread> threads_;  // joined as they go
};

}  // namespace

void prepareFrames(const std::shared_ptr<Database>& db)
{
    SafetyContourCache::instance().prepare(db);
    const size_t threads = store::frameThreads().threads();  // started now, not by the first frame
    if (db) Ahead::run([db, threads] { db->openReadsAhead(threads); });
    // On the glyph thread, in this order: a frame asks for the soundings' figures it lacks ahead
    // of what is queued, and comes to its chart texts last.
    prepareChartTexts();
    prepareSoundingFigures();
}

}  // namespace ce
