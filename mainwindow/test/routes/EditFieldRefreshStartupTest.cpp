// The edit fields of the started main window are rewritten in their own format two seconds
// after the operator stopped typing: the dead-reckoning, check panel and curved EBL fields, the
// chart settings page's contours, and the fields of the search pattern and past-track windows.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "chartmanager/Mapconfig.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "objects/windows/TSarDlg.h"
#include "objects/windows/TTrackDlg.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::mainwindow {
namespace {

class EditFieldRefreshTest : public test::StartedWindowTest {
protected:
    // Types into the field, then lets two seconds pass; a field of the main window has the
    // focus while it is typed into.
    void TypeAndSettle(QLineEdit* field, const char* text)
    {
        if (field->window() == &form) {
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            field->setFocus();
            ASSERT_TRUE(field->hasFocus());
        }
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

TEST_F(EditFieldRefreshTest, TheContoursAndTheToolWindowsFieldsToo)
{
    StartShown(form, true);
    QLineEdit* shallow = form.pnCSMain->UpDownOf(chartmanager::kKeyShallowContour)->Associate();
    ASSERT_NE(shallow, nullptr);
    shallow->setEnabled(true);
    auto* sar = form.findChild<objects::TSarDlg*>("SarDlg");
    ASSERT_NE(sar, nullptr);
    ASSERT_NE(form.TrackDlg, nullptr);

    const struct {
        QWidget* window;  // shown for the typing
        QLineEdit* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {nullptr, shallow, "12", " 12"},
        {sar, sar->edDistance, "1,5", " 1.5 NM"},
        {sar, sar->edCourse, "45", " 45 \u00B0"},
        {form.TrackDlg, form.TrackDlg->edTrackConv, "0,3", "0.30 NM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.window != nullptr) c.window->show();
        TypeAndSettle(c.field, c.typed);
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.shown));
        EXPECT_FALSE(c.field->hasFocus());
        if (c.window != nullptr) c.window->hide();
    }
    EXPECT_EQ(chartmanager::ActiveMapConfig().GetDouble(chartmanager::kKeyShallowContour), 12.0);
}

}  // namespace
}  // namespace korvan::mainwindow
