/*
 * Checks how typed text becomes an up-down position, first through NumericEditPosition alone and
 * then through the draught edit of a TForm1. The fixture tests set the edit's text, run its key-up
 * handler and read core::SettingsBlock.draught, which the arrow handler udDraughtChangingEx writes
 * too. Positions count the unit's smallest step, so 123 is 12.3 m. The limits live in the global
 * settings block, so the fixture sets them anew for each test.
 */
#include "mainwindow/form/NumericEdit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <limits>

#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/MainWindowFixture.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {
namespace {

using form::NumericEditPosition;

constexpr form::NumericUnit kSignedThousandths{"\u00B0", 1000.0, false, false};  // as the EBL and VRM edits read

TEST(NumericEditPosition, LeavesHalfTypedNumbersAndScalesTheRest)
{
    // Rows with nullopt are texts that give no number. The row 0.29 guards the scaling: 0.29 * 100
    // is 28.999999999999996 in a double, so plain truncation would give 28, not 29.
    const struct {
        const char* text;
        const form::NumericUnit* unit;
        std::optional<int> position;
    } cases[] = {
        {" 12.3 m", &form::kDraughtUnit, 123},
        {"12,3", &form::kDraughtUnit, 123},
        {"12.", &form::kDraughtUnit, 120},
        {"", &form::kDraughtUnit, std::nullopt},
        {".5", &form::kDraughtUnit, std::nullopt},
        {",5", &form::kDraughtUnit, std::nullopt},
        {"12,", &form::kDraughtUnit, std::nullopt},
        {"abc", &form::kDraughtUnit, std::nullopt},
        {"-3 m", &form::kContourUnit, 0},          // negative contours read as 0
        {"7.9 m", &form::kContourUnit, 7},         // the fraction is dropped
        {"-", &form::kWheeloverUnit, -1},          // wheel-over off
        {"0.29", &form::kWheeloverUnit, 29},
        {"0.60 NM", &form::kWheeloverUnit, 60},    // the field's own text, edited in place
        {"0.", &form::kWheeloverUnit, std::nullopt},
        {"359.9\u00B0", &form::kCourseUnit, 3599},
        {"1.25 NM", &form::kTurnUnit, 125},
        {"4.5 kn", &form::kKnotsUnit, 45},
        {"1e12 kn", &form::kKnotsUnit, std::numeric_limits<int>::max()},  // huge: the end of the range
        {"-1e12\u00B0", &kSignedThousandths, std::numeric_limits<int>::min()},
        {"inf", &form::kKnotsUnit, std::nullopt},
        {"nan", &form::kKnotsUnit, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericEditPosition(QString::fromUtf8(c.text), *c.unit), c.position) << c.text;
}

class DraughtEditTest : public test::MainWindowTest {
protected:
    DraughtEditTest()
    {
        // Tenths of a metre, 0.1 m to 60.0 m. The maximum lies above 50.0 m so that the fixed cut
        // can be told from this limit.
        core::SettingsBlock.draught_min = 1;
        core::SettingsBlock.draught_max = 600;
    }
    TForm1 form;
};

TEST_F(DraughtEditTest, TypedDraughtIsStoredAndCutAtFiftyMetres)
{
    form.edDraught->setText("12.3 m");
    form.edDraughtKeyUp(nullptr);
    EXPECT_EQ(core::SettingsBlock.draught, 123);
    EXPECT_EQ(form.EditSettleCountdown, 2);

    bool allow = true;
    // 530 is within draught_max, so the 500 comes from the handler's own cut. With draught_max at
    // 90 the lower limit wins, and 120 stops at 90.
    form.udDraughtChangingEx(nullptr, allow, 530, vcl::UpDownDirection::Up);
    EXPECT_EQ(core::SettingsBlock.draught, 500);
    core::SettingsBlock.draught_max = 90;
    form.udDraughtChangingEx(nullptr, allow, 120, vcl::UpDownDirection::Up);
    EXPECT_EQ(core::SettingsBlock.draught, 90);
}

TEST_F(DraughtEditTest, SteppingWhileTypingLeavesTheTypedTextUntilTheTypingSettles)
{
    form.edDraught->setText("8");
    QTest::keyClick(form.edDraught, Qt::Key_5);  // the key release goes through the edit's hook
    EXPECT_EQ(form.edDraught->text(), "85");
    EXPECT_EQ(core::SettingsBlock.draught, 500);  // 85 m: cut to 50.0 m

    bool allow = true;
    form.udDraughtChangingEx(nullptr, allow, 70, vcl::UpDownDirection::Down);
    EXPECT_EQ(form.edDraught->text(), "85");  // typed 0 ms ago
    // Moving the time of the last typing back stands in for a wait. Both calls pass 70, so only
    // the age of the typing decides whether the text is rewritten.
    form.LastNumericEditTime -= std::chrono::seconds(1);
    form.udDraughtChangingEx(nullptr, allow, 70, vcl::UpDownDirection::Down);
    EXPECT_EQ(form.edDraught->text(), " 7.0 m");
}

}  // namespace
}  // namespace korvan::mainwindow
