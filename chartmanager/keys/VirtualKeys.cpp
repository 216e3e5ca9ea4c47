/*
 * Translates a Qt key event into the virtual-key code and shift bits that the key commands compare
 * against. Digits, letters and function keys are computed from their offset within a run; other
 * keys are looked up in small tables, searched in a fixed order. Neither function keeps state, so
 * the result depends on the arguments alone.
 */
#include "chartmanager/keys/VirtualKeys.h"

#include <utility>

namespace korvan::chartmanager::keys {

namespace {

// Keys whose code does not follow from a range.
constexpr std::pair<int, int32_t> kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},     {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_ScrollLock, VK_SCROLL},
};

// The numeric pad's operators.
constexpr std::pair<int, int32_t> kPadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD}, {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Slash, VK_DIVIDE},
};

// Shifted digits as a US keyboard gives them: the key is still the digit's key.
constexpr std::pair<int, int32_t> kShiftedDigits[] = {
    {Qt::Key_ParenRight, VK_0}, {Qt::Key_Exclam, VK_0 + 1},     {Qt::Key_At, VK_0 + 2},
    {Qt::Key_NumberSign, VK_0 + 3}, {Qt::Key_Dollar, VK_0 + 4}, {Qt::Key_Percent, VK_0 + 5},
    {Qt::Key_AsciiCircum, VK_0 + 6}, {Qt::Key_Ampersand, VK_0 + 7}, {Qt::Key_Asterisk, VK_0 + 8},
    {Qt::Key_ParenLeft, VK_0 + 9},
};

}  // namespace

ShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers)
{
    ShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= kShift;
    if (modifiers & Qt::AltModifier) shift |= kAlt;
    if (modifiers & Qt::ControlModifier) shift |= kCtrl;
    return shift;
}

int32_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return VK_A + (qtKey - Qt::Key_A);
    // F12 lies 11 above F1, so it becomes 112 + 11 = 123.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, vk] : kNamedKeys)
        if (qt == qtKey) return vk;
    // This has to come before the shifted digits because the asterisk stands in both tables: with
    // the keypad modifier it becomes 106, without it the search goes on and gives 48 + 8 = 56.
    if (modifiers & Qt::KeypadModifier)
        for (const auto& [qt, vk] : kPadKeys)
            if (qt == qtKey) return vk;
    for (const auto& [qt, vk] : kShiftedDigits)
        if (qt == qtKey) return vk;
    // A plus or minus typed off the numeric pad ends here, as does a letter such as e acute.
    return VK_NONE;
}

}  // namespace korvan::chartmanager::keys
