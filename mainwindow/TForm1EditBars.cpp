// The buttons of the route, symbol and line tool bars and their events. The colour buttons and
// the line kinds are exclusive on their bar; the tag of a button names its symbol, colour or
// kind for the shared handler.

#include "mainwindow/TForm1.h"

#include <QButtonGroup>
#include <QToolButton>

#include <algorithm>
#include <map>

#include "core/settings/SettingsBlock.h"
#include "mainwindow/form/ToolBarStrip.h"

namespace korvan::mainwindow {

namespace {

enum class Look { Push, Toggle };

// One row of the button table. CreateEditBarButtons builds a button from it and BindEditBarEvents
// later finds that button again by bar and name, so a name must be unique on its bar. The pointers
// to members let the constant table name bars, handlers and button fields before a form exists.
struct EditButton {
    form::ToolBarStrip* TForm1::*bar;
    const char* name;
    const char* caption;
    const char* hint;
    Look look;
    void (TForm1::*handler)(QObject* sender);
    int tag = 0;                                 // symbol button, colour or line kind
    QToolButton* TForm1::*member = nullptr;      // the ones the handlers name
    int group = 0;                               // exclusive group on its bar; 0 none
};

using F = TForm1;
// These numbers need to differ only within one bar, because the bar is part of the key under which
// a group is kept. The symbol and line bars can therefore both use kColours without sharing a
// selection.
constexpr int kColours = 1, kKinds = 2;

// Rows are created from top to bottom, and both passes over the table use the same rows, so a new
// button needs only a new row here. A row that leaves out the member is reachable only through its
// name or as the sender its handler receives.
constexpr EditButton kButtons[] = {
    // Route bar
    {&F::RouteBar, "btnR1", "R1", "Route 1 (monitored route)", Look::Toggle, &F::Rt1Execute, 0, &F::btnR1},
    {&F::RouteBar, "btnR2", "R2", "Route 2 (alternate route)", Look::Toggle, &F::Rt2Execute, 0, &F::btnR2},
    {&F::RouteBar, "btnRx", "Swap", "Swap route 1 and route 2", Look::Push, &F::RtSwapExecute, 0, &F::btnRx},
    {&F::RouteBar, "btnDrawRt", "New", "Draw a new route", Look::Toggle, &F::RtDrawExecute, 0, &F::btnDrawRt},
    {&F::RouteBar, "btnDrawPlusRt", "More", "Continue drawing at the route's end", Look::Toggle, &F::RtDrawPlusExecute, 0, &F::btnDrawPlusRt},
    {&F::RouteBar, "btnChangeRt", "Edit", "Edit the route's waypoints", Look::Toggle, &F::RtEditExecute, 0, &F::btnChangeRt},
    {&F::RouteBar, "btnCalcRt", "Table", "Waypoint table", Look::Toggle, &F::RtCalcExecute, 0, &F::btnCalcRt},
    {&F::RouteBar, "btnRtBack", "Back", "Drop the unsaved changes", Look::Push, &F::btnRtBackExecute, 0, &F::btnRtBack},
    {&F::RouteBar, "btnDelRt", "Delete", "Delete the route", Look::Toggle, &F::RtDelExecute, 0, &F::btnDelRt},
    {&F::RouteBar, "btnRtOk", "Finish", "Finish", Look::Push, &F::RtOkExecute, 0, &F::btnRtOk},
    // Symbol bar
    {&F::SymbBar, "SyBtn1", "S1", "Symbol 1", Look::Toggle, &F::SyBtnClick, 1},
    {&F::SymbBar, "SyBtn2", "S2", "Symbol 2", Look::Toggle, &F::SyBtnClick, 2},
    {&F::SymbBar, "SyBtn3", "S3", "Symbol 3", Look::Toggle, &F::SyBtnClick, 3},
    {&F::SymbBar, "SyBtn4", "S4", "Symbol 4", Look::Toggle, &F::SyBtnClick, 4},
    {&F::SymbBar, "SymbSelBtn", "More", "More symbols", Look::Toggle, &F::SyChange, 0, &F::SymbSelBtn},
    {&F::SymbBar, "btnSyRed", "Red", "Red", Look::Toggle, &F::SyColourExecute, 1, nullptr, kColours},
    {&F::SymbBar, "btnSyBlue", "Blue", "Blue", Look::Toggle, &F::SyColourExecute, 2, nullptr, kColours},
    {&F::SymbBar, "btnSyGreen", "Green", "Green", Look::Toggle, &F::SyColourExecute, 3, nullptr, kColours},
    {&F::SymbBar, "btnSyNinfo", "Yellow", "Yellow", Look::Toggle, &F::SyColourExecute, 4, nullptr, kColours},
    {&F::SymbBar, "btnSyMagenta", "Magenta", "Magenta", Look::Toggle, &F::SyColourExecute, 5, nullptr, kColours},
    {&F::SymbBar, "btnSyBlack", "Black", "Black", Look::Toggle, &F::SyColourExecute, 6, nullptr, kColours},
    {&F::SymbBar, "btnSyDel", "Delete", "Delete a symbol", Look::Toggle, &F::sy_delExecute, 0, &F::btnSyDel},
    {&F::SymbBar, "btnSyEdit", "Move", "Move or change a symbol", Look::Toggle, &F::sy_editExecute, 0, &F::btnSyEdit},
    {&F::SymbBar, "btnSyDraw", "Place", "Place new symbols", Look::Toggle, &F::sy_drawExecute, 0, &F::btnSyDraw},
    {&F::SymbBar, "btnSyOk", "Finish", "Finish", Look::Push, &F::SyOkExecute, 0, &F::btnSyOk},
    // Line bar
    {&F::LineBar, "btnLine", "Line", "Line", Look::Toggle, &F::LiKindExecute, 0, nullptr, kKinds},
    {&F::LineBar, "btnPoly", "Area", "Area", Look::Toggle, &F::LiKindExecute, 1, nullptr, kKinds},
    {&F::LineBar, "btnCircle", "Circle", "Circle", Look::Toggle, &F::LiKindExecute, 2, nullptr, kKinds},
    {&F::LineBar, "btnRect", "Rect", "Rectangle", Look::Toggle, &F::LiKindExecute, 3, nullptr, kKinds},
    {&F::LineBar, "btnPosLine", "LOP", "Position line", Look::Toggle, &F::LiKindExecute, 4, nullptr, kKinds},
    {&F::LineBar, "btnCurrent1", "Cur 1", "Current 1", Look::Toggle, &F::LiKindExecute, 5, nullptr, kKinds},
    {&F::LineBar, "btnCurrent2", "Cur 2", "Current 2", Look::Toggle, &F::LiKindExecute, 6, nullptr, kKinds},
    {&F::LineBar, "btnLiRed", "Red", "Red", Look::Toggle, &F::LiColourExecute, 1, nullptr, kColours},
    {&F::LineBar, "btnLiBlue", "Blue", "Blue", Look::Toggle, &F::LiColourExecute, 2, nullptr, kColours},
    {&F::LineBar, "btnLiGreen", "Green", "Green", Look::Toggle, &F::LiColourExecute, 3, nullptr, kColours},
    {&F::LineBar, "btnLiNinfo", "Yellow", "Yellow", Look::Toggle, &F::LiColourExecute, 4, nullptr, kColours},
    {&F::LineBar, "btnLiMagenta", "Magenta", "Magenta", Look::Toggle, &F::LiColourExecute, 5, nullptr, kColours},
    {&F::LineBar, "btnLiBlack", "Black", "Black", Look::Toggle, &F::LiColourExecute, 6, nullptr, kColours},
    {&F::LineBar, "btnLiDel", "Delete", "Delete a line or area", Look::Toggle, &F::LiDdelExecute, 0, &F::btnLiDel},
    {&F::LineBar, "btnLiEdit", "Edit", "Edit a line or area", Look::Toggle, &F::LiEditExecute, 0, &F::btnLiEdit},
    {&F::LineBar, "btnLiDraw", "Draw", "Draw a new line or area", Look::Toggle, &F::LiDrawExecute, 0, &F::btnLiDraw},
    {&F::LineBar, "btnLiOk", "Finish", "Finish", Look::Push, &F::LiOkExecute, 0, &F::btnLiOk},
};

// The picker's buttons SyBtn5..SyBtn17; the picture each shows is kept in the settings.
constexpr int kFirstPickerButton = 5;
// With SyBtn1 to SyBtn4 on the symbol bar, the range 5 to 17 continues the numbering without a gap
// and gives 13 picker buttons.
constexpr int kLastPickerButton = 17;
constexpr int kEditBarWidth = 64;

// Makes a button as a child of the bar, which then owns it. The object name is what
// BindEditBarEvents searches for, so it must be set here.
QToolButton* NewBarButton(form::ToolBarStrip* bar, const QString& name, const QString& caption, const QString& hint, bool toggle, int tag)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(toggle);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so using a bar does not pull it away from
    // the chart or an edit field.
    button->setFocusPolicy(Qt::NoFocus);
    // Stored as a dynamic property because QToolButton has no tag of its own; a shared handler can
    // read it from its sender.
    button->setProperty("tag", tag);
    return button;
}

}  // namespace

// Must run before BindEditBarEvents, and needs the four bars to exist already. It sets the button
// sizes, creates the buttons and finally fits each bar's height to its content.
void TForm1::CreateEditBarButtons()
{
    for (form::ToolBarStrip* bar : {RouteBar, SymbBar, LineBar, SymbSelection}) {
        // Buttons are 60 wide on a bar of 64, which leaves 4 pixels beside them. The height is
        // kept for now, as it is known only after the buttons are arranged.
        bar->SetButtonWidth(kEditBarWidth - 4);
        bar->SetButtonHeight(30);
        bar->resize(kEditBarWidth, bar->height());
    }
    // Needed only while building: the groups themselves are children of their bars and outlive
    // this map.
    std::map<std::pair<const form::ToolBarStrip*, int>, QButtonGroup*> groups;
    for (const EditButton& b : kButtons) {
        form::ToolBarStrip* bar = this->*b.bar;
        QToolButton* button = NewBarButton(bar, QString::fromLatin1(b.name), QString::fromUtf8(b.caption),
                                           QString::fromUtf8(b.hint), b.look == Look::Toggle, b.tag);
        if (b.member != nullptr) this->*b.member = button;
        if (b.group != 0) {
            // The reference points into the map, so the group made for the first button of a key
            // is stored there and found by the later ones. QButtonGroup is exclusive by default,
            // so checking Blue unchecks Red on the same bar.
            QButtonGroup*& group = groups[{bar, b.group}];
            if (group == nullptr) group = new QButtonGroup(bar);
            group->addButton(button);
        }
    }
    // Picker buttons are not checkable and belong to no group; their number serves as name suffix,
    // caption and tag.
    for (int n = kFirstPickerButton; n <= kLastPickerButton; ++n)
        NewBarButton(SymbSelection, QStringLiteral("SyBtn%1").arg(n), QString::number(n), QStringLiteral("Symbol"), false, n);
    // A second pass, since a bar can be arranged and measured only once all its buttons are on it.
    for (form::ToolBarStrip* bar : {RouteBar, SymbBar, LineBar, SymbSelection}) {
        bar->Arrange();
        int bottom = 0;
        // Only direct children count, because deeper widgets have coordinates relative to their
        // own parent and would distort the maximum.
        for (const QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) bottom = std::max(bottom, w->geometry().bottom());
        // QRect::bottom() is the last row inside the rectangle, so a lowest button ending at row
        // 299 gives a height of 305, with 5 free rows under it.
        bar->resize(kEditBarWidth, bottom + 6);
    }
}

// Looks up each button by its object name, so it relies on CreateEditBarButtons having run. It
// should run once: a second call would add a second connection and every click would run its
// handler twice.
void TForm1::BindEditBarEvents()
{
    for (const EditButton& b : kButtons) {
        auto* button = (this->*b.bar)->findChild<QToolButton*>(QString::fromLatin1(b.name));
        // The handler is copied into the lambda and receives the button as sender, which is how
        // one handler can serve several rows. For a toggle button, clicked comes after the check
        // state has changed, so the handler sees the new state.
        connect(button, &QToolButton::clicked, this, [this, button, handler = b.handler] { (this->*handler)(button); });
    }
    for (int n = kFirstPickerButton; n <= kLastPickerButton; ++n) {
        // The name pattern must match the one used at creation. All picker buttons share
        // SyExecute, which tells them apart by the sender.
        auto* button = SymbSelection->findChild<QToolButton*>(QStringLiteral("SyBtn%1").arg(n));
        connect(button, &QToolButton::clicked, this, [this, button] { SyExecute(button); });
    }
}

}  // namespace korvan::mainwindow
