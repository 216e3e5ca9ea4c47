#pragma once
// What the IEC 61162-450 window needs of the main program: where the main window stands, so
// that the window opens at the main window's lower left corner. Connected once by the
// program's composition root; the Setup program's copy of the window places itself in the
// middle of the screen and needs it not (Manage450SetupNeeds.h).

#include <QRect>

#include <string_view>
#include <vector>

namespace korvan::iec450 {

class MainWindowForManage450 {
public:
    virtual ~MainWindowForManage450() = default;
    // The main window in screen coordinates, its frame included.
    virtual QRect MainWindowRect() const = 0;
};

struct Manage450Needs {
    MainWindowForManage450* window = nullptr;
    // Names of what is still unconnected.
    std::vector<std::string_view> Missing() const {
        std::vector<std::string_view> missing;
        if (window == nullptr) missing.push_back("iec450: main window for the IEC 61162-450 window");
        return missing;
    }
};

void ConnectManage450(const Manage450Needs& needs);
const Manage450Needs& ConnectedManage450Needs();

}  // namespace korvan::iec450
