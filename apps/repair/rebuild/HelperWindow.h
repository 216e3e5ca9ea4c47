#pragma once
// The rebuild program's window: a small borderless square, always on top, centred on the
// screen, whose LED spiral turns one step for every object copied. Its first timer tick, 10 ms
// after start, runs the work and closes the window.

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/repair/common/RepairLog.h"
#include "apps/repair/rebuild/FolderRebuild.h"

namespace korvan::repair {

// The LED spiral indicator: six segments round a circle, the current one lit.
class LedSpiral final : public QWidget {
public:
    static constexpr int kPositions = 6;
    explicit LedSpiral(QWidget* parent);
    int Position() const { return position_; }
    void SetPosition(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = 0;
};

class HelperWindow final : public QWidget, public RebuildProgress {
public:
    HelperWindow(std::vector<std::string> arguments, std::filesystem::path programFolder);

    void TimerTimer();
    void StepSpinner() override;
    // The process's exit code once the work has run.
    int ExitCode() const { return exitCode_; }

    QTimer* Timer = nullptr;
    LedSpiral* iLedSpiral = nullptr;

private:
    std::vector<std::string> arguments_;
    std::filesystem::path programFolder_;
    RepairLog log_;
    int exitCode_ = 0;
    int exposeWaits_ = 0;
};

}  // namespace korvan::repair
