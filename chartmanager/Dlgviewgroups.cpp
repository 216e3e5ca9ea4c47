/*
 * Shows a tree of viewing groups with a check picture on each node and writes each click straight
 * back to the program's settings. The flow is LoadSetting, which copies the active setting's
 * global tree into WorkingTree, then a change to WorkingTree, then RefreshTree for the pictures,
 * then CommitTree, which copies the whole tree back and starts the apply countdown. That order
 * matters, because a forced reload before the commit would discard the change. Tree nodes hold
 * just a group number and a picture state, so the groups themselves are looked up in WorkingTree.
 * Mouse input arrives through an event filter on the tree's viewport.
 */
#include "chartmanager/Dlgviewgroups.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <exception>

#include "chartmanager/Mapconfig.h"
#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/win/Trace.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::chartmanager {

using korvan::viewinggroups::TMapViewingGroup;

namespace {

// These are indexes into the picture arrays and also the state stored on each node, so a node's
// picture can be chosen again from its stored value.
constexpr int kPictureHidden = 0, kPictureShown = 1;
constexpr int kDataRole = Qt::UserRole;
constexpr int kApplyDelaySeconds = 2;
constexpr QSize kPictureSize(16, 15);
constexpr QSize kOuterSize(350, 644);
constexpr int kCaptionPadding = 10;  // the item's margins round its picture and caption, pixels

// One row per display setting, indexed by SettingIndex. The flags follow the order of
// kCategoryRoots, so the two tables must be changed together.
struct SettingRow {
    const char* resetCaption;
    std::array<bool, 3> shown;  // 10000, 20000, 30000
};
constexpr std::array<SettingRow, 5> kSettings{{
    {"Reset to Base", {true, false, false}},
    {"Reset to Standard", {true, true, false}},
    {"Reset to Other", {true, true, true}},
    {"Reset to Other", {true, true, true}},
    {"Reset to Other", {true, true, true}},
}};
constexpr std::array<int32_t, 3> kCategoryRoots{korvan::viewinggroups::kGroupDisplayBase,
                                                korvan::viewinggroups::kGroupStandardDisplay, korvan::viewinggroups::kGroupOther};

// An 11 x 11 square outline at column 5, row 4, with a tick for the shown picture.
QImage Picture(bool ticked)
{
    QImage image(kPictureSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    // Qt draws the outline one pixel beyond the given size: columns 5 to 15 and rows 4 to 14. That
    // just reaches the last column and row of the 16 x 15 picture, so a larger square would be cut
    // off.
    p.drawRect(5, 4, 10, 10);
    if (ticked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygon({QPoint(7, 9), QPoint(9, 11), QPoint(13, 6)}));
    }
    return image;
}

// Tells lines from background by alpha alone, so it has to start from a transparent master. A
// picture already filled with an opaque background would come out entirely in the text colour.
QImage Recoloured(const QImage& master, const QColor& background, const QColor& text)
{
    QImage image = master.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, qAlpha(image.pixel(x, y)) > 0 ? text : background);
    return image;
}

}  // namespace

// Searches depth first and returns the first description that is not empty. A matching group with
// an empty description counts as not found, and the search goes on with the groups after it.
std::string GetViewingGroupDescription(const TMapViewingGroup& group, int32_t number)
{
    if (number == -1 || number == group.number) return group.description;
    for (const auto& child : group.children)
        if (auto text = GetViewingGroupDescription(child, number); !text.empty()) return text;
    return {};
}

TViewGroupsDlg::TViewGroupsDlg(ViewGroupsDlgWindow* window, QWidget* parent) : QDialog(parent), window_(window)
{
    setObjectName("ViewGroupsDlg");
    setWindowTitle("Chart viewing groups");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing this window must not end the program, even when Qt sees it as the last one open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(korvan::vcl::FormFont("Haettenschweiler", 20));
    WorkingTree = TMapViewingGroup();

    GroupTree = new QTreeWidget(this);
    GroupTree->setObjectName("GroupTree");
    GroupTree->setHeaderHidden(true);
    GroupTree->setIndentation(19);
    GroupTree->setIconSize(kPictureSize);
    GroupTree->setFrameShape(QFrame::NoFrame);
    GroupTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events arrive only while a button is held, and the hints would not
    // follow the pointer.
    GroupTree->setMouseTracking(true);
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->setFixedHeight(30);
    ButtonReset = new QPushButton("Reset to Standard", PanelBottom);
    ButtonReset->setObjectName("ButtonReset");
    ButtonReset->setFixedSize(129, 28);
    ButtonClose = new QPushButton("Close", PanelBottom);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setFixedSize(75, 28);
    ButtonClose->setDefault(true);
    auto* bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 1, 0, 1);
    bottom->addWidget(ButtonReset);
    bottom->addStretch();
    bottom->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GroupTree);
    layout->addWidget(PanelBottom);

    // Both sets start out alike, so the tree has usable pictures before SetColours is first
    // called.
    for (int i : {kPictureHidden, kPictureShown}) GroupImages[i] = GroupImagesX[i] = Picture(i == kPictureShown);
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::ToolWindow,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    resize(kOuterSize);
}

TViewGroupsDlg::~TViewGroupsDlg() { WorkingTree = TMapViewingGroup(); }

void TViewGroupsDlg::BindEvents()
{
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    // A scroll area receives its mouse events on the viewport, not on the tree widget itself, so
    // the filter belongs there.
    GroupTree->viewport()->installEventFilter(this);
}

bool TViewGroupsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GroupTree->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            GroupTreeMouseDown(e->button(), e->position().toPoint());
            // The press ends here and the tree's own press handling does not run. Moves are passed
            // on after the hint has been updated.
            return true;
        }
        if (event->type() == QEvent::MouseMove) GroupTreeMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QDialog::eventFilter(watched, event);
}

// Replaces WorkingTree by the global tree of the active setting. Without force it does so only
// when another setting has become active, which protects a change not yet committed. An index out
// of range leaves the tree, SettingIndex and the button as they were.
void TViewGroupsDlg::LoadSetting(bool force)
{
    const int32_t index = korvan::viewinggroups::ActiveDisplaySetting;
    if (index < 0 || index >= korvan::viewinggroups::kDisplaySettingCount) return;
    if (!force && index == SettingIndex) return;
    SettingIndex = index;
    WorkingTree = korvan::viewinggroups::ViewingGroupTrees[index];
    ButtonReset->setText(kSettings[index].resetCaption);
}

// Icon and stored state are set together, since a click and a recolouring both read the state to
// learn what the node shows.
void TViewGroupsDlg::SetPicture(QTreeWidgetItem* item, bool shown)
{
    item->setIcon(0, QIcon(QPixmap::fromImage(GroupImages[shown ? kPictureShown : kPictureHidden])));
    item->setData(0, Qt::UserRole + 1, shown ? kPictureShown : kPictureHidden);
}

// Groups that are not persisted get no node, except the display base. That one is added with
// number 0, a ticked picture and no children; 0 marks a node that a click cannot switch.
void TViewGroupsDlg::AddGroupNode(QTreeWidgetItem* parent, const TMapViewingGroup& group)
{
    if (!group.persisted && group.number != korvan::viewinggroups::kGroupDisplayBase) return;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(GroupTree);
    item->setText(0, QString::fromStdString(group.name));
    item->setData(0, kDataRole, group.persisted ? group.number : 0);
    SetPicture(item, !group.persisted || group.IsVisible(-1, false));
    if (group.persisted)
        for (const auto& child : group.children) AddGroupNode(item, child);
    if (!parent) item->setExpanded(true);
}

void TViewGroupsDlg::RebuildTree()
{
    if (!window_) return;
    GroupTree->setUpdatesEnabled(false);
    try {
        GroupTree->clear();
        // Clearing the tree has deleted the node this pointed to. A new node could get the same
        // address and would then be taken for the one whose hint is already set.
        HintNode = nullptr;
        LoadSetting(true);
        for (const auto& child : WorkingTree.children)
            if (child.number != korvan::viewinggroups::kGroupMarinerSelections) AddGroupNode(nullptr, child);
    } catch (const std::exception& e) {
        korvan::win::LogError("TViewGroupsDlg::RebuildTree", e.what());
    }
    // Outside the try block, so a failure half way cannot leave the tree frozen.
    GroupTree->setUpdatesEnabled(true);
}

// Keeps the nodes and brings just their pictures up to date, so expansion and scroll position
// survive. Nodes numbered 0 stay ticked whatever the tree says.
void TViewGroupsDlg::RefreshTree(bool force)
{
    GroupTree->setUpdatesEnabled(false);
    LoadSetting(force);
    for (QTreeWidgetItemIterator it(GroupTree); *it; ++it) {
        const int32_t number = (*it)->data(0, kDataRole).toInt();
        SetPicture(*it, number == 0 || WorkingTree.IsVisible(number, false));
    }
    GroupTree->setUpdatesEnabled(true);
}

// Copies WorkingTree over the global tree of its setting and lets the map configuration follow;
// the settings controls are updated only if that changed something. After an exception it returns
// early, so neither the change flag nor the countdown is set.
void TViewGroupsDlg::CommitTree()
{
    if (!window_ || SettingIndex < 0 || SettingIndex >= korvan::viewinggroups::kDisplaySettingCount) return;
    try {
        auto& global = korvan::viewinggroups::ViewingGroupTrees[SettingIndex];
        global = WorkingTree;
        if (ActiveMapConfig().SyncFromViewingGroups(global)) window_->UpdateChartSettingsControls();
    } catch (const std::exception& e) {
        korvan::win::LogError("TViewGroupsDlg::CommitTree", e.what());
        return;
    }
    korvan::viewinggroups::DisplaySettingsChanged = true;
    window_->SetViewGroupsChanged();
    window_->SetDisplayApplyCountdown(kApplyDelaySeconds);
}

void TViewGroupsDlg::SetColours(const QColor& background, const QColor& text)
{
    QPalette palette = GroupTree->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    GroupTree->setPalette(palette);
    // Made from the masters each time, so repeated colour changes do not build on one another.
    for (int i : {kPictureHidden, kPictureShown}) GroupImages[i] = Recoloured(GroupImagesX[i], background, text);
    // Only the pictures change colour: each node keeps what it shows, also while the window is
    // hidden and the display setting has changed since it was last shown.
    for (QTreeWidgetItemIterator it(GroupTree); *it; ++it)
        SetPicture(*it, (*it)->data(0, Qt::UserRole + 1).toInt() == kPictureShown);
    GroupTree->viewport()->update();
}

void TViewGroupsDlg::ButtonCloseClick() { hide(); }

// Sets the three category roots from the setting's row. For index 1 the row is true, true, false:
// the first two roots are shown with their groups and the third is hidden.
void TViewGroupsDlg::ButtonResetClick()
{
    if (SettingIndex < 0 || SettingIndex >= korvan::viewinggroups::kDisplaySettingCount) return;
    for (size_t i = 0; i < kCategoryRoots.size(); ++i) {
        if (kSettings[SettingIndex].shown[i])
            WorkingTree.SetVisible(kCategoryRoots[i], true, false);
        else
            WorkingTree.Hide(kCategoryRoots[i], true, false);
    }
    // Not forced, because a forced refresh would copy the global tree over the reset before
    // CommitTree has stored it.
    RefreshTree(false);
    CommitTree();
    GroupTree->viewport()->update();
}

// Checks the horizontal position only, so the caller must have found the item at this same point.
// With 16 pixel pictures the hit area is the first 20 pixels of the row.
bool TViewGroupsDlg::OnIcon(QTreeWidgetItem* item, const QPoint& pos) const
{
    const QRect row = GroupTree->visualItemRect(item);
    return pos.x() >= row.left() && pos.x() < row.left() + GroupTree->iconSize().width() + 4;
}

bool TViewGroupsDlg::OnItem(QTreeWidgetItem* item, const QPoint& pos) const
{
    // The picture and the caption; the rest of the row beside the caption is not the item.
    const QRect row = GroupTree->visualItemRect(item);
    // For a caption 40 pixels wide the item ends 16 + 10 + 40 = 66 pixels from the left of the
    // row.
    const int captionEnd = row.left() + GroupTree->iconSize().width() + kCaptionPadding +
                           QFontMetrics(GroupTree->font()).horizontalAdvance(item->text(0));
    return row.contains(pos) && pos.x() < captionEnd;
}

// Each button but the right one toggles, and only on the picture of a node with a positive number.
// The new state is the opposite of what the node shows, after which the tree is refreshed and
// committed.
void TViewGroupsDlg::GroupTreeMouseDown(Qt::MouseButton button, const QPoint& pos)
{
    if (button == Qt::RightButton) return;
    QTreeWidgetItem* item = GroupTree->itemAt(pos);
    if (!item) return;
    InClick = true;
    try {
        const int32_t number = item->data(0, kDataRole).toInt();
        if (OnIcon(item, pos) && number > 0) {
            if (item->data(0, Qt::UserRole + 1).toInt() == kPictureShown)
                WorkingTree.Hide(number, true, true);
            else
                WorkingTree.SetVisible(number, true, true);
            RefreshTree(false);
            CommitTree();
            GroupTree->viewport()->update();
        }
    } catch (const std::exception& e) {
        korvan::win::LogError("TViewGroupsDlg::GroupTreeMouseDown", e.what());
    }
    InClick = false;
}

void TViewGroupsDlg::GroupTreeMouseMove(const QPoint& pos)
{
    QTreeWidgetItem* item = GroupTree->itemAt(pos);
    // The hint is worked out once per node. HintNode changes only when the pointer is on a picture
    // or caption, so moving over the empty part of a row keeps the earlier hint.
    if (!item || item == HintNode) return;
    QToolTip::hideText();
    if (OnItem(item, pos)) {
        HintNode = item;
        const std::string hint = GetViewingGroupDescription(WorkingTree, item->data(0, kDataRole).toInt());
        setToolTip(QString::fromStdString(hint));
        GroupTree->viewport()->setToolTip(QString::fromStdString(hint));
    }
}

// Places the window left of the main panel with its bottom on the main window's bottom, then
// rebuilds the nodes from the active setting. With the panel at x 1600 and a frame 350 wide it
// starts at x 1250.
void TViewGroupsDlg::showEvent(QShowEvent* event)
{
    if (window_) {
        const QRect main = window_->MainWindowRect();
        move(window_->MainPanelLeft() - frameGeometry().width(), main.top() + main.height() - frameGeometry().height());
    }
    RebuildTree();
    QDialog::showEvent(event);
}

// Runs for the Close button and the title bar alike, so the main window's button is released
// however the window goes away.
void TViewGroupsDlg::hideEvent(QHideEvent* event)
{
    if (window_) window_->ReleaseChartMoreButton();
    QDialog::hideEvent(event);
}

}  // namespace korvan::chartmanager
