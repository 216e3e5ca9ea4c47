#pragma once
// A desktop of the test's own for the publication programs link: the programs' Visible
// properties, their windows by title, and the placements the link reads and writes.

#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/messages/ADPManagerNeeds.h"

namespace korvan::mainwindow::test {

class FakeProgramDesktop final : public DesktopForADPManager {
public:
    std::array<bool, ADPManager::kPrograms> visible{};
    std::vector<TopLevelWindow> windows;  // the open programs' windows
    std::map<DesktopWindow, WindowPlacement> placements;
    int visibleReads = 0;
    int placementWrites = 0;
    std::vector<DesktopWindow> raised;

    // Program `program` runs with its window `window` at `normal`.
    void Open(int program, DesktopWindow window, ScreenRect normal, ShowCommand show = ShowCommand::Normal)
    {
        windows.push_back({window, ADPManager::kTitles[static_cast<std::size_t>(program)]});
        placements[window] = {show, normal};
    }

    bool ReadVisible(int program, bool& v) override
    {
        ++visibleReads;
        v = visible[static_cast<std::size_t>(program)];
        return true;
    }
    bool WriteVisible(int program, bool v) override
    {
        visible[static_cast<std::size_t>(program)] = v;
        return true;
    }
    std::vector<TopLevelWindow> TopLevelWindows() override { return windows; }
    void AttachForegroundInput(bool) override {}
    void SetTopmost(DesktopWindow, bool) override {}
    void Activate(DesktopWindow window) override { raised.push_back(window); }
    bool ReadPlacement(DesktopWindow window, WindowPlacement& placement) override
    {
        const auto found = placements.find(window);
        if (found == placements.end()) return false;
        placement = found->second;
        return true;
    }
    bool WritePlacement(DesktopWindow window, const WindowPlacement& placement) override
    {
        ++placementWrites;
        placements[window] = placement;
        return true;
    }
    WindowThread ThreadOf(DesktopWindow window) override { return window; }  // one thread a window
    std::vector<DesktopWindow> VisibleRootWindows(WindowThread thread) override { return {thread}; }
};

}  // namespace korvan::mainwindow::test
