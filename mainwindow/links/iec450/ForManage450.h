#pragma once
// What the IEC 61162-450 window needs of the main window: where the main window stands.

#include "iec450/Manage450MainNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForManage450OfForm final : public iec450::MainWindowForManage450 {
public:
    explicit MainWindowForManage450OfForm(const TForm1& form) : form_(form) {}
    QRect MainWindowRect() const override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
