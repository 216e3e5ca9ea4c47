#pragma once
// What the SENC install manager shows of a job in the chart loading window's processing page.
// Main thread only.

#include <string>

namespace korvan::chartloading {

class InstallWindow {
public:
    virtual ~InstallWindow() = default;
    // An install starts: the memo, the labels and the progress bar (0 of 100) cleared, the stop
    // button "ABORT" and enabled, the processing page shown with its spinner.
    virtual void ShowInstallStart() = 0;
    // A validation starts: the memo cleared and the spinner shown.
    virtual void ShowValidationStart() = 0;
    // One line of the processing memo; `stamped` puts the time before it.
    virtual void AddMemoLine(const std::string& text, bool stamped) = 0;
    virtual void SetStageText(const std::string& text) = 0;  // LabelETA
    virtual void SetProgress(int percent) = 0;               // 0..100
    virtual void AdvanceSpinner() = 0;
    virtual void HideSpinner() = 0;
    // The 500 ms timer that calls NavtorInstallManager::Poll.
    virtual void RunPollTimer(bool run) = 0;
    // The job's end: the stop button reads "Close" after an automatic load, else "Return".
    virtual void ShowJobEnd() = 0;
    // The database or layer detached for loading is attached again.
    virtual void ReattachLoadedDatabase() = 0;
    // A system-modal error box captioned "KORVAN Chart Loading".
    virtual void ShowError(const std::string& text) = 0;
};

}  // namespace korvan::chartloading
