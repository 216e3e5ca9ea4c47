#pragma once
// The on-screen keyboard of the text-entry windows: a grid of keys, each with a caption and a
// virtual key code, that types into its typing target as real key strokes (a key press and a
// key release). Two styles: a numeric keypad (the standard one, or keys a window gives) and a
// full keyboard in one of the layouts below. The keys never take the focus, so the field being
// typed into keeps it. Main thread only.

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QGridLayout;
class QToolButton;

namespace korvan::vcl {

// Virtual key codes of the keys with a meaning of their own.
namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Capital = 20, Space = 32;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
inline constexpr int Numpad0 = 96, Numpad9 = 105, Decimal = 110, OemPeriod = 190;
}  // namespace vk

// Names of the keyboard layouts the full keyboard is drawn in.
inline constexpr std::string_view kLayoutNorwegian = "00000414";
inline constexpr std::string_view kLayoutEnglishUk = "00000809";

// One key. `text` and `shifted` are what it types without and with Shift (empty: nothing, as
// for Tab or the arrows); `caption` is what it shows when it types nothing; `span` is its
// width in grid cells (a plain key is 2 cells wide on the full keyboard, 1 on the keypad).
struct KeyCap {
    std::string caption;
    int virtualKey = 0;
    int span = 1;
    std::string text;
    std::string shifted;
};
using KeyRows = std::vector<std::vector<KeyCap>>;

// The keypad's digit key 0..9 (numeric keypad codes 96..105) and its point key ("." 190).
KeyCap NumpadDigit(int digit, int span = 1);
KeyCap PointKey();

enum class KeyBoardStyle { NumericKeyPad, Full };

class IKeyBoard : public QWidget {
    Q_OBJECT
public:
    explicit IKeyBoard(QWidget* parent = nullptr);
    ~IKeyBoard() override;

    KeyBoardStyle Style() const { return style_; }
    // The standard numeric keypad.
    void SetNumericKeyPad();
    // A numeric keypad with the window's own keys, row by row.
    void SetKeyPadKeys(const KeyRows& rows);
    // The full keyboard in layout `name` (kLayoutNorwegian, kLayoutEnglishUk); false, and the
    // keyboard unchanged, for a layout it does not know.
    bool SetLayout(std::string_view name);
    // The full keyboard's layout; empty for a keypad.
    const std::string& LayoutName() const { return layout_; }

    // Where the key strokes go. While the focus lies inside the target (the in-place editor of
    // a grid, say), they go to the focused control; without a target, to the focused control.
    void SetTypingTarget(QWidget* target) { target_ = target; }
    QWidget* TypingTarget() const { return target_; }

    // Presses the key with that virtual key code, as a click on it would; false when the
    // keyboard has no such key.
    bool PressKey(int virtualKey);
    QToolButton* Key(int virtualKey) const;
    bool ShiftDown() const { return shift_; }
    bool CapsLock() const { return caps_; }

signals:
    // A mouse button went down on a key, before the key types; and up on it, after it typed.
    void KeyMouseDown();
    void KeyMouseUp();

private:
    void Build(const KeyRows& rows, KeyBoardStyle style, std::string layout);
    void KeyClicked(const KeyCap& key);
    void SendKey(const KeyCap& key);
    void ShowCaptions();
    QWidget* Receiver() const;

    KeyBoardStyle style_ = KeyBoardStyle::NumericKeyPad;
    std::string layout_;
    KeyRows rows_;
    std::vector<std::pair<KeyCap, QToolButton*>> keys_;
    QGridLayout* grid_ = nullptr;
    QPointer<QWidget> target_;
    bool shift_ = false;
    bool caps_ = false;
};

// The key rows of the standard keypad and of the full keyboard in a layout (empty: unknown).
const KeyRows& StandardKeyPadRows();
const KeyRows* FullKeyBoardRows(std::string_view layout);

}  // namespace korvan::vcl
