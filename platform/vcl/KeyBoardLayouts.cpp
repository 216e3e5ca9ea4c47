// The key rows of the on-screen keyboards: the standard numeric keypad, and the full keyboard
// in the Norwegian and the British English layouts, with the virtual key codes of the keys'
// places on a physical keyboard.
#include "platform/vcl/KeyBoard.h"

namespace korvan::vcl {

namespace {

// Virtual key codes of the punctuation keys, by their place on the keyboard.
constexpr int kOem1 = 186, kOemPlus = 187, kOemComma = 188, kOemMinus = 189, kOemPeriod = 190, kOem2 = 191,
              kOem3 = 192, kOem4 = 219, kOem5 = 220, kOem6 = 221, kOem7 = 222, kOem102 = 226;

// A plain character key of the full keyboard.
KeyCap Char(int virtualKey, const char* text, const char* shifted) { return {"", virtualKey, 2, text, shifted}; }

// The rows that both layouts share: the control keys round the character keys.
KeyRows Full(std::vector<KeyCap> numbers, std::vector<KeyCap> top, std::vector<KeyCap> home,
             std::vector<KeyCap> bottom) {
    numbers.push_back({"Bksp", vk::Back, 4});
    top.insert(top.begin(), KeyCap{"Tab", vk::Tab, 3});
    home.insert(home.begin(), KeyCap{"Caps", vk::Capital, 3});
    home.push_back({"\u21B5", vk::Return, 3});  // Enter, as the narrow key shows it
    bottom.insert(bottom.begin(), KeyCap{"Shift", vk::Shift, 3});
    bottom.push_back({"Shift", vk::Shift, 5});
    return {numbers, top, home, bottom,
            {{"", 0, 6}, {"Space", vk::Space, 16, " ", " "}, {"\u2190", vk::Left, 2}, {"\u2192", vk::Right, 2}}};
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
        Join(Letters("asdfghjkl", "ASDFGHJKL"),
             std::vector<KeyCap>{Char(kOem3, "\u00F8", "\u00D8"), Char(kOem7, "\u00E6", "\u00C6"),
                                 Char(kOem2, "'", "*")}),
        Join(std::vector<KeyCap>{Char(kOem102, "<", ">")}, Letters("zxcvbnm", "ZXCVBNM"),
             std::vector<KeyCap>{Char(kOemComma, ",", ";"), Char(kOemPeriod, ".", ":"),
                                 Char(kOemMinus, "-", "_")}));
    return rows;
}

const KeyRows& EnglishUk() {
    static const KeyRows rows = Full(
        {Char(kOem3, "`", "\u00AC"), Char('1', "1", "!"), Char('2', "2", "\""), Char('3', "3", "\u00A3"),
         Char('4', "4", "$"), Char('5', "5", "%"), Char('6', "6", "^"), Char('7', "7", "&"), Char('8', "8", "*"),
         Char('9', "9", "("), Char('0', "0", ")"), Char(kOemMinus, "-", "_"), Char(kOemPlus, "=", "+")},
        Join(Letters("qwertyuiop", "QWERTYUIOP"),
             std::vector<KeyCap>{Char(kOem4, "[", "{"), Char(kOem6, "]", "}")}),
        Join(Letters("asdfghjkl", "ASDFGHJKL"),
             std::vector<KeyCap>{Char(kOem1, ";", ":"), Char(kOem7, "'", "@"), Char(kOem2, "#", "~")}),
        Join(std::vector<KeyCap>{Char(kOem102, "\\", "|")}, Letters("zxcvbnm", "ZXCVBNM"),
             std::vector<KeyCap>{Char(kOemComma, ",", "<"), Char(kOemPeriod, ".", ">"), Char(kOem5, "/", "?")}));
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
