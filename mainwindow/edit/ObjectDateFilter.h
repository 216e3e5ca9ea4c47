#pragma once
// The object date filter of the settings, opened up before a new symbol or line is drawn now, so
// that the filter does not hide it.

namespace korvan::mainwindow {

void OpenObjectDateFilter();

}  // namespace korvan::mainwindow
