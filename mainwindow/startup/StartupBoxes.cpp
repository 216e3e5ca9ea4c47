/*
 * Holds message boxes back until start-up is over. ShowWhenStarted queues them, ShowStartupBoxes
 * releases them in order once the chart is shown or enough calls have passed without it, and
 * RestartStartupBoxes empties the queue and begins the wait anew.
 */
#include "mainwindow/startup/StartupBoxes.h"

#include <utility>
#include <vector>

namespace korvan::mainwindow {

namespace {

struct Waiting {
    bool started = false;
    int waitedSeconds = 0;
    std::vector<std::function<void()>> boxes;
};

Waiting& State()
{
    static Waiting waiting;
    return waiting;
}

}  // namespace

void ShowWhenStarted(std::function<void()> box)
{
    if (State().started) {
        box();
        return;
    }
    State().boxes.push_back(std::move(box));
}

void ShowStartupBoxes(bool chartShown)
{
    Waiting& s = State();
    if (s.started) return;
    if (!chartShown && ++s.waitedSeconds < kStartupBoxWaitSeconds) return;
    // Set before the boxes run, so a box requested from within another is shown at once instead of
    // being queued.
    s.started = true;
    // A box may open another: each runs from its own copy of the list.
    const std::vector<std::function<void()>> boxes = std::exchange(s.boxes, {});
    for (const std::function<void()>& box : boxes) box();
}

void RestartStartupBoxes()
{
    State() = Waiting{};
}

}  // namespace korvan::mainwindow
