/*
 * Show and hide requests go through ShowProgram to PresentProgram, which switches a program's
 * visible state through the desktop interface and then works on the window found by title. The
 * outcome is kept in shown_, from which KeepInsideArea picks the programs whose windows it clamps
 * into area_. Both ShowProgram and KeepInsideArea catch and log standard exceptions from the
 * desktop calls. Until Initialise has run these requests do nothing, and the desktop object must
 * stay alive until Release because its address is all that is kept.
 */
#include "mainwindow/messages/ADPManager.h"

#include <exception>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

ADPManager TheADPManager;

namespace {

std::size_t At(int program) { return static_cast<std::size_t>(program); }

}  // namespace

ADPManager::~ADPManager()
{
    if (Initialised()) Release();
}

void ADPManager::Initialise(DesktopForADPManager& desktop, const std::array<bool, kPrograms>& available)
{
    desktop_ = &desktop;
    available_ = available;
}

void ADPManager::Release()
{
    desktop_ = nullptr;
    available_ = {};
    // placed_, the permission and the area outlive a release, so a program already placed is not
    // placed again after the next Initialise.
    shown_ = {};
}

bool ADPManager::ShowProgram(int index, bool show)
{
    if (!Initialised() || (show && !showAllowed_)) return false;
    // kAnyProgram is meant for queries alone. Any other index outside 0..4 matches no turn of the
    // loop below and answers false as well.
    if ((index == kAllPrograms && show) || index == kAnyProgram) return false;
    try {
        bool result = false;
        // PresentProgram stands before "|| result" so that it runs for every matching program; the
        // other way round, the first true would skip the rest.
        for (int n = 0; n < kPrograms; ++n)
            if (index == n || index == kAllPrograms) result = PresentProgram(n, show) || result;
        return result;
    } catch (const std::exception& e) {
        win::LogError("ADPManager::ShowProgram", e.what());
        return false;
    }
}

bool ADPManager::HideAll() { return Initialised() && ShowProgram(kAllPrograms, false); }

void ADPManager::HideEach()
{
    // Each call has its own exception guard, so a failure on program 0 still lets 1..4 be hidden,
    // whereas in HideAll an exception ends the whole loop.
    for (int n = 0; n < kPrograms; ++n) ShowProgram(n, false);
}

bool ADPManager::SetShowAllowed(bool allowed)
{
    // HideAll runs only on the change from allowed to not allowed; repeating the same value
    // touches no window.
    const bool result = showAllowed_ && !allowed && HideAll();
    showAllowed_ = allowed;
    return result;
}

bool ADPManager::IsProgramAvailable(int index) const
{
    if (!Initialised() || !showAllowed_) return false;
    if (index == kAnyProgram) {
        for (bool a : available_)
            if (a) return true;
        return false;
    }
    if (index == kAllPrograms) {
        for (bool a : available_)
            if (!a) return false;
        return true;
    }
    return index >= 0 && index < kPrograms && available_[At(index)];
}

void ADPManager::SetAllowedArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    area_ = {left, top, right, bottom};
    KeepInsideArea();
}

void ADPManager::SetFirstPlacement(std::int32_t left, std::int32_t bottom)
{
    firstLeft_ = left;
    firstBottom_ = bottom;
}

void ADPManager::KeepInsideArea()
{
    if (!Initialised() || !showAllowed_) return;
    try {
        for (int n = 0; n < kPrograms; ++n) {
            if (!shown_[At(n)]) continue;
            const DesktopWindow window = FindProgramWindow(n);
            // Clamping goes by thread, so the program's other visible root windows, such as
            // dialogs, are kept inside too.
            if (window != 0) ClampThreadWindows(desktop_->ThreadOf(window));
            else shown_[At(n)] = false;
        }
    } catch (const std::exception& e) {
        win::LogError("ADPManager::KeepInsideArea", e.what());
    }
}

bool ADPManager::PresentProgram(int program, bool show)
{
    const auto present = [&]() {
        if (!Initialised() || !available_[At(program)] || (show && !showAllowed_)) return false;
        bool visible = false;
        if (!desktop_->ReadVisible(program, visible)) return false;
        if (!visible && !show) return false;
        if (!visible) {
            // A successful write counts as shown even when no window with the title exists yet;
            // raising and placing are then left out.
            if (!desktop_->WriteVisible(program, true)) return false;
            const DesktopWindow window = FindProgramWindow(program);
            if (window != 0) BringToFront(window);
            if (!placed_[At(program)]) {
                if (window != 0) PlaceFirstTime(window);
                placed_[At(program)] = true;  // a window that shows up later keeps its own place
            }
            return true;
        }
        if (show) {
            // An already visible program is only raised, never placed, and without a window the
            // answer is false.
            const DesktopWindow window = FindProgramWindow(program);
            return window != 0 && BringToFront(window);
        }
        desktop_->WriteVisible(program, false);
        // Hiding answers false, which clears shown_ below and takes the program out of the
        // clamping pass.
        return false;
    };
    const bool result = present();
    shown_[At(program)] = result;
    return result;
}

DesktopWindow ADPManager::FindProgramWindow(int program)
{
    for (const TopLevelWindow& w : desktop_->TopLevelWindows())
        if (!w.title.empty() && w.title == kTitles[At(program)]) return w.window;
    return 0;
}

bool ADPManager::BringToFront(DesktopWindow window)
{
    // Windows limits which thread may take the foreground, so input is attached before the window
    // is raised and detached last. Setting topmost and clearing it again lifts the window above
    // the ordinary ones without pinning it there.
    desktop_->AttachForegroundInput(true);
    desktop_->SetTopmost(window, true);
    desktop_->SetTopmost(window, false);
    desktop_->Activate(window);
    desktop_->AttachForegroundInput(false);
    return true;
}

// Moves the window without resizing it, by shifting the opposite edge by the same amount. With
// left 100 and bottom 1000, a window at 300,200,900,800 goes to 100,400,700,1000 and stays 600 by
// 600.
void ADPManager::PlaceFirstTime(DesktopWindow window)
{
    WindowPlacement placement;
    if (!desktop_->ReadPlacement(window, placement)) return;
    ScreenRect& r = placement.normal;
    bool changed = false;
    if (r.left != firstLeft_) {
        r.right += firstLeft_ - r.left;
        r.left = firstLeft_;
        changed = true;
    }
    if (r.bottom != firstBottom_) {
        r.top += firstBottom_ - r.bottom;
        r.bottom = firstBottom_;
        changed = true;
    }
    if (changed) desktop_->WritePlacement(window, placement);
}

void ADPManager::ClampThreadWindows(WindowThread thread)
{
    for (DesktopWindow window : desktop_->VisibleRootWindows(thread)) ClampIntoArea(window);
}

// Each edge that sticks out is moved in with the size kept, and the window shrinks only when it is
// larger than the area. With an area from 100 to 1600, a window from 1200 to 1800 becomes 1000 to
// 1600, while one from 50 to 1700 is first shifted to 100..1750 and then cut to 100..1600. A
// minimised or maximised window is only restored here; a later pass that finds it normal does the
// clamping.
void ADPManager::ClampIntoArea(DesktopWindow window)
{
    WindowPlacement placement;
    if (!desktop_->ReadPlacement(window, placement) || placement.show == ShowCommand::Hidden) return;
    if (placement.show != ShowCommand::Normal) {
        // Minimised or maximised: back to its normal rectangle, which is left as it was.
        placement.show = ShowCommand::Normal;
        desktop_->WritePlacement(window, placement);
        return;
    }
    const ScreenRect& a = area_;
    ScreenRect& r = placement.normal;
    const ScreenRect before = r;
    if (r.left < a.left) {
        r.right += a.left - r.left;
        r.left = a.left;
        if (r.right > a.right) r.right = a.right;
    }
    if (r.top < a.top) {
        r.bottom += a.top - r.top;
        r.top = a.top;
        if (r.bottom > a.bottom) r.bottom = a.bottom;
    }
    if (r.right > a.right) {
        r.left -= r.right - a.right;
        r.right = a.right;
        if (r.left < a.left) r.left = a.left;
    }
    if (r.bottom > a.bottom) {
        r.top -= r.bottom - a.bottom;
        r.bottom = a.bottom;
        if (r.top < a.top) r.top = a.top;
    }
    // Written only after a real change, so the repeated pass leaves windows alone that are already
    // inside.
    if (!(r == before)) desktop_->WritePlacement(window, placement);
}

}  // namespace korvan::mainwindow
