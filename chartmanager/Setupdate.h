#pragma once
// "C-Map CM93/3 update": the window in which the operator applies chart updates to the chart
// engine's own databases through the engine's update panel. It tells the panel which databases
// exist, relays the panel's notices to the chart manager (so that the views redraw the updated
// data) and to the operator, moves the chart to an updated object and shows the address that
// update orders go to. It stays on top, docked over the chart panel at the bottom.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "chartmanager/UpdatesPanelControl.h"
#include "platform/win/Com.h"

class QLabel;

namespace korvan::chartview {
class MapView;
}

namespace korvan::chartmanager {

class MapManager;

// What the window needs of the main window.
class MainWindowForChartUpdate {
public:
    virtual ~MainWindowForChartUpdate() = default;
    virtual MapManager* ChartManager() = 0;        // null while it does not exist
    virtual chartview::MapView* MainView() = 0;
    virtual QRect MapPanelRect() const = 0;        // MapPanel in the main window
    virtual int MainWindowHeight() const = 0;
    // MapManager::ClearUpdateNotice with the main window's pending-update state.
    virtual void ClearPendingUpdateNotice() = 0;
    virtual void ShowErrorBox(const std::string& section, int32_t entry, int32_t icon) = 0;
    // A message box with an OK button; a warning is topmost and task modal with the warning icon.
    virtual void ShowMessage(const std::string& caption, const std::string& text, bool warning) = 0;
    virtual void RequestChartRefresh() = 0;
    // Shows the "Update Message" question modally: 0 Continue, 1 Skip, 2 Stop.
    virtual int32_t AskUpdateQuestion(const std::string& text) = 0;
};

// The "Update Message" question: Continue, Skip or Stop.
class TUpdateMsgDlg : public QDialog {
public:
    explicit TUpdateMsgDlg(QWidget* parent = nullptr);
    QLabel* txInfo;
    // The panel's answer for how the dialog closed: 0 Continue (also Enter), 1 Skip (also
    // Escape), 2 any other way (Stop, or a dialog that ended unanswered).
    static int32_t AnswerFor(int dialogResult);
    enum Result { kContinue = QDialog::Accepted, kStop = 2, kSkip = 3 };
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

inline constexpr char kUpdateCaption[] = "CMap Update";
inline constexpr int32_t kErrorUpdatesApplied = 107;
inline constexpr int32_t kIconWarning = 48;

class TCm93Update : public QWidget {
public:
    // defaultAddress: where update orders go when the engine names no address.
    TCm93Update(MainWindowForChartUpdate& window, std::string defaultAddress, QWidget* parent = nullptr);

    void FormShow();
    void FormHide();
    void UpdatesPanelAX1DatabaseChanged(const std::string& name);
    void UpdatesPanelAX1Notify(int32_t notification, const korvan::win::Variant& extra);
    void UpdatesPanelAX1S57Updates(int32_t owner);
    void UpdatesPanelAX1S57UpdatesProgress(int32_t state, int32_t& result, const std::string& data,
                                           const std::string& dataSet);
    void UpdatesPanelAX1GoToFrame(const std::string& guidText);

    UpdatesPanelControl* UpdatesPanelAX1;
    std::string CurrentDatabase;
    bool WentToFrame = false;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MainWindowForChartUpdate& window_;
    std::string defaultAddress_;
};

// The address of "UpdatesEMAIL" in the engine's registry key, else the default.
std::string UpdateOrderAddress(const std::string& defaultAddress);

}  // namespace korvan::chartmanager
