#pragma once
// The main window's keys by their Windows virtual-key codes (the codes its key table, the
// keypad relay and the windows that pass keys on speak) and the shift state as bits. Qt's key
// events are turned into them once, where they enter.

#include <cstdint>

#include <Qt>

namespace korvan::chartmanager::keys {

enum VirtualKey : int32_t {
    VK_NONE = 0,  // a key the main window has no code for
    VK_BACK = 8,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,   // Page Up
    VK_NEXT = 34,    // Page Down
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_0 = 48,       // "0".."9" are 48..57
    VK_9 = 57,
    VK_A = 65,       // "A".."Z" are 65..90
    VK_Z = 90,
    VK_MULTIPLY = 106,  // numeric pad
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DIVIDE = 111,
    VK_F1 = 112,     // F1..F24 are 112..135
    VK_F24 = 135,
    VK_SCROLL = 145,
};

constexpr int32_t DigitKey(int digit) { return VK_0 + digit; }
constexpr int32_t LetterKey(char upper) { return VK_A + (upper - 'A'); }
constexpr int32_t FunctionKey(int n) { return VK_F1 + n - 1; }

// The shift state: Shift = 1, Alt = 2, Ctrl = 4.
using ShiftState = uint8_t;
inline constexpr ShiftState kShift = 1;
inline constexpr ShiftState kAlt = 2;
inline constexpr ShiftState kCtrl = 4;
inline constexpr ShiftState kCtrlAltShift = kShift | kAlt | kCtrl;

ShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers);

// The virtual-key code of a Qt key; the numeric pad's operators only with the keypad
// modifier. VK_NONE for a key without one.
int32_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace korvan::chartmanager::keys
