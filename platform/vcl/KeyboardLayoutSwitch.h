#pragma once
// The keyboard layout the program types with, named as the window library names layouts: eight
// hexadecimal digits, the language identifier in the last four (kLayoutNorwegian "00000414",
// kLayoutEnglishUk "00000809"). Text-entry windows activate the layout of the main window's
// language while they are shown and reactivate the one they found when they hide.
//
// On this platform the physical keyboard's layout belongs to the desktop session; the program
// keeps its choice for its own windows (the on-screen keyboards draw their own layouts) and
// hands it to nothing else. Main thread only.

#include <string>
#include <string_view>

namespace korvan::vcl {

class KeyboardLayoutSwitch {
public:
    virtual ~KeyboardLayoutSwitch() = default;
    // The active layout's name; empty while the desktop session's own layout is in use.
    virtual std::string ActiveLayoutName() const = 0;
    // Makes layout `name` the active one; an empty name returns to the desktop session's layout.
    // False, and the active layout unchanged, for a name that is not eight hexadecimal digits.
    virtual bool ActivateLayout(std::string_view name) = 0;
};

// A name of eight hexadecimal digits.
bool IsLayoutName(std::string_view name);

// The process's active layout: the desktop session's own (empty) until a layout is activated.
class ProcessKeyboardLayout final : public KeyboardLayoutSwitch {
public:
    std::string ActiveLayoutName() const override { return active_; }
    bool ActivateLayout(std::string_view name) override;

private:
    std::string active_;
};

}  // namespace korvan::vcl
