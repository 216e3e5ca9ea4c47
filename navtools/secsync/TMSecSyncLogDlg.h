#pragma once
// "M-SecureSync interference detection log": a window on top of the chart listing the GNSS
// monitor's events newest first (date, UTC time, event), its bottom at the main window's
// height when shown. Made once at start-up, hidden; "Show log" on the monitor panel toggles it.

#include <QDialog>

#include <functional>

#include "navtools/secsync/SecureSyncLog.h"

namespace korvan::vcl {
class StringGrid;
}

namespace korvan::navtools {

class TMSecSyncLogDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kCaption = "M-SecureSync interference detection log";

    // `events` outlives the window; `mainWindowHeight` gives the main window's height in pixels.
    TMSecSyncLogDlg(const SecureSyncEvents& events, std::function<int()> mainWindowHeight, QWidget* parent = nullptr);

    void FormShow();
    void FormResize();
    // Lists the events again: one row each, newest first; one blank row when there is none.
    void Update();

    vcl::StringGrid* Grid;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const SecureSyncEvents& events_;
    std::function<int()> mainWindowHeight_;
};

}  // namespace korvan::navtools
