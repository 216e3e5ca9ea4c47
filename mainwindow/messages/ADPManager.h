#pragma once
// The link to the outside publication programs that may run beside the chart program (the tide
// tables, the list of lights and the radio signal volumes): a program's window is made visible
// through its automation object, found by its exact title, forced to the front and placed the
// first time; afterwards the shown programs' windows are kept inside the chart area, and all
// are hidden when the main window asks.
//
// The programs' automation objects are not offered on this platform, so the program's manager
// is never initialised here: no program is available, every show or hide request answers
// false, and the main window keeps its "ADP" box cleared and the panel hidden. The show
// permission is kept as the main window sets it: only in the day palette while no alarm
// sounds. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>

#include "mainwindow/messages/ADPManagerNeeds.h"

namespace korvan::mainwindow {

class ADPManager {
public:
    static constexpr int kPrograms = 5;      // programs 0..4
    static constexpr int kAllPrograms = -1;  // as index: every program
    static constexpr int kAnyProgram = -2;   // as index of IsProgramAvailable: any program
    // The programs' window titles, matched exactly (case included).
    static constexpr std::array<const char*, kPrograms> kTitles = {
        "ADMIRALTY TotalTide", "ADMIRALTY Digital List of Lights", "ADMIRALTY Digital Radio Signals 2",
        "ADMIRALTY Digital Radio Signals 6", "ADMIRALTY Digital Radio Signals 1,3,4,5"};

    ADPManager() = default;
    ~ADPManager();
    ADPManager(const ADPManager&) = delete;
    ADPManager& operator=(const ADPManager&) = delete;

    // The automation objects obtained: `desktop` drives them and the windows; `available`
    // tells which programs can be driven.
    void Initialise(DesktopForADPManager& desktop, const std::array<bool, kPrograms>& available);
    // Lets the automation objects go; every operation answers false or does nothing again.
    void Release();
    bool Initialised() const { return desktop_ != nullptr; }

    // Shows (show) or hides program `index` 0..4, or hides all five with kAllPrograms; true when
    // at least one program was shown or brought forward. Showing needs the permission; several
    // programs are never shown at once.
    bool ShowProgram(int index, bool show);
    // When initialised, hides every program window.
    bool HideAll();
    // Hides the programs one by one.
    void HideEach();
    // Withdrawing the permission hides every program first.
    bool SetShowAllowed(bool allowed);
    bool IsShowAllowed() const { return showAllowed_; }
    // False unless initialised and showing is allowed; kAnyProgram: any of the five is available,
    // kAllPrograms: all five are, else program `index`.
    bool IsProgramAvailable(int index) const;
    // The screen area the program windows must stay in (screen pixels); the windows are
    // clamped at once.
    void SetAllowedArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Where a program window's left and bottom edges go at its first showing.
    void SetFirstPlacement(std::int32_t left, std::int32_t bottom);
    // The one-second pass: every shown program's windows back inside the allowed area; a
    // program whose window is gone is no longer shown.
    void KeepInsideArea();

    bool Shown(int program) const { return shown_[static_cast<std::size_t>(program)]; }
    bool Placed(int program) const { return placed_[static_cast<std::size_t>(program)]; }
    const ScreenRect& AllowedArea() const { return area_; }

private:
    bool PresentProgram(int program, bool show);
    DesktopWindow FindProgramWindow(int program);
    bool BringToFront(DesktopWindow window);
    void PlaceFirstTime(DesktopWindow window);
    void ClampThreadWindows(WindowThread thread);
    void ClampIntoArea(DesktopWindow window);

    DesktopForADPManager* desktop_ = nullptr;
    std::array<bool, kPrograms> available_{};
    std::array<bool, kPrograms> shown_{};
    std::array<bool, kPrograms> placed_{};
    bool showAllowed_ = false;
    ScreenRect area_{100, 100, 1600, 1000};
    std::int32_t firstLeft_ = 100;
    std::int32_t firstBottom_ = 1000;
};

// The program's one manager, built at start and gone at exit.
extern ADPManager TheADPManager;

// The main window's rule: the programs may be shown in the day palette (colour mode 0) while no
// alarm is shown with its sound on.
constexpr bool PublicationProgramsAllowed(bool alarmSounding, int colourMode) { return !alarmSounding && colourMode == 0; }

}  // namespace korvan::mainwindow
