#pragma once
// The program's floating windows found by their type among the application's top-level
// windows. A window's type decides, not its Qt class name: several window classes carry no
// meta-object of their own, so their class name is their Qt base's. Main thread only.

#include <QApplication>
#include <QWidget>

namespace korvan::mainwindow {

// The program's top-level window of class `Window`, when one exists.
template <class Window>
Window* ProgramWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget)) return window;
    return nullptr;
}

// The same as a plain function, for tables of windows.
template <class Window>
QWidget* FindProgramWindow()
{
    return ProgramWindow<Window>();
}

}  // namespace korvan::mainwindow
