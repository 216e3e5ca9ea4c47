/*
 * Turns key presses anywhere in the application into hot key notifications. The constructor
 * installs the object as an event filter on the application; registration translates a virtual key
 * code to a Qt key and stores it with its modifier flags. The filter looks up each key press in
 * that list and hands the identifier of a match to the receiver, which is held by reference and so
 * must outlive this object.
 */
#include "platform/vcl/HotKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <optional>

namespace korvan::vcl {

namespace {

constexpr uint32_t kKnownModifiers = kModAlt | kModControl | kModShift;
constexpr int32_t kVkF1 = 0x70, kVkF24 = 0x87;

struct NamedKey {
    int32_t virtualKey;
    Qt::Key qtKey;
};
constexpr std::array kNamedKeys{NamedKey{kVkPause, Qt::Key_Pause}, NamedKey{kVkSnapshot, Qt::Key_Print},
                                NamedKey{kVkInsert, Qt::Key_Insert}};

std::optional<int> QtKeyOf(int32_t virtualKey)
{
    // Letters and function keys are consecutive in both numberings: 0x74 lies 4 past kVkF1 and
    // gives Qt::Key_F1 + 4, which is Qt::Key_F5.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + (virtualKey - 'A');
    if (virtualKey >= kVkF1 && virtualKey <= kVkF24) return Qt::Key_F1 + (virtualKey - kVkF1);
    for (const NamedKey& k : kNamedKeys)
        if (k.virtualKey == virtualKey) return k.qtKey;
    return std::nullopt;
}

// The registration flags of the modifiers held with a key (the Windows key makes no match).
std::optional<uint32_t> ModifiersOf(Qt::KeyboardModifiers held)
{
    if (held & Qt::MetaModifier) return std::nullopt;
    uint32_t flags = 0;
    if (held & Qt::AltModifier) flags |= kModAlt;
    if (held & Qt::ControlModifier) flags |= kModControl;
    if (held & Qt::ShiftModifier) flags |= kModShift;
    // Other Qt flags, such as the keypad one, are dropped and so do not prevent a match.
    return flags;
}

}  // namespace

HotKeys::HotKeys(HotKeyReceiver& receiver) : receiver_(receiver)
{
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        watching_ = true;
    }
}

HotKeys::~HotKeys()
{
    if (QCoreApplication* app = QCoreApplication::instance(); app != nullptr && watching_) app->removeEventFilter(this);
}

bool HotKeys::RegisterHotKey(int32_t id, uint32_t modifiers, int32_t virtualKey)
{
    const std::optional<int> key = QtKeyOf(virtualKey);
    if (!watching_ || !key || (modifiers & ~kKnownModifiers) != 0) return false;
    const bool taken = std::any_of(registered_.begin(), registered_.end(), [&](const Registration& r) {
        return r.modifiers == modifiers && r.qtKey == *key;
    });
    if (taken) return false;
    registered_.push_back({id, modifiers, *key});
    return true;
}

bool HotKeys::UnregisterHotKey(int32_t id)
{
    // One identifier can own several entries, so all of them are erased.
    return std::erase_if(registered_, [id](const Registration& r) { return r.id == id; }) > 0;
}

bool HotKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || registered_.empty()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const std::optional<uint32_t> modifiers = ModifiersOf(key->modifiers());
    if (!modifiers) return false;
    const auto hit = std::find_if(registered_.begin(), registered_.end(), [&](const Registration& r) {
        // The modifiers must be equal, not merely included: Ctrl+Shift+A does not trigger a hot
        // key registered as Ctrl+A.
        return r.qtKey == key->key() && r.modifiers == *modifiers;
    });
    if (hit == registered_.end()) return false;
    // The identifier is passed by value and the iterator is not used afterwards, so the receiver
    // may register or unregister hot keys during the call.
    receiver_.HotKeyPressed(hit->id);
    return true;
}

}  // namespace korvan::vcl
