// The alert test window: its 37 entries, the instance field and the three buttons on a real
// alert manager.
// The test support names a member "signals": it comes before any Qt header.
#include "alerts/test/AlertTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "alerts/windows/TAlertTestWin.h"
#include "core/colours/ColourScheme.h"
#include "tests/NightColours.h"
#include "platform/vcl/UpDown.h"

namespace korvan::alerts::test {
namespace {

// The window is worked as an operator would work it: Select picks an entry by its exact text, the
// instance is typed or set through the arrows, and a button is clicked. The outcome is then looked
// up in the manager by key and type with Find. The window is shown in SetUp because isVisible() is
// false for any child of a window that is not shown.
struct AlertTestWindow : AlertFixture {
    void SetUp() override
    {
        Make(2);
        managerPointer = manager.get();
        win = std::make_unique<TAlertTestWin>(managerPointer);
        win->show();
    }
    void Select(const char* label)
    {
        const int index = win->cmbAlerts->findText(label);
        // A failed assertion leaves Select but not the test that called it, which then goes on
        // with the entry chosen before.
        ASSERT_GE(index, 0) << label;
        win->cmbAlerts->setCurrentIndex(index);
    }
    AlarmManager* managerPointer = nullptr;
    std::unique_ptr<TAlertTestWin> win;
};

TEST_F(AlertTestWindow, ListsTheEntriesByLabelOrText)
{
    ASSERT_EQ(win->cmbAlerts->count(), 37);
    EXPECT_EQ(win->cmbAlerts->itemText(0), "Anchor watch (Alarm)");
    for (const char* text : {"Mariners danger object", "Lost monitor control and alert buzzer", "System watchdog is offline"})
        EXPECT_GE(win->cmbAlerts->findText(text), 0) << text;
    EXPECT_EQ(win->cmbAlerts->itemText(36), "Refer to Navtex wnd for full msg list");
}

TEST_F(AlertTestWindow, InstanceFieldOnlyForEntriesThatNeedOne)
{
    EXPECT_FALSE(win->edInstance->isVisible());
    Select("Waypoint alert");
    EXPECT_TRUE(win->edInstance->isVisible() && win->lbInstance->isVisible() && win->udInstance->isVisible());
    Select("Lost sensor AIS");
    EXPECT_FALSE(win->edInstance->isVisible());
}

TEST_F(AlertTestWindow, ATypedInstanceIsTheOneUsedAndABadOneGivesWayToTheShownPosition)
{
    Select("Final waypoint passed");
    // Typing does not go through the arrows, so the click has to take the 12 from the text and
    // move the position to it.
    win->edInstance->setText("12");
    win->btnActivate->click();
    EXPECT_NE(Find(12, AT_FINAL_WP_PASSED), nullptr) << "the instance typed, not the arrows' last position";
    EXPECT_EQ(win->udInstance->Position(), 12);
    // Not a number, too high, too low and empty: each is replaced by the arrows' position, 12,
    // before the button acts.
    for (const char* bad : {"abc", "5000", "0", ""}) {
        win->edInstance->setText(bad);
        win->btnRectify->click();
        EXPECT_EQ(win->edInstance->text(), "12") << bad;
    }
    // Still found although rectified several times over: it was never acknowledged, so it stays
    // with the manager as inactive.
    ASSERT_NE(Find(12, AT_FINAL_WP_PASSED), nullptr);
    EXPECT_FALSE(Find(12, AT_FINAL_WP_PASSED)->Active) << "the rectify went to the instance shown";
}

TEST_F(AlertTestWindow, ButtonsRaiseRectifyAndAcknowledgeTheChosenAlert)
{
    Select("Route critical point");
    // Here the number comes from the arrows, and it serves both as the alert's key and in its
    // text.
    win->udInstance->SetPosition(7);
    win->btnActivate->click();
    const TAlarm* point = Find(7, AT_CRITICAL_ROUTE_POINT);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Description, "Critical point at WP 7");
    win->btnRectify->click();
    ASSERT_NE(Find(7, AT_CRITICAL_ROUTE_POINT), nullptr);
    EXPECT_FALSE(Find(7, AT_CRITICAL_ROUTE_POINT)->Active);

    Select("Lost sensor AIS");
    win->btnActivate->click();
    ASSERT_NE(Find(3534, AT_LOST_AIS_SENSOR), nullptr);
    win->btnAck->click();
    // An acknowledged alert may stay or leave the manager, so both outcomes pass.
    EXPECT_TRUE(Find(3534, AT_LOST_AIS_SENSOR) == nullptr || Find(3534, AT_LOST_AIS_SENSOR)->Acknowledged);

    const size_t before = manager->Alerts().size();
    Select("Updating charts, antigrounding off");
    win->btnActivate->click();
    // This entry raises no alert, so the count stays the same.
    EXPECT_EQ(manager->Alerts().size(), before);

    // Without a manager nothing happens.
    managerPointer = nullptr;
    Select("Crossing Safety Contour");
    // Nothing is compared here: the step passes when the click returns with the pointer null.
    win->btnActivate->click();
}

TEST_F(AlertTestWindow, GrabbedAtDayAndNight)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    Select("Route critical point");
    const core::SourceColours night = korvan::test::NightChartColours();
    for (bool atNight : {false, true}) {
        core::ApplyColourScheme(atNight ? core::kSchemeNight : core::kSchemeDay, core::kPresS52,
                                atNight ? night : core::SourceColours{});
        // Lets the events posted by the change of scheme reach the widgets before the picture is
        // taken.
        QCoreApplication::processEvents();
        const QImage image = win->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(685, 32)) << "the form's client area holds its one row";
        // The instance field follows the scheme with the rest of the window.
        const QRect field = win->edInstance->geometry();
        // Four pixels inside the left edge at mid height, which is the field's background and not
        // its frame.
        const int lightness = QColor(image.pixel(field.left() + 4, field.center().y())).lightness();
        if (atNight) EXPECT_LT(lightness, 80);
        else EXPECT_GT(lightness, 150);
        const char* name = atNight ? "alerttest-night.png" : "alerttest-day.png";
        image.save(QString::fromStdString((folder / name).string()));
        // A second copy is written only when this variable names a folder.
        if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) image.save(QString(keep) + "/" + name);
    }
    // The scheme belongs to the whole process, so day is put back for the tests that run after
    // this one.
    core::ApplyColourScheme(core::kSchemeDay, core::kPresS52, core::SourceColours{});
}

}  // namespace
}  // namespace korvan::alerts::test
