#pragma once
// The main program's windows as its entry makes them (the main window first, then the
// program's top-level windows of its window table), started through the real start-up on a
// program folder with the installation's files, English.lng among them.

#include <QWidget>

#include <memory>
#include <vector>

#include "apps/kestrava/WindowTable.h"
#include "mainwindow/test/StartedWindowFixture.h"

namespace korvan::mainwindow::test {

class LanguageWindowsTest : public StartedWindowTest {
protected:
    // Makes the windows and starts the main window shown at 1280 x 1024.
    void StartProgramWindows()
    {
        windows = kestrava::CreateWindows(kestrava::ProgramWindows());
        form = static_cast<TForm1*>(windows.front().get());
        StartShown(*form, true);
    }

    std::vector<std::unique_ptr<QWidget>> windows;
    TForm1* form = nullptr;
};

}  // namespace korvan::mainwindow::test
