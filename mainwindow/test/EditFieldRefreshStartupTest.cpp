// The edit fields of the started main window are rewritten in their own format two seconds
// after the operator stopped typing: the dead-reckoning, check panel and curved EBL fields.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "mainwindow/RouteCheckPanel.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {
namespace {

class EditFieldRefreshTest : public test::StartedWindowTest {
protected:
    // Types into the field, then lets two seconds pass.
    void TypeAndSettle(QLineEdit* field, const char* text)
    {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        form.iTimers1Timer3(nullptr);
        form.iTimers1Timer3(nullptr);
    }
    TForm1 form;
};

TEST_F(EditFieldRefreshTest, TypedValuesAreShownInTheirFormatOnceTypingSettled)
{
    StartShown(form, true);
    form.pnDR->show();
    form.pnChkWp->show();
    form.CEBLPanel->show();

    const struct {
        QLineEdit* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {form.edCEBLcrs, "45", "45.0 \u00B0"},
        {form.edCEBLturn, "0,5", "0.50 NM"},
        {form.edCEBLdist, "3", "3.0 NM"},
        {form.ChkWp->edChkWp, "12", "12.0 kn"},
        {form.edDRspd, "8", "8.0"},
    };
    for (const auto& c : cases) {
        TypeAndSettle(c.field, c.typed);
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_FALSE(c.field->hasFocus()) << c.typed;  // the chart takes the keys again
    }
}

}  // namespace
}  // namespace korvan::mainwindow
