/*
 * Traces each step's text once: a linear search over the texts already noted drops repeats before
 * tracing.
 */
#include "mainwindow/frame/NotBuiltYet.h"

#include <algorithm>

#include "platform/win/Trace.h"

namespace korvan::mainwindow {

void NotBuiltYet::Note(const std::string& what)
{
    if (std::find(noted_.begin(), noted_.end(), what) != noted_.end()) return;
    noted_.push_back(what);
    win::Trace(where_, what + " is not built yet");
}

}  // namespace korvan::mainwindow
