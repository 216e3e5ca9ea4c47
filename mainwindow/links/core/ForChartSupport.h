#pragma once
// The program's chart engine support as the core needs it from the program entry on: the
// installed chart engine and chart toolkit versions, found when the splash window shows.

#include "core/CoreNeeds.h"

namespace korvan::mainwindow {

class InstalledChartSupport final : public core::ChartSupportForCore {
public:
    // Our chart engine installs itself at the first start (registry keys and an empty default
    // database), as its installer would have done before; then the versions are read.
    void DetectComponentVersions() override;
};

}  // namespace korvan::mainwindow
