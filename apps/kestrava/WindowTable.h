#pragma once
// The windows of the main program, in the fixed order in which the entry creates them (the
// first becomes the application's main window). A window that stands alone has its factory
// in this table. An entry without a factory is skipped here: either the window needs the main
// window and is made by the main window's composition root, or it is not built.

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace korvan::kestrava {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

struct WindowEntry {
    const char* name;       // the window class
    WindowFactory create;   // empty: made by the main window, or not built
};

// All 63 windows, TForm1 first.
const std::vector<WindowEntry>& ProgramWindows();

// Creates the windows of `table` in order, skipping entries without a factory; the windows
// come back in creation order (destroy them in reverse).
std::vector<std::unique_ptr<QWidget>> CreateWindows(const std::vector<WindowEntry>& table);

}  // namespace korvan::kestrava
