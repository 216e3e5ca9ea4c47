#pragma once
// What the replay window needs of the main window, implemented by it and connected in its
// composition root.

#include <string>

namespace korvan::replay {

class MainWindowForReplay {
public:
    virtual ~MainWindowForReplay() = default;
    // The main window's height: the window stands at its bottom.
    virtual int MainWindowHeight() const = 0;
    // Replayed targets are drawn: the radar target buttons shown (the tool bars laid out again),
    // both radar and both AIS target buttons pressed, the target display on.
    virtual void ShowTargetDisplay() = 0;
    // The heading time-out counter of the main window back to 0.
    virtual void ResetHeadingTimeout() = 0;
    // The window was hidden: the "Replay situation" button released and its click run.
    virtual void ReplayWindowHidden() = 0;
    virtual void RegisterOperatorActivity() = 0;
    // Every target slot emptied for a new minute (the text messages of search-and-rescue
    // devices deleted first).
    virtual void ClearTargets() = 0;
    // The own heading 0 and its text "---    ".
    virtual void ForgetOwnHeading() = 0;
    // The speed button's caption while down (stop) or up (start), in the language in use.
    virtual std::string SpeedButtonCaption(bool down) const = 0;
    // The replay day files' program folder.
    virtual std::string ProgramFolder() const = 0;
};

}  // namespace korvan::replay
