#pragma once
// The modal-run service: every window shown modally goes through it, so that tests can
// answer without an event loop. The result is the window's modal result (QDialog::done(n)).

#include "platform/vcl/Service.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace korvan::vcl {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows `dialog` modally and returns its modal result.
    virtual int RunModal(QDialog& dialog) = 0;
};

ModalRunner& ModalRunnerService();

// Shorthand for ModalRunnerService().RunModal(dialog).
int RunModal(QDialog& dialog);

// Production: QDialog::exec(); opened from a window kept in front, the dialog is kept in front
// for its run.
class QtModalRunner : public ModalRunner {
public:
    int RunModal(QDialog& dialog) override;
};

// For tests: records the object name of each dialog run and answers from a script without
// showing anything. A scripted step may also act on the dialog (press its buttons, read its
// fields) and return the result; with an empty script the answer is 0 (closed).
class RecordingModalRunner : public ModalRunner {
public:
    using Step = std::function<int(QDialog&)>;

    int RunModal(QDialog& dialog) override;

    void Answer(int result);
    void Answer(Step step) { script_.push_back(std::move(step)); }

    // objectName() of every dialog run, in order.
    const std::vector<std::string>& Runs() const { return runs_; }

private:
    std::vector<std::string> runs_;
    std::deque<Step> script_;
};

}  // namespace korvan::vcl
