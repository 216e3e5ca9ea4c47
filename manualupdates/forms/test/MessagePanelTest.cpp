/*
 * Checks which buttons a message panel shows for a button set, what Return and Escape answer, and
 * where the panel sits in a given place. The key tests run the real modal loop, with the key press
 * queued on a timer before Ask blocks. The placement test swaps in a recording runner whose
 * callback plays the user.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "manualupdates/forms/Unitmumessage.h"
#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/Service.h"

namespace korvan::manualupdates {
namespace {

std::vector<std::string> VisibleButtons(const TFormMUMessage& panel)
{
    std::vector<std::string> shown;
    // isVisibleTo ignores that the dialog itself is not shown yet; isVisible would be false for
    // all five after a bare Prepare. The result follows the order of this list, so expected names
    // must too.
    for (const QPushButton* button : {panel.BtnYes, panel.BtnOk2, panel.BtnOk1, panel.BtnNo, panel.BtnCancel})
        if (button->isVisibleTo(&panel)) shown.push_back(button->objectName().toStdString());
    return shown;
}

// Presses `key` once the panel's real modal loop runs; the modal result.
int AnswerByKey(TFormMUMessage& panel, MessageButtonSet set, Qt::Key key)
{
    vcl::QtModalRunner real;
    vcl::ScopedService<vcl::ModalRunner> use(real);
    // Must be queued before Ask, which does not return until the panel is closed.
    QTimer::singleShot(0, &panel, [&panel, key] { QTest::keyClick(&panel, key); });
    if (key == Qt::Key_Escape) {
        // An Escape that nothing answers leaves the panel open: close it after the key.
        QTimer::singleShot(50, &panel, [&panel] {
            // A panel still open here ends with -1, which is why the Ok row expects -1 for Escape.
            if (panel.isVisible()) panel.done(-1);
        });
    }
    return panel.Ask("Question?", set, {}, nullptr);
}

TEST(TFormMUMessage, EachSetShowsItsButtonsAndKeysAnswerWithThem)
{
    TFormMUMessage panel;
    EXPECT_EQ(FormMUMessage(), &panel);
    EXPECT_EQ(panel.size(), QSize(931, 258));
    struct Case {
        MessageButtonSet set;
        std::vector<std::string> buttons;
        int enter, escape;
    } cases[] = {
        {MessageButtonSet::Ok, {"BtnOk1"}, kMessageOk, -1},
        {MessageButtonSet::OkCancel, {"BtnOk2", "BtnCancel"}, kMessageOk, kMessageCancel},
        {MessageButtonSet::YesNo, {"BtnYes", "BtnNo"}, kMessageYes, kMessageNo},
        {static_cast<MessageButtonSet>(7), {}, -1, -1},
    };
    for (const Case& c : cases) {
        const int set = static_cast<int>(c.set);
        panel.Prepare("Do you really want to Delete of object?", c.set);
        EXPECT_EQ(panel.LabelMessage->text(), "Do you really want to Delete of object?");
        EXPECT_EQ(VisibleButtons(panel), c.buttons) << set;
        // The value 7 is no known set and leaves no button to answer with, so its two -1 entries
        // are never compared.
        if (c.buttons.empty()) continue;
        EXPECT_EQ(AnswerByKey(panel, c.set, Qt::Key_Return), c.enter) << set;
        EXPECT_EQ(AnswerByKey(panel, c.set, Qt::Key_Escape), c.escape) << set;
    }
    // The single "Ok" stands in the middle of the panel.
    panel.Prepare("Done", MessageButtonSet::Ok);
    // One pixel of slack covers integer rounding: a button 100 wide at x 190 spans 190 to 289, and
    // QRect gives its centre as 239 rather than 240.
    EXPECT_NEAR(panel.BtnOk1->geometry().center().x(), panel.PanelMessage->width() / 2, 1);
}

TEST(TFormMUMessage, ThePanelStaysCentredWhenThePlaceChanges)
{
    TFormMUMessage panel;
    vcl::RecordingModalRunner runner;
    vcl::ScopedService<vcl::ModalRunner> use(runner);
    runner.Answer([&](QDialog&) {
        // Checked inside the run, since the place is handed over by Ask and not before it.
        EXPECT_EQ(panel.size(), QSize(600, 200));
        panel.BtnNo->click();
        return panel.result();
    });
    EXPECT_EQ(panel.Ask("Hide?", MessageButtonSet::YesNo, QRect(100, 50, 600, 200), nullptr), kMessageNo);
    // The position is relative to the parent, so the place's own origin (100, 50) drops out. The
    // middle of 600 by 200 is (300, 100); taking off half the panel, 240 and 68, gives (60, 32).
    EXPECT_EQ(panel.PanelMessage->pos(), QPoint(300 - 240, 100 - 68));
}

}  // namespace
}  // namespace korvan::manualupdates
