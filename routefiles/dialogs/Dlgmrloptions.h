#pragma once
// "Route Options": the alternative route segments of the current library route as check boxes.
// Checking one splices it into the route, unchecking takes it out again; the alternative under
// the cursor that is not in use is previewed on the chart while the window shows. Worked with
// the mouse, the keyboard or the keypad.

#include <cstdint>
#include <vector>

#include "routefiles/dialogs/LibraryListWindow.h"
#include "routefiles/library/RouteLibraryRecords.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;

namespace korvan::vcl {
class Panel;
}

namespace korvan::routefiles {

class TMrlOptionsDlg : public LibraryListWindow {
public:
    static constexpr int kItemHeight = 20;

    explicit TMrlOptionsDlg(MainWindowForRouteLibraryDialogs* window, QWidget* parent = nullptr);

    // Refills the list from the library's alternatives of the current route; keeps the
    // selection on the same alternative (moved on the next ApplyPendingSelection).
    void FillAlternatives();
    // The preview line of the selected alternative when it is not in use.
    void DrawPreview(QPainter& canvas);
    void ApplyPendingSelection();
    // The keys the window takes (Return, Up, Down, Right, F1, F2; with the keypad setting 1 the
    // digits 1, 3, 7 and Home). True when taken; a key of the application level only is taken.
    bool IsShortCut(QKeyEvent& key, bool fromApplication = false) override;

    void FormShow();
    void FormHide();
    void btnOKClick();
    void CheckListBoxAltsClick();
    void CheckListBoxAltsClickCheck();
    void CheckListBoxAltsDrawItem(QPainter& canvas, int index, const QRect& rect, bool selected);
    void FormKeyDown(QKeyEvent& key) override;

    korvan::vcl::Panel* PanelTop;
    QLabel* LabelOptions;
    QListWidget* CheckListBoxAlts;
    korvan::vcl::Panel* PanelBottom;
    QPushButton* btnOK;

    std::vector<AltRouteFile> AltList;
    bool PendingSelect = false;
    int32_t PendingIndex = -1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BindEvents();
    // The AltList index behind a line; -1 when there is none.
    int EntryOf(int line) const;
    // The list and the window around it (the panels keep their heights).
    void SetListHeight(int listHeight);

    bool filling_ = false;
};

}  // namespace korvan::routefiles
