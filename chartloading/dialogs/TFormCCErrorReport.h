#pragma once
// "Error Report": the errors and warnings the chart engine reported while importing one chart,
// and the operator's answer, Continue (1), Skip (2, also Esc) or Stop (3). Made once at program
// start, hidden between uses; the memo keeps its last text until a caller refills it. The time
// it is shown is added to the import manager's operator wait time.

#include <atomic>

#include <QDialog>

#include "chartimport/ChartImportNeeds.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace korvan::chartloading {

class TFormCCErrorReport final : public QDialog, public chartimport::ErrorReportForImport {
    Q_OBJECT
public:
    explicit TFormCCErrorReport(QWidget* parent = nullptr);
    ~TFormCCErrorReport() override;

    // Continue and Skip enabled or not (Stop always is). From another thread (the import's) the
    // buttons follow on the main thread, at the latest when the dialog is next asked.
    void EnableContinueAndSkip(bool enabled) override;
    // Fills the memo with `report`, shows the dialog modally (through the modal-run service) and
    // gives the answer. From another thread the main thread asks, and this one waits.
    chartimport::ErrorReportAnswer AskAboutReport(const std::string& report) override;
    // Puts the dialog's top-left corner at the top-left of `screenArea` (the chart loading
    // window's client area), as wide as that area.
    void PlaceOver(const QRect& screenArea);

    QFrame* PanelCCErrorTop;
    QLabel* LblCCErrorCaption;
    QCheckBox* CheckBoxIgnoreErrors;  // read by no caller
    QPushButton* BtnCCErrorContinue;
    QPushButton* BtnCCErrorSkip;
    QPushButton* BtnCCErrorStop;
    QPlainTextEdit* MemoCCError;

    double ShownAt = 0;  // OLE date of the last showing; 0 before the first

public slots:
    // Esc answers Skip while Skip is enabled; otherwise it does nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    chartimport::ErrorReportAnswer AskHere(const std::string& report);
    void ApplyContinueAndSkip();

    std::atomic<bool> continueAndSkip_{true};
};

// The program's error report while it exists; null otherwise.
TFormCCErrorReport* FormCCErrorReport();

}  // namespace korvan::chartloading
