// The application-wide hot keys: a registered key with exactly its modifiers reaches the
// receiver and no window, anything else reaches the window as before.
#include "platform/vcl/HotKeys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace korvan::vcl {
namespace {

// Ids are kept in order of arrival with repeats, so a test can check how often a key fired as well
// as which one did.
struct Recorder final : HotKeyReceiver {
    void HotKeyPressed(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};

// A window that counts the presses of one key that reach it (the modifier keys come too).
struct CountingEdit final : QLineEdit {
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == counted) ++presses;
        QLineEdit::keyPressEvent(event);
    }
    int counted = 0;
    int presses = 0;
};

TEST(HotKeys, RegistrationRefusesUnknownKeysAndModifiersAndAKeyTakenAlready)
{
    Recorder receiver;
    HotKeys keys(receiver);
    EXPECT_TRUE(keys.RegisterHotKey(0xB001, kModControl, kVkSnapshot));
    // The clash is over key plus modifiers, not the id: 0xB001 already holds Ctrl+Print, so id 7
    // is refused, while adding Shift below makes a different combination that id 8 can take.
    EXPECT_FALSE(keys.RegisterHotKey(7, kModControl, kVkSnapshot)) << "the same key again";
    EXPECT_TRUE(keys.RegisterHotKey(8, kModControl | kModShift, kVkSnapshot));
    EXPECT_FALSE(keys.RegisterHotKey(9, 0x8, kVkSnapshot)) << "the Windows key modifier";
    EXPECT_FALSE(keys.RegisterHotKey(9, kModControl, 0x30)) << "a digit";
    // Id 9 was refused twice above and is accepted here, so a failed registration does not use up
    // its id.
    EXPECT_TRUE(keys.RegisterHotKey(9, kModAlt, 'K'));
    EXPECT_TRUE(keys.RegisterHotKey(10, 0, 0x87));  // F24
    // Removal goes by id and reports whether there was anything to remove, hence false the second
    // time. It also releases the combination, which id 7 can then take.
    EXPECT_TRUE(keys.UnregisterHotKey(0xB001));
    EXPECT_FALSE(keys.UnregisterHotKey(0xB001));
    EXPECT_TRUE(keys.RegisterHotKey(7, kModControl, kVkSnapshot)) << "free again";
}

TEST(HotKeys, OnlyTheRegisteredKeyWithExactlyItsModifiersIsTakenFromTheWindow)
{
    Recorder receiver;
    HotKeys keys(receiver);
    ASSERT_TRUE(keys.RegisterHotKey(0xB001, kModControl, kVkSnapshot));
    ASSERT_TRUE(keys.RegisterHotKey(5, kModAlt, 'K'));
    CountingEdit edit;
    edit.show();
    edit.setFocus();

    // `ids` is what the receiver should get; an empty list means the press belongs to the window.
    // The Shift and Meta rows show that one extra modifier is enough to miss the registered
    // Ctrl+Print.
    const struct {
        const char* legend;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int32_t> ids;
    } rows[] = {
        {"Ctrl+Print", Qt::Key_Print, Qt::ControlModifier, {0xB001}},
        {"Print alone", Qt::Key_Print, Qt::NoModifier, {}},
        {"Ctrl+Shift+Print", Qt::Key_Print, Qt::ControlModifier | Qt::ShiftModifier, {}},
        {"Ctrl+Meta+Print", Qt::Key_Print, Qt::ControlModifier | Qt::MetaModifier, {}},
        {"Alt+K", Qt::Key_K, Qt::AltModifier, {5}},
        {"K alone", Qt::Key_K, Qt::NoModifier, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.legend);
        // The receiver and the edit are shared by the rows, so both records start afresh for each.
        receiver.ids.clear();
        edit.counted = row.key;
        edit.presses = 0;
        QTest::keyClick(&edit, row.key, row.modifiers);
        EXPECT_EQ(row.ids, receiver.ids);
        // Exactly one side gets the press: Ctrl+Print expects {0xB001} and 0 presses in the edit,
        // Print alone expects no id and 1 press.
        EXPECT_EQ(row.ids.empty() ? 1 : 0, edit.presses) << "a hot key reaches no window";
    }

    // A key held down repeats the hot key; unregistered, Ctrl+Print is an ordinary key again.
    receiver.ids.clear();
    // Only a press is sent, with no release, and the auto-repeat event is then built by hand, so
    // id 5 must arrive twice.
    QTest::sendKeyEvent(QTest::Press, &edit, Qt::Key_K, 'k', Qt::AltModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_K, Qt::AltModifier, "k", true);
    QApplication::sendEvent(&edit, &repeat);
    EXPECT_EQ((std::vector<int32_t>{5, 5}), receiver.ids);
    ASSERT_TRUE(keys.UnregisterHotKey(0xB001));
    receiver.ids.clear();
    // The last row left `counted` at K; unless it is set to Print, the press that now reaches the
    // edit would not be counted.
    edit.counted = Qt::Key_Print;
    edit.presses = 0;
    QTest::keyClick(&edit, Qt::Key_Print, Qt::ControlModifier);
    EXPECT_TRUE(receiver.ids.empty());
    EXPECT_EQ(1, edit.presses);
}

}  // namespace
}  // namespace korvan::vcl
