// Exercises the tide layer without windows: a manager without a server stays absent, and the
// sun's events of a week come from the astro calculator.

#include "outside/tideserver/LocalTideServerInstall.h"
#include "tides/TTAstro.h"
#include "tides/TTManager.h"

namespace {

class NoWindow final : public korvan::tides::MainWindowForTides {
public:
    void PostTideMapDataReady() override {}
};

}  // namespace

int ExerciseLibrary()
{
    using namespace korvan;
    tideserver::LocalTideServerInstall off("off");
    tides::TTManager manager(off);
    NoWindow window;
    manager.Init(window);
    if (manager.ServerPresent || !manager.Initialised) return 10;
    tides::TTAstro astro;
    if (!astro.Init() || !astro.SetPosition(50.0, -1.0) || !astro.UpdateAstro(45800.5, 7.0, 0.0)) return 11;
    return astro.Events.size() == 54 ? 0 : 12;
}
