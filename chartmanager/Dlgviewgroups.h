#pragma once
// "Chart viewing groups": the floating tool window in which the mariner switches single S-52
// viewing groups of the active display setting, with a check-box picture per group, the
// group's description as a hint and a reset to the setting's standard selection. It works on a
// copy of the active tree and writes every change back at once; the main window applies it to
// the chart two seconds later.

#include <QDialog>
#include <QImage>
#include <cstdint>

#include "viewinggroups/ViewingGroup.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace korvan::chartmanager {

// What the window needs of the main window.
class ViewGroupsDlgWindow {
public:
    virtual ~ViewGroupsDlgWindow() = default;
    virtual void UpdateChartSettingsControls() = 0;  // the chart settings check boxes follow the configuration
    virtual void SetViewGroupsChanged() = 0;
    virtual void SetDisplayApplyCountdown(int32_t seconds) = 0;
    virtual QRect MainWindowRect() const = 0;  // screen coordinates
    virtual int MainPanelLeft() const = 0;     // screen x of the main control panel
    virtual void ReleaseChartMoreButton() = 0;
};

class TViewGroupsDlg : public QDialog {
public:
    // `window` may be null while the main window does not exist; the window then changes nothing.
    explicit TViewGroupsDlg(ViewGroupsDlgWindow* window, QWidget* parent = nullptr);
    ~TViewGroupsDlg() override;

    void LoadSetting(bool force);
    void AddGroupNode(QTreeWidgetItem* parent, const korvan::viewinggroups::TMapViewingGroup& group);
    void RebuildTree();
    void RefreshTree(bool force);
    void CommitTree();
    void SetColours(const QColor& background, const QColor& text);

    // Handlers.
    void ButtonCloseClick();
    void ButtonResetClick();
    void GroupTreeMouseDown(Qt::MouseButton button, const QPoint& pos);
    void GroupTreeMouseMove(const QPoint& pos);

    bool InClick = false;
    int SettingIndex = -1;
    korvan::viewinggroups::TMapViewingGroup WorkingTree;

    QWidget* PanelBottom;
    QTreeWidget* GroupTree;
    QPushButton* ButtonClose;
    QPushButton* ButtonReset;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();
    void SetPicture(QTreeWidgetItem* item, bool shown);
    bool OnIcon(QTreeWidgetItem* item, const QPoint& pos) const;
    // On the node's picture or caption (the hit test's "on item").
    bool OnItem(QTreeWidgetItem* item, const QPoint& pos) const;

    ViewGroupsDlgWindow* window_;
    QTreeWidgetItem* HintNode = nullptr;
    QImage GroupImagesX[2];  // master pictures: black on transparent
    QImage GroupImages[2];   // in the current colours
};

// The description of the group with that number in the subtree (-1: the group itself); empty
// when none is found.
std::string GetViewingGroupDescription(const korvan::viewinggroups::TMapViewingGroup& group, int32_t number);

}  // namespace korvan::chartmanager
