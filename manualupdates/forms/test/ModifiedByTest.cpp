/*
 * Runs the dialog that asks who made an update and compares its answers with the respondent list
 * kept in the registry. A test scripts the user's actions as a callback, the dialog's modal run
 * carries them out, and the key is then read back through the registry calls. Names are stored as
 * value names, oldest first, while the unnamed value holds the last one used. Lists too long to
 * type in are written straight into the registry file before the dialog is asked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "manualupdates/forms/RespondentList.h"
#include "manualupdates/forms/Unitmumodifiedby.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/RegistryStore.h"
#include "tests/TestSupport.h"

namespace korvan::manualupdates {
namespace {

using test::TempProgramFolder;

// The respondent key's values in their listed order ("" is the unnamed value).
std::vector<std::string> StoredValues()
{
    std::vector<std::string> names;
    win::HKEY key = 0;
    // A key that cannot be opened gives an empty list, which is how a test sees that nothing was
    // ever stored.
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, kRespondentListKey, win::KEY_READ, &key) != win::ERROR_SUCCESS) return names;
    std::string name;
    for (std::uint32_t i = 0; win::RegEnumValue(key, i, &name) == win::ERROR_SUCCESS; ++i) names.push_back(name);
    win::RegCloseKey(key);
    return names;
}

// The text of the unnamed value, or an empty string when the key cannot be opened.
std::string LastUsed()
{
    win::HKEY key = 0;
    win::RegValue value;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, kRespondentListKey, win::KEY_READ, &key) != win::ERROR_SUCCESS) return {};
    win::RegQueryValueEx(key, "", &value);
    win::RegCloseKey(key);
    return value.text;
}

// The unnamed value and `count` names "R1".."Rn", oldest first, written as another program
// writes the registry file (in one go), plus `extra` value names after them.
void StoreNames(int count, const std::vector<std::string>& extra = {})
{
    // StoreNames(2) writes the unnamed value "R2", then the names R1 and R2 with empty data, so
    // the highest number is both the newest and the last used. Names go in unescaped and must hold
    // no quote or backslash.
    std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + std::string(kRespondentListKey) + "]\r\n";
    text += "@=\"R" + std::to_string(count) + "\"\r\n";
    for (int i = 1; i <= count; ++i) text += "\"R" + std::to_string(i) + "\"=\"\"\r\n";
    for (const std::string& name : extra) text += "\"" + name + "\"=\"\"\r\n";
    ASSERT_TRUE(win::AtomicWriteFile(win::RegistryFileOf(win::HKEY_CURRENT_USER), text));
}

// Builds an expected list: Names({""}, 2, 4, {"New"}) gives "", R2, R3, R4, New. Nothing is added
// between the two ends when `from` is above `to`.
std::vector<std::string> Names(std::initializer_list<std::string> first, int from, int to, std::initializer_list<std::string> last)
{
    std::vector<std::string> names(first);
    for (int i = from; i <= to; ++i) names.push_back("R" + std::to_string(i));
    names.insert(names.end(), last);
    return names;
}

// Members are built in this order and destroyed in reverse. Each service therefore exists before
// the scope that installs it, and the dialog lives entirely while both replacements are in place.
class ModifiedByDialog : public ::testing::Test {
protected:
    // Types `name` into the dialog's modal run and presses OK: the answer.
    std::optional<ModifiedBy> AnswerWith(const QString& name, const QString& info = {})
    {
        // The fields are filled inside the run because showing the dialog resets them; text set
        // before AskModifiedBy would be lost. Capturing by reference works since the run ends
        // before this method returns.
        runner.Answer([&](QDialog&) {
            dialog.m_list->setEditText(name);
            dialog.EditInfo->setText(info);
            dialog.m_ok->click();
            return dialog.result();
        });
        return dialog.AskModifiedBy({}, nullptr);
    }

    TempProgramFolder home;
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> useRunner{runner};
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    TFormMUModifiedBy dialog;
};

TEST_F(ModifiedByDialog, FirstUseCreatesTheKeyAndTheNextShowOffersTheName)
{
    EXPECT_EQ(FormMUModifiedBy(), &dialog);
    EXPECT_EQ(dialog.m_list->count(), 0);
    const auto answer = AnswerWith("Hansen", "NtM 12/26");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->respondentName, "Hansen");
    EXPECT_EQ(answer->updateInfo, "NtM 12/26");
    // The unnamed value is listed first, ahead of the names.
    EXPECT_EQ(StoredValues(), (std::vector<std::string>{"", "Hansen"}));
    EXPECT_EQ(LastUsed(), "Hansen");

    // The next show starts on that name; an item picked with an empty text field is the name.
    runner.Answer([&](QDialog&) {
        EXPECT_EQ(dialog.m_list->currentText(), "Hansen");
        EXPECT_TRUE(dialog.EditInfo->text().isEmpty());
        EXPECT_TRUE(dialog.RespondentName.empty());
        // Clearing the line edit leaves the combo box's current item selected, so OK can still
        // take "Hansen" from it.
        dialog.m_list->lineEdit()->clear();
        dialog.m_ok->click();
        return dialog.result();
    });
    const auto again = dialog.AskModifiedBy({}, nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->respondentName, "Hansen");
}

TEST_F(ModifiedByDialog, AnEmptyNameIsRefusedAndCancelWritesNothing)
{
    runner.Answer([&](QDialog&) {
        // Nothing is stored yet, so there is no list item to stand in for the empty text, and OK
        // has to refuse.
        dialog.m_list->setEditText("");
        dialog.m_ok->click();
        EXPECT_EQ(dialog.result(), 0);  // still open
        dialog.m_cancel->click();
        return dialog.result();
    });
    EXPECT_FALSE(dialog.AskModifiedBy({}, nullptr));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Name is Mandatory Attribute");

    // Escape in the real modal loop answers Cancel.
    vcl::QtModalRunner real;
    // Takes the place of the fixture's recording runner until the test ends, so that a real key
    // event reaches the dialog.
    vcl::ScopedService<vcl::ModalRunner> useReal(real);
    QTimer::singleShot(0, &dialog, [this] {
        // A valid name is typed first, so the empty key checked below shows that Escape discards
        // it.
        dialog.m_list->setEditText("Typed");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.AskModifiedBy({}, nullptr));
    EXPECT_TRUE(StoredValues().empty());
}

TEST_F(ModifiedByDialog, AFullListDropsItsOldestName)
{
    struct Case {
        const char* name;
        // Expected values after the answer, starting from the unnamed value and R1 to R20, which
        // is a full list of 21 values.
        std::vector<std::string> stored;
    } cases[] = {
        // A new name: the oldest goes, 21 values remain.
        {"New", Names({""}, 2, 20, {"New"})},
        // A listed name moves to the end, 20 values remain.
        {"R7", [] {
             auto names = Names({""}, 2, 20, {});
             names.erase(std::find(names.begin(), names.end(), "R7"));
             names.push_back("R7");
             return names;
         }()},
        // Case does not make a second value.
        {"r9", [] {
             auto names = Names({""}, 2, 20, {});
             names.erase(std::find(names.begin(), names.end(), "R9"));
             names.push_back("r9");
             return names;
         }()},
    };
    for (const Case& c : cases) {
        // Each case starts from the same full list, without what the previous answer stored.
        win::RegDeleteTree(win::HKEY_CURRENT_USER, kRespondentListKey);
        StoreNames(kMaxRespondents);
        ASSERT_TRUE(AnswerWith(c.name)) << c.name;
        EXPECT_EQ(StoredValues(), c.stored) << c.name;
        EXPECT_EQ(LastUsed(), c.name);
    }
}

TEST_F(ModifiedByDialog, AHandFilledListIsReadAndWrittenBounded)
{
    StoreNames(3000, {std::string(5000, 'x')});
    const Respondents listed = LoadRespondents();
    // Of 3001 stored names the newest 20 of usable length are kept. The 5000-character one comes
    // last in the key, yet it is passed over and takes none of the 20 places.
    EXPECT_EQ(listed.names, Names({}, 2981, 3000, {}));
    // A zero-based index into the loaded names, not into the stored values, so the last of 20 is
    // 19.
    EXPECT_EQ(listed.lastUsed, kMaxRespondents - 1);  // "R3000"

    runner.Answer([&](QDialog&) {
        EXPECT_EQ(dialog.m_list->count(), kMaxRespondents);
        // An over-long typed name is cut at the field's bound.
        dialog.m_list->setEditText(QString(1000, 'y'));
        dialog.m_list->lineEdit()->setText(QString(1000, 'y'));
        dialog.m_ok->click();
        return dialog.result();
    });
    const auto answer = dialog.AskModifiedBy({}, nullptr);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->respondentName, std::string(kMaxRespondentNameChars, 'y'));
    const std::vector<std::string> stored = StoredValues();
    // Saving trims the key itself and not just the list on show. Of the 20 names read, R2981 to
    // R3000, the oldest is dropped and the typed one added: the unnamed value, R2982 to R3000 and
    // the new name make 21.
    ASSERT_EQ(stored.size(), static_cast<size_t>(kMaxRespondents + 1));
    EXPECT_EQ(stored.front(), "");
    EXPECT_EQ(stored[1], "R2982");
    EXPECT_EQ(stored.back(), answer->respondentName);
}

}  // namespace
}  // namespace korvan::manualupdates
