// The position entry window: typed positions move the chart, place the next point and finish
// the edit, in decimal minutes and in seconds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "platform/vcl/KeyBoard.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/test/SysColourGuard.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "chartmanager/test/GrabAtDayAndNight.h"
#include "objects/windows/RefusedEntryColour.h"
#include "objects/windows/TPositionDlg.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {
namespace {

// Runs the position window against a fake main window that supplies the chart centre and records
// what it is told, so the tests read results from the fake rather than from a chart. The fixture
// owns both, and typed text goes through its Type helper before OK is pressed. Each accepted press
// of OK moves the window through its steps: centre the chart, click the point into it, finish the
// edit. The later steps are reached only while the fake reports an edit. The frame and colour
// tests stand apart because they change settings shared by the whole program.
struct FakePositionWindow final : MainWindowForPositionWindow {
    ce::GeoPoint ChartCentre() const override { return centre; }
    void PositionWindowShown(bool s) override { shown = s; }
    void ReleaseAutoButtons() override { ++autoReleased; }
    bool CentreChartAt(const ce::GeoPoint& p) override {
        centredAt = p;
        return true;
    }
    void SetEnteredPosition(const ce::GeoPoint& p) override { entered = p; }
    bool PlacingOrEditing() const override { return editing; }
    // A fixed answer whatever the position, so a recorded click at 123, 45 shows that the window
    // passed on the result of this conversion.
    QPoint GeoToScreen(const ce::GeoPoint&) const override { return {123, 45}; }
    void ChartClickAt(const QPoint& p) override { clicks.push_back(p); }
    void FinishEdit() override { ++finished; }
    void ClosePositionWindow() override { ++closed; }
    bool RestoreMonitorInput() override { return false; }
    QString StepCaption(int step) const override { return QString("step %1").arg(step); }

    // Longitude comes first, then latitude. The extra 1e-7 degree is 0.000006 minute, far below
    // the 0.001 minute displayed; it keeps the value just above 29.192 and 1.954, so rounding in
    // the conversions cannot show the digit below.
    ce::GeoPoint centre{ce::geo::deg2nrm(10 + 29.192 / 60 + 1e-7), ce::geo::deg2nrm(59 + 1.954 / 60 + 1e-7)};
    ce::GeoPoint centredAt{}, entered{};
    bool shown = false, editing = false;
    int autoReleased = 0, finished = 0, closed = 0;
    std::vector<QPoint> clicks;
};

class TPositionDlgTest : public ::testing::Test {
protected:
    // Replacing the text with setText does not emit textEdited as a keystroke does, so the change
    // handler is called by hand. The one handler serves the longitude field as well.
    void Type(QLineEdit* field, const QString& text) {
        field->setText(text);
        dlg.edLatChange();
    }
    // Must stay above dlg: the window is built with a reference to it and is destroyed first.
    FakePositionWindow main;
    TPositionDlg dlg{main};
};

TEST_F(TPositionDlgTest, TypedPositionMovesTheChartAndWithoutAnEditStaysInStepOne) {
    dlg.show();
    EXPECT_TRUE(main.shown);
    EXPECT_EQ(dlg.edLat->displayText(), QString::fromUtf8(" 59°01.954' N"));
    EXPECT_EQ(dlg.edLon->displayText(), QString::fromUtf8("010°29.192' E"));
    // The leading blank keeps the field's width, as latitude has two degree digits where longitude
    // has three. 58 degrees 30 minutes south is read back below as -(58 + 30 / 60) = -58.5.
    Type(dlg.edLat, QString::fromUtf8(" 58°30.000' S"));
    EXPECT_EQ(dlg.Step(), 1);
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.Step(), 1);
    EXPECT_EQ(main.autoReleased, 1);
    EXPECT_NEAR(ce::geo::nrm2deg(main.centredAt.lat), -58.5, 1e-6);
    // The longitude was not typed, so it must still be the one taken from the chart centre when
    // the window was shown.
    EXPECT_NEAR(ce::geo::nrm2deg(main.centredAt.lon), 10 + 29.192 / 60, 1e-6);
    // The entered-position cross stands on the typed position, not on an older one.
    EXPECT_EQ(main.entered, main.centredAt);
    dlg.hide();
    EXPECT_FALSE(main.shown);
}

TEST_F(TPositionDlgTest, ThreePressesPlaceThePointAndFinishTheEdit) {
    // Set before the first press: with an edit going on, OK advances to step 2 instead of staying
    // in step 1.
    main.editing = true;
    dlg.show();
    Type(dlg.edLon, QString::fromUtf8("011°00.000' E"));
    dlg.OKBtn->click();
    EXPECT_EQ(dlg.Step(), 2);
    EXPECT_EQ(dlg.OKBtn->text(), "step 2");
    dlg.OKBtn->click();
    ASSERT_EQ(main.clicks.size(), 1u);
    EXPECT_EQ(main.clicks[0], QPoint(123, 45));
    EXPECT_NEAR(ce::geo::nrm2deg(main.entered.lon), 11.0, 1e-6);
    EXPECT_EQ(dlg.Step(), 3);
    dlg.OKBtn->click();
    EXPECT_EQ(main.finished, 1);
    // The finished edit leaves step 0, not 1; typing is what brings the window to step 1.
    EXPECT_EQ(dlg.Step(), 0);
    dlg.hide();
}

TEST_F(TPositionDlgTest, SecondsFormatHemisphereKeyAndLatitudeBeyondThePole) {
    dlg.show();
    // A switch between the two formats: 1.954 minutes is 1 minute 57.24 seconds, shown as 57. The
    // second press further down brings decimal minutes back, which the positions typed after it
    // need.
    dlg.SecBtnClick();
    EXPECT_EQ(dlg.edLat->displayText(), QString::fromUtf8(" 59°01'57\" N"));
    dlg.edLat->setFocus();
    dlg.FormKeyDown(38);  // the keypad's "NSEW" key
    EXPECT_TRUE(dlg.edLat->displayText().endsWith('S'));
    dlg.FormKeyDown(38);
    EXPECT_TRUE(dlg.edLat->displayText().endsWith('N'));
    // 27 is Escape. The fake only counts the request to close, so the window stays open and the
    // test goes on using it.
    EXPECT_TRUE(dlg.FormKeyDown(27));
    EXPECT_EQ(main.closed, 1);
    dlg.SecBtnClick();
    Type(dlg.edLat, QString::fromUtf8(" 95°00.000' N"));
    dlg.OKBtn->click();
    // The refusal comes before anything reaches the main window, hence no released buttons, and
    // the step stays at 1 so that the entry can be corrected.
    EXPECT_EQ(main.autoReleased, 0) << "a latitude beyond 90 degrees is refused";
    EXPECT_EQ(dlg.Step(), 1);
    EXPECT_EQ(dlg.edLat->palette().color(QPalette::Base), RefusedEntryColour()) << "and marked";
    Type(dlg.edLat, QString::fromUtf8(" 59°00.000' N"));
    dlg.OKBtn->click();
    EXPECT_EQ(main.autoReleased, 1);
    EXPECT_EQ(dlg.edLat->palette().color(QPalette::Base), dlg.palette().color(QPalette::Base)) << "the mark goes";
    Type(dlg.edLon, QString::fromUtf8("181°00.000' E"));
    dlg.OKBtn->click();
    // Still 1 from the accepted latitude before it: the refused longitude added no call.
    EXPECT_EQ(main.autoReleased, 1) << "a longitude beyond 180 degrees is refused";
    EXPECT_EQ(dlg.edLon->palette().color(QPalette::Base), RefusedEntryColour()) << "the longitude is marked";
    EXPECT_EQ(dlg.edLat->palette().color(QPalette::Base), dlg.palette().color(QPalette::Base)) << "not the latitude";
    dlg.hide();
}

TEST(RefusedEntryColour, IsAPaleRedByDayAndADarkRedAtNight) {
    core::test::SysColourGuard look;
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
    const QColor day = RefusedEntryColour();
    core::SourceColours night;
    night.background = 0x080808;
    night.text = 0x405050;
    core::ApplyColourScheme(core::kSchemeNight, core::kPresS52, night);
    const QColor dark = RefusedEntryColour();
    EXPECT_GT(day.lightness(), 180);
    EXPECT_LT(dark.lightness(), 80) << "no light field at night";
    // Red must lead green by more than 40 in both schemes, so the mark stays recognisable as red
    // however light or dark it is.
    for (const QColor& c : {day, dark}) EXPECT_GT(c.red(), c.green() + 40);
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, {});
}

// With [Options] win95_look_enabled the window paints its own frame; folded and with the keypad
// out its client area keeps its heights and every control stays inside it.
TEST(TPositionDlgFrame, WithTheProgramsOwnFrameTheKeypadFoldsInsideIt) {
    FakePositionWindow main;
    // The setting is on only while the window is built, which is enough for it to get its frame;
    // switching it off at once keeps the windows of later tests plain.
    core::SetWin95LookEnabled(true);
    TPositionDlg framed(main);
    core::SetWin95LookEnabled(false);
    EXPECT_NE(framed.findChild<core::FrameDecorator*>(), nullptr);
    framed.show();
    // The order matters: 92 is the folded height the window opens with, and the button pressed in
    // the second round unfolds the keypad to 300.
    for (const int height : {92, 300}) {
        SCOPED_TRACE(height);
        if (height == 300) framed.btnKbdClick();
        QApplication::processEvents();
        const QRect client = framed.contentsRect();
        EXPECT_GT(client.top(), 10) << "room for the caption";
        EXPECT_EQ(client.size(), QSize(200, height));
        // Direct children only, because geometry() is relative to the parent; the keys inside the
        // keypad would be measured in another coordinate system.
        for (QWidget* c : framed.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisible()) EXPECT_TRUE(client.contains(c->geometry())) << c->objectName().toStdString();
    }
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(framed, "enter-position-framed"));
    framed.btnKbdClick();
    EXPECT_EQ(framed.contentsRect().height(), 92) << "folded again";
}

TEST_F(TPositionDlgTest, KeypadTypesThePositionTurnsTheHemisphereAndTabsToTheLongitude) {
    // One degree each way, so none of the positions checked below can be left over from the start.
    main.centre = {ce::geo::deg2nrm(1.0), ce::geo::deg2nrm(1.0)};
    dlg.show();
    dlg.activateWindow();
    // Without an active window there is no focus widget, and the keypad types into the field that
    // has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_FALSE(dlg.iKeyBoard1->isVisible());
    EXPECT_EQ(dlg.btnKbd->text(), QString::fromUtf8("\u25BC")) << "folded: the arrow down, not a digit";
    dlg.btnKbdClick();
    EXPECT_TRUE(dlg.iKeyBoard1->isVisible());
    EXPECT_EQ(dlg.btnKbd->text(), QString::fromUtf8("\u25B2"));
    EXPECT_EQ(dlg.height(), 300);
    ASSERT_EQ(dlg.iKeyBoard1->TypingTarget(), dlg.edLat);  // the latitude has the focus
    // Turns a short script into mouse clicks on the keypad: digits are the numpad keys, H is Up
    // (the hemisphere), T is Tab, B is Back and a point is the period key.
    auto press = [&](const char* keys) {
        for (const char* k = keys; *k; ++k) {
            const int key = *k == '.' ? vcl::vk::OemPeriod : *k == 'T' ? vcl::vk::Tab : *k == 'H' ? vcl::vk::Up
                          : *k == 'B' ? vcl::vk::Back : vcl::vk::Numpad0 + (*k - '0');
            QTest::mouseClick(dlg.iKeyBoard1->Key(key), Qt::LeftButton);
        }
    };
    dlg.edLat->setCursorPosition(0);
    // Seven digits fill 59, 01 and 954. The eighth has no place in the finished position, and
    // after Back and another 4 the minutes must read 01.954.
    press("59019540B4");  // a wrong last digit taken back
    EXPECT_EQ(dlg.edLat->displayText(), QString::fromUtf8(" 59°01.954' N"));
    EXPECT_EQ(dlg.Step(), 1);
    press("HT");
    EXPECT_EQ(dlg.edLat->displayText(), QString::fromUtf8(" 59°01.954' S"));
    ASSERT_EQ(QApplication::focusWidget(), dlg.edLon);
    EXPECT_EQ(dlg.iKeyBoard1->TypingTarget(), dlg.edLon);
    // Eight digits this time, 010, 29 and 192. The cursor is not set here, so this also relies on
    // Tab entering the field at its first digit.
    press("01029192HH");  // E to W and back
    EXPECT_EQ(dlg.edLon->displayText(), QString::fromUtf8("010°29.192' E"));
    dlg.OKBtn->click();
    EXPECT_NEAR(ce::geo::nrm2deg(main.centredAt.lat), -(59 + 1.954 / 60), 1e-6);
    EXPECT_NEAR(ce::geo::nrm2deg(main.centredAt.lon), 10 + 29.192 / 60, 1e-6);
    // OK has not taken the focus away: the key still turns the longitude.
    press("H");
    EXPECT_TRUE(dlg.edLon->displayText().endsWith('W'));
    dlg.btnKbdClick();
    EXPECT_FALSE(dlg.iKeyBoard1->isVisible());
    dlg.hide();
}

}  // namespace
}  // namespace korvan::objects
