/*
 * Builds an on-screen keyboard from rows of key descriptions and turns its clicks into key events
 * for another control. Each change of keys goes through Build, which replaces the buttons and
 * clears Shift and Caps Lock. A click and PressKey both end in KeyClicked, which either flips one
 * of those two states or sends the key, and then refreshes the captions. The two states decide
 * both what a key shows and what it types, so ShowCaptions and SendKey must choose between text
 * and shifted text by the same rule.
 */
#include "platform/vcl/KeyBoard.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>

#include <array>
#include <utility>

namespace korvan::vcl {

namespace {

// Keys that type nothing, by virtual key code.
constexpr std::array<std::pair<int, Qt::Key>, 12> kControlKeys{{{vk::Back, Qt::Key_Backspace},
                                                                 {vk::Tab, Qt::Key_Tab},
                                                                 {vk::Return, Qt::Key_Return},
                                                                 {vk::Shift, Qt::Key_Shift},
                                                                 {vk::Control, Qt::Key_Control},
                                                                 {vk::Capital, Qt::Key_CapsLock},
                                                                 {vk::Left, Qt::Key_Left},
                                                                 {vk::Up, Qt::Key_Up},
                                                                 {vk::Right, Qt::Key_Right},
                                                                 {vk::Down, Qt::Key_Down},
                                                                 {vk::Delete, Qt::Key_Delete},
                                                                 {vk::Space, Qt::Key_Space}}};

bool IsLetter(const KeyCap& key) { return key.virtualKey >= 'A' && key.virtualKey <= 'Z'; }
// The point key of the standard keypad has code 190 (vk::OemPeriod) and does not count here, so it
// is sent without the keypad modifier.
bool IsKeypadKey(int virtualKey) {
    return (virtualKey >= vk::Numpad0 && virtualKey <= vk::Numpad9) || virtualKey == vk::Decimal;
}

// The Qt key of a key stroke: the control key's, else the typed character's (upper case).
int QtKey(const KeyCap& key, const QString& text) {
    for (const auto& [code, qt] : kControlKeys)
        if (code == key.virtualKey) return qt;
    // Qt's codes for these characters equal their upper case Unicode values: "q" gives 0x51, which
    // is Qt::Key_Q.
    if (!text.isEmpty()) return text.at(0).toUpper().unicode();
    return Qt::Key_unknown;
}

}  // namespace

IKeyBoard::IKeyBoard(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    SetNumericKeyPad();
}

IKeyBoard::~IKeyBoard() = default;

void IKeyBoard::SetNumericKeyPad() { SetKeyPadKeys(StandardKeyPadRows()); }

void IKeyBoard::SetKeyPadKeys(const KeyRows& rows) { Build(rows, KeyBoardStyle::NumericKeyPad, {}); }

bool IKeyBoard::SetLayout(std::string_view name) {
    const KeyRows* rows = FullKeyBoardRows(name);
    if (rows == nullptr) return false;
    Build(*rows, KeyBoardStyle::Full, std::string(name));
    return true;
}

void IKeyBoard::Build(const KeyRows& rows, KeyBoardStyle style, std::string layout) {
    for (auto& [cap, button] : keys_) delete button;
    keys_.clear();
    // A widget holds one layout at a time, so the old grid must be gone before the new one is
    // created on this widget.
    delete grid_;
    rows_ = rows;
    style_ = style;
    layout_ = std::move(layout);
    shift_ = caps_ = false;
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(2, 2, 2, 2);
    grid_->setSpacing(2);
    for (int r = 0; r < int(rows_.size()); ++r) {
        int column = 0;
        for (const KeyCap& key : rows_[size_t(r)]) {
            // Code 0 marks a gap: it gets no button, but its span still moves the following keys
            // to the right.
            if (key.virtualKey != 0) {
                auto* button = new QToolButton(this);
                button->setFocusPolicy(Qt::NoFocus);
                // Size hints are ignored so that the grid cells, not the captions, decide how
                // large a key is.
                button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
                button->setObjectName(QString("key%1").arg(key.virtualKey));
                button->setCheckable(key.virtualKey == vk::Shift || key.virtualKey == vk::Capital);
                grid_->addWidget(button, r, column, 1, key.span);
                keys_.emplace_back(key, button);
            }
            column += key.span;
        }
    }
    for (auto& [key, button] : keys_) {
        connect(button, &QToolButton::pressed, this, &IKeyBoard::KeyMouseDown);
        connect(button, &QToolButton::clicked, this, [this, k = key] {
            KeyClicked(k);
            emit KeyMouseUp();
        });
    }
    ShowCaptions();
}

void IKeyBoard::ShowCaptions() {
    for (auto& [key, button] : keys_) {
        // For A to Z, Shift and Caps Lock cancel each other out: with both on, the Q key types
        // "q", while the 1 key follows Shift alone and types "!".
        const bool upper = IsLetter(key) ? shift_ != caps_ : shift_;
        const std::string& typed = upper ? key.shifted : key.text;
        button->setText(QString::fromStdString(typed.empty() || typed == " " ? key.caption : typed));
        // A click has already toggled the checkable button but PressKey has not; setting the state
        // here brings both in line, and setChecked emits no clicked signal that would start
        // another key stroke.
        if (key.virtualKey == vk::Shift) button->setChecked(shift_);
        if (key.virtualKey == vk::Capital) button->setChecked(caps_);
    }
}

QToolButton* IKeyBoard::Key(int virtualKey) const {
    // The first match in row order wins: of the full keyboard's two Space keys, that is the one in
    // the third row.
    for (const auto& [key, button] : keys_)
        if (key.virtualKey == virtualKey) return button;
    return nullptr;
}

bool IKeyBoard::PressKey(int virtualKey) {
    for (const auto& [key, button] : keys_)
        if (key.virtualKey == virtualKey) {
            KeyClicked(key);
            return true;
        }
    return false;
}

void IKeyBoard::KeyClicked(const KeyCap& key) {
    if (key.virtualKey == vk::Shift) {
        shift_ = !shift_;
    } else if (key.virtualKey == vk::Capital) {
        caps_ = !caps_;
    } else {
        SendKey(key);
        // Must follow SendKey, which still reads the Shift state. Keys that type nothing, such as
        // Tab, use Shift up too.
        shift_ = false;  // Shift holds for one key
    }
    ShowCaptions();
}

QWidget* IKeyBoard::Receiver() const {
    QWidget* focus = QApplication::focusWidget();
    // The pointer is also null once the target has been destroyed; the strokes then go to the
    // focused control.
    if (target_.isNull()) return focus;
    if (focus != nullptr && (focus == target_ || target_->isAncestorOf(focus))) return focus;
    return target_;
}

void IKeyBoard::SendKey(const KeyCap& key) {
    // Handling the press may delete the receiver, for instance when Enter closes its window. The
    // QPointer notices this, and the release is then not sent.
    QPointer<QWidget> receiver = Receiver();
    if (receiver.isNull()) return;
    const bool upper = IsLetter(key) ? shift_ != caps_ : shift_;
    const QString text = QString::fromStdString(upper ? key.shifted : key.text);
    // Caps Lock changes the text only; the Shift modifier is reported for Shift alone.
    Qt::KeyboardModifiers modifiers = shift_ ? Qt::ShiftModifier : Qt::NoModifier;
    if (IsKeypadKey(key.virtualKey)) modifiers |= Qt::KeypadModifier;
    const int qtKey = QtKey(key, text);
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(receiver, &press);
    if (receiver.isNull()) return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(receiver, &release);
}

}  // namespace korvan::vcl
