#pragma once
// The program's windows as the core needs them: operator messages go to the message box
// service, start-up status texts to the splash window.

#include "core/CoreNeeds.h"

namespace korvan::core {

class CoreWindows final : public WindowsForCore {
public:
    // Warning and error boxes are topmost and task-modal; information boxes are plain.
    void ShowOperatorMessage(const OperatorMessage& message) override;
    void SetStartupStatus(const std::string& text) override;
};

}  // namespace korvan::core
