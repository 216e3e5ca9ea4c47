#pragma once
// Hot keys as the program registers them with RegisterHotKey (no window: the hot key goes to the
// program's message handling). Linux has no system-wide hot key for a program, so a hot key here
// is application-wide: while any window of the program has the keyboard, a press of the key with
// exactly the registered modifiers goes to the receiver with the hot key's identifier and to no
// window. Auto-repeated presses count as presses (no "no repeat" flag). Main thread only.

#include <QObject>

#include <cstdint>
#include <vector>

namespace korvan::vcl {

// The modifier flags of a registration (MOD_ALT, MOD_CONTROL, MOD_SHIFT).
inline constexpr uint32_t kModAlt = 0x1, kModControl = 0x2, kModShift = 0x4;
// Virtual key codes a hot key can be, beside the letters ('A'..'Z') and F1..F24 (0x70..0x87).
inline constexpr int32_t kVkPause = 0x13, kVkSnapshot = 0x2C, kVkInsert = 0x2D;

class HotKeyReceiver {
public:
    // The hot key `id` was pressed.
    virtual void HotKeyPressed(int32_t id) = 0;

protected:
    ~HotKeyReceiver() = default;
};

class HotKeys final : public QObject {
public:
    // Watches the keys of the whole application; without one nothing can be registered.
    explicit HotKeys(HotKeyReceiver& receiver);
    ~HotKeys() override;
    HotKeys(const HotKeys&) = delete;
    HotKeys& operator=(const HotKeys&) = delete;

    // False when there is no application, a modifier flag is unknown, the virtual key is none of
    // those above, or the same key with the same modifiers is registered already. An identifier
    // registered again keeps its earlier key as well.
    bool RegisterHotKey(int32_t id, uint32_t modifiers, int32_t virtualKey);
    // Removes every key registered under `id`; false when there is none.
    bool UnregisterHotKey(int32_t id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Registration {
        int32_t id;
        uint32_t modifiers;
        int qtKey;
    };
    HotKeyReceiver& receiver_;
    bool watching_ = false;
    std::vector<Registration> registered_;
};

}  // namespace korvan::vcl
