#pragma once
// The dead-reckoning panel pnDR in the status panel colours of the colour scheme in force: when
// dead reckoning starts, and again at each change of the scheme while the panel shows.

namespace korvan::vcl {
class Panel;
}

namespace korvan::mainwindow {

void TakeStatusPanelColours(vcl::Panel& pnDR);

}  // namespace korvan::mainwindow
