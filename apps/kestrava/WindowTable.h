#pragma once
// The windows of the main program, in the fixed order in which the entry creates them (the
// first becomes the application's main window). Each subsystem that builds one of these
// windows puts its factory into this table; an entry without a factory is a window that is
// not built yet and is skipped.

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace korvan::kestrava {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

struct WindowEntry {
    const char* name;       // the window class
    WindowFactory create;   // empty: not built yet
};

// All 63 windows, TForm1 first.
const std::vector<WindowEntry>& ProgramWindows();

// Creates the windows of `table` in order, skipping entries without a factory; the windows
// come back in creation order (destroy them in reverse).
std::vector<std::unique_ptr<QWidget>> CreateWindows(const std::vector<WindowEntry>& table);

}  // namespace korvan::kestrava
