#pragma once
// The controls of the main window's GNSS monitor panel: the interference and position status
// lines, the "Show log" button, a bevel and the "Use emergency position (acc.50m)" check box in
// the row that the short panel cuts off.

#include <QColor>
#include <QObject>

#include <functional>

#include "navtools/secsync/SecureSyncNeeds.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace korvan::vcl {
class Panel;
}

namespace korvan::navtools {

// The colours of the scheme in use.
struct SecSyncPanelColours {
    QColor face;                      // clBtnFace
    QColor text;                      // clWindowText
    QColor HighlightPanelColour;      // the highlighted status panels'
    QColor HighlightPanelTextColour;
    QColor grayText;                  // clGrayText
};

class SecSyncPanelControls final : public QObject {
    Q_OBJECT
public:
    explicit SecSyncPanelControls(vcl::Panel& panel);

    void Fill(const SecSyncPanelView& view, const SecSyncPanelColours& colours);
    // An event was written: "Show log" is enabled.
    void EnableLog(const SecSyncPanelColours& colours);

    // The operator's clicks: the check box (its new state already set) and "Show log".
    std::function<void()> OnUsePositionClick;
    std::function<void()> OnLogClick;

    vcl::Panel& SecSyncPanel;
    QLabel* lblSecSyncLine1;
    QLabel* lblSecSyncLine2;
    QFrame* bvlSecSync1;
    QCheckBox* chkSecSyncUsePos;
    QLabel* lblChkSyncUsePosLine2;
    QPushButton* btnSecSyncLog;
};

}  // namespace korvan::navtools
