#pragma once
// The look every program's windows share: the Fusion style (which honours the whole palette on
// every platform), substitutes for the fonts the windows ask for that Debian does not have,
// and the application palette of the current system colours. Call once after the
// QApplication exists, before the first window is made.

namespace korvan::core {

void InstallApplicationLook();

}  // namespace korvan::core
