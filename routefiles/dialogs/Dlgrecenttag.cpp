/*
 * Offers the recent tags of the tag manager as check boxes and edits the tags of another window
 * through targets_. FormShow rebuilds the list with empty boxes, and CheckTags then sets them from
 * a tag text, so it has to be called after the window is shown. A click reaches clbTagsClickCheck
 * through itemChanged, while filling_ keeps changes made by the code from getting there.
 */
#include "routefiles/dialogs/Dlgrecenttag.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "routefiles/tags/TextTagManager.h"
#include "routefiles/tags/TextTags.h"

namespace korvan::routefiles {

namespace {
constexpr int kClientWidth = 369;
constexpr int kClientHeight = 258;
constexpr int kButtonHeight = 30;
}  // namespace

TRecentTagDlg::TRecentTagDlg(TextTagManager& tags, TagTargetsForRecentTags* targets, QWidget* parent)
    : QDialog(parent), tags_(tags), targets_(targets)
{
    setObjectName("RecentTagDlg");
    setWindowTitle("Select Tags");
    // CustomizeWindowHint turns off the default title bar parts, so the title and the close button
    // are asked for by name.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Qt doesn't count this window when it decides whether the last one has closed, so it neither
    // ends the program nor keeps it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", 20));

    // Two columns, filled top to bottom: the list wraps into the second column at its height.
    clbTags = new QListWidget(this);
    clbTags->setObjectName("clbTags");
    clbTags->setFlow(QListView::TopToBottom);
    clbTags->setWrapping(true);
    clbTags->setResizeMode(QListView::Adjust);
    // A cell is 369 / 2 - 2 = 182 wide, so two columns take 364 of the 369 and a third doesn't
    // fit.
    clbTags->setGridSize(QSize(kClientWidth / 2 - 2, kItemHeight));
    clbTags->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both scroll bars off, the height set in FormShow has to leave room for all lines in two
    // columns.
    clbTags->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btnClose = new QPushButton("Close", this);
    btnClose->setObjectName("btnClose");
    btnClose->setFixedHeight(kButtonHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(clbTags);
    layout->addWidget(btnClose);
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    SetListHeight(kClientHeight - kButtonHeight);
}

void TRecentTagDlg::BindEvents()
{
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    // The clicked line becomes the current one first, since clbTagsClickCheck takes its tag from
    // there.
    connect(clbTags, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (filling_) return;
        clbTags->setCurrentItem(item);
        clbTagsClickCheck();
    });
}

void TRecentTagDlg::SetListHeight(int listHeight)
{
    clbTags->setFixedHeight(listHeight);
    // The contents margins are added around the client size, so list and button keep their full
    // size inside a frame.
    const QMargins frame = contentsMargins();
    setFixedSize(kClientWidth + frame.left() + frame.right(),
                 listHeight + kButtonHeight + frame.top() + frame.bottom());
}

void TRecentTagDlg::FormShow()
{
    filling_ = true;
    clbTags->clear();
    const int count = std::min<int>(static_cast<int>(tags_.RecentTags.size()), TextTagManager::kMaxRecentTags);
    if (count > 0) {
        // Half the tags, rounded up, go in the first column: 5 tags give 3 rows and a height of 3
        // * 22 + 8 = 74. The extra 8 is less than a row, so the fourth tag starts the second
        // column. With no tags the former height stays.
        SetListHeight((count + 1) / 2 * kItemHeight + 8);
        for (int i = 0; i < count; ++i) {
            auto* item = new QListWidgetItem(QString::fromStdString(tags_.RecentTags[static_cast<size_t>(i)]));
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            clbTags->addItem(item);
        }
    }
    filling_ = false;
}

void TRecentTagDlg::CheckTags(std::string_view tagText)
{
    const TextTags present(tagText);
    // Without this guard each box that changes would add its tag to, or remove it from, the text
    // being compared.
    filling_ = true;
    for (int i = 0; i < clbTags->count(); ++i) {
        QListWidgetItem* item = clbTags->item(i);
        const TextTags tag(item->text().toStdString());
        // Boxes whose tag is absent are cleared as well, so earlier check marks don't survive.
        item->setCheckState(present.MatchesAll(tag, false) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

void TRecentTagDlg::clbTagsClickCheck()
{
    const QListWidgetItem* item = clbTags->currentItem();
    if (!item || !targets_) return;
    const std::string tag = item->text().toStdString();
    const bool on = item->checkState() == Qt::Checked;
    // The object list goes first: when both windows are visible, only its search text changes.
    // With neither visible the box changes but no tag text does.
    if (targets_->ObjectListVisible()) {
        if (on) targets_->AddSearchTag(tag);
        else targets_->RemoveSearchTag(tag);
    } else if (targets_->ObjectInfoVisible()) {
        if (on) targets_->AddRouteTag(tag);
        else targets_->RemoveRouteTag(tag);
    }
}

void TRecentTagDlg::FormHide()
{
    // The button is released only while the object information window shows its route panel.
    if (targets_ && targets_->ObjectInfoVisible() && targets_->ObjectInfoRoutePanelShown()) targets_->ReleaseRecentButton();
}

void TRecentTagDlg::btnCloseClick() { close(); }

void TRecentTagDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show discards the former boxes, so new recent tags appear and all start unchecked.
    FormShow();
}

void TRecentTagDlg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormHide();
}

}  // namespace korvan::routefiles
