// The key rows of the on-screen keyboards: the standard numeric keypad, and the full keyboard
// in the Norwegian and the British English layouts, with the virtual key codes of the keys'
// places on a physical keyboard.
#include "platform/vcl/KeyBoard.h"

namespace korvan::vcl {

namespace {

// Virtual key codes of the punctuation keys, by their place on the keyboard.
constexpr int kOem1 = 186, kOemPlus = 187, kOemComma = 188, kOemMinus = 189, kOemPeriod = 190, kOem2 = 191,
              kOem3 = 192, kOem4 = 219, kOem5 = 220, kOem6 = 221, kOem7 = 222, kOem8 = 223, kOem102 = 226;

// A plain character key of the full keyboard, 2 units wide unless told.
KeyCap Char(int virtualKey, const char* text, const char* shifted, int span = 2) {
    return {"", virtualKey, span, text, shifted};
}

// The 61 keys of the full keyboard in its five rows of 30 units: the control keys round the
// character keys of a layout. `lastOfTop` closes the letter row (3 units), `beforeLock` is the
// character key between Ctrl and Lock.
KeyRows Full(std::vector<KeyCap> numbers, std::vector<KeyCap> top, KeyCap lastOfTop, std::vector<KeyCap> home,
             std::vector<KeyCap> bottom, KeyCap beforeLock) {
    numbers.push_back({"Bksp", vk::Back, 4});
    top.insert(top.begin(), KeyCap{"Tab", vk::Tab, 3});
    top.push_back(std::move(lastOfTop));
    home.insert(home.begin(), KeyCap{"", vk::Space, 4, " ", " "});  // a blank key sending a space
    home.push_back({"Enter", vk::Return, 4});
    bottom.insert(bottom.begin(), KeyCap{"Del", vk::Delete, 5});
    bottom.push_back({"Shift", vk::Shift, 5});
    return {numbers, top, home, bottom,
            {{"Ctrl", vk::Control, 3}, std::move(beforeLock), {"Lock", vk::Capital, 3},
             {"", vk::Space, 12, " ", " "}, {"Lft", vk::Left, 3}, {"Up", vk::Up, 2}, {"Dn", vk::Down, 2},
             {"Rgt", vk::Right, 3}}};
}

std::vector<KeyCap> Letters(std::string_view lower, std::string_view upper) {
    std::vector<KeyCap> keys;
    for (size_t i = 0; i < lower.size(); ++i)
        keys.push_back({"", upper[i], 2, std::string(1, lower[i]), std::string(1, upper[i])});
    return keys;
}

template <class... Rows>
std::vector<KeyCap> Join(Rows... rows) {
    std::vector<KeyCap> all;
    (all.insert(all.end(), rows.begin(), rows.end()), ...);
    return all;
}

const KeyRows& Norwegian() {
    static const KeyRows rows = Full(
        {Char(kOem5, "|", "\u00A7"), Char('1', "1", "!"), Char('2', "2", "\""), Char('3', "3", "#"),
         Char('4', "4", "\u00A4"), Char('5', "5", "%"), Char('6', "6", "&"), Char('7', "7", "/"),
         Char('8', "8", "("), Char('9', "9", ")"), Char('0', "0", "="), Char(kOemPlus, "+", "?"),
         Char(kOem4, "\\", "`")},
        Join(Letters("qwertyuiop", "QWERTYUIOP"),
             std::vector<KeyCap>{Char(kOem6, "\u00E5", "\u00C5"), Char(kOem1, "\u00A8", "^")}),
        Char(kOem2, "'", "*", 3),
        Join(Letters("asdfghjkl", "ASDFGHJKL"),
             std::vector<KeyCap>{Char(kOem3, "\u00F8", "\u00D8"), Char(kOem7, "\u00E6", "\u00C6")}),
        Join(Letters("zxcvbnm", "ZXCVBNM"),
             std::vector<KeyCap>{Char(kOemComma, ",", ";"), Char(kOemPeriod, ".", ":"), Char(kOemMinus, "-", "_")}),
        Char(kOem102, "<", ">"));
    return rows;
}

// The keys of the British layout by their place on a British keyboard: the apostrophe key
// answers to VK_OEM_3, "#" to VK_OEM_7 and the grave accent to VK_OEM_8.
const KeyRows& EnglishUk() {
    static const KeyRows rows = Full(
        {Char(kOem8, "`", "\u00AC"), Char('1', "1", "!"), Char('2', "2", "\""), Char('3', "3", "\u00A3"),
         Char('4', "4", "$"), Char('5', "5", "%"), Char('6', "6", "^"), Char('7', "7", "&"), Char('8', "8", "*"),
         Char('9', "9", "("), Char('0', "0", ")"), Char(kOemMinus, "-", "_"), Char(kOemPlus, "=", "+")},
        Join(Letters("qwertyuiop", "QWERTYUIOP"),
             std::vector<KeyCap>{Char(kOem4, "[", "{"), Char(kOem6, "]", "}")}),
        Char(kOem7, "#", "~", 3),
        Join(Letters("asdfghjkl", "ASDFGHJKL"),
             std::vector<KeyCap>{Char(kOem1, ";", ":"), Char(kOem3, "'", "@")}),
        Join(Letters("zxcvbnm", "ZXCVBNM"),
             std::vector<KeyCap>{Char(kOemComma, ",", "<"), Char(kOemPeriod, ".", ">"), Char(kOem2, "/", "?")}),
        Char(kOem5, "\\", "|"));
    return rows;
}

}  // namespace

KeyCap NumpadDigit(int digit, int span) {
    const std::string text(1, char('0' + digit));
    return {text, vk::Numpad0 + digit, span, text, text};
}

KeyCap PointKey() { return {".", vk::OemPeriod, 1, ".", "."}; }

const KeyRows& StandardKeyPadRows() {
    static const KeyRows rows{
        {NumpadDigit(7), NumpadDigit(8), NumpadDigit(9), {"Bksp", vk::Back}},
        {NumpadDigit(4), NumpadDigit(5), NumpadDigit(6), {"Tab", vk::Tab}},
        {NumpadDigit(1), NumpadDigit(2), NumpadDigit(3), {"Enter", vk::Return}},
        {NumpadDigit(0, 2), PointKey(), {"-", 109, 1, "-", "-"}},
        {{"N", 'N', 1, "N", "N"}, {"S", 'S', 1, "S", "S"}, {"E", 'E', 1, "E", "E"}, {"W", 'W', 1, "W", "W"}},
    };
    return rows;
}

const KeyRows* FullKeyBoardRows(std::string_view layout) {
    if (layout == kLayoutNorwegian) return &Norwegian();
    if (layout == kLayoutEnglishUk) return &EnglishUk();
    return nullptr;
}

}  // namespace korvan::vcl
