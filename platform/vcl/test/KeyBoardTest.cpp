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
    f.Press({kOem3, vk::Shift, '3', kOem7});
    EXPECT_EQ(f.first->text(), QString::fromUtf8("`£'"));

    EXPECT_FALSE(f.keys->SetLayout("00000407"));
    EXPECT_EQ(f.keys->LayoutName(), kLayoutEnglishUk);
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
