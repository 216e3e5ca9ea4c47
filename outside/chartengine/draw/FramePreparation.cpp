#include "outside/chartengine/draw/FramePreparation.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QThreadPool>

#include "outside/chartengine/draw/ObjectPainter.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/store/FrameThreads.h"

namespace ce {

void prepareFrames(const std::shared_ptr<Database>& db)
{
    SafetyContourCache::instance().prepare(db);
    if (!qGuiApp) return;  // no fonts without the application
    // Each frame thread loads the fonts of the soundings it paints as it starts. The threads are
    // started from Qt's own pool, which the application waits for as it ends.
    store::setFrameThreadsStart(&ObjectPainter::prepareFigures);
    QThreadPool::globalInstance()->start([] {
        QFontDatabase::families();
        store::frameThreads();
    });
}

}  // namespace ce
