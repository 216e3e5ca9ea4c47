// The buttons of the route, symbol and line tool bars and their events. The colour buttons and
// the line kinds are exclusive on their bar, and so are the symbol buttons; the tag of a button
// names its symbol button, colour, kind or picture for the shared handler. The symbol buttons
// and the picker show the mariner symbols' pictures in the colours of the scheme.

#include "mainwindow/TForm1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <span>

#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/form/EditBarPictures.h"
#include "mainwindow/form/EventHook.h"
#include "mainwindow/form/SymbolPictures.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/routes/RouteCheckButton.h"

namespace korvan::mainwindow {

namespace {

// Toggle makes the button checkable, so it can stay down and take part in an exclusive group; Push
// springs back after the click.
enum class Look { Push, Toggle };

// One row per button, read twice: CreateEditBarButtons builds the button from it, and
// BindEditBarEvents later finds that button again by bar and name to connect the handler. The name
// must therefore be unique on its bar.
struct EditButton {
    // A pointer to the form's member, not to a bar, so the table can be constexpr while the bars
    // are created at run time; it is resolved with this->* when the row is used.
    form::ToolBarStrip* TForm1::*bar;
    const char* name;
    const char* caption;
    const char* hint;
    Look look;
    void (TForm1::*handler)(QObject* sender);
    int tag = 0;                                 // symbol button, colour or line kind
    // Null for buttons reached through their group and tag alone; otherwise the form member that
    // receives the created button.
    QToolButton* TForm1::*member = nullptr;      // the ones the handlers name
    int group = 0;                               // exclusive group on its bar; 0 none
};

using F = TForm1;
// These numbers need to differ only within one bar, because groups are looked up by bar and number
// together. kColours on SymbBar and kColours on LineBar thus give two independent groups, and a
// red symbol can go with a blue line.
constexpr int kColours = 1, kKinds = 2, kSymbols = 3;

// Buttons are created in row order, so a bar's rows also set the order of its children. The colour
// tags 1..6 and the line kind tags 0..6 equal the values of ObjectColour and LineKind in
// EditBarChoices.h; renumbering one side means renumbering the other.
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
    {&F::RouteBar, "btnActivate", "Activate", "Activate the route for monitoring", Look::Push, &F::btnActivateClick, 0,
     &F::btnActivate},
    {&F::RouteBar, "btnSWRouting", "Routing", "Weather routing", Look::Toggle, &F::btnSWRoutingClick, 0, &F::btnSWRouting},
    {&F::RouteBar, "btnRtOk", "Finish", "Finish", Look::Push, &F::RtOkExecute, 0, &F::btnRtOk},
    // Symbol bar
    {&F::SymbBar, "SyBtn1", "S1", "Symbol 1", Look::Toggle, &F::SyBtnClick, 1, nullptr, kSymbols},
    {&F::SymbBar, "SyBtn2", "S2", "Symbol 2", Look::Toggle, &F::SyBtnClick, 2, nullptr, kSymbols},
    {&F::SymbBar, "SyBtn3", "S3", "Symbol 3", Look::Toggle, &F::SyBtnClick, 3, nullptr, kSymbols},
    {&F::SymbBar, "SyBtn4", "S4", "Symbol 4", Look::Toggle, &F::SyBtnClick, 4, nullptr, kSymbols},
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
    {&F::LineBar, "btnLiList", "List", "List of lines and areas", Look::Toggle, &F::btnLiListClick, 0, &F::btnLiList},
    {&F::LineBar, "btnLiOk", "Finish", "Finish", Look::Push, &F::LiOkExecute, 0, &F::btnLiOk},
};

// The free symbol buttons SyBtn5..SyBtn17 on SymbBar, two to a row below the fixed ones; the
// picture each shows is kept in the settings.
constexpr int kFirstFreeSymbolButton = 5;
// Tags 5..17 make 13 buttons. The tag is also the position in the settings plus one, so button 5
// uses entry 4 and button 17 entry 16.
constexpr int kLastFreeSymbolButton = 17;
// Two columns of 30 pixels fill 60, the same width CreateEditBarButtons gives the bars' ordinary
// buttons (64 - 4).
constexpr int kFreeSymbolColumns = 2;
// The picker SymbSelection: its 50 buttons, one per picture, five to a row.
constexpr int kPickerColumns = 5;
constexpr int kSymbolButtonSize = 30;
constexpr int kEditBarWidth = 64;

// The bar becomes the Qt parent and so owns the button. The tag travels as a dynamic property,
// which lets a shared handler tell its senders apart, and NoFocus keeps a click from taking the
// keyboard focus.
QToolButton* NewBarButton(QWidget* bar, const QString& name, const QString& caption, const QString& hint, bool toggle, int tag)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(toggle);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("tag", tag);
    return button;
}

// Picture buttons in rows of `columns` on a panel of the bar: `count` of them, named by `name`
// from their index, tagged from `firstTag`.
QWidget* NewPictureGrid(form::ToolBarStrip* bar, const char* panelName, int count, int columns, int firstTag,
                        const std::function<QString(int)>& name, bool toggle)
{
    auto* panel = new QWidget(bar);
    panel->setObjectName(QString::fromLatin1(panelName));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        QToolButton* button = NewBarButton(panel, name(i), QString(), QStringLiteral("Symbol"), toggle, firstTag + i);
        button->setFixedSize(kSymbolButtonSize, kSymbolButtonSize);
        button->setIconSize(QSize(form::kSymbolPictureSize, form::kSymbolPictureSize));
        // Filled row by row: with two columns, index 7 lands in row 3, column 1.
        grid->addWidget(button, i / columns, i % columns);
    }
    // Adding columns - 1 before dividing rounds the row count up, so a part-filled last row gets
    // its height. 13 buttons in 2 columns give 14 / 2 = 7 rows, a panel of 60 by 210; 50 in 5
    // columns give 54 / 5 = 10 rows, 150 by 300.
    panel->resize(columns * kSymbolButtonSize, (count + columns - 1) / columns * kSymbolButtonSize);
    return panel;
}

// Creation, picture display and event binding all find a free button through this name, so the
// three stay in step as long as they call this function.
QString FreeSymbolButtonName(int tag) { return QStringLiteral("SyBtn%1").arg(tag); }
// SymbToolBtn, SymbToolBtn1 .. SymbToolBtn49.
QString PickerButtonName(int picture) { return picture == 0 ? QStringLiteral("SymbToolBtn") : QStringLiteral("SymbToolBtn%1").arg(picture); }

// Fits a bar to its controls.
void FitBar(form::ToolBarStrip* bar, int width)
{
    // The width is set before Arrange and the height measured after it, when the controls have
    // their final places. Only direct children count, since a grid's buttons have coordinates
    // relative to their own panel. With the lowest child ending at pixel 209, the bar becomes 215
    // high.
    bar->resize(width, bar->height());
    bar->Arrange();
    int bottom = 0;
    for (const QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) bottom = std::max(bottom, w->geometry().bottom());
    bar->resize(width, bottom + 6);
}

}  // namespace

// Needs the four bars to exist already and must run before BindEditBarEvents, which looks up the
// buttons made here. Within it, the table's buttons come first, then the two picture grids, then
// the fitting of the bars, because each step uses what the previous one created.
void TForm1::CreateEditBarButtons()
{
    for (form::ToolBarStrip* bar : {RouteBar, SymbBar, LineBar, SymbSelection}) {
        bar->SetButtonWidth(kEditBarWidth - 4);
        bar->SetButtonHeight(30);
        bar->resize(kEditBarWidth, bar->height());
    }
    // Needed during construction only: the groups themselves are children of their bars and
    // outlive this map.
    std::map<std::pair<const form::ToolBarStrip*, int>, QButtonGroup*> groups;
    for (const EditButton& b : kButtons) {
        form::ToolBarStrip* bar = this->*b.bar;
        QToolButton* button = NewBarButton(bar, QString::fromLatin1(b.name), QString::fromUtf8(b.caption),
                                           QString::fromUtf8(b.hint), b.look == Look::Toggle, b.tag);
        if (b.member != nullptr) this->*b.member = button;
        if (b.group != 0) {
            // The reference points into the map, where a first lookup inserts a null entry.
            // Assigning the new group through it stores the group for the later rows with the same
            // bar and number. A QButtonGroup is exclusive by default, so no further setup is
            // needed.
            QButtonGroup*& group = groups[{bar, b.group}];
            if (group == nullptr) group = new QButtonGroup(bar);
            group->addButton(button);
        }
    }
    // The free symbol buttons stand after the fixed ones, in their group, before the picker's button.
    QWidget* freeSymbols = NewPictureGrid(SymbBar, "pnSymbButtons", kLastFreeSymbolButton - kFirstFreeSymbolButton + 1,
                                          kFreeSymbolColumns, kFirstFreeSymbolButton, [](int i) { return FreeSymbolButtonName(kFirstFreeSymbolButton + i); }, true);
    // Created after the table's buttons, the panel would otherwise be the bar's last child; this
    // moves it directly before SymbSelBtn. That member is filled by the loop above, so the loop
    // has to run first.
    freeSymbols->stackUnder(SymbSelBtn);
    // Relies on the rows of SyBtn1..SyBtn4 having created this group, as the lookup here does not
    // make one. Sharing it means that checking a free button releases a fixed one, and the other
    // way round.
    for (QToolButton* button : freeSymbols->findChildren<QToolButton*>()) groups[{SymbBar, kSymbols}]->addButton(button);
    // Picker buttons are not checkable and join no group; their tag is the picture index itself,
    // starting at 0.
    NewPictureGrid(SymbSelection, "pnSymbPicker", form::kSymbolPictures, kPickerColumns, 0, PickerButtonName, false);
    for (form::ToolBarStrip* bar : {RouteBar, SymbBar, LineBar}) FitBar(bar, kEditBarWidth);
    FitBar(SymbSelection, kPickerColumns * kSymbolButtonSize + 2 * SymbSelection->frameWidth());

    // The pictures, recoloured with every scheme (the window's scheme listener asks for them);
    // the settings' pictures of the free buttons are shown whenever the bar comes up.
    ImageList2x = form::LoadSymbolPictures();
    // The callback is needed because a button keeps the icon it was last given: new pictures in
    // ImageList2 reach the screen only when ShowSymbolPictures sets the icons again.
    RecolourWithEveryScheme(kSymbolImageKind, ImageList2x, ImageList2, form::kSymbolPictureSize, core::DefaultImageRange(),
                            [this] { ShowSymbolPictures(); });
    new form::EventHook(SymbBar, QEvent::Show, [this](QEvent*) { ShowSymbolPictures(); });
    // The line and route bars' buttons show pictures in place of captions; buttons that other
    // windows add to the route bar take theirs when the bar comes up.
    ImageList3x = form::LoadLineBarPictures();
    RecolourWithEveryScheme(kLineImageKind, ImageList3x, ImageList3, form::kEditBarPictureSize, form::LineBarImageRange(),
                            [this] { ShowLineBarPictures(); });
    ImageList4x = form::LoadRouteBarPictures();
    RecolourWithEveryScheme(kRouteImageKind, ImageList4x, ImageList4, form::kEditBarPictureSize, core::DefaultImageRange(),
                            [this] { ShowRouteBarPictures(); });
    new form::EventHook(RouteBar, QEvent::Show, [this](QEvent*) { ShowRouteBarPictures(); });
}

namespace {
// Each button of `bar` named in `pictures` shows its picture of `list`, and no caption.
void ShowBarPictures(form::ToolBarStrip& bar, std::span<const form::BarPicture> pictures, const vcl::ImageList& list)
{
    // A picture whose button is not on the bar yet is skipped, so this can run again once the
    // button has been added. The caption stays stored in the button and is merely not drawn.
    for (const form::BarPicture& p : pictures) {
        auto* button = bar.findChild<QToolButton*>(QString::fromLatin1(p.button.data(), qsizetype(p.button.size())));
        if (button == nullptr) continue;
        button->setIcon(list.Icon(p.picture));
        button->setIconSize(QSize(form::kEditBarPictureSize, form::kEditBarPictureSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}
}  // namespace

// Does nothing while the bar does not exist, as ShowRouteBarPictures does for its own.
void TForm1::ShowLineBarPictures()
{
    if (LineBar != nullptr) ShowBarPictures(*LineBar, form::LineBarPictures(), ImageList3);
}

void TForm1::ShowRouteBarPictures()
{
    if (RouteBar == nullptr) return;
    ShowBarPictures(*RouteBar, form::RouteBarPictures(), ImageList4);
    // Has to follow the general pass, which would put the ordinary picture back over the weather
    // routing data picture.
    if (RoutingDataPictureShown) btnSWRouting->setIcon(ImageList4.Icon(form::kWeatherRoutingDataPicture));
    // This button is searched for on the whole form and is optional, unlike the table's own
    // buttons.
    if (auto* check = findChild<RouteCheckButton*>(QStringLiteral("RouteCheckButton"))) check->ShowPicture(true);
}

// Brings the free buttons and the picker in line with the settings and the current ImageList2. It
// changes no settings, so it can be repeated on each showing of the bar and each change of scheme.
void TForm1::ShowSymbolPictures()
{
    const auto& block = core::SettingsBlock;
    for (int tag = kFirstFreeSymbolButton; tag <= kLastFreeSymbolButton; ++tag) {
        auto* button = SymbBar->findChild<QToolButton*>(FreeSymbolButtonName(tag));
        if (button == nullptr) continue;
        // The settings array counts from 0 and the tags from 1. An index past the end shows the
        // last picture instead: with 50 pictures, a stored 200 becomes 49.
        const int picture = std::min<int>(block.symb_imsge[tag - 1], form::kSymbolPictures - 1);
        button->setIcon(ImageList2.Icon(picture));
        // setChecked does not emit clicked, so restoring the chosen button does not run SyExecute;
        // through the group it also releases the button that was down. A symb_btn outside 5..17
        // matches nothing here and leaves the checks alone.
        if (tag == block.symb_btn && !button->isChecked()) button->setChecked(true);
    }
    // Picker buttons show the picture of their own index, whatever the settings hold.
    for (int picture = 0; picture < form::kSymbolPictures; ++picture)
        if (auto* button = SymbSelection->findChild<QToolButton*>(PickerButtonName(picture))) button->setIcon(ImageList2.Icon(picture));
}

// Runs once, after CreateEditBarButtons: a second run would connect the handlers twice, and the
// buttons found by name are used without a null check.
void TForm1::BindEditBarEvents()
{
    for (const EditButton& b : kButtons) {
        auto* button = (this->*b.bar)->findChild<QToolButton*>(QString::fromLatin1(b.name));
        // clicked arrives after a checkable button has changed state, so a handler sees the new
        // state, and it also comes when the checked button of an exclusive group is pressed again.
        // Code that calls setChecked triggers no handler. The button is passed on as sender.
        connect(button, &QToolButton::clicked, this, [this, button, handler = b.handler] { (this->*handler)(button); });
    }
    // The free buttons have no row in kButtons, so they are connected here, to SyExecute and not
    // to the SyBtnClick of the fixed four.
    for (int tag = kFirstFreeSymbolButton; tag <= kLastFreeSymbolButton; ++tag) {
        auto* button = SymbBar->findChild<QToolButton*>(FreeSymbolButtonName(tag));
        connect(button, &QToolButton::clicked, this, [this, button] { SyExecute(button); });
    }
    // One shared handler serves the whole picker and can tell the picture from the sender's tag.
    for (int picture = 0; picture < form::kSymbolPictures; ++picture) {
        auto* button = SymbSelection->findChild<QToolButton*>(PickerButtonName(picture));
        connect(button, &QToolButton::clicked, this, [this, button] { SymbToolBtnClick(button); });
    }
}

}  // namespace korvan::mainwindow
