#pragma once
// The link to the outside publication programs that may run beside the chart program (the tide
// tables, the list of lights and the radio signal volumes): whether they may be shown over the
// chart, and the requests to show or hide them.
//
// The programs are driven through automation objects that this platform does not offer, so the
// manager never becomes initialised here: no program is available, every show or hide request
// answers false, and the main window keeps its "ADP" box cleared and the panel hidden. The show
// permission is kept as the main window sets it: only in the day palette while no alarm sounds.
// Main thread only.

namespace korvan::mainwindow {

class ADPManager {
public:
    static constexpr int kPrograms = 5;      // programs 0..4
    static constexpr int kAllPrograms = -1;  // as index: every program
    static constexpr int kAnyProgram = -2;   // as index of IsProgramAvailable: any program

    // Shows (show) or hides program `index` 0..4, or hides all five with kAllPrograms; true when
    // at least one program was shown or brought forward. Showing needs the permission.
    bool ShowProgram(int index, bool show) const;
    // Hides every program window.
    bool HideAll() const { return ShowProgram(kAllPrograms, false); }
    // Withdrawing the permission hides every program first.
    bool SetShowAllowed(bool allowed);
    bool IsShowAllowed() const { return showAllowed_; }
    // False unless initialised and showing is allowed; kAnyProgram: any of the five is available,
    // kAllPrograms: all five are, else program `index`.
    bool IsProgramAvailable(int index) const;
    // Whether the programs' automation objects were obtained; never on this platform.
    static constexpr bool Initialised() { return false; }

private:
    bool showAllowed_ = false;
};

// The program's one manager, built at start and gone at exit.
extern ADPManager TheADPManager;

// The main window's rule: the programs may be shown in the day palette (colour mode 0) while no
// alarm is shown with its sound on.
constexpr bool PublicationProgramsAllowed(bool alarmSounding, int colourMode) { return !alarmSounding && colourMode == 0; }

}  // namespace korvan::mainwindow
