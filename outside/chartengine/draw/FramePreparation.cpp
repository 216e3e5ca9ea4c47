#include "outside/chartengine/draw/FramePreparation.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"
#include "outside/chartengine/store/FrameThreads.h"

namespace ce {

namespace {

// The font configuration of the machine (fontconfig's files, which Qt reads through it as the
// process's first text is laid out), read once on a thread of its own, so that the first frame
// does not read it. It ends before the process does.
class FontConfiguration {
public:
    static void readAhead()
    {
        static FontConfiguration reading;
        std::call_once(reading.started_, [] { reading.thread_ = std::thread([] { FcInit(); }); });
    }
    ~FontConfiguration()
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
    SafetyContourCache::instance().prepare(db);
    store::frameThreads();  // started now, not by the first frame
    FontConfiguration::readAhead();
    // On the glyph thread, in this order: a frame asks for the soundings' figures it lacks ahead
    // of what is queued, and comes to its chart texts last.
    prepareChartTexts();
    prepareSoundingFigures();
}

}  // namespace ce
