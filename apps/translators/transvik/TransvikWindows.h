#pragma once
// What Transvik's main window needs of its secondary windows (log view, data monitor, rule
// editor, configuration, self-test). The program connects one implementation in its main.

#include <string>


namespace korvan::transvik {

class TransvikWindows {
public:
    virtual ~TransvikWindows() = default;
    // A new status text (with its leading blank), for the status bars of the open windows.
    virtual void MirrorStatus(const std::string& panelText) = 0;
    // A line was appended to the log file.
    virtual void LogAppended() = 0;
    // The 1-s tick, in the ticks in which every used output and the input are open.
    virtual void RefreshEverySecond() = 0;
    // Menu commands.
    virtual void ShowLogView() = 0;
};

}  // namespace korvan::transvik
