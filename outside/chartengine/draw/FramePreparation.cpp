#include "outside/chartengine/draw/FramePreparation.h"

#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/store/FrameThreads.h"

namespace ce {

void prepareFrames(const std::shared_ptr<Database>& db)
{
    SafetyContourCache::instance().prepare(db);
    store::frameThreads();  // started now, not by the first frame
}

}  // namespace ce
