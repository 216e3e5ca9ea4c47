#include "outside/chartengine/draw/FramePreparation.h"

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"
#include "outside/chartengine/store/FrameThreads.h"

namespace ce {

void prepareFrames(const std::shared_ptr<Database>& db)
{
    SafetyContourCache::instance().prepare(db);
    store::frameThreads();  // started now, not by the first frame
    // On the glyph thread (which reads the machine's font configuration with its first font), in
    // this order: a frame asks for the soundings' figures it lacks ahead of what is queued, and
    // comes to its chart texts last.
    prepareChartTexts();
    prepareSoundingFigures();
}

}  // namespace ce
