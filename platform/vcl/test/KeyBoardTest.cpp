// The on-screen keyboard typing into real fields: the keypad's digits, point, Bksp and Enter,
// Tab moving the focus on, the keys keeping the focus off themselves, the typing target
// followed into a grid's in-place editor, Shift and Caps Lock, and the two full layouts.
#include "platform/vcl/KeyBoard.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace korvan::vcl {
namespace {

struct Form {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    IKeyBoard* keys = new IKeyBoard(&window);
    Form() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(keys);
        window.resize(300, 320);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void Press(std::initializer_list<int> virtualKeys) {
        for (int k : virtualKeys) EXPECT_TRUE(keys->PressKey(k)) << k;
    }
};

TEST(KeyBoard, KeypadTypesIntoItsTargetAndTabMovesTheFocusOn) {
    Form f;
    f.first->setFocus();
    f.keys->SetTypingTarget(f.first);
    f.Press({103, 98, vk::OemPeriod, 101, 96, vk::Back});  // 7 2 . 5 0 Bksp
    EXPECT_EQ(f.first->text(), "72.5");
    // A click on a key leaves the focus in the field.
    QTest::mouseClick(f.keys->Key(104), Qt::LeftButton);
    EXPECT_EQ(f.first->text(), "72.58");
    EXPECT_EQ(QApplication::focusWidget(), f.first);

    int returns = 0;
    QObject::connect(f.first, &QLineEdit::returnPressed, [&] { ++returns; });
    f.Press({vk::Return});
    EXPECT_EQ(returns, 1);

    f.Press({vk::Tab});
    EXPECT_EQ(QApplication::focusWidget(), f.second);
    // Without a target the keys go to the field that has the focus.
    f.keys->SetTypingTarget(nullptr);
    f.Press({'N', 97});
    EXPECT_EQ(f.second->text(), "N1");
    EXPECT_FALSE(f.keys->PressKey('Q'));  // not on the keypad
}

TEST(KeyBoard, KeysGoToTheInPlaceEditorInsideTheTarget) {
    QWidget window;
    auto* grid = new QTableWidget(2, 2, &window);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    auto* keys = new IKeyBoard(&window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(grid);
    column->addWidget(keys);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setCurrentCell(1, 1);
    grid->setFocus();
    keys->SetTypingTarget(grid);
    for (int k : {100, 99, vk::OemPeriod, 97}) keys->PressKey(k);  // opens the editor, then types in it
    EXPECT_NE(QApplication::focusWidget(), grid);
    keys->PressKey(vk::Return);
    QCoreApplication::processEvents();  // the grid commits the editor's text queued
    ASSERT_NE(grid->item(1, 1), nullptr);
    EXPECT_EQ(grid->item(1, 1)->text(), "43.1");
}

TEST(KeyBoard, FullLayoutsTypeTheirOwnCharactersWithShiftAndCapsLock) {
    Form f;
    f.first->setFocus();
    f.keys->SetTypingTarget(f.first);
    ASSERT_TRUE(f.keys->SetLayout(kLayoutNorwegian));
    EXPECT_EQ(f.keys->Style(), KeyBoardStyle::Full);
    EXPECT_EQ(f.keys->LayoutName(), kLayoutNorwegian);
    constexpr int kOem3 = 192, kOem6 = 221, kOem7 = 222;
    f.Press({'B', kOem3, kOem6, vk::Shift, 'A', kOem7, vk::Shift, '2', vk::Space});
    // Shift holds for one key: "bøå" then "A", "æ", then shifted 2 is '"'.
    EXPECT_EQ(f.first->text(), QString::fromUtf8("bøåAæ\" "));
    EXPECT_FALSE(f.keys->ShiftDown());
    f.Press({vk::Capital, 'K', '1'});
    EXPECT_TRUE(f.keys->CapsLock());
    EXPECT_EQ(f.keys->Key('K')->text(), "K");
    EXPECT_TRUE(f.first->text().endsWith("K1"));  // Caps Lock shifts letters only

    ASSERT_TRUE(f.keys->SetLayout(kLayoutEnglishUk));
    EXPECT_FALSE(f.keys->CapsLock());
    f.first->clear();
    constexpr int kOem8 = 223;  // the British grave accent key; its apostrophe key is VK_OEM_3
    f.Press({kOem8, vk::Shift, '3', kOem3, vk::Left, vk::Left, vk::Delete});
    EXPECT_EQ(f.first->text(), QString::fromUtf8("`'"));

    EXPECT_FALSE(f.keys->SetLayout("00000407"));
    EXPECT_EQ(f.keys->LayoutName(), kLayoutEnglishUk);
}

// The 61 keys in five rows of 30 units, the control keys round the character keys, and the
// virtual key codes of the keys that are neither letters nor digits.
TEST(KeyBoard, FullLayoutsAreTheSixtyOneKeysOfTheirCountry) {
    struct Layout {
        std::string_view name;
        int lastOfTop, beforeLock;
        std::map<int, std::string> characters;  // virtual key code: unshifted and shifted
    };
    const Layout layouts[] = {
        {kLayoutEnglishUk, 222, 220,
         {{223, "`\u00AC"}, {189, "-_"}, {187, "=+"}, {219, "[{"}, {221, "]}"}, {222, "#~"}, {186, ";:"},
          {192, "'@"}, {188, ",<"}, {190, ".>"}, {191, "/?"}, {220, "\\|"}, {'3', "3\u00A3"}}},
        {kLayoutNorwegian, 191, 226,
         {{220, "|\u00A7"}, {187, "+?"}, {219, "\\`"}, {221, "\u00E5\u00C5"}, {186, "\u00A8^"}, {191, "'*"},
          {192, "\u00F8\u00D8"}, {222, "\u00E6\u00C6"}, {188, ",;"}, {190, ".:"}, {189, "-_"}, {226, "<>"},
          {'4', "4\u00A4"}}},
    };
    using Key = std::tuple<std::string, int, int>;  // caption, virtual key code, width
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const KeyRows* rows = FullKeyBoardRows(layout.name);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->size(), 5u);
        size_t keys = 0;
        for (const auto& row : *rows) {
            int units = 0;
            for (const KeyCap& key : row) units += key.span;
            EXPECT_EQ(units, 30);
            keys += row.size();
        }
        EXPECT_EQ(keys, 61u);
        const auto key = [](const KeyCap& k) { return Key{k.caption, k.virtualKey, k.span}; };
        EXPECT_EQ(key((*rows)[0].back()), (Key{"Bksp", 8, 4}));
        EXPECT_EQ(key((*rows)[1].front()), (Key{"Tab", 9, 3}));
        EXPECT_EQ(key((*rows)[1].back()), (Key{"", layout.lastOfTop, 3}));
        EXPECT_EQ(key((*rows)[2].front()), (Key{"", 32, 4}));
        EXPECT_EQ(key((*rows)[2].back()), (Key{"Enter", 13, 4}));
        EXPECT_EQ(key((*rows)[3].front()), (Key{"Del", 46, 5}));
        EXPECT_EQ(key((*rows)[3].back()), (Key{"Shift", 16, 5}));
        std::vector<Key> bottom;
        for (const KeyCap& k : (*rows)[4]) bottom.push_back(key(k));
        EXPECT_EQ(bottom, (std::vector<Key>{{"Ctrl", 17, 3}, {"", layout.beforeLock, 2}, {"Lock", 20, 3},
                                            {"", 32, 12}, {"Lft", 37, 3}, {"Up", 38, 2}, {"Dn", 40, 2},
                                            {"Rgt", 39, 3}}));
        std::map<int, std::string> characters;
        for (const auto& row : *rows)
            for (const KeyCap& k : row)
                if (layout.characters.contains(k.virtualKey)) characters[k.virtualKey] = k.text + k.shifted;
        EXPECT_EQ(characters, layout.characters);
    }
}

TEST(KeyBoard, GrabsToPng) {
    test::TempProgramFolder folder;
    Form f;
    f.keys->SetLayout(kLayoutNorwegian);
    f.window.resize(420, 260);
    const std::filesystem::path file = folder / "keyboard.png";
    ASSERT_TRUE(f.window.grab().save(QString::fromStdString(file.string()), "PNG"));
    EXPECT_EQ(f.keys->Key('A')->text(), "a");
}

}  // namespace
}  // namespace korvan::vcl
