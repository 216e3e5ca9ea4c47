#pragma once
// The progress window of the chart database status export ("Export of Database Status in
// Progress"), standing at the bottom left of the main window while the export runs on its
// worker. One export at a time: a start while the window shows does nothing. The worker's end
// comes back to the main thread, which reports a failed export in a message box
// ("Database Status Export failed! (HR=0x...)") and then hides the window.

#include <QDialog>

#include <memory>
#include <optional>

#include "navtools/dbexport/DbExportNeeds.h"
#include "platform/win/Com.h"

class QLabel;

namespace korvan::navtools {

class DBexportThread;

class TdlgDBexport : public QDialog {
    Q_OBJECT
public:
    explicit TdlgDBexport(ProgramForDbExport& program, QWidget* parent = nullptr);
    ~TdlgDBexport() override;  // waits for a running export

    void StartExport();
    void FormShow();
    bool Running() const { return worker_ != nullptr; }

    QLabel* Label1;
    QLabel* Label2;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Escape does not end the export's window

private:
    // On the main thread, after the worker's last act.
    void ExportFinished();

    ProgramForDbExport& program_;
    std::unique_ptr<DBexportThread> worker_;
};

// The failure text of an export result.
std::string ExportFailureText(win::HRESULT result);

}  // namespace korvan::navtools
