#pragma once
// Steps of the main window whose subsystem is not built yet: each is named once in the trace
// log, the first time it is reached, and does nothing.

#include <string>
#include <vector>

namespace korvan::mainwindow {

class NotBuiltYet {
public:
    // `where`: the trace's source, e.g. "MainLoop".
    explicit NotBuiltYet(std::string where) : where_(std::move(where)) {}
    // Traces "<what> is not built yet" the first time `what` is noted.
    void Note(const std::string& what);

private:
    std::string where_;
    std::vector<std::string> noted_;
};

}  // namespace korvan::mainwindow
