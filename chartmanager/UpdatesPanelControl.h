#pragma once
// The chart engine's update panel: the databases to choose from, and the S-57 update run on the
// chosen one. The operator picks a folder of S-57 update files ("Apply S-57 updates..."); the
// engine's catalogue manager applies them on the calling thread and its questions come back as
// progress events that the host answers. A run that changed the database raises OnNotify 0
// (once, however many cells it updated); one that failed raises OnS57Updates with its failure
// code, and one that changed nothing OnS57Updates -1.

#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "chartmanager/ChartControlAppearance.h"
#include "platform/win/Com.h"

namespace korvan::chartmanager {

// Progress states of an update run (the catalogue manager's message kinds).
enum UpdateProgressState : int32_t {
    kUpdateCellStart = 1,
    kUpdateCriticalErrors = 2,
    kUpdateNonCriticalErrors = 8,
};
// Answers to a progress question.
enum UpdateAnswer : int32_t { kUpdateContinue = 0, kUpdateSkip = 1, kUpdateStop = 2 };
// Notifications.
enum UpdateNotification : int32_t { kNotifyUpdated = 0, kNotifyRemark = 1 };
// OnS57Updates when nothing was updated.
inline constexpr int32_t kOwnerNone = -1;

class UpdatesPanelControl : public QWidget, public ChartControlAppearance {
public:
    explicit UpdatesPanelControl(QWidget* parent = nullptr);
    // The database list in the text font.
    void SetAppearanceFonts(const QFont& title, const QFont& caption, const QFont& text) override;
    // The database names as one text, each followed by ";".
    void SetDatabaseNames(const std::string& names);
    std::vector<std::string> databaseNames() const;
    void SetDatabase(const std::string& name);
    const std::string& database() const { return database_; }
    void CloseUpdate() { SetDatabase({}); }

    // Applies the update files below the folder to the chosen database, raising the events.
    void ApplyS57Updates(const std::string& folder);

    // OnDatabaseChanged: the operator chose a database.
    std::function<void(const std::string& name)> OnDatabaseChanged;
    // OnS57UpdatesProgress(state, result, data text, data set name): `result` holds the
    // engine's proposal and takes the answer.
    std::function<void(int32_t state, int32_t& result, const std::string& data, const std::string& dataSet)>
        OnS57UpdatesProgress;
    std::function<void(int32_t owner)> OnS57Updates;
    std::function<void(int32_t notification, const korvan::win::Variant& extra)> OnNotify;
    // OnGoToFrame(object GUID text): the operator asked to see an updated object on the chart.
    std::function<void(const std::string& guidText)> OnGoToFrame;

    QComboBox* cbDatabase;
    QPushButton* btnS57Updates;

private:
    void ChooseUpdateFolder();

    std::string database_;
};

}  // namespace korvan::chartmanager
