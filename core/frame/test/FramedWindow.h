#pragma once
// Test helper: a window built while the program paints its windows' frames ([Options]
// win95_look_enabled), and the frame painter that it put on. The switch is off again afterwards.

#include <memory>
#include <utility>

#include <QWidget>

#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"

namespace korvan::test {

template <class Window, class... Args>
std::unique_ptr<Window> BuildFramed(Args&&... args)
{
    struct Switch {
        Switch() { core::SetWin95LookEnabled(true); }
        ~Switch() { core::SetWin95LookEnabled(false); }
    } on;
    return std::make_unique<Window>(std::forward<Args>(args)...);
}

// The painter of a window, or null when the window has none.
inline const core::WinXPLook* FrameLookOf(QWidget& window)
{
    core::FrameDecorator* frame = window.findChild<core::FrameDecorator*>();
    return frame != nullptr ? &frame->Look() : nullptr;
}

// A frame with the close button alone: no minimise and maximise pair.
inline bool HasCloseButtonOnly(QWidget& window)
{
    const core::WinXPLook* look = FrameLookOf(window);
    return look != nullptr && look->showClose && !look->showMinMax;
}

}  // namespace korvan::test
