#pragma once
// "Select Tags": the recently used tags as check boxes in two columns. Checking or unchecking a
// box adds the tag to, or removes it from, the tag text of the window that opened it (the object
// list's search text, else the object information window's route tags).

#include <QDialog>
#include <string_view>

#include "routefiles/dialogs/RouteLibraryDialogNeeds.h"

class QListWidget;
class QPushButton;

namespace korvan::routefiles {

class TextTagManager;

class TRecentTagDlg : public QDialog {
public:
    static constexpr int kItemHeight = 22;

    TRecentTagDlg(TextTagManager& tags, TagTargetsForRecentTags* targets, QWidget* parent = nullptr);

    // Checks every box whose tag occurs in the tag text (compared without regard to case).
    void CheckTags(std::string_view tagText);

    void FormShow();
    void FormHide();
    void btnCloseClick();
    void clbTagsClickCheck();

    QListWidget* clbTags;
    QPushButton* btnClose;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BindEvents();
    void SetListHeight(int listHeight);

    TextTagManager& tags_;
    TagTargetsForRecentTags* targets_;
    bool filling_ = false;
};

}  // namespace korvan::routefiles
