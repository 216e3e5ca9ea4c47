#pragma once
// A toggle button added at the end of the main window's route tool bar by a window that the bar
// opens (the search-and-rescue window's "SAR", the text window's route "Print"); the bar grows
// by one button row. Null when the window has no route bar.

#include <QToolButton>

namespace korvan::mainwindow {

struct EditBarControls;

QToolButton* AddRouteBarButton(EditBarControls& form, const char* name, const char* caption, const char* hint);

}  // namespace korvan::mainwindow
